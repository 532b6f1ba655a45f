# Reads the drawings of the output sweep with ezdxf, many in one run: DXF files, and ZIP archives
# whose entries are DXF files. For each drawing (a line "file PATH", or "file PATH!ENTRY" for an
# archive's entry) it prints:
#   insunits N        the header's $INSUNITS (none when the header lacks it)
#   stud X Y          every point of the layer "Anker" in the plan block (a stud), where the
#                     model space's insert of the block places it (drawing units)
#   text TEXT         every text and multi-line text, in any block, on a layer that is on
#   extent X0 Y0 X1 Y1  the extents of the plan block, placed as its studs
#   error MESSAGE     what kept the drawing from being read
# Archives also print "entry NAME" for each entry, before the entries' drawings.
import io
import sys
import zipfile

import ezdxf
from ezdxf import bbox

PLAN_BLOCK = "2DDraufsicht_Block"


def num(v):
    return repr(round(float(v), 4) + 0.0)


def plain(e):
    if e.dxftype() == "MTEXT":
        return e.plain_text(split=False)
    return e.dxf.text


def placement(doc):
    """The insertion point and the scale of the plan block's insert in the model space."""
    for e in doc.modelspace():
        if e.dxftype() == "INSERT" and e.dxf.name == PLAN_BLOCK:
            return e.dxf.insert[0], e.dxf.insert[1], e.dxf.xscale, e.dxf.yscale
    return 0.0, 0.0, 1.0, 1.0


def summary(doc):
    x0, y0, sx, sy = placement(doc)
    units = doc.header.get("$INSUNITS")
    print("insunits", "none" if units is None else int(units))
    layers_off = {layer.dxf.name for layer in doc.layers if layer.is_off()}
    texts = []
    for block in doc.blocks:
        for e in block:
            kind = e.dxftype()
            if kind == "POINT" and block.name == PLAN_BLOCK and e.dxf.layer == "Anker":
                p = e.dxf.location
                print("stud", num(x0 + sx * p[0]), num(y0 + sy * p[1]))
            elif kind in ("TEXT", "MTEXT") and e.dxf.layer not in layers_off:
                texts.append(" ".join(plain(e).split()))
    for t in texts:
        print("text", t)
    if PLAN_BLOCK in doc.blocks:
        box = bbox.extents(doc.blocks[PLAN_BLOCK], fast=True)
        if box.has_data:
            print("extent", num(x0 + sx * box.extmin[0]), num(y0 + sy * box.extmin[1]),
                  num(x0 + sx * box.extmax[0]), num(y0 + sy * box.extmax[1]))


def read(name, opener):
    print("file", name)
    try:
        summary(opener())
    except Exception as e:  # a drawing that cannot be read says so; the others go on
        print("error", type(e).__name__, " ".join(str(e).split()))


for path in sys.argv[1:]:
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            names = [i.filename for i in archive.infolist()]
            for n in names:
                print("entry", n)
            for n in names:
                data = archive.read(n).decode("utf-8", errors="replace")
                read(path + "!" + n, lambda data=data: ezdxf.read(io.StringIO(data)))
    else:
        read(path, lambda path=path: ezdxf.readfile(path))
