# Reads an exported drawing (DXF) with ezdxf, an independent reader, and prints what the export
# tests compare: the audit's findings, the blocks, the inserts of the model space and which
# layers are off. With a second argument, a ZIP archive: the names of its entries, and the same
# summary for each DXF it holds.
import io
import sys
import zipfile

import ezdxf


def num(v):
    return repr(round(float(v), 6) + 0.0)


def summary(doc, prefix=""):
    auditor = doc.audit()
    print(prefix + "version", doc.dxfversion)
    print(prefix + "audit errors", len(auditor.errors))
    for e in auditor.errors:
        print(prefix + "audit:", e.message)
    for block in doc.blocks:
        name = block.name
        if name.lower() in ("*model_space", "*paper_space") or name.startswith("*"):
            continue
        print(prefix + "block", name, len(block))
    for e in doc.modelspace():
        if e.dxftype() == "INSERT":
            p = e.dxf.insert
            print(prefix + "insert", e.dxf.name, num(p[0]), num(p[1]), num(e.dxf.xscale))
        else:
            print(prefix + "entity", e.dxftype())
    for layer in doc.layers:
        if layer.is_off():
            print(prefix + "off", layer.dxf.name)


if sys.argv[1].endswith(".zip"):
    with zipfile.ZipFile(sys.argv[1]) as archive:
        for info in archive.infolist():
            print("entry", info.filename, info.compress_type == zipfile.ZIP_DEFLATED)
            text = archive.read(info.filename).decode("utf-8", errors="replace")
            summary(ezdxf.read(io.StringIO(text)), info.filename + ": ")
else:
    summary(ezdxf.readfile(sys.argv[1]))
