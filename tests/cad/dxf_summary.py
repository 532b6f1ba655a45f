# Reads DXF files with ezdxf and prints the lines tests/cad/read_dwg.mjs prints for a DWG file:
# the layers, the blocks and every entity of every block, the layouts, numbers to nine
# significant digits.
import math
import sys

import ezdxf


def num(v):
    f = float("%.9g" % float(v)) + 0.0
    return str(int(f)) if f == int(f) and abs(f) < 1e15 else repr(f)


def pt(p):
    p = tuple(p) + (0.0,) * (3 - len(tuple(p)))
    return "(" + ",".join(num(c) for c in p[:3]) + ")"


def pt2(p):
    return "(" + ",".join(num(c) for c in tuple(p)[:2]) + ")"


def summary(path):
    doc = ezdxf.readfile(path)
    # The names of the layer records the file holds (ezdxf adds layers of its own while loading).
    # From AC1021 on the file is UTF-8 whatever code page its header names.
    encoding = "utf-8" if doc.dxfversion >= "AC1021" else doc.encoding
    with open(path, encoding=encoding, errors="replace") as f:
        values = [line.strip() for line in f]
    layers_in_file, in_layer = set(), False
    for code, value in zip(values[0::2], values[1::2]):
        if code == "0":
            in_layer = value == "LAYER"
        elif code == "2" and in_layer:
            layers_in_file.add(value)
            in_layer = False
    lines = []
    for layer in doc.layers:
        if layer.dxf.name not in layers_in_file:
            continue  # made up by ezdxf while loading
        lines.append(f"layer {layer.dxf.name} {abs(layer.dxf.color)} {'off' if layer.is_off() else 'on'}")
    for vport in doc.viewports:
        d = vport.dxf
        lines.append(f"vport {d.name} height={num(d.height)} center={pt2(d.center)} aspect={num(d.aspect_ratio)}")
    for style in doc.dimstyles:
        d = style.dxf
        lines.append(f"dimstyle {d.name} scale={num(d.dimscale)} gap={num(d.dimgap)} tad={d.dimtad} tix={d.dimtix}"
                     f" dec={d.dimdec}")
    for block in doc.blocks:
        entities = list(block)
        lines.append(f"block {block.name} {pt(block.block.dxf.base_point)} {len(entities)}")
        for e in entities:
            t = e.dxftype()
            head = f"entity {block.name} {t} {e.dxf.layer} {e.dxf.color}"
            if t == "LINE":
                geo = f"{pt(e.dxf.start)} {pt(e.dxf.end)}"
            elif t == "POINT":
                geo = pt(e.dxf.location)
            elif t == "CIRCLE":
                geo = f"{pt(e.dxf.center)} {num(e.dxf.radius)}"
            elif t == "ARC":
                geo = f"{pt(e.dxf.center)} {num(e.dxf.radius)} {num(e.dxf.start_angle)} {num(e.dxf.end_angle)}"
            elif t == "SOLID":
                geo = " ".join(pt2(e.dxf.get(f"vtx{i}")) for i in range(4))
            elif t == "TEXT":
                geo = f"{pt2(e.dxf.insert)} {num(e.dxf.height)} {e.dxf.text}"
            elif t == "MTEXT":
                geo = f"{pt(e.dxf.insert)} {num(e.dxf.char_height)} {e.text}"
            elif t == "LWPOLYLINE":
                geo = " ".join(f"({num(x)},{num(y)},{num(b)})" for x, y, b in e.get_points("xyb"))
                geo += f" closed={int(e.closed)} elevation={num(e.dxf.elevation)} width={num(e.dxf.const_width)}"
            elif t == "INSERT":
                geo = (f"{e.dxf.name} {pt(e.dxf.insert)} {num(e.dxf.xscale)},{num(e.dxf.yscale)},{num(e.dxf.zscale)}"
                       f" {num(e.dxf.rotation)} {e.dxf.column_count}x{e.dxf.row_count}")
            elif t == "HATCH":
                geo = f"{e.dxf.pattern_name} solid={e.dxf.solid_fill} loops={len(e.paths)}"
            elif t == "DIMENSION":
                d = e.dxf
                kind = d.dimtype & 15
                geo = f"block={d.geometry} type={kind} m={num(e.get_measurement())} style={d.dimstyle}"
                geo += f" 10={pt(d.defpoint)} 11={pt2(d.text_midpoint)}"
                if kind == 2:
                    geo += f" 13={pt(d.defpoint2)} 14={pt(d.defpoint3)} 15={pt(d.defpoint4)} 16={pt2(d.defpoint5)}"
                else:
                    geo += f" 13={pt(d.defpoint2)} 14={pt(d.defpoint3)}"
                    if kind == 0:
                        geo += f" rot={num(d.angle)}"
            elif t == "LEADER":
                d = e.dxf
                geo = (f"arrow={d.has_arrowhead} path={d.path_type} hook={d.hookline_direction} pts="
                       + ";".join(pt(v) for v in e.vertices))
            else:
                geo = "?"
            lines.append(f"{head} {geo}")
    # The layouts with their owner, block record and tab, the layout dictionary's entries and the
    # layout of each block record that has one.
    for name in doc.layouts.names():
        d = doc.layouts.get(name).dxf_layout.dxf
        lines.append(f"layout {name} handle={d.handle} owner={d.owner} block={d.block_record_handle} tab={d.taborder}"
                     f" flags={d.layout_flags} limits={pt2(d.limmin)}-{pt2(d.limmax)}"
                     f" extents={pt(d.extmin)}-{pt(d.extmax)}")
        lines.append(f"plot {name} 1={d.page_setup_name} 2={d.plot_configuration_file} 4={d.paper_size}"
                     f" 7={d.current_style_sheet} 70={d.plot_layout_flags} 72={d.plot_paper_units}"
                     f" 73={d.plot_rotation} 74={d.plot_type} 75={d.standard_scale_type}"
                     f" margins={num(d.left_margin)},{num(d.bottom_margin)},{num(d.right_margin)},{num(d.top_margin)}"
                     f" paper={num(d.paper_width)}x{num(d.paper_height)}"
                     f" scale={num(d.scale_numerator)}:{num(d.scale_denominator)} factor={num(d.unit_factor)}")
    for name, layout in doc.rootdict["ACAD_LAYOUT"].items():
        lines.append(f"layoutentry {name} {layout.dxf.handle}")
    for record in doc.block_records:
        if record.dxf.get("layout", "0") != "0":
            lines.append(f"blocklayout {record.dxf.name} {record.dxf.layout}")
    return lines


# One file: its lines. Several files (read in one run, ezdxf loaded once): each file's lines after
# a line "file PATH".
paths = sys.argv[1:]
for path in paths:
    if len(paths) > 1:
        print(f"file {path}")
    print("\n".join(summary(path)), flush=True)
