"""Checks the string index (EXTSST) after a workbook's shared string table:
present right after the table and its continuations, each bucket's entry
pointing at the first string of its bucket. Prints "ok" or what is wrong."""
import struct
import sys

import xlrd
import xlrd.compdoc

stream = xlrd.compdoc.CompDoc(open(sys.argv[1], "rb").read()).get_named_stream("Workbook")
records = []
at = 0
while at + 4 <= len(stream):
    kind, size = struct.unpack_from("<HH", stream, at)
    records.append((kind, at, stream[at + 4:at + 4 + size]))
    at += 4 + size
kinds = [r[0] for r in records]
if 0xFC not in kinds:
    sys.exit("no SST")
i = kinds.index(0xFC) + 1
while kinds[i] == 0x3C:
    i += 1
if kinds[i] != 0xFF:
    sys.exit("no EXTSST after the SST but 0x%04X" % kinds[i])
index = records[i][2]
per_bucket = struct.unpack_from("<H", index, 0)[0]
strings = xlrd.open_workbook(sys.argv[1], on_demand=True)._sharedstrings
buckets = (len(index) - 2) // 8
if buckets != (len(strings) + per_bucket - 1) // per_bucket or per_bucket < 8:
    sys.exit("%d buckets of %d for %d strings" % (buckets, per_bucket, len(strings)))
starts = {r[1] for r in records}
for b in range(buckets):
    position, in_record, reserved = struct.unpack_from("<IHH", index, 2 + 8 * b)
    if position - in_record not in starts or reserved != 0:
        sys.exit("bucket %d points into no record" % b)
    length = struct.unpack_from("<H", stream, position)[0]
    if length != len(strings[b * per_bucket]):
        sys.exit("bucket %d points at no string start" % b)
print("ok")
