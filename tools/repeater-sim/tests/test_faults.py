"""Faults injected into the answers, per node and record type."""

import time
import unittest

from harness import Port, Simulator, text_of
from records import Record

READINGS = bytes(0xA0 + i for i in range(20))


def record(node, kind, data=b""):
    return Record(0x1800 + node, kind, bytes(data)).text()


REQUEST = record(1, 0x84, [1, 5])
ANSWER = record(1, 0x84, b"\x01" + READINGS[15:])
COMMAND = record(1, 0x91, [0x07])


def plant(*faults):
    return {"nodes": {"1": {"readings": READINGS.hex()}, "2": {"readings": READINGS.hex()}}, "faults": list(faults)}


class AnswerFaultTest(unittest.TestCase):
    def test_each_fault_changes_the_answer_as_named(self):
        cases = [
            ("silence", {}, REQUEST, ""),
            ("colon_only", {}, REQUEST, ":"),
            ("garbage", {}, REQUEST, "?*#" + ANSWER),
            ("garbage", {"text": "U"}, REQUEST, "U" + ANSWER),
            ("wrong_parity", {}, REQUEST, ":~" + ANSWER[2:]),
            ("wrong_parity", {"position": 4}, REQUEST, ANSWER[:4] + "~" + ANSWER[5:]),
            ("wrong_checksum", {}, REQUEST, ANSWER[:-2] + f"{int(ANSWER[-2:], 16) + 1:02X}"),
            ("wrong_echo", {}, COMMAND, record(1, 0x91, [0xF8])),
            ("wrong_echo", {}, record(1, 0x82), record(1, 0x82, [0])),
            ("wrong_type", {}, REQUEST, record(1, 0x85, b"\x01" + READINGS[15:])),
            ("wrong_block_index", {}, REQUEST, record(1, 0x84, b"\x02" + READINGS[15:])),
            ("extra_chars", {}, REQUEST, ANSWER + "00"),
            ("extra_chars", {"text": "\r\n"}, REQUEST, ANSWER + "\r\n"),
            ("wrong_address", {}, REQUEST, record(2, 0x84, b"\x01" + READINGS[15:])),
        ]
        for name, parameters, sent, expected in cases:
            with self.subTest(name, **parameters), Simulator(plant({"fault": name, **parameters})) as sim:
                self.assertEqual(text_of(sim.exchange(sent, limit=1.5)), expected)
                self.assertIn(f"fault {name}", sim.log())

    def test_a_late_answer_arrives_after_its_delay(self):
        with Simulator(plant({"fault": "late", "seconds": 2.0})) as sim, Port(sim.path) as port:
            started = time.monotonic()
            port.send(REQUEST)
            self.assertEqual(port.read(quiet=0.3, limit=1.0), b"")
            self.assertEqual(text_of(port.read(quiet=0.3, limit=10)), ANSWER)
            self.assertGreater(time.monotonic() - started, 1.0)

    def test_faults_choose_node_type_and_which_records(self):
        faults = [{"fault": "silence", "node": 2}, {"fault": "wrong_type", "type": "91"},
                  {"fault": "colon_only", "node": 1, "type": "84", "after": 1, "times": 2}]
        with Simulator(plant(*faults)) as sim:
            answers = [text_of(sim.exchange(text, limit=1.0)) for text in
                       [record(2, 0x84, [1, 5]), COMMAND, REQUEST, REQUEST, REQUEST, REQUEST, record(1, 0x82)]]
        self.assertEqual(answers, ["", record(1, 0x92, [0x07]), ANSWER, ":", ":", ANSWER, record(1, 0x82)])

    def test_a_fault_armed_while_running_counts_records_from_then_on(self):
        with Simulator(plant()) as sim:
            self.assertEqual(text_of(sim.exchange(REQUEST)), ANSWER)
            sim.arm({"fault": "nonsense"})
            sim.arm({"fault": "silence", "node": 1, "type": "84", "after": 1, "times": 1})
            answers = [text_of(sim.exchange(REQUEST, limit=1.0)) for _ in range(3)]
            self.assertEqual(answers, [ANSWER, "", ANSWER])
            self.assertTrue(any(line.startswith("drop fault command") for line in sim.log()))
            self.assertIn("armed silence", sim.log())

    def test_a_fault_applies_to_modbus_answers_too(self):
        config = {"nodes": {"3": {"modbus_slaves": {"1": {"holding_registers": {"0": [0x0102]}}}}},
                  "faults": [{"fault": "wrong_block_index", "type": "96"}]}
        with Simulator(config) as sim:
            sim.exchange(record(3, 0x94, [0, 15, 1, 0, 0]))
            answer = text_of(sim.exchange(record(3, 0x96, [1, 3, 0, 0, 0, 1])))
        self.assertEqual(answer, record(3, 0x96, [2, 3, 2, 1, 2]))


class ConfigurationTest(unittest.TestCase):
    def test_a_bad_configuration_is_refused_with_its_reason(self):
        cases = [
            ({"faults": [{"fault": "gremlins"}]}, "unknown fault 'gremlins'"),
            ({"faults": [{"fault": "late", "sconds": 3}]}, "unknown keys ['sconds']"),
            ({"nodes": {"1": {"readings": "0G"}}}, "non-hexadecimal"),
            ({"nodes": {"1": {"reading": "00"}}}, "node 1: unknown keys ['reading']"),
        ]
        for config, reason in cases:
            with self.subTest(reason):
                with self.assertRaises(RuntimeError) as refused:
                    Simulator(config).stop()
                self.assertIn(reason, str(refused.exception))


if __name__ == "__main__":
    unittest.main()
