#!/usr/bin/python3
"""Repeater simulator: the plant end of x571m's serial line, on a pseudo-terminal.

Prints the path of the terminal to give the program as its port (X571M_SERIAL_PORT) and answers
every record like the repeater: exact echoes of 81, 82 and 91; blocks of 83 and 84 from each
node's settings and readings bytes; an echo of 8B, 92 and of the repeater-mode records 94 and 95;
and in Modbus mode each record 96 carried to a real Modbus RTU slave (pymodbus) and its answer
sent back. Records for a node that is not configured get silence.

Usage: repeater_sim.py CONFIG.json [--log FILE] [--link PATH] [--until-stdin-closes]
"""

import argparse
import json
import os
import select
import signal
import sys
import time
import tty

from faults import Fault, answer_bytes, choose
from modbus_line import MODBUS_TIMEOUT_UNIT_SECONDS, ModbusLine, ModbusSlaves
from plant_motion import PlantMotion
from records import MAX_DATA_BYTES, NODE_ADDRESS_BASE, Record, RecordAssembler, parse_record

# The program asks for blocks of 15 bytes, so that the index and the block fill a record.
BLOCK_SIZE = 15
MAX_BLOCK_BYTES = 15
REPEATER_MODE_BYTES = 5
# A record whose characters stop arriving is given up after this silence.
RECORD_SILENCE_SECONDS = 1.0

ECHOED_TYPES = {0x82, 0x91, 0x8B, 0x92}


class Log:
    def __init__(self, path):
        self._file = open(path, "a", encoding="ascii", buffering=1) if path else None

    def __call__(self, line: str):
        if self._file:
            self._file.write(line + "\n")


class Node:
    def __init__(self, address: int, entry: dict):
        unknown = entry.keys() - {"settings", "readings", "modbus_slaves"}
        if unknown:
            raise ValueError(f"node {address}: unknown keys {sorted(unknown)}")
        self.address = address
        self.settings = bytearray(bytes.fromhex(entry.get("settings", "")))
        self.readings = bytearray(bytes.fromhex(entry.get("readings", "")))
        self.slave_tables = {int(unit): tables for unit, tables in entry.get("modbus_slaves", {}).items()}
        self.modbus_line = ModbusLine(self.slave_tables) if self.slave_tables else None
        # The bytes of the last record 94 while the repeater is in Modbus mode, else None.
        self.modbus_mode = None


class Repeater:
    def __init__(self, config: dict, log: Log):
        unknown = config.keys() - {"nodes", "faults", "answer_delay_ms", "motion"}
        if unknown:
            raise ValueError(f"unknown keys {sorted(unknown)}")
        self.nodes = {int(a): Node(int(a), entry) for a, entry in config.get("nodes", {}).items()}
        self.motion = PlantMotion(config.get("motion", []), self.nodes)
        self.faults = [Fault.from_config(entry) for entry in config.get("faults", [])]
        self.answer_delay = config.get("answer_delay_ms", 0) / 1000
        self.log = log

    def add_fault(self, line: bytes):
        """A fault entry given while running, one JSON object a line; it goes last in the list."""
        try:
            fault = Fault.from_config(json.loads(line))
        except (ValueError, AttributeError) as error:
            self.log(f"drop fault command {line!r}: {error}")
            return
        self.faults.append(fault)
        self.log(f"armed {fault.name}")

    def modbus_lines(self):
        return [node.modbus_line for node in self.nodes.values() if node.modbus_line]

    def receive(self, text: str, refused_because, port: int):
        if refused_because:
            self.log(f"drop {refused_because}: {text}")
            return
        try:
            record = parse_record(text)
        except ValueError as reason:
            self.log(f"drop {reason}: {text}")
            return
        self.log(f"rx {text}")
        node = self.nodes.get(record.address - NODE_ADDRESS_BASE)
        if node is None:
            self.log(f"drop absent node {record.address - NODE_ADDRESS_BASE}")
            return
        answer = self.answer(node, record)
        if answer is None:
            return
        fault = choose(self.faults, node.address, record.type)
        if fault:
            self.log(f"fault {fault.name}")
        text, line, wait = answer_bytes(answer, fault)
        time.sleep(self.answer_delay + wait)
        if text:
            self.log(f"tx {text}")
        os.write(port, line)

    def answer(self, node: Node, record: Record):
        """The answer record, or None for silence (with the reason in the log)."""
        kind, data = record.type, record.data
        if kind == 0x81 and data:
            start = data[0] * BLOCK_SIZE
            if len(node.settings) < start + len(data) - 1:
                node.settings.extend(bytes(start + len(data) - 1 - len(node.settings)))
            node.settings[start:start + len(data) - 1] = data[1:]
            return record
        if kind in ECHOED_TYPES:
            return record
        if kind in (0x83, 0x84) and len(data) == 2:
            source = node.settings if kind == 0x83 else self.motion.readings_of(node.address, node.readings)
            index, count = data
            start = index * BLOCK_SIZE
            if count > MAX_BLOCK_BYTES or start + count > len(source):
                self.log(f"drop block {index} of {count} bytes is beyond the node's {len(source)} bytes")
                return None
            return record._replace(data=bytes([index]) + bytes(source[start:start + count]))
        if kind == 0x94 and len(data) == REPEATER_MODE_BYTES:
            node.modbus_mode = data
            self.log(f"mode {node.address} modbus")
            return record
        if kind == 0x95 and not data:
            node.modbus_mode = None
            self.log(f"mode {node.address} normal")
            return record
        if kind == 0x96 and data:
            return self.modbus_answer(node, record)
        self.log(f"drop record type {kind:02X} with {len(data)} data bytes is not understood")
        return None

    def modbus_answer(self, node: Node, record: Record):
        if node.modbus_mode is None:
            self.log("drop not in Modbus mode")
            return None
        retries, _, modbus_timeout = node.modbus_mode[:3]
        attempts, attempt_seconds = retries + 1, modbus_timeout * MODBUS_TIMEOUT_UNIT_SECONDS
        if node.modbus_line:
            for slave, register, value in self.motion.registers_of(node.address):
                node.modbus_line.set_input_register(slave, register, value)
            answer = node.modbus_line.exchange(record.data, attempts, attempt_seconds, self.log)
        else:
            self.log("modbus no line")
            time.sleep(attempts * attempt_seconds)
            answer = b""
        # A slave that never answered is reported as a Modbus echo without data.
        if len(answer) > MAX_DATA_BYTES:
            self.log(f"drop Modbus answer of {len(answer)} bytes does not fit a record")
            return None
        return record._replace(data=answer)


def serve(port: int, repeater: Repeater, watch_stdin: bool):
    assembler = RecordAssembler()
    inputs = [port] + ([sys.stdin.fileno()] if watch_stdin else [])
    commands = b""
    while True:
        ready = select.select(inputs, [], [], RECORD_SILENCE_SECONDS if assembler.collecting() else None)[0]
        if not ready:
            repeater.receive(*assembler.abandon(), port)
        if watch_stdin and sys.stdin.fileno() in ready:
            received = os.read(sys.stdin.fileno(), 512)
            if not received:
                return
            *lines, commands = (commands + received).split(b"\n")
            for line in lines:
                repeater.add_fault(line)
        if port in ready:
            for byte in os.read(port, 4096):
                result = assembler.feed(byte)
                if result:
                    repeater.receive(*result, port)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("config", help="plant configuration (JSON)")
    parser.add_argument("--log", help="file that receives one line per record received and sent")
    parser.add_argument("--link", help="also make this path a symbolic link to the terminal")
    parser.add_argument("--until-stdin-closes", action="store_true", help="stop when standard input reaches its end")
    args = parser.parse_args()

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    try:
        with open(args.config, encoding="utf-8") as file:
            repeater = Repeater(json.load(file), Log(args.log))
    except (OSError, ValueError) as error:
        sys.exit(f"repeater_sim: bad configuration {args.config}: {error}")
    ModbusSlaves(repeater.modbus_lines()).start()

    port, program_end = os.openpty()
    # Our own hold on the program's end: its closing after every exchange must not hang the
    # terminal up, and raw mode keeps the line from echoing before the program sets it up.
    tty.setraw(program_end)
    path = os.ttyname(program_end)
    if args.link:
        if os.path.islink(args.link):
            os.remove(args.link)
        os.symlink(path, args.link)
    print(path, flush=True)
    try:
        serve(port, repeater, args.until_stdin_closes)
    finally:
        if args.link and os.path.islink(args.link):
            os.remove(args.link)


if __name__ == "__main__":
    main()
