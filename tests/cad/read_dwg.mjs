// Reads a DWG file with one of two independent readers (WebAssembly builds of LibreDWG and of
// libdxfrw, from the npm registry) and prints what the tests compare with the DXF of the same
// drawing (tests/cad/dxf_summary.py prints the same lines from ezdxf): the layers, the blocks
// and every entity of every block, one line each.
// Usage: node read_dwg.mjs libredwg|libdxfrw MODULES-DIR FILE
import fs from "fs";
import path from "path";
import { pathToFileURL } from "url";

const [reader, modules, file] = process.argv.slice(2);
const bytes = fs.readFileSync(file);
const content = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);

// Numbers to nine significant digits, as the Python side prints them.
const num = (v) => {
  const f = parseFloat(Number(v).toPrecision(9));
  return String(f === 0 ? 0 : f);
};
const pt = (p) => "(" + [p.x, p.y, p.z ?? 0].map(num).join(",") + ")";
const pt2 = (p) => "(" + [p.x, p.y].map(num).join(",") + ")";
const deg = (r) => (r * 180) / Math.PI;
const lines = [];

if (reader === "libredwg") {
  const lib = await import(pathToFileURL(path.join(modules, "@mlightcad/libredwg-web/dist/libredwg-web.js")));
  const dwg = await lib.LibreDwg.create(path.join(modules, "@mlightcad/libredwg-web/wasm") + "/");
  const data = dwg.dwg_read_data(content, lib.Dwg_File_Type.DWG);
  if (!data) {
    console.log("read failed");
    process.exit(1);
  }
  const db = dwg.convert(data);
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
        default: geo = "?";
      }
      lines.push(head + " " + geo);
    }
  }
  dwg.dwg_free(data);
} else if (reader === "libdxfrw") {
  const createModule = (await import(pathToFileURL(path.join(modules, "@mlightcad/libdxfrw-web/dist/libdxfrw.js")))).default;
  const m = await createModule();
  const db = new m.DRW_Database();
  const handler = new m.DRW_FileHandler();
  handler.database = db;
  const dwg = new m.DRW_DwgR(content);
  const ok = dwg.read(handler, false);
  lines.push("read " + (ok ? "ok" : "error " + dwg.getError().value));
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
        default: geo = "?";
      }
      lines.push(head + " " + geo);
    }
  }
  dwg.delete();
} else {
  console.log("unknown reader " + reader);
  process.exit(2);
}
console.log(lines.join("\n"));
