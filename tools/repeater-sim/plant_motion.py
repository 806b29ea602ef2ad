"""The plant changing over time: a node's readings that take other bytes for a while in every
period (an alarm raised and cleared), and counts that go up one at a time (a meter's energy), in
a node's readings or in a Modbus slave's input register.

Each change is worked out from the seconds since the simulator started when a reading is asked
for, so a plant at rest costs nothing and the answers stay the same between two clock ticks.
"""

import time

WINDOW_KEYS = {"node", "readings", "every_s", "from_s", "for_s"}
COUNT_KEYS = {"node", "count_readings_at", "bytes", "every_s"}
REGISTER_COUNT_KEYS = {"node", "slave", "count_input_register", "every_s"}


def _positive(entry: dict, key: str) -> float:
    value = entry[key]
    if not isinstance(value, (int, float)) or value <= 0:
        raise ValueError(f"motion {entry}: {key} must be a positive number of seconds")
    return value


class ReadingsWindow:
    """In each period of `every_s` seconds the node answers `readings` from `from_s` for `for_s`
    seconds, and its own readings otherwise."""

    def __init__(self, entry: dict, base: bytes):
        self.node = entry["node"]
        self.every, self.start, self.length = _positive(entry, "every_s"), entry["from_s"], _positive(entry, "for_s")
        self.bytes = bytes.fromhex(entry["readings"])
        if len(self.bytes) != len(base):
            raise ValueError(f"motion of node {self.node}: {len(self.bytes)} readings bytes, the node has {len(base)}")
        if not 0 <= self.start or self.start + self.length > self.every:
            raise ValueError(f"motion of node {self.node}: the window does not fit its period")

    def apply(self, readings: bytearray, seconds: float):
        if self.start <= seconds % self.every < self.start + self.length:
            readings[:] = self.bytes


class ReadingsCount:
    """A count of `bytes` bytes, high byte first, at `count_readings_at` in the node's readings,
    one up every `every_s` seconds from the value the readings hold."""

    def __init__(self, entry: dict, base: bytes):
        self.node = entry["node"]
        self.at, self.size, self.every = entry["count_readings_at"], entry["bytes"], _positive(entry, "every_s")
        if not 1 <= self.size <= 4 or self.at < 0 or self.at + self.size > len(base):
            raise ValueError(f"motion of node {self.node}: the count lies outside its {len(base)} readings bytes")
        self.first = int.from_bytes(base[self.at:self.at + self.size], "big")

    def apply(self, readings: bytearray, seconds: float):
        value = (self.first + int(seconds // self.every)) % (1 << (8 * self.size))
        readings[self.at:self.at + self.size] = value.to_bytes(self.size, "big")


class RegisterCount:
    """An input register of a Modbus slave, one up every `every_s` seconds from its configured value."""

    def __init__(self, entry: dict, tables: dict):
        self.node, self.slave = entry["node"], entry["slave"]
        self.address, self.every = entry["count_input_register"], _positive(entry, "every_s")
        self.first = None
        for start, values in tables.get("input_registers", {}).items():
            if int(start) <= self.address < int(start) + len(values):
                self.first = values[self.address - int(start)]
        if self.first is None:
            raise ValueError(f"motion of slave {self.slave} of node {self.node}: "
                             f"no input register {self.address}")

    def value(self, seconds: float) -> int:
        return (self.first + int(seconds // self.every)) % 0x10000


class PlantMotion:
    """Every change of the configuration's "motion" list, by node."""

    def __init__(self, entries: list, nodes: dict, clock=time.monotonic):
        self._clock = clock
        self._started = clock()
        self.readings = {}
        self.registers = {}
        for entry in entries:
            node = nodes.get(entry.get("node"))
            if node is None:
                raise ValueError(f"motion {entry}: no such node")
            keys = set(entry)
            if keys == WINDOW_KEYS:
                self.readings.setdefault(node.address, []).append(ReadingsWindow(entry, node.readings))
            elif keys == COUNT_KEYS:
                self.readings.setdefault(node.address, []).append(ReadingsCount(entry, node.readings))
            elif keys == REGISTER_COUNT_KEYS:
                tables = node.slave_tables.get(entry["slave"])
                if tables is None:
                    raise ValueError(f"motion {entry}: no such slave")
                self.registers.setdefault(node.address, []).append(RegisterCount(entry, tables))
            else:
                raise ValueError(f"motion {entry}: not a change this simulator knows")

    def seconds(self) -> float:
        return self._clock() - self._started

    def readings_of(self, address: int, base: bytes) -> bytes:
        """The node's readings now: a window first, then the counts over it."""
        readings = bytearray(base)
        seconds = self.seconds()
        for change in sorted(self.readings.get(address, []), key=lambda c: isinstance(c, ReadingsCount)):
            change.apply(readings, seconds)
        return bytes(readings)

    def registers_of(self, address: int):
        """(slave, register, value) of every counting register of the node's line, now."""
        seconds = self.seconds()
        return [(c.slave, c.address, c.value(seconds)) for c in self.registers.get(address, [])]
