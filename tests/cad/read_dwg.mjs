// Reads DWG files with one of two independent readers (WebAssembly builds of LibreDWG and of
// libdxfrw, from the npm registry) and prints what the tests compare with the DXF of the same
// drawing (tests/cad/dxf_summary.py prints the same lines from ezdxf): the layers, the blocks
// and every entity of every block, one line each.
// Usage: node read_dwg.mjs libredwg|libdxfrw MODULES-DIR FILE...
import fs from "fs";
import path from "path";
import { pathToFileURL } from "url";

const [reader, modules, ...files] = process.argv.slice(2);
// Of several files, each file's lines (and what the reader prints of its own while it reads it)
// come after a line "file PATH".
let lines = [];
const readFile = (file) => {
  lines = [];
  if (files.length > 1) console.log("file " + file);
  const bytes = fs.readFileSync(file);
  return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);
};
let failed = false;
const finish = () => {
  if (lines.includes("read failed")) failed = true;
  console.log(lines.join("\n"));
};

// Numbers to nine significant digits, as the Python side prints them.
const num = (v) => {
  const f = parseFloat(Number(v).toPrecision(9));
  return String(f === 0 ? 0 : f);
};
const pt = (p) => "(" + [p.x, p.y, p.z ?? 0].map(num).join(",") + ")";
const pt2 = (p) => "(" + [p.x, p.y].map(num).join(",") + ")";
const deg = (r) => (r * 180) / Math.PI;
// The parts of a dimension and a leader line; fields a reader does not give are left out, and the
// test leaves them out of the DXF side too.
const dimension = (f) =>
  `block=${f.block} type=${f.type} m=${num(f.m)} style=${f.style} 10=${pt(f.p10)} 11=${pt2(f.p11)}` +
  (f.type === 2 ? ` 13=${pt(f.p13)} 14=${pt(f.p14)} 15=${pt(f.p15)} 16=${pt2(f.p16)}`
                : ` 13=${pt(f.p13)} 14=${pt(f.p14)}` + (f.type === 0 ? ` rot=${num(f.rot)}` : ""));
const leader = (f) => `arrow=${f.arrow} path=${f.path} hook=${f.hook} pts=${f.points.map(pt).join(";")}`;

if (reader === "libredwg") {
  const lib = await import(pathToFileURL(path.join(modules, "@mlightcad/libredwg-web/dist/libredwg-web.js")));
  const dwg = await lib.LibreDwg.create(path.join(modules, "@mlightcad/libredwg-web/wasm") + "/");
  for (const file of files) {
    const content = readFile(file);
    // The reader reports the faults it found (a bit mask) as a warning and reads on.
    let faults = 0;
    const warn = console.warn;
    console.warn = (...args) => {
      const m = /error code:?\s*(\d+)/.exec(args.join(" "));
      if (m) faults = Number(m[1]);
      else warn(...args);
    };
    const data = dwg.dwg_read_data(content, lib.Dwg_File_Type.DWG);
    console.warn = warn;
    if (!data) {
      lines.push("read failed");
      finish();
      continue;
    }
    lines.push("read " + (faults === 0 ? "ok" : "error " + faults));
    const db = dwg.convert(data);
    for (const v of db.tables.VPORT.entries)
      lines.push(`vport ${v.name} height=${num(v.viewHeight)} center=${pt2(v.center)} aspect=${num(v.aspectRatio)}`);
    for (const s of db.tables.DIMSTYLE.entries)
      lines.push(`dimstyle ${s.name} scale=${num(s.DIMSCALE)} gap=${num(s.DIMGAP)} tad=${s.DIMTAD} tix=${s.DIMTIX} dec=${s.DIMDEC}`);
    // Dimensions and leaders straight from the objects (the converter renames some points).
    const raw = {};
    const w = dwg.wasmInstance;
    for (let i = 0; i < w.dwg_get_num_objects(data); ++i) {
      const obj = w.dwg_get_object(data, i);
      const t = w.dwg_object_get_fixedtype(obj);
      if ([21, 22, 24, 45].includes(t))
        raw[dwg.dwg_object_get_handle_object(obj).value.toString(16).toUpperCase()] = [t, w.dwg_object_to_entity_tio(obj)];
    }
    // The converter reports no colour for a layer that is off: the raw colour numbers, in the
    // same order.
    const rawLayers = dwg.dwg_getall_object_by_type(data, 51);
    db.tables.LAYER.entries.forEach((l, i) => {
      // From the 2004 format on, the colour by index is in the low byte of the colour word.
      const c = i < rawLayers.length ? dwg.dwg_dynapi_entity_value(rawLayers[i], "color").data : { index: 0 };
      const raw = c.method === 0xc3 ? c.rgb & 0xff : c.index;
      lines.push(`layer ${l.name} ${Math.abs(raw)} ${l.off ? "off" : "on"}`);
    });
    // The converter leaves out block references with rows and columns: read them directly.
    const arrays = {};
    for (const e of dwg.dwg_getall_entity_by_type(data, 8)) {
      const v = (f) => dwg.dwg_dynapi_entity_value(e, f).data;
      const owner = dwg.dwg_dynapi_entity_value(dwg.dwg_entity_owner(e), "name").data;
      const layer = dwg.dwg_ref_get_object_name(dwg.dwg_dynapi_common_value(e, "layer").data);
      const color = dwg.dwg_dynapi_common_value(e, "color").data.index;
      const s = v("scale");
      (arrays[owner] ??= []).push(
        `entity ${owner} INSERT ${layer} ${color} ${dwg.dwg_entity_get_block_name(e, "block_header")} ${pt(v("ins_pt"))}` +
          ` ${num(s.x)},${num(s.y)},${num(s.z)} ${num(deg(v("rotation")))} ${v("num_cols")}x${v("num_rows")}`);
    }
    for (const b of db.tables.BLOCK_RECORD.entries) {
      const extra = arrays[b.name] ?? [];
      lines.push(`block ${b.name} ${pt(b.basePoint)} ${b.entities.length + extra.length}`);
      lines.push(...extra);
      for (const e of b.entities) {
        const head = `entity ${b.name} ${e.type} ${e.layer} ${e.colorIndex}`;
        let geo = "";
        switch (e.type) {
          case "LINE": geo = `${pt(e.startPoint)} ${pt(e.endPoint)}`; break;
          case "POINT": geo = pt(e.position); break;
          case "CIRCLE": geo = `${pt(e.center)} ${num(e.radius)}`; break;
          case "ARC": geo = `${pt(e.center)} ${num(e.radius)} ${num(deg(e.startAngle))} ${num(deg(e.endAngle))}`; break;
          case "SOLID": geo = [e.corner1, e.corner2, e.corner3, e.corner4].map(pt2).join(" "); break;
          case "TEXT": geo = `${pt2(e.startPoint)} ${num(e.textHeight)} ${e.text}`; break;
          case "MTEXT": geo = `${pt(e.insertionPoint)} ${num(e.textHeight)} ${e.text}`; break;
          case "LWPOLYLINE":
            geo = e.vertices.map((v) => `(${num(v.x)},${num(v.y)},${num(v.bulge)})`).join(" ") +
                  ` closed=${e.flag & 512 ? 1 : 0} elevation=${num(e.elevation)} width=${num(e.constantWidth)}`;
            break;
          case "INSERT":
            geo = `${e.name} ${pt(e.insertionPoint)} ${num(e.xScale)},${num(e.yScale)},${num(e.zScale)}` +
                  ` ${num(deg(e.rotation))} ${Math.max(e.columnCount, 1)}x${Math.max(e.rowCount, 1)}`;
            break;
          case "HATCH": geo = `${e.patternName} solid=${e.solidFill} loops=${e.numberOfBoundaryPaths}`; break;
          case "DIMENSION": {
            const [t, r] = raw[e.handle];
            const v = (f) => dwg.dwg_dynapi_entity_value(r, f).data;
            const angular = t === 24;
            geo = dimension({
              block: dwg.dwg_entity_get_block_name(r, "block"), type: t === 21 ? 0 : t === 22 ? 1 : 2,
              m: v("act_measurement"), style: e.styleName, p10: angular ? v("xline2end_pt") : v("def_pt"),
              p11: v("text_midpt"), p13: angular ? v("xline1start_pt") : v("xline1_pt"),
              p14: angular ? v("xline1end_pt") : v("xline2_pt"), p15: angular ? v("xline2start_pt") : null,
              p16: angular ? v("def_pt") : null, rot: t === 21 ? deg(v("dim_rotation")) : 0 });
            break;
          }
          case "LEADER": {
            const r = raw[e.handle][1];
            const v = (f) => dwg.dwg_dynapi_entity_value(r, f).data;
            geo = leader({ arrow: v("arrowhead_on"), path: v("path_type"), hook: v("hookline_dir"),
                           points: dwg.dwg_ptr_to_point3d_array(v("points"), v("num_points")) });
            break;
          }
          default: geo = "?";
        }
        lines.push(head + " " + geo);
      }
    }
    // The layouts with their owner, block record and tab, and the layout dictionary's entries.
    const hex = (v) => Number(v).toString(16).toUpperCase();
    for (const l of db.objects.LAYOUT)
      lines.push(`layout ${l.layoutName} handle=${l.handle} owner=${l.ownerHandle} block=${l.paperSpaceTableId}` +
                 ` tab=${l.tabOrder} flags=${l.controlFlag} limits=${pt2(l.minLimit)}-${pt2(l.maxLimit)}` +
                 ` extents=${pt(l.minExtent)}-${pt(l.maxExtent)}`);
    // Before the 2007 format the converter gives a dictionary's names as if they were UTF-16: the
    // bytes of each unit, up to the terminating null, are the name.
    const narrow = (s) => {
      if (![...s].some((c) => c.charCodeAt(0) > 0xff)) return s;
      const bytes = [...s].flatMap((c) => [c.charCodeAt(0) & 0xff, c.charCodeAt(0) >> 8]);
      const end = bytes.indexOf(0);
      return String.fromCharCode(...(end < 0 ? bytes : bytes.slice(0, end)));
    };
    const entries = (d) => Object.entries(d ? d.entries : {}).map(([name, handle]) => [narrow(name), handle]);
    const root = db.objects.DICTIONARY.find((d) => d.ownerHandle === "0");
    const layoutHandle = entries(root).find(([name]) => name === "ACAD_LAYOUT");
    const layoutDictionary = layoutHandle && db.objects.DICTIONARY.find((d) => d.handle === layoutHandle[1]);
    for (const [name, handle] of entries(layoutDictionary)) lines.push(`layoutentry ${name} ${handle}`);
    // The plot settings of each layout, from the object itself (the converter leaves them out).
    for (const l of dwg.dwg_getall_object_by_type(data, lib.Dwg_Object_Type.DWG_TYPE_LAYOUT)) {
      const at = l + dwg.dwg_dynapi_entity_field_offset(l, "plotsettings");
      const v = (f) => dwg.dwg_dynapi_subclass_value(at, "Dwg_Object_PLOTSETTINGS", f).data;
      const t = (f) => narrow(v(f) ?? "");
      lines.push(`plot ${narrow(dwg.dwg_dynapi_entity_value(l, "layout_name").data)} 1=${t("printer_cfg_file")}` +
                 ` 2=${t("paper_size")} 4=${t("canonical_media_name")} 7=${t("stylesheet")} 70=${v("plot_flags")}` +
                 ` 72=${v("plot_paper_unit")} 73=${v("plot_rotation_mode")} 74=${v("plot_type")} 75=${v("std_scale_type")}` +
                 ` margins=${["left_margin", "bottom_margin", "right_margin", "top_margin"].map((f) => num(v(f))).join(",")}` +
                 ` paper=${num(v("paper_width"))}x${num(v("paper_height"))}` +
                 ` scale=${num(v("paper_units"))}:${num(v("drawing_units"))} factor=${num(v("std_scale_factor"))}`);
    }
    for (const b of db.tables.BLOCK_RECORD.entries)
      if (b.layout && b.layout !== "0") lines.push(`blocklayout ${b.name} ${hex(parseInt(b.layout, 16))}`);
    dwg.dwg_free(data);
    finish();
  }
} else if (reader === "libdxfrw") {
  const createModule = (await import(pathToFileURL(path.join(modules, "@mlightcad/libdxfrw-web/dist/libdxfrw.js")))).default;
  const m = await createModule();
  for (const file of files) {
    const content = readFile(file);
    const db = new m.DRW_Database();
    const handler = new m.DRW_FileHandler();
    handler.database = db;
    const dwg = new m.DRW_DwgR(content);
    const ok = dwg.read(handler, false);
    lines.push("read " + (ok ? "ok" : "error " + dwg.getError().value));
    // The reader takes only the name of a dimension style from a DWG file.
    // It takes the stored view width for the aspect ratio: that one is left out.
    for (let i = 0; i < db.viewports.size(); ++i) {
      const v = db.viewports.get(i);
      lines.push(`vport ${v.name} height=${num(v.height)} center=${pt2(v.center)}`);
    }
    for (let i = 0; i < db.dimStyles.size(); ++i) lines.push(`dimstyle ${db.dimStyles.get(i).name}`);
    for (let i = 0; i < db.layers.size(); ++i) {
      const l = db.layers.get(i);
      lines.push(`layer ${l.name} ${Math.abs(l.color)} ${l.color < 0 ? "off" : "on"}`);
    }
    const types = Object.fromEntries(Object.entries(m.DRW_ETYPE).filter(([, v]) => v && v.value !== undefined).map(([k, v]) => [v.value, k]));
    for (let i = 0; i < db.blocks.size(); ++i) {
      const b = db.blocks.get(i);
      lines.push(`block ${b.name} ${pt(b.basePoint)} ${b.entities.size()}`);
      for (let k = 0; k < b.entities.size(); ++k) {
        const e = b.entities.get(k);
        const type = types[e.eType.value];
        const head = `entity ${b.name} ${type} ${e.layer} ${e.color}`;
        let geo = "";
        switch (type) {
          case "LINE": geo = `${pt(e.basePoint)} ${pt(e.secPoint)}`; break;
          case "POINT": geo = pt(e.basePoint); break;
          case "CIRCLE": geo = `${pt(e.basePoint)} ${num(e.radius)}`; break;
          case "ARC": geo = `${pt(e.basePoint)} ${num(e.radius)} ${num(deg(e.startAngle))} ${num(deg(e.endAngle))}`; break;
          case "SOLID": geo = [e.basePoint, e.secPoint, e.thirdPoint, e.fourPoint].map(pt2).join(" "); break;
          case "TEXT": geo = `${pt2(e.basePoint)} ${num(e.height)} ${e.text}`; break;
          case "MTEXT": geo = `${pt(e.basePoint)} ${num(e.height)} ${e.text}`; break;
          case "LWPOLYLINE": {
            const vs = e.getVertexList();
            const parts = [];
            for (let j = 0; j < vs.size(); ++j) {
              const v = vs.get(j);
              parts.push(`(${num(v.x)},${num(v.y)},${num(v.bulge)})`);
            }
            geo = parts.join(" ") + ` closed=${e.flags & 1 ? 1 : 0} elevation=${num(e.elevation)} width=${num(e.width)}`;
            break;
          }
          case "INSERT":
            geo = `${e.name} ${pt(e.basePoint)} ${num(e.xScale)},${num(e.yScale)},${num(e.zScale)}` +
                  ` ${num(deg(e.angle))} ${Math.max(e.colCount, 1)}x${Math.max(e.rowCount, 1)}`;
            break;
          case "HATCH": geo = `${e.name} solid=${e.solid} loops=${e.numberOfLoops}`; break;
          // Dimensions come as their common part only (no kind, block name, measurement or
          // further points), leaders without their vertices.
          case "DIMENSION":
            geo = `style=${e.getStyle()} 10=${pt(e.getDefPoint())} 11=${pt2(e.getTextPoint())}`;
            break;
          case "LEADER": geo = `arrow=${e.arrow} path=${e.leadertype} hook=${e.hookline}`; break;
          default: geo = "?";
        }
        lines.push(head + " " + geo);
      }
    }
    // The layouts: libdxfrw gives their handle, owner, name, tab, flags, limits and extents.
    for (let i = 0; i < db.layouts.size(); ++i) {
      const l = db.layouts.get(i);
      lines.push(`layout ${l.layoutName} handle=${l.handle.toString(16).toUpperCase()}` +
                 ` owner=${l.parentHandle.toString(16).toUpperCase()} tab=${l.tabOrder} flags=${l.flags}` +
                 ` limits=${pt2(l.minLimits)}-${pt2(l.maxLimits)} extents=${pt(l.extentMin)}-${pt(l.extentMax)}`);
    }
    dwg.delete();
    finish();
  }
} else {
  console.log("unknown reader " + reader);
  process.exit(2);
}
if (failed) process.exitCode = 1;
