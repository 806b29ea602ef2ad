"""Starting and stopping the simulator as tests and the demo run do."""

import os
import signal
import subprocess
import tempfile
import unittest
from pathlib import Path

from harness import SIMULATOR_DIR, Port, Simulator, text_of
from records import Record


class LifecycleTest(unittest.TestCase):
    def test_closing_standard_input_stops_it(self):
        sim = Simulator({"nodes": {"1": {}}})
        process = sim.process
        sim.stop()
        self.assertEqual(process.returncode, 0)

    def test_terminating_it_removes_the_link_to_its_terminal(self):
        with tempfile.TemporaryDirectory() as folder:
            link = Path(folder) / "plant-port"
            config = Path(folder) / "plant.json"
            config.write_text('{"nodes": {"1": {}}}')
            process = subprocess.Popen(["/usr/bin/python3", "-B", str(SIMULATOR_DIR / "repeater_sim.py"), str(config),
                                        "--link", str(link)], stdout=subprocess.PIPE)
            try:
                path = process.stdout.readline().decode().strip()
                self.assertEqual(os.path.realpath(link), path)
                command = Record(0x1801, 0x91, b"\x01").text()
                with Port(str(link)) as port:
                    port.send(command)
                    self.assertEqual(text_of(port.read(quiet=0.3, limit=3)), command)
                process.send_signal(signal.SIGTERM)
                self.assertEqual(process.wait(10), 0)
                self.assertFalse(link.is_symlink())
            finally:
                if process.poll() is None:
                    process.kill()
                process.wait()
                process.stdout.close()


if __name__ == "__main__":
    unittest.main()
