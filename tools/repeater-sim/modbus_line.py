"""The Modbus RTU line below a node: real pymodbus slaves on a pseudo-terminal of their own.

The repeater side of the line frames each request (CRC added), waits for the answer under the
retries and time-out of the repeater-mode record, and checks and strips the answer's CRC. Every
slave decision (function codes, ranges, exception answers) is pymodbus's.
"""

import asyncio
import logging
import os
import select
import struct
import threading
import time
import tty

from pymodbus.datastore import ModbusServerContext, ModbusSlaveContext, ModbusSparseDataBlock
from pymodbus.framer.rtu_framer import ModbusRtuFramer
from pymodbus.server.async_io import ModbusSerialServer
from pymodbus.utilities import checkCRC, computeCRC

# The end of an RTU answer is a silent gap; a pseudo-terminal has no baud rate, so the gap is
# software timing and generous.
ANSWER_GAP_SECONDS = 0.05
MODBUS_TIMEOUT_UNIT_SECONDS = 0.256

TABLES = {"discrete_inputs": "di", "coils": "co", "input_registers": "ir", "holding_registers": "hr"}
SLAVE_KEYS = set(TABLES) | {"address_step"}


class SteppedDataBlock(ModbusSparseDataBlock):
    """The items of one request lie `step` addresses apart: a request for n items from address a
    reads or writes a, a + step, ..., as devices do whose models number their registers two apart
    while a request still counts consecutive items."""

    def __init__(self, values, step: int):
        super().__init__(values)
        self.step = step

    def _addresses(self, address, count):
        return [address + self.step * i for i in range(count)]

    def validate(self, address, count=1):
        return count > 0 and all(a in self.values for a in self._addresses(address, count))

    def getValues(self, address, count=1):
        return [self.values[a] for a in self._addresses(address, count)]

    def setValues(self, address, values, use_as_default=False):
        if isinstance(values, dict):
            super().setValues(address, values, use_as_default)
            return
        values = values if isinstance(values, list) else [values]
        for a, value in zip(self._addresses(address, len(values)), values):
            self.values[a] = value


def slave_context(tables: dict) -> ModbusSlaveContext:
    """A slave serving only the addresses its tables list: any other address is an exception
    answer of the slave itself."""
    unknown = tables.keys() - SLAVE_KEYS
    if unknown:
        raise ValueError(f"unknown slave keys {sorted(unknown)}")
    step = tables.get("address_step", 1)
    if step not in (1, 2):
        raise ValueError(f"address_step {step}: 1 or 2")
    blocks = {}
    for name, key in TABLES.items():
        table = {int(start): list(values) for start, values in tables.get(name, {}).items()}
        blocks[key] = SteppedDataBlock(table, step) if step != 1 else ModbusSparseDataBlock(table)
    return ModbusSlaveContext(zero_mode=True, **blocks)


def rtu_frame(adu: bytes) -> bytes:
    return adu + struct.pack(">H", computeCRC(adu))


class ModbusLine:
    """One node's Modbus line: the master end is ours, pymodbus serves the slave end."""

    def __init__(self, slaves: dict):
        self.master, slave_end = os.openpty()
        tty.setraw(slave_end)
        self.device = os.ttyname(slave_end)
        self._slave_end = slave_end
        self.context = ModbusServerContext(slaves={unit: slave_context(t) for unit, t in slaves.items()}, single=False)
        # An absent slave stays silent, as on a real line.
        self.server = ModbusSerialServer(self.context, framer=ModbusRtuFramer, port=self.device,
                                         ignore_missing_slaves=True)
        self.loop = None

    def set_input_register(self, slave: int, address: int, value: int):
        """Changes what the slave answers from now on; the slaves serve no request meanwhile,
        as the repeater sends the next one only after this."""
        self.context[slave].setValues(4, address, [value])

    def exchange(self, adu: bytes, attempts: int, attempt_seconds: float, log) -> bytes:
        """Sends the request up to `attempts` times; returns the answer without its CRC, or b''
        when no attempt got a well-formed answer in time."""
        for _ in range(attempts):
            self._drain()
            frame = rtu_frame(adu)
            log(f"modbus tx {frame.hex().upper()}")
            os.write(self.master, frame)
            answer = self._read_answer(attempt_seconds)
            if not answer:
                log("modbus no answer")
                self._forget_partial_request()
                continue
            log(f"modbus rx {answer.hex().upper()}")
            if len(answer) >= 4 and checkCRC(answer[:-2], struct.unpack(">H", answer[-2:])[0]):
                return answer[:-2]
            log("modbus bad crc")
        return b""

    def _read_answer(self, seconds: float) -> bytes:
        answer = b""
        deadline = time.monotonic() + seconds
        while True:
            wait = ANSWER_GAP_SECONDS if answer else deadline - time.monotonic()
            if wait <= 0 or not select.select([self.master], [], [], wait)[0]:
                return answer
            answer += os.read(self.master, 512)

    def _drain(self):
        while select.select([self.master], [], [], 0)[0]:
            os.read(self.master, 512)

    def _forget_partial_request(self):
        # pymodbus frames by length, not by the line's silence: a request it could not frame
        # would otherwise prefix the next one.
        handler = self.server.protocol
        if handler is not None and getattr(handler, "framer", None) is not None:
            self.loop.call_soon_threadsafe(handler.framer.resetFrame)


class ModbusSlaves:
    """Runs the pymodbus servers of every line in one background event loop."""

    def __init__(self, lines):
        self.lines = lines
        self._ready = threading.Event()
        self._error = None

    def start(self, timeout_seconds: float = 20):
        if not self.lines:
            return
        # Exception answers are ordinary answers here; pymodbus would log each as an error.
        logging.getLogger("pymodbus").setLevel(logging.CRITICAL)
        threading.Thread(target=self._run, name="modbus-slaves", daemon=True).start()
        if not self._ready.wait(timeout_seconds) or self._error:
            raise RuntimeError(f"Modbus slaves did not start: {self._error or 'time-out'}")

    def _run(self):
        loop = asyncio.new_event_loop()
        asyncio.set_event_loop(loop)
        try:
            for line in self.lines:
                line.loop = loop
                loop.run_until_complete(line.server.start())
                if line.server.protocol is None:
                    raise RuntimeError(f"pymodbus could not open {line.device}")
        except Exception as error:  # reported to the starting thread
            self._error = error
            self._ready.set()
            return
        self._ready.set()
        loop.run_forever()
