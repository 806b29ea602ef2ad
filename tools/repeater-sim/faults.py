"""Faults injected into the repeater's answers, chosen per node and record type.

Each fault entry of the configuration:
    {"fault": NAME, "node": N, "type": "84", "after": 0, "times": null, ...parameters}
"node" and "type" (hexadecimal text) restrict which received records it answers; left out they
match any. The first `after` matching records are answered normally, then the fault is applied
`times` times (always when left out). The first applicable entry of the list wins.
"""

from dataclasses import dataclass, field
from typing import Optional

from records import Record, with_parity

DEFAULT_LATE_SECONDS = 4.0
DEFAULT_GARBAGE = "?*#"
DEFAULT_EXTRA = "00"


def _last_data_byte_inverted(answer: Record) -> Record:
    if not answer.data:
        return answer._replace(data=b"\x00")
    return answer._replace(data=answer.data[:-1] + bytes([answer.data[-1] ^ 0xFF]))


def _first_data_byte_plus_one(answer: Record) -> Record:
    if not answer.data:
        return answer
    return answer._replace(data=bytes([(answer.data[0] + 1) & 0xFF]) + answer.data[1:])


# Faults that change the answer record itself, which then goes out well-formed.
RECORD_FAULTS = {
    # an echo (or answer) whose data differ from what the repeater should send
    "wrong_echo": _last_data_byte_inverted,
    "wrong_type": lambda answer: answer._replace(type=(answer.type + 1) & 0xFF),
    # the first data byte: the block index of 83/84, the slave address of a Modbus answer
    "wrong_block_index": _first_data_byte_plus_one,
    "wrong_address": lambda answer: answer._replace(address=(answer.address + 1) & 0xFFFF),
}
LINE_FAULTS = {"silence", "colon_only", "late", "garbage", "wrong_parity", "wrong_checksum", "extra_chars"}
FAULT_NAMES = sorted(RECORD_FAULTS.keys() | LINE_FAULTS)


@dataclass
class Fault:
    name: str
    node: Optional[int] = None
    type: Optional[int] = None
    after: int = 0
    times: Optional[int] = None
    seconds: float = DEFAULT_LATE_SECONDS
    text: Optional[str] = None
    position: int = 1
    seen: int = field(default=0, init=False)
    applied: int = field(default=0, init=False)

    @staticmethod
    def from_config(entry: dict) -> "Fault":
        name = entry.get("fault")
        if name not in FAULT_NAMES:
            raise ValueError(f"unknown fault {name!r}; known: {', '.join(FAULT_NAMES)}")
        unknown = entry.keys() - {"fault", "node", "type", "after", "times", "seconds", "text", "position"}
        if unknown:
            raise ValueError(f"fault {name}: unknown keys {sorted(unknown)}")
        record_type = entry.get("type")
        fault = Fault(name, entry.get("node"), None if record_type is None else int(str(record_type), 16),
                      int(entry.get("after", 0)), entry.get("times"), float(entry.get("seconds", DEFAULT_LATE_SECONDS)),
                      entry.get("text"), int(entry.get("position", 1)))
        if fault.text is not None and not fault.text.isascii():
            raise ValueError(f"fault {name}: text must be ASCII")
        return fault

    def matches(self, node: int, record_type: int) -> bool:
        return (self.node is None or self.node == node) and (self.type is None or self.type == record_type)

    def due(self) -> bool:
        return self.seen > self.after and (self.times is None or self.applied < self.times)


def choose(faults, node: int, record_type: int) -> Optional[Fault]:
    """Counts a received record in every fault it matches; returns the fault that answers it."""
    chosen = None
    for fault in faults:
        if fault.matches(node, record_type):
            fault.seen += 1
            if chosen is None and fault.due():
                fault.applied += 1
                chosen = fault
    return chosen


def answer_bytes(answer: Record, fault: Optional[Fault]):
    """The characters to send for an answer under a fault, as (7-bit text for the log, bytes on
    the line, seconds to wait first)."""
    if fault is None:
        return answer.text(), with_parity(answer.text()), 0.0
    if fault.name == "silence":
        return "", b"", 0.0
    if fault.name == "colon_only":
        return ":", with_parity(":"), 0.0
    if fault.name == "late":
        return answer.text(), with_parity(answer.text()), fault.seconds
    if fault.name in RECORD_FAULTS:
        text = RECORD_FAULTS[fault.name](answer).text()
        return text, with_parity(text), 0.0
    text = answer.text()
    if fault.name == "wrong_checksum":
        text = text[:-2] + f"{(int(text[-2:], 16) + 1) & 0xFF:02X}"
    elif fault.name == "garbage":
        text = (fault.text if fault.text is not None else DEFAULT_GARBAGE) + text
    elif fault.name == "extra_chars":
        text = text + (fault.text if fault.text is not None else DEFAULT_EXTRA)
    line = bytearray(with_parity(text))
    if fault.name == "wrong_parity":
        line[min(fault.position, len(line) - 1)] ^= 0x80
    return text, bytes(line), 0.0
