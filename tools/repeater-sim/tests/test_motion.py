"""The plant over time: a window of other readings in each period, counts that go up."""

import time
import unittest
from types import SimpleNamespace

from harness import Simulator, text_of
from plant_motion import PlantMotion
from records import Record, parse_record

READINGS = bytes([0x10, 0x20, 0x00, 0xFF, 0xFE])
ALARMED = bytes([0x10, 0x20, 0x05, 0x00, 0x00])


class FakeClock:
    def __init__(self):
        self.now = 100.0

    def __call__(self):
        return self.now


def plant(slaves=None):
    slaves = slaves or {}
    return {3: SimpleNamespace(address=3, readings=bytearray(READINGS), slave_tables=slaves)}


class PlantMotionTest(unittest.TestCase):
    def test_a_window_and_a_count_over_time(self):
        clock = FakeClock()
        motion = PlantMotion([
            {"node": 3, "readings": ALARMED.hex(), "every_s": 60, "from_s": 20, "for_s": 10},
            {"node": 3, "count_readings_at": 3, "bytes": 2, "every_s": 5},
        ], plant(), clock)
        # seconds since the start: the alarm byte, and the count that wraps at 0xFFFF
        cases = [(0, 0x00, 0xFFFE), (4.9, 0x00, 0xFFFE), (5, 0x00, 0xFFFF), (10, 0x00, 0x0000),
                 (20, 0x05, 0x0002), (29.9, 0x05, 0x0003), (30, 0x00, 0x0004), (80, 0x05, 0x000E)]
        for seconds, alarm, count in cases:
            with self.subTest(seconds=seconds):
                clock.now = 100.0 + seconds
                now = motion.readings_of(3, READINGS)
                self.assertEqual(now[:2], READINGS[:2])
                self.assertEqual(now[2], alarm)
                self.assertEqual(int.from_bytes(now[3:5], "big"), count)

    def test_a_counting_register_starts_at_its_table_value(self):
        clock = FakeClock()
        tables = {"input_registers": {"8": [7, 65535]}}
        motion = PlantMotion([{"node": 3, "slave": 5, "count_input_register": 9, "every_s": 2}],
                             plant({5: tables}), clock)
        self.assertEqual(motion.registers_of(3), [(5, 9, 65535)])
        clock.now += 4
        self.assertEqual(motion.registers_of(3), [(5, 9, 1)])
        self.assertEqual(motion.registers_of(4), [])

    def test_changes_that_cannot_be_made_are_refused(self):
        cases = [
            ("unknown node", {"node": 4, "count_readings_at": 0, "bytes": 1, "every_s": 1}),
            ("count beyond the readings", {"node": 3, "count_readings_at": 4, "bytes": 2, "every_s": 1}),
            ("count of no bytes", {"node": 3, "count_readings_at": 0, "bytes": 0, "every_s": 1}),
            ("no period", {"node": 3, "count_readings_at": 0, "bytes": 1, "every_s": 0}),
            ("readings of another length", {"node": 3, "readings": "00", "every_s": 9, "from_s": 0, "for_s": 1}),
            ("window beyond its period", {"node": 3, "readings": ALARMED.hex(), "every_s": 9, "from_s": 5, "for_s": 5}),
            ("unknown slave", {"node": 3, "slave": 2, "count_input_register": 0, "every_s": 1}),
            ("register in no table", {"node": 3, "slave": 5, "count_input_register": 0, "every_s": 1}),
            ("unknown change", {"node": 3, "wobble": 1}),
        ]
        for name, entry in cases:
            with self.subTest(name):
                with self.assertRaises(ValueError):
                    PlantMotion([entry], plant({5: {"input_registers": {"8": [1]}}}))


def record(node, kind, data=b""):
    return Record(0x1800 + node, kind, bytes(data)).text()


class MovingPlantTest(unittest.TestCase):
    """The simulator answers what the plant holds at the moment it is asked."""

    def test_the_readings_count_on_the_line(self):
        config = {"nodes": {"3": {"readings": READINGS.hex()}},
                  "motion": [{"node": 3, "count_readings_at": 0, "bytes": 1, "every_s": 0.5}]}
        with Simulator(config) as sim:
            def first_byte():
                answer = parse_record(text_of(sim.exchange(record(3, 0x84, [0, 5]))))
                return answer.data[1]
            first = first_byte()
            time.sleep(1.2)
            self.assertGreaterEqual((first_byte() - first) % 256, 2)

    def test_a_slave_register_counts_on_the_line(self):
        config = {"nodes": {"7": {"modbus_slaves": {"5": {"input_registers": {"10": [41]}}}}},
                  "motion": [{"node": 7, "slave": 5, "count_input_register": 10, "every_s": 0.5}]}
        with Simulator(config) as sim:
            sim.exchange(record(7, 0x94, [0, 15, 4, 0, 0x03]))

            def register():
                answer = parse_record(text_of(sim.exchange(record(7, 0x96, [5, 4, 0, 10, 0, 1]), limit=5.0)))
                self.assertEqual(answer.data[:3], bytes([5, 4, 2]))
                return int.from_bytes(answer.data[3:5], "big")
            first = register()
            self.assertLess(first - 41, 4)
            time.sleep(1.2)
            self.assertGreaterEqual(register() - first, 2)
            sim.exchange(record(7, 0x95))

    def test_a_bad_motion_stops_the_start_with_the_reason(self):
        config = {"nodes": {"3": {"readings": "00"}}, "motion": [{"node": 3, "wobble": 1}]}
        with self.assertRaises(RuntimeError) as raised:
            Simulator(config)
        self.assertIn("not a change this simulator knows", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
