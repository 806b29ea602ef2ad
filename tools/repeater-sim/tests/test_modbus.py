"""Modbus mode: records 96 carried to a real pymodbus RTU slave and its answers carried back."""

import unittest

from harness import Simulator, text_of
from records import Record, parse_record

HOLDING = [0x0102, 0x0304, 0x0506, 0x0708, 0x090A, 0x0B0C]
PLANT = {"nodes": {
    "3": {"modbus_slaves": {
        "1": {"holding_registers": {"0": HOLDING, "20": [0] * 7}, "input_registers": {"10": [11, 12, 13]},
              "coils": {"0": [1, 0, 1, 1]}, "discrete_inputs": {"5": [True, False, True]}},
        "7": {"holding_registers": {"100": [0xBEEF]}},
        "8": {"address_step": 2, "input_registers": {"0": [230, 0, 27, 0, 5002]},
              "holding_registers": {"40": [50, 0, 30]}}}},
    "4": {}}}
# retries 0, time-out 15, Modbus time-out 4 × 256 ms: a silent slave costs a second, and a
# busy machine still leaves pymodbus time to answer
QUICK_MODE = [0, 15, 4, 0, 0x03]
DEFAULT_MODE = [5, 15, 4, 0, 0x03]


def record(node, kind, data=b""):
    return Record(0x1800 + node, kind, bytes(data)).text()


def modbus_answer(sim, node, frame):
    answer = text_of(sim.exchange(record(node, 0x96, frame), limit=5.0))
    return parse_record(answer).data


class ModbusModeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sim = Simulator(PLANT)
        cls.sim.exchange(record(3, 0x94, QUICK_MODE))

    @classmethod
    def tearDownClass(cls):
        cls.sim.exchange(record(3, 0x95))
        cls.sim.stop()

    def test_slave_answers_come_back_without_crc(self):
        cases = [
            ("6 holding registers", [1, 3, 0, 0, 0, 6], bytes([1, 3, 12]) + b"".join(v.to_bytes(2, "big") for v in HOLDING)),
            ("input registers", [1, 4, 0, 10, 0, 3], bytes([1, 4, 6, 0, 11, 0, 12, 0, 13])),
            ("coils", [1, 1, 0, 0, 0, 4], bytes([1, 1, 1, 0b1101])),
            ("discrete inputs", [1, 2, 0, 5, 0, 3], bytes([1, 2, 1, 0b101])),
            ("second slave", [7, 3, 0, 100, 0, 1], bytes([7, 3, 2, 0xBE, 0xEF])),
            ("illegal data address", [1, 3, 0, 6, 0, 1], bytes([1, 0x83, 2])),
            ("illegal data value", [1, 3, 0, 0, 0, 0], bytes([1, 0x83, 3])),
        ]
        for name, frame, expected in cases:
            with self.subTest(name):
                self.assertEqual(modbus_answer(self.sim, 3, frame), expected)

    def test_writes_reach_the_slave_tables(self):
        self.assertEqual(modbus_answer(self.sim, 3, [7, 6, 0, 100, 0x12, 0x34]), bytes([7, 6, 0, 100, 0x12, 0x34]))
        self.assertEqual(modbus_answer(self.sim, 3, [7, 16, 0, 100, 0, 1, 2, 0x56, 0x78]), bytes([7, 16, 0, 100, 0, 1]))
        self.assertEqual(modbus_answer(self.sim, 3, [7, 3, 0, 100, 0, 1]), bytes([7, 3, 2, 0x56, 0x78]))

    def test_a_slave_with_an_address_step_serves_every_second_address(self):
        cases = [
            ("3 input registers from 0", [8, 4, 0, 0, 0, 3], bytes([8, 4, 6, 0, 230, 0, 27, 0x13, 0x8A])),
            ("1 input register from 2", [8, 4, 0, 2, 0, 1], bytes([8, 4, 2, 0, 27])),
            ("past the table", [8, 4, 0, 2, 0, 3], bytes([8, 0x84, 2])),
        ]
        for name, frame, expected in cases:
            with self.subTest(name):
                self.assertEqual(modbus_answer(self.sim, 3, frame), expected)
        # a write to a parameter's own address is what the next read of its run finds
        self.assertEqual(modbus_answer(self.sim, 3, [8, 6, 0, 42, 0, 35]), bytes([8, 6, 0, 42, 0, 35]))
        self.assertEqual(modbus_answer(self.sim, 3, [8, 3, 0, 40, 0, 2]), bytes([8, 3, 4, 0, 50, 0, 35]))

    def test_the_modbus_line_carries_rtu_frames_with_crc(self):
        modbus_answer(self.sim, 3, [1, 3, 0, 0, 0, 6])
        log = self.sim.log()
        self.assertIn("modbus tx 010300000006C5C8", log)
        self.assertTrue(log[log.index("modbus tx 010300000006C5C8") + 1].startswith("modbus rx 01030C"))

    def test_an_unanswered_request_gives_an_echo_without_data(self):
        cases = [("absent slave", [2, 3, 0, 0, 0, 1]),
                 ("function the slave cannot frame", [1, 0x41, 0, 0]),
                 ("request cut short", [1, 3, 0])]
        for name, frame in cases:
            with self.subTest(name):
                self.assertEqual(modbus_answer(self.sim, 3, frame), b"")
                # the line must still serve the next request after the unanswered one
                self.assertEqual(modbus_answer(self.sim, 3, [1, 3, 0, 0, 0, 1]), bytes([1, 3, 2, 1, 2]))

    def test_an_answer_too_long_for_a_record_gets_silence(self):
        self.assertEqual(self.sim.exchange(record(3, 0x96, [1, 3, 0, 20, 0, 7]), limit=1.5), b"")
        self.assertIn("does not fit a record", self.sim.log()[-1])


class ModeLifetimeTest(unittest.TestCase):
    def test_mode_survives_port_closings_until_record_95(self):
        with Simulator(PLANT) as sim:
            request = record(3, 0x96, [1, 3, 0, 0, 0, 1])
            self.assertEqual(sim.exchange(request, limit=1.0), b"")
            enter = record(3, 0x94, DEFAULT_MODE)
            self.assertEqual(enter, ":05180394050F04000331")
            self.assertEqual(text_of(sim.exchange(enter)), enter)
            for _ in range(2):  # each exchange in its own opening of the port
                self.assertEqual(text_of(sim.exchange(request)), record(3, 0x96, [1, 3, 2, 1, 2]))
            self.assertEqual(text_of(sim.exchange(record(3, 0x95))), record(3, 0x95))
            self.assertEqual(sim.exchange(request, limit=1.0), b"")
            self.assertIn("drop not in Modbus mode", sim.log())

    def test_a_node_without_a_modbus_line_times_out_after_its_retries(self):
        with Simulator(PLANT) as sim:
            sim.exchange(record(4, 0x94, [1, 15, 1, 0, 0]))
            self.assertEqual(text_of(sim.exchange(record(4, 0x96, [1, 3, 0, 0, 0, 1]))), record(4, 0x96))
            self.assertIn("modbus no line", sim.log())

    def test_retries_of_record_94_repeat_the_request_on_the_modbus_line(self):
        with Simulator(PLANT) as sim:
            sim.exchange(record(3, 0x94, [2, 15, 1, 0, 0]))
            self.assertEqual(text_of(sim.exchange(record(3, 0x96, [9, 3, 0, 0, 0, 1]))), record(3, 0x96))
            self.assertEqual(sum(line.startswith("modbus tx ") for line in sim.log()), 3)


if __name__ == "__main__":
    unittest.main()
