# Reads a DXF file with ezdxf (an independent reader) and prints what a test compares: the
# version, the audit's findings, the tables, the blocks and every entity, one line each.
import sys

import ezdxf


def num(v):
    return repr(float(v) + 0.0)


def pt(p):
    return "(" + ",".join(num(c) for c in p) + ")"


doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("version", doc.dxfversion)
print("audit errors", len(auditor.errors), "fixes", len(auditor.fixes))
for e in auditor.errors + auditor.fixes:
    print("audit:", e.message)
for layer in doc.layers:
    print("layer", layer.dxf.name, layer.dxf.color, layer.dxf.linetype, layer.dxf.lineweight)
for lt in doc.linetypes:
    pattern = lt.pattern_tags.tags if hasattr(lt, "pattern_tags") else []
    print("ltype", lt.dxf.name, lt.dxf.description, " ".join(str(t.value) for t in pattern if t.code in (40, 49, 50, 9)))
for st in doc.styles:
    print("style", st.dxf.name, num(st.dxf.height), num(st.dxf.width), num(st.dxf.oblique), st.dxf.bigfont)
for name in ("$PDMODE", "$PDSIZE", "$DIMSCALE", "$DIMTAD", "$DIMDEC", "$DIMTIX", "$DIMGAP"):
    if name in doc.header:
        print("header", name, num(doc.header[name]))
for name in ("$EXTMIN", "$EXTMAX"):  # to nine decimals: a view, not geometry
    print("header", name, "(" + ",".join(repr(round(c, 9) + 0.0) for c in doc.header[name]) + ")")
for block in doc.blocks:
    if block.name.lower() in ("*model_space", "*paper_space"):
        continue
    print("block", block.name, pt(block.block.dxf.base_point), len(block))


def describe(where, e):
    t = e.dxftype()
    common = f"layer={e.dxf.layer} color={e.dxf.color} ltype={e.dxf.linetype} ltscale={num(e.dxf.ltscale)} invisible={e.dxf.invisible}"
    if t == "LINE":
        geo = f"{pt(e.dxf.start)}-{pt(e.dxf.end)} thickness={num(e.dxf.thickness)} extrusion={pt(e.dxf.extrusion)}"
    elif t == "POINT":
        geo = f"{pt(e.dxf.location)} thickness={num(e.dxf.thickness)} extrusion={pt(e.dxf.extrusion)}"
    elif t == "SOLID":
        geo = " ".join(pt(e.dxf.get(f"vtx{i}")) for i in range(4)) + f" thickness={num(e.dxf.thickness)}"
    elif t == "INSERT":
        geo = (f"{e.dxf.name} {pt(e.dxf.insert)} scale={num(e.dxf.xscale)},{num(e.dxf.yscale)},{num(e.dxf.zscale)}"
               f" rotation={num(e.dxf.rotation)} grid={e.dxf.column_count}x{e.dxf.row_count}"
               f" spacing={num(e.dxf.column_spacing)},{num(e.dxf.row_spacing)}")
    elif t == "CIRCLE":
        geo = f"{pt(e.dxf.center)} r={num(e.dxf.radius)} thickness={num(e.dxf.thickness)} extrusion={pt(e.dxf.extrusion)}"
    elif t == "ARC":
        geo = (f"{pt(e.dxf.center)} r={num(e.dxf.radius)} degrees={num(e.dxf.start_angle)},{num(e.dxf.end_angle)}"
               f" extrusion={pt(e.dxf.extrusion)}")
    elif t == "LWPOLYLINE":
        geo = (" ".join(pt(p) for p in e.get_points("xyb")) + f" closed={int(e.closed)} flags={e.dxf.flags}"
               f" elevation={num(e.dxf.elevation)} width={num(e.dxf.const_width)} thickness={num(e.dxf.thickness)}")
    elif t == "ELLIPSE":
        # The end points as ezdxf computes them, to nine decimals: the geometry the reader sees.
        def r9(p):
            return "(" + ",".join(repr(round(c, 9) + 0.0) for c in p) + ")"
        geo = (f"{pt(e.dxf.center)} major={pt(e.dxf.major_axis)} ratio={num(e.dxf.ratio)}"
               f" extrusion={pt(e.dxf.extrusion)} start={r9(e.start_point)} end={r9(e.end_point)}")
    elif t == "HATCH":
        # Values to nine decimals: the geometry as the reader sees it.
        def r(v):
            return repr(round(float(v), 9) + 0.0)

        def p2(p):
            return "(" + ",".join(r(c) for c in p) + ")"

        paths = []
        for path in e.paths:
            if type(path).__name__ == "PolylinePath":
                paths.append(f"poly{path.path_type_flags}[" + " ".join(p2(v) for v in path.vertices) + "]")
                continue
            edges = []
            for edge in path.edges:
                kind = type(edge).__name__
                if kind == "LineEdge":
                    edges.append(f"line{p2(edge.start)}-{p2(edge.end)}")
                elif kind == "ArcEdge":
                    edges.append(f"arc{p2(edge.center)} r={r(edge.radius)} {r(edge.start_angle)},{r(edge.end_angle)}")
                elif kind == "EllipseEdge":
                    edges.append(f"ellipse{p2(edge.center)} major={p2(edge.major_axis)} ratio={r(edge.ratio)}"
                                 f" {r(edge.start_angle)},{r(edge.end_angle)}")
                else:
                    edges.append(kind)
            paths.append(f"edges{path.path_type_flags}[" + " ".join(edges) + "]")
        lines = []
        if e.pattern:
            for line in e.pattern.lines:
                lines.append(f"{r(line.angle)} {p2(line.base_point)} {p2(line.offset)} "
                             + ",".join(r(d) for d in line.dash_length_items))
        geo = (f"{e.dxf.pattern_name} solid={e.dxf.solid_fill} style={e.dxf.hatch_style}"
               f" type={e.dxf.pattern_type} elevation={p2(e.dxf.elevation)} extrusion={pt(e.dxf.extrusion)}"
               f" paths={' '.join(paths)} pattern=[{'; '.join(lines)}]")
    elif t in ("TEXT", "ATTRIB", "ATTDEF"):
        geo = (f"'{e.dxf.text}' {pt(e.dxf.insert)} height={num(e.dxf.height)} rotation={num(e.dxf.rotation)}"
               f" width={num(e.dxf.width)} oblique={num(e.dxf.oblique)} style={e.dxf.style}"
               f" halign={e.dxf.halign} valign={e.dxf.valign} extrusion={pt(e.dxf.extrusion)}")
        if e.dxf.hasattr("align_point"):
            geo += f" align={pt(e.dxf.align_point)}"
        if t != "TEXT":
            geo += f" tag={e.dxf.tag} flags={e.dxf.flags}"
        if t == "ATTDEF":
            geo += f" prompt='{e.dxf.prompt}'"
    elif t == "MTEXT":
        geo = (f"'{e.text}' {pt(e.dxf.insert)} height={num(e.dxf.char_height)} width={num(e.dxf.width)}"
               f" rotation={num(round(e.get_rotation(), 9))} attachment={e.dxf.attachment_point}"
               f" direction={e.dxf.flow_direction} style={e.dxf.style} extrusion={pt(e.dxf.extrusion)}")
    elif t == "DIMENSION":
        # The measurement as ezdxf computes it from the definition points, to nine decimals.
        geo = (f"type={e.dimtype} measurement={round(e.get_measurement(), 9) + 0.0}"
               f" block={e.dxf.geometry} text='{e.dxf.get('text', '')}'")
    elif t == "LEADER":
        geo = (" ".join(pt(v) for v in e.vertices) + f" arrow={e.dxf.has_arrowhead} spline={e.dxf.path_type}"
               f" color77={e.dxf.get('block_color', 0)}")
    else:
        geo = ""
    print(where, t, geo, common)
    if t == "INSERT":
        for a in e.attribs:
            describe(where + " attrib of " + e.dxf.name, a)


for e in doc.modelspace():
    describe("model", e)
for block in doc.blocks:
    if block.name.lower() in ("*model_space", "*paper_space"):
        continue
    for e in block:
        describe("in " + block.name, e)
