# Reads the plan block of an exported drawing (DXF) with ezdxf, an independent reader, and prints
# what the outline tests compare: each straight line of the slab edges (layer "Raender") with its
# end points and line type, the extent of the statics (layer "Statik": control perimeters and
# result sections), the boundary corners of each hatch of the openings (layer "Aussparungen") and
# each text with its layer, rotation (degrees) and content.
# Coordinates are those of the model space, in millimetres: the block's points placed by the
# block's insert (its insertion point and scale).
import sys

import ezdxf
from ezdxf import bbox


def num(v):
    return repr(round(float(v), 3) + 0.0)


doc = ezdxf.readfile(sys.argv[1])
block = doc.blocks.get(sys.argv[2])
if block is None:
    print("no block", sys.argv[2])
    sys.exit(0)
origin, scale = (0.0, 0.0), 1.0
for insert in doc.modelspace().query("INSERT"):
    if insert.dxf.name == sys.argv[2]:
        origin, scale = (insert.dxf.insert[0], insert.dxf.insert[1]), insert.dxf.xscale


def xy(p):
    return num(origin[0] + scale * p[0]) + " " + num(origin[1] + scale * p[1])


statics = []
for e in block:
    layer = e.dxf.layer
    kind = e.dxftype()
    if kind == "LINE" and layer == "Raender":
        s, t = e.dxf.start, e.dxf.end
        print("edge", xy(s), xy(t), e.dxf.get("linetype", "BYLAYER"))
    elif layer == "Statik":
        statics.append(e)
    elif kind in ("TEXT", "MTEXT"):
        content = e.plain_text() if kind == "MTEXT" else e.dxf.text
        rotation = e.get_rotation() if kind == "MTEXT" else e.dxf.get("rotation", 0.0)
        print("text", layer, num(rotation % 360.0), content.replace("\n", " "))
    elif kind == "HATCH" and layer == "Aussparungen":
        for path in e.paths:
            corners = [v for v in getattr(path, "vertices", [])]
            print("hatch", len(corners), ", ".join(xy(v) for v in corners))
if statics:
    box = bbox.extents(statics)
    print("statics", len(statics), xy(box.extmin), xy(box.extmax))
