"""Answers to the older network's records, on the simulator's pseudo-terminal."""

import unittest

from harness import Port, Simulator, text_of
from records import Record, with_parity

SETTINGS = bytes(range(20))
READINGS = bytes(0xA0 + i for i in range(20))
PLANT = {"nodes": {"1": {"settings": SETTINGS.hex(), "readings": READINGS.hex()}, "2": {}}}


def record(node, kind, data=b""):
    return Record(0x1800 + node, kind, bytes(data)).text()


class RecordTextTest(unittest.TestCase):
    def test_known_record_texts(self):
        self.assertEqual(record(5, 0x8B), ":0018058B58")
        self.assertEqual(record(1, 0x84, [0x00, 0x0F]), ":02180184000F52")
        self.assertEqual(Record(0, 1, b"").text(), ":00000001FF")


class OlderNetworkTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sim = Simulator(PLANT)

    @classmethod
    def tearDownClass(cls):
        cls.sim.stop()

    def test_answers_each_record_kind(self):
        cases = [
            ("readings block 0", record(1, 0x84, [0, 15]), record(1, 0x84, b"\x00" + READINGS[:15])),
            ("readings block 1", record(1, 0x84, [1, 5]), record(1, 0x84, b"\x01" + READINGS[15:])),
            ("settings block 1", record(1, 0x83, [1, 3]), record(1, 0x83, b"\x01" + SETTINGS[15:18])),
            ("empty block", record(1, 0x83, [0, 0]), record(1, 0x83, [0])),
            ("end of settings", record(1, 0x82), record(1, 0x82)),
            ("command", record(1, 0x91, [0x07]), record(1, 0x91, [0x07])),
            ("pressure broadcast request", record(1, 0x8B), record(1, 0x8B)),
            ("pressure information", record(1, 0x92, [1, 2, 3, 4, 5]), record(1, 0x92, [1, 2, 3, 4, 5])),
            ("node without bytes", record(2, 0x91, [0x01]), record(2, 0x91, [0x01])),
        ]
        for name, sent, expected in cases:
            with self.subTest(name):
                self.assertEqual(text_of(self.sim.exchange(sent)), expected)

    def test_silence_where_no_answer_exists(self):
        cases = [
            ("absent node", record(9, 0x84, [0, 15])),
            ("block beyond the node's bytes", record(1, 0x84, [1, 6])),
            ("block longer than a record allows", record(1, 0x84, [0, 16])),
            ("block of a node without bytes", record(2, 0x83, [0, 1])),
            ("unknown record type", record(1, 0x77, [1])),
            ("Modbus request outside Modbus mode", record(1, 0x96, [1, 3, 0, 0, 0, 1])),
        ]
        for name, sent in cases:
            with self.subTest(name):
                self.assertEqual(self.sim.exchange(sent, limit=1.0), b"")
                self.assertTrue(self.sim.log()[-1].startswith("drop "), self.sim.log()[-1])

    def test_written_settings_are_read_back(self):
        new_bytes = bytes(0x50 + i for i in range(20))
        sent = [record(1, 0x81, b"\x00" + new_bytes[:15]), record(1, 0x81, b"\x01" + new_bytes[15:]), record(1, 0x82)]
        for text in sent:
            self.assertEqual(text_of(self.sim.exchange(text)), text)
        read = text_of(self.sim.exchange(record(1, 0x83, [1, 5])))
        self.assertEqual(read, record(1, 0x83, b"\x01" + new_bytes[15:]))
        self.assertEqual([line[3:] for line in self.sim.records()[-8:-2]],
                         [sent[0], sent[0], sent[1], sent[1], sent[2], sent[2]])


class LineTest(unittest.TestCase):
    def test_answers_carry_even_parity_and_bad_input_is_ignored(self):
        sent = record(1, 0x84, [0, 15])
        with Simulator(PLANT) as sim:
            answer = sim.exchange(sent)
            self.assertTrue(all(bin(b).count("1") % 2 == 0 for b in answer))
            self.assertTrue(any(b & 0x80 for b in answer), "bit 7 must carry the parity")

            wrong_parity = bytearray(with_parity(sent))
            wrong_parity[5] ^= 0x80
            bad_checksum = sent[:-2] + "00"
            lower_case = sent.lower()
            for name, line in [("wrong parity bit", bytes(wrong_parity)), ("wrong checksum", with_parity(bad_checksum)),
                               ("lower-case digits", with_parity(lower_case))]:
                with self.subTest(name), Port(sim.path) as port:
                    port.send_raw(line)
                    self.assertEqual(port.read(0.3, 1.0), b"")
                    self.assertTrue(sim.log()[-1].startswith("drop "), sim.log()[-1])

            # Junk before the record, and a record that stopped half-way, do not spoil the next one.
            with Port(sim.path) as port:
                port.send_raw(with_parity("xx" + sent[:7]))
                port.send(sent)
                self.assertEqual(text_of(port.read(0.3, 3.0)), record(1, 0x84, b"\x00" + READINGS[:15]))
            self.assertIn(f"drop incomplete record: {sent[:7]}", sim.log())


if __name__ == "__main__":
    unittest.main()
