"""Starts the simulator as the program meets it and talks to it over its pseudo-terminal."""

import json
import os
import select
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import serial

SIMULATOR_DIR = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(SIMULATOR_DIR))

from records import strip_parity, with_parity  # noqa: E402

START_SECONDS = 20


class Simulator:
    """A running simulator with its configuration; stop() (or leaving the with-block) ends it."""

    def __init__(self, config: dict, extra_args=()):
        self._folder = tempfile.TemporaryDirectory(prefix="repeater-sim-test-")
        folder = Path(self._folder.name)
        (folder / "plant.json").write_text(json.dumps(config))
        self.log_path = folder / "sim.log"
        self.process = subprocess.Popen(
            ["/usr/bin/python3", "-B", str(SIMULATOR_DIR / "repeater_sim.py"), str(folder / "plant.json"),
             "--log", str(self.log_path), "--until-stdin-closes", *extra_args],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if not select.select([self.process.stdout], [], [], START_SECONDS)[0]:
            self.stop()
            raise RuntimeError("the simulator did not print its port")
        self.path = self.process.stdout.readline().decode().strip()
        if not self.path:
            error = self.process.stderr.read().decode()
            self.stop()
            raise RuntimeError(f"the simulator did not start: {error}")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()

    def stop(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for stream in (self.process.stdin, self.process.stdout, self.process.stderr):
            stream.close()
        self._folder.cleanup()

    def arm(self, fault: dict):
        """Adds a fault while the simulator runs."""
        self.process.stdin.write((json.dumps(fault) + "\n").encode())
        self.process.stdin.flush()

    def log(self):
        return self.log_path.read_text().splitlines() if self.log_path.exists() else []

    def records(self):
        """The records received and sent, as "rx :..." and "tx :..." lines."""
        return [line for line in self.log() if line.startswith(("rx ", "tx "))]

    def exchange(self, text: str, quiet: float = 0.3, limit: float = 3.0) -> bytes:
        """Opens the port, sends one record, reads until the line is quiet, closes the port:
        one exchange of the program. Returns the raw bytes received."""
        with Port(self.path) as port:
            port.send(text)
            return port.read(quiet, limit)


class Port:
    def __init__(self, path):
        self._serial = serial.Serial(path, 9600, timeout=0)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._serial.close()

    def send(self, text: str):
        self.send_raw(with_parity(text))

    def send_raw(self, line: bytes):
        self._serial.write(line)
        self._serial.flush()

    def read(self, quiet: float, limit: float) -> bytes:
        """Reads until `quiet` seconds pass without a byte after the first one, or `limit`."""
        received = b""
        deadline = time.monotonic() + limit
        while True:
            wait = deadline - time.monotonic()
            if received:
                wait = min(wait, quiet)
            if wait <= 0 or not select.select([self._serial.fileno()], [], [], wait)[0]:
                return received
            received += os.read(self._serial.fileno(), 512)


def text_of(line: bytes) -> str:
    """The characters of a line without their parity bit; '~' marks a wrong parity bit."""
    return "".join("~" if strip_parity(b) is None else chr(strip_parity(b)) for b in line)
