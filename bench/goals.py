# The figures the issues asked of the benchmarks, beside their goals: the table that ends
# `make bench` (scripts/run-benchmarks.py prints it from the programs' JSON results).
#
# A row: (issues, figure, measure, unit, goal). `measure` takes the results `r` and answers a
# number in `unit`:
#   r.cpu(program, benchmark)          CPU time per iteration (the time on one core)
#   r.real(program, benchmark)         wall-clock time per iteration
#   r.counter(program, benchmark, name)
#   r.ratio(a, b)                      a / b, each itself a measure
#   r.growth(program, small, large, n_small, n_large)
#                                      the exponent k of time ~ n^k between two sizes (CPU time):
#                                      1 is linear, 2 quadratic
# Times come in the unit of the row ("ns", "us", "ms", "s"); other units are taken as they are.
# `goal` is None or (comparison, bound) with "<" or "<=" or ">="; a benchmark that did not run
# shows "not measured". A missed goal does not fail the run: a busy machine stretches times, and
# the row says so.

ROWS = [
    # Geometry kernel.
    ("5", "point in polygon, 1,024 vertices", lambda r: r.cpu("bench_geometry", "BM_PointInPolygon/1024"), "us", None),
    ("5", "line-polygon intersection, 1,024 vertices",
     lambda r: r.cpu("bench_geometry", "BM_IntersectLinePolygon/1024"), "us", None),
    ("5", "polygon clipping by a rectangle, 1,024 vertices",
     lambda r: r.cpu("bench_geometry", "BM_CutOutsideRect/1024"), "us", None),
    # Control perimeters and layout, recomputed on every keystroke.
    ("8", "perimeters of one position (rectangular column)",
     lambda r: r.cpu("bench_design", "BM_RectangularPositionPerimeters"), "us", None),
    ("17", "three perimeters, EC2 corner column, steel head, 10 openings",
     lambda r: r.cpu("bench_design", "BM_EC2CornerSteelHeadTenOpenings"), "us", None),
    ("19", "perimeters and sectors of one position, 4 openings (far under 1 ms)",
     lambda r: r.cpu("bench_design", "BM_PositionCalcSchnitteEC2Corner/4"), "ms", ("<", 1)),
    ("19", "perimeters and sectors, EC2 corner column, steel head, 10 openings",
     lambda r: r.cpu("bench_design", "BM_PositionCalcSchnitteEC2Corner/10"), "ms", None),
    ("46", "plan rebuilt after an edit with its perimeters, EC2 corner column, steel head, 10 openings",
     lambda r: r.cpu("bench_drawings", "BM_PlanRebuildEC2CornerSteelHeadTenOpenings"), "ms", ("<", 16)),
    ("47", "edit to the rebuilt plan, interior column with 20 rails (no GL)",
     lambda r: r.cpu("bench_design_views", "BM_EditToRebuiltView/position:0/view:0"), "ms", ("<", 16)),
    ("47", "edit to the rebuilt section, edge column with openings (no GL)",
     lambda r: r.cpu("bench_design_views", "BM_EditToRebuiltView/position:1/view:1"), "ms", ("<", 16)),
    ("47", "edit to the rebuilt 3D view, interior column with 20 rails (no GL)",
     lambda r: r.cpu("bench_design_views", "BM_EditToRebuiltView/position:0/view:2"), "ms", ("<", 16)),
    ("20", "IsElementdeckeOk of an element slab", lambda r: r.cpu("bench_elementdecke", "BM_IsElementdeckeOk"), "us",
     None),
    # Persistence.
    ("12", "parse into the value tree", lambda r: r.counter("bench_persist_document", "BM_ParseIntoValueTree",
                                                          "bytes_per_second") / 1e6, "MB/s", None),
    ("12", "print compact", lambda r: r.counter("bench_persist_document", "BM_Print/Compact", "bytes_per_second") / 1e6,
     "MB/s", None),
    ("12", "print pretty", lambda r: r.counter("bench_persist_document", "BM_Print/Pretty", "bytes_per_second") / 1e6,
     "MB/s", None),
    ("12", "whole object from text",
     lambda r: r.counter("bench_persist_document", "BM_ObjectFromText", "bytes_per_second") / 1e6, "MB/s", None),
    ("12", "whole object to text",
     lambda r: r.counter("bench_persist_document", "BM_ObjectToText", "bytes_per_second") / 1e6, "MB/s", None),
    ("12", "binary form write", lambda r: r.counter("bench_persist_document", "BM_BinaryWrite", "bytes_per_second") / 1e6,
     "MB/s", None),
    ("12", "binary form read", lambda r: r.counter("bench_persist_document", "BM_BinaryRead", "bytes_per_second") / 1e6,
     "MB/s", None),
    ("12", "compressed envelope write",
     lambda r: r.counter("bench_persist_document", "BM_EnvelopeWrite", "bytes_per_second") / 1e6, "MB/s", None),
    ("12", "compressed envelope read",
     lambda r: r.counter("bench_persist_document", "BM_EnvelopeRead", "bytes_per_second") / 1e6, "MB/s", None),
    ("12", "parse into the value tree, times RapidJSON's time",
     lambda r: r.counter("bench_persist_document", "BM_ParseBesideRapidJson/min_time:2.000", "ratio"), "x", ("<=", 3)),
    ("34", "parse into the value tree, times RapidJSON's time",
     lambda r: r.counter("bench_persist_document", "BM_ParseBesideRapidJson/min_time:2.000", "ratio"), "x", ("<=", 2)),
    ("12", "print compact, times RapidJSON's time",
     lambda r: r.counter("bench_persist_document", "BM_PrintCompactBesideRapidJson/min_time:2.000", "ratio"), "x", ("<=", 3)),
    ("34", "print compact, times RapidJSON's time",
     lambda r: r.counter("bench_persist_document", "BM_PrintCompactBesideRapidJson/min_time:2.000", "ratio"), "x", ("<=", 1.5)),
    ("12", "synthetic 1,000-position project, save",
     lambda r: r.cpu("bench_persist_document", "BM_Project1000Save"), "s", ("<", 1)),
    ("12", "synthetic 1,000-position project, load",
     lambda r: r.cpu("bench_persist_document", "BM_Project1000Load"), "s", ("<", 1)),
    # Object store.
    ("13", "report tree, 10,000 objects + 3 pictures of 5 MB: build and save",
     lambda r: r.cpu("bench_report_tree", "BM_BuildAndSaveReport/10000/3"), "ms", None),
    ("13", "the same tree loaded back", lambda r: r.cpu("bench_report_tree", "BM_LoadReport/10000/3"), "ms", None),
    # The growth is taken without the pictures, whose fixed share would hide the objects' own; 1 is
    # linear and 2 quadratic, and up to 1.2 leaves room for cache effects and a busy machine.
    ("13", "growth of build and save, 1k to 10k objects (1 = linear)",
     lambda r: r.growth("bench_report_tree", "BM_BuildAndSaveReport/1000/0", "BM_BuildAndSaveReport/10000/0", 1000,
                        10000), "", ("<=", 1.2)),
    ("13", "growth of the load, 1k to 10k objects (1 = linear)",
     lambda r: r.growth("bench_report_tree", "BM_LoadReport/1000/0", "BM_LoadReport/10000/0", 1000, 10000), "",
     ("<=", 1.2)),
    # Parameter model.
    ("16", "stud collision test, 48 strings x 20 studs",
     lambda r: r.cpu("bench_results", "BM_StudCollisionSearch/48/20"), "us", None),
    ("16", "result-stream round trip", lambda r: r.cpu("bench_results", "BM_ResultStreamRoundTrip"), "ms", None),
    ("18", "SaveToBytes of a full position", lambda r: r.cpu("bench_position", "BM_PositionSaveToBytes"), "us", None),
    ("18", "LoadFromBytes of a full position", lambda r: r.cpu("bench_position", "BM_PositionLoadFromBytes"), "us",
     None),
    ("18", "50-position project built and copied",
     lambda r: r.cpu("bench_position", "BM_ProjectFiftyPositionsBuiltAndCopied"), "ms", None),
    # Project files.
    ("21", "1,000-position project with results: save",
     lambda r: r.cpu("bench_project_file", "BM_ProjectSave/real_time"), "s", ("<", 1)),
    ("21", "1,000-position project with results: open",
     lambda r: r.cpu("bench_project_file", "BM_ProjectOpen/real_time"), "s", ("<", 1)),
    ("21", "the same: JSON text saved per second",
     lambda r: r.counter("bench_project_file", "BM_ProjectSave/real_time", "text_MB/s"), "MB/s", None),
    ("21", "the same: JSON text opened per second",
     lambda r: r.counter("bench_project_file", "BM_ProjectOpen/real_time", "text_MB/s"), "MB/s", None),
    ("34", "1,000-position project with results: save",
     lambda r: r.cpu("bench_project_file", "BM_ProjectSave/real_time"), "s", ("<", 0.5)),
    ("34", "1,000-position project with results: open",
     lambda r: r.cpu("bench_project_file", "BM_ProjectOpen/real_time"), "s", ("<", 0.5)),
    ("34", "the same text with RapidJSON and the same zlib envelope: save (print and compress, no objects)",
     lambda r: r.cpu("bench_project_file", "BM_ProjectTextRapidJsonZlibSave"), "s", None),
    ("34", "the same text with RapidJSON and the same zlib envelope: open (decompress and parse, no objects)",
     lambda r: r.cpu("bench_project_file", "BM_ProjectTextRapidJsonZlibOpen"), "s", None),
    ("34", "1,000-position project's JSON text: parse into the value tree, times RapidJSON's time",
     lambda r: r.counter("bench_project_file", "BM_ProjectTextParseBesideRapidJson/min_time:4.000", "ratio"), "x", ("<=", 2)),
    ("34", "1,000-position project's JSON text: print compact, times RapidJSON's time",
     lambda r: r.counter("bench_project_file", "BM_ProjectTextPrintCompactBesideRapidJson/min_time:4.000", "ratio"), "x",
     ("<=", 1.5)),
    # Calculation libraries: Calc through the entry point over the whole anchor catalogue.
    ("22", "Calc, EC2 interior column", lambda r: r.cpu("bench_calc_eu", "EntryPoint/InteriorColumn"), "ms", ("<", 5)),
    ("22", "Calc, EC2 edge column with openings",
     lambda r: r.cpu("bench_calc_eu", "EntryPoint/EdgeColumnWithOpenings"), "ms", ("<", 5)),
    ("22", "Calc, foundation plate with soil pressure",
     lambda r: r.cpu("bench_calc_fundament", "EntryPoint/FoundationPlateSoilPressure"), "ms", ("<", 5)),
    ("22", "Calc, element slab", lambda r: r.cpu("bench_calc_eu", "EntryPoint/ElementSlab"), "ms", ("<", 50)),
    ("23", "Calc, SIA 262:2013 with steel-head search",
     lambda r: r.cpu("bench_calc_sia", "BM_CalcSIA2013Stahlpilz"), "ms", ("<", 5)),
    ("23", "Calc, approval design of a wall", lambda r: r.cpu("bench_calc_gutachten", "ApprovalWall/EntryPoint"), "ms",
     ("<", 5)),
    # The persistence of one call (position read, result list written) over the calculator's own time.
    ("34", "Calc, EC2 interior column: persistence over the calculation",
     lambda r: (r.counter("bench_calc_eu", "Persistence/InteriorColumn", "read_us") +
                r.counter("bench_calc_eu", "Persistence/InteriorColumn", "write_us")) / 1e6 /
     r.cpu("bench_calc_eu", "Calculator/InteriorColumn"), "x", ("<", 1)),
    ("34", "Calc, approval design of a wall: persistence over the calculation",
     lambda r: (r.counter("bench_calc_gutachten", "ApprovalWall/Persistence", "read_us") +
                r.counter("bench_calc_gutachten", "ApprovalWall/Persistence", "write_us")) / 1e6 /
     r.cpu("bench_calc_gutachten", "ApprovalWall/Calculator"), "x", ("<", 1)),
    ("24", "Calc, ACI corner column with openings, all US anchors",
     lambda r: r.cpu("bench_calc_us", "BM_CalcAciCornerColumnWithOpenings"), "ms", None),
    # The program's calculation run: the Calc command to the results taken over and checked (wall
    # clock: the worker thread, the queued completion and the take-over), beside the library call.
    ("36", "Calc command to results checked, EC2 interior column",
     lambda r: r.real("bench_app_calc_run", "CalcCommand/InteriorColumn"), "ms", None),
    ("36", "library call alone, EC2 interior column",
     lambda r: r.real("bench_app_calc_run", "LibraryCall/InteriorColumn"), "ms", None),
    ("36", "Calc command to results checked, element slab",
     lambda r: r.real("bench_app_calc_run", "CalcCommand/ElementSlab"), "ms", None),
    ("36", "library call alone, element slab",
     lambda r: r.real("bench_app_calc_run", "LibraryCall/ElementSlab"), "ms", None),
    # CAD.
    ("25", "tree of 10,000 constructions", lambda r: r.cpu("bench_cad", "BM_TreeOfConstructions/10000"), "ms", None),
    ("25", "growth of the tree, 1k to 10k constructions (1 = linear)",
     lambda r: r.growth("bench_cad", "BM_TreeOfConstructions/1000", "BM_TreeOfConstructions/10000", 1000, 10000), "",
     ("<=", 1.2)),
    ("26, 34", "recording GL, 10,000 entities: frame time of the last 100 of 1,000 frames over the first 100",
     lambda r: r.ratio(r.counter("bench_cad_render", "BM_RenderRecording/iterations:1", "cpu_last100_median_us"),
                       r.counter("bench_cad_render", "BM_RenderRecording/iterations:1", "cpu_first100_median_us")),
     "x", ("<=", 1.1)),
    ("26", "Mesa, 10,000 entities: frame time of the last 100 of 1,000 frames over the first 100",
     lambda r: r.ratio(r.counter("bench_cad_render", "BM_RenderMesa/iterations:1", "cpu_last100_median_us"),
                       r.counter("bench_cad_render", "BM_RenderMesa/iterations:1", "cpu_first100_median_us")),
     "x", ("<=", 1.1)),
    ("34", "recording GL: memory the 900 frames after the first 100 added",
     lambda r: r.counter("bench_cad_render", "BM_RenderRecording/iterations:1", "resident_growth_kib"), "KiB",
     ("<=", 64)),
    ("34", "recording GL: heap in use the 900 frames after the first 100 added",
     lambda r: r.counter("bench_cad_render", "BM_RenderRecording/iterations:1", "heap_growth_kib"), "KiB",
     ("<=", 64)),
    ("27", "DXF export of 10,000 entities", lambda r: r.cpu("bench_cad", "BM_SaveToDXF/10000/0"), "ms", None),
    ("55", "DWG export of 10,000 entities (beside the DXF export above)",
     lambda r: r.cpu("bench_cad", "BM_SaveToDWG/10000/0"), "ms", None),
    ("43", "glyph lists of the 95 printable ASCII characters",
     lambda r: r.cpu("bench_text", "BM_GlyphListsOfPrintableAscii"), "us", None),
    ("43", "10,000 text entities per frame, recording GL",
     lambda r: r.cpu("bench_text", "BM_DrawTextsRecording/10000"), "ms", None),
    ("43", "10,000 text entities per frame, Mesa", lambda r: r.cpu("bench_text", "BM_DrawTextsMesa/10000"), "ms",
     None),
]
