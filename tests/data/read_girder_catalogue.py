"""Independent reader of a lattice girder catalogue file (standard library only).

Checks the envelope (4-byte marker, then one zlib stream of UTF-8 JSON), the two arrays in their
order and the GUID form, then prints one line per girder: list|GUID|Name|e|h|b|fyd.
"""
import json
import re
import sys
import zlib

MARKER = bytes([0xDC, 0x7F, 0x41, 0x02])
GUID = re.compile(r"^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$")

data = open(sys.argv[1], "rb").read()
if not data.startswith(MARKER):
    sys.exit("no envelope marker")
text = zlib.decompress(data[len(MARKER):]).decode("utf-8")
pairs = json.loads(text, object_pairs_hook=lambda p: p)
keys = [k for k, _ in pairs if k in ("MGT", "SGT")]
if keys != ["MGT", "SGT"]:
    sys.exit("arrays missing or out of order: %r" % keys)
root = dict(pairs)
for name in ("MGT", "SGT"):
    for item in root[name]:
        item = dict(item)
        if not GUID.match(item["GUID"]) or len(item["GUID"]) != 38:
            sys.exit("bad GUID %r" % item["GUID"])
        print("%s|%s|%s|%g|%g|%g|%g" % (name, item["GUID"], item["Name"], item["e"], item["h"],
                                        item["b"], item["fyd"]))
