"""Hexadecimal records of the repeater line and the even parity bit that every character carries.

A record is ':' LL AAAA TT data CC in upper-case hexadecimal, with no line end; CC makes the
byte sum of the record zero modulo 256. Every character travels as 7-bit ASCII with even parity
in bit 7, added in software because the port itself runs without parity.
"""

from typing import NamedTuple, Optional

MAX_DATA_BYTES = 16
NODE_ADDRESS_BASE = 0x1800


class Record(NamedTuple):
    address: int
    type: int
    data: bytes

    def text(self) -> str:
        if len(self.data) > MAX_DATA_BYTES:
            raise ValueError(f"a record holds at most {MAX_DATA_BYTES} data bytes, not {len(self.data)}")
        fields = bytes([len(self.data), self.address >> 8, self.address & 0xFF, self.type]) + self.data
        return ":" + (fields + bytes([checksum(fields)])).hex().upper()


def checksum(fields: bytes) -> int:
    return -sum(fields) & 0xFF


def parse_record(text: str) -> Record:
    """The record of a complete record text; ValueError names what is wrong with it."""
    if not text.startswith(":"):
        raise ValueError("no ':' in front")
    digits = text[1:]
    if any(c not in "0123456789ABCDEF" for c in digits) or len(digits) % 2:
        raise ValueError("not upper-case hexadecimal pairs")
    fields = bytes.fromhex(digits)
    if len(fields) < 5 or fields[0] > MAX_DATA_BYTES or len(fields) != fields[0] + 5:
        raise ValueError("length field does not match the record")
    if sum(fields) & 0xFF:
        raise ValueError("wrong checksum")
    return Record(fields[1] << 8 | fields[2], fields[3], fields[4:-1])


def record_length(length_digits: str) -> Optional[int]:
    """Characters of a whole record whose length field is given, or None for a bad field."""
    try:
        length = int(length_digits, 16)
    except ValueError:
        return None
    if length_digits != length_digits.upper() or length > MAX_DATA_BYTES:
        return None
    return 11 + 2 * length


def with_parity(text: str) -> bytes:
    return bytes(c | 0x80 if bin(c).count("1") % 2 else c for c in text.encode("ascii"))


def strip_parity(byte: int) -> Optional[int]:
    """The 7-bit character, or None when bit 7 is not the even-parity bit of the other seven."""
    return None if bin(byte).count("1") % 2 else byte & 0x7F


class RecordAssembler:
    """Cuts the character stream from the port into record texts.

    Records carry no terminator: the length field says where one ends. Characters outside a
    record are skipped, a ':' always starts a new record, and a character with a wrong parity
    bit spoils the record it belongs to (the real repeater ignores such a record).
    """

    def __init__(self):
        self._text = ""
        self._parity_ok = True
        self._expected = None

    def collecting(self) -> bool:
        return bool(self._text)

    def feed(self, byte: int):
        """Returns (record text, None) for a complete record, (text so far, reason) for a refused
        one, or None while there is nothing to report."""
        char = strip_parity(byte)
        if char == ord(":"):
            spoiled = (self._text, "incomplete record") if self._text else None
            self._start()
            return spoiled
        if not self._text:
            return None
        if char is None:
            self._parity_ok = False
            char = ord("?")
        self._text += chr(char)
        if len(self._text) == 3:
            self._expected = record_length(self._text[1:])
            if self._expected is None:
                return self._finish("bad length field")
        if self._expected is not None and len(self._text) == self._expected:
            return self._finish(None if self._parity_ok else "wrong parity bit")
        return None

    def abandon(self):
        """Ends a record that stopped arriving; returns (text so far, reason) or None."""
        return self._finish("incomplete record") if self._text else None

    def _start(self):
        self._text = ":"
        self._parity_ok = True
        self._expected = None

    def _finish(self, reason):
        text = self._text
        self._text = ""
        return text, reason
