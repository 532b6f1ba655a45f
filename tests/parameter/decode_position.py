#!/usr/bin/env python3
"""Independent reader of a position's bytes (the uncompressed tagged binary form).

Reads the sample written by write_sample_position and finds the root class (a position: its
keys are exactly the position's fields in their order), the design code and the column's
outline. Only the standard library is used.
"""
import struct
import sys

PLAIN_HEADER = bytes([0xA0, 0xDF, 0x4E, 0x04])
POSITION_KEYS = [
    "FAnzahl", "FNumber", "FBemessungsvorschrift", "FBemessungsvorschriftAlt", "FGrafikRotation",
    "FKonstruktiveLeisten", "FManuellAnordnen", "FStuetze", "FBeton", "FLoad", "FBewehrung",
    "FResultList", "FResultListUS", "FElementdecke", "FEinstellung", "FStahlpilz",
    "FPlausibilityList", "FIsSelected",
]
MM_PER_UNIT = {"lu_mm": 1.0, "lu_cm": 10.0, "lu_m": 1000.0, "lu_in": 25.4, "lu_ft": 304.8}


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise ValueError("bytes end early at %d" % self.pos)
        out = self.data[self.pos:self.pos + n]
        self.pos += n
        return out

    def int32(self):
        return struct.unpack("<i", self.take(4))[0]

    def text(self):
        return self.take(self.int32()).decode("utf-8")

    def value(self, depth=0):
        if depth > 512:
            raise ValueError("nested too deep")
        tag = self.take(1)[0]
        if tag == 0x01:
            pairs = []
            for _ in range(self.int32()):
                key = self.text()
                pairs.append((key, self.value(depth + 1)))
            return pairs
        if tag == 0x02:
            return [self.value(depth + 1) for _ in range(self.int32())]
        if tag == 0x03:
            return self.text()
        if tag == 0x04:
            return struct.unpack("<d", self.take(8))[0]
        if tag in (0x05, 0x06):
            return tag == 0x06
        if tag == 0x07:
            return None
        if tag == 0x08:
            return self.take(self.int32())
        raise ValueError("unknown tag %#x at %d" % (tag, self.pos - 1))


def length_mm(node):
    fields = dict(node)
    return fields["FValue"] * MM_PER_UNIT[fields["FUnit"]]


def main(path):
    data = open(path, "rb").read()
    if data[:4] != PLAIN_HEADER:
        raise SystemExit("not the uncompressed marker: %s" % data[:4].hex())
    reader = Reader(data)
    reader.pos = 4
    root = reader.value()
    if reader.pos != len(data):
        raise SystemExit("%d bytes after the root" % (len(data) - reader.pos))
    keys = [key for key, _ in root]
    if keys != POSITION_KEYS:
        raise SystemExit("root is no position: %s" % keys)
    fields = dict(root)
    code = fields["FBemessungsvorschrift"]
    if code not in ("bvEC2", 1.0):
        raise SystemExit("design code %r, expected bvEC2" % code)
    column = dict(fields["FStuetze"])
    if column["FTyp"] not in ("stEckig", 0.0):
        raise SystemExit("column type %r, expected rectangular" % column["FTyp"])
    a = length_mm(column["FA"])
    b = length_mm(column["FB"])
    outline = [(a / 2, -b / 2), (a / 2, b / 2), (-a / 2, b / 2), (-a / 2, -b / 2)]
    expected = [(225.0, -150.0), (225.0, 150.0), (-225.0, 150.0), (-225.0, -150.0)]
    if outline != expected:
        raise SystemExit("column outline %s, expected %s" % (outline, expected))
    print("position, %s, column outline %s" % (code, outline))


if __name__ == "__main__":
    main(sys.argv[1])
