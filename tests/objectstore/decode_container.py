#!/usr/bin/env python3
"""Independent reader of an object store container (version 17, unpacked, no password).

Reads the sample written by write_sample_container and checks its header, the number of
object records and the bytes of its one picture. Only the standard library is used.
"""
import struct
import sys

MAGIC = 0x4EF4AD45


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.pos + size > len(self.data):
            raise ValueError("container ends early at %d" % self.pos)
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += size
        return values if len(values) > 1 else values[0]

    def raw(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise ValueError("bad block size %d at %d" % (n, self.pos))
        out = self.data[self.pos:self.pos + n]
        self.pos += n
        return out

    def text(self):
        units = self.take("<i")
        return self.raw(2 * units).decode("utf-16-le") if units > 0 else ""


def read_short_list(r, found):
    """A short property list after its start tag 0x09: text (0) and image (18) records."""
    r.take("<i")  # count, a hint only
    while True:
        tag = r.take("<B")
        if tag == 0x0A:
            return
        if tag != 0x0B:
            raise ValueError("unexpected byte %#x in a short list" % tag)
        kind, prop_id, _status, _server = r.take("<BiBB")
        r.take("<dhi")  # last update, update number, property status
        if r.take("<B"):
            raise ValueError("source tables are not part of the sample")
        if kind == 0:
            found["texts"].append(r.text())
            r.take("<h")  # view height
        elif kind == 18:
            size = r.take("<i")
            if size > 0:
                found["pictures"].append((prop_id, r.raw(size), r.take("<B")))
        else:
            raise ValueError("kind %d is not part of the sample" % kind)


def read_list(r, found, depth):
    """A list section after its start tag 0x01; answers its stored object count."""
    _last_update, _update_nr, _protect, _assign, count = r.take("<dhBii")
    if depth == 0:
        found["top_count"] = count
        found["top_date"] = _last_update
    while True:
        tag = r.take("<B")
        if tag == 0x02:
            return
        if tag != 0x03:
            continue
        found["records"] += 1
        found["names"].append(r.text())
        r.take("<iBiii")  # ID, ID2, TypID, sort order, object status
        r.take("<HHdhiii")  # pictures, last update, update number, security, assignment, status
        r.take("<iBB")  # parent IDs, server answer
        tag = r.take("<B")
        if tag == 0x12:
            if r.take("<B") != 0x09:
                raise ValueError("reference list without its start tag")
            read_short_list(r, found)
            tag = r.take("<B")
        if tag == 0x01:
            read_list(r, found, depth + 1)
            tag = r.take("<B")
        if tag == 0x05:
            raise ValueError("full properties are not part of the sample")
        if tag == 0x09:
            read_short_list(r, found)
            tag = r.take("<B")
        if tag != 0x04:
            raise ValueError("object record ends with %#x" % tag)


def main():
    data = open(sys.argv[1], "rb").read()
    r = Reader(data)
    lead, magic, flag, check, version = r.take("<BIBih")
    assert lead == 0x01, lead
    assert magic == MAGIC, hex(magic)
    assert (flag, check) == (0, 0), (flag, check)
    assert version == 17, version
    assert r.take("<B") == 0x01, "list start tag"
    found = {"records": 0, "names": [], "texts": [], "pictures": []}
    read_list(r, found, 0)
    assert len(data) - r.pos <= 5 and not any(data[r.pos:]), "bytes after the list end"
    assert found["top_date"] == 36526.0, found["top_date"]
    assert found["top_count"] == 3, found["top_count"]
    assert found["records"] == 4, found["records"]
    assert found["names"] == ["Kopf", "Zeile", "Bild", "Fuss"], found["names"]
    # a record holds its child list before its own short properties
    assert found["texts"] == ["Stütze B3", "Durchstanzen", "Seite 1"], found["texts"]
    assert len(found["pictures"]) == 1, found["pictures"]
    prop_id, picture, kind = found["pictures"][0]
    assert (prop_id, kind) == (5, 3), (prop_id, kind)
    assert picture == bytes((i * 7 + 3) % 256 for i in range(1000)), "picture bytes"
    print("container decoded: %d records, picture of %d bytes" % (found["records"], len(picture)))


if __name__ == "__main__":
    main()
