# The layer check's own test: small trees, each with one offending include (or none), are fed to
# scripts/check-layers.cmake in its includes-only mode; the offending ones must fail with the
# message that names the file and the rule, the clean one must pass.
#
#   cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<scratch folder> -P scripts/test-check-layers.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${SOURCE_DIR}/CMakeLists.txt" top)
if(NOT top MATCHES "set\\(PZW_LAYERS \"([^\"]*)\"")
  message(FATAL_ERROR "no PZW_LAYERS list in ${SOURCE_DIR}/CMakeLists.txt")
endif()
set(layers_line "set(PZW_LAYERS \"${CMAKE_MATCH_1}\"\n    CACHE STRING \"Layers\")\n")

set(failures 0)

# case <name> <expected: PASS or a text the failure must name> <Qt-free files> <file>=<text>...
# Each file text is one line; "\n" is not needed.
function(check_case name expected qt_free)
  set(tree "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/CMakeLists.txt" "${layers_line}")
  foreach(spec IN LISTS ARGN)
    string(FIND "${spec}" "=" eq)
    string(SUBSTRING "${spec}" 0 ${eq} path)
    math(EXPR from "${eq} + 1")
    string(SUBSTRING "${spec}" ${from} -1 text)
    file(WRITE "${tree}/${path}" "${text}\n")
  endforeach()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -DINCLUDES_ONLY=ON "-DQT_FREE_FILES=${qt_free}"
            -P "${CMAKE_CURRENT_LIST_DIR}/check-layers.cmake"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake wraps its messages: compare with the white space made single.
  string(REGEX REPLACE "[ \t\r\n]+" " " output "${out}${err}")
  if(expected STREQUAL "PASS")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${name}: the clean tree failed:\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    string(FIND "${output}" "${expected}" at)
    if(result EQUAL 0 OR at LESS 0)
      message(SEND_ERROR "${name}: expected a failure naming \"${expected}\", got (${result}):\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# What a tree may hold: pages and graphics over app, a rules file on the core.
check_case(clean PASS "src/pages/beton_rules.cpp;src/app/change_handling.cpp"
  "src/pages/beton_rules.cpp=#include \"pages/beton_rules.h\""
  "src/pages/beton_rules.h=#include \"parameter/model/beton.h\""
  "src/parameter/model/beton.h=#include <string>"
  "src/pages/eingabe_beton.cpp=#include <QWidget>\n#include \"app/res_text.h\""
  "src/app/change_handling.cpp=#include \"data/dm_pzw.h\""
  "src/graphics/graphic_window.cpp=#include \"app/main_parts.h\""
  "src/reports/report_pictures.cpp=#include \"graphics/cad_pictures.h\"")

check_case(qt_in_rules "src/pages/beton_rules.cpp: a Qt-free file includes <QString>"
  "src/pages/beton_rules.cpp"
  "src/pages/beton_rules.cpp=#include <QString>")

check_case(qt_through_a_header
  "src/app/change_handling.cpp: a Qt-free file reaches <QtCore/qobject.h> through src/app/res_text.h"
  "src/app/change_handling.cpp"
  "src/app/change_handling.cpp=#include \"app/res_text.h\""
  "src/app/res_text.h=#include <QtCore/qobject.h>")

check_case(pages_into_graphics
  "src/pages/eingabe_schubtragfaehigkeit.cpp: layer pages includes graphics/, a layer beside it" ""
  "src/pages/eingabe_schubtragfaehigkeit.cpp=#include \"graphics/cad_main_form.h\"")

check_case(reports_into_pages
  "src/reports/report_pictures.cpp: layer reports includes pages/, a layer beside it" ""
  "src/reports/report_pictures.cpp=#include \"pages/common_utils.h\"")

check_case(data_into_app "src/data/dm_pzw.cpp: layer data includes app/, a layer above it" ""
  "src/data/dm_pzw.cpp=#include \"app/main_window.h\"")

# (no semicolons in the file texts: they would split the case's list)
set(item_table "src/parameter/core/item_ids.h=#define PZW_ITEM_IDS(X) \\\n    X(kCalculate, 6) \\\n    X(kInitEditoren, 7) \\\n    X(kRebuildDrawing, 14) \\\n    X(kCurrentPositionChanged, 30) \\\n    X(kPlattendicke, 1105) \\\n    X(kStuetzensituation, 1125) \\\n    X(kEinflusslaengePruefen, 1506)\n#define PZW_SORT_ORDERS(X) \\\n    X(kMasskettePlattendicke, 530) \\\n    X(kMomentenpfeilX, 571)")
check_case(bare_item_number "src/pages/eingabe_beton.cpp: the item number or sort order in \"case 1125:\" is named" ""
  "${item_table}"
  "src/pages/eingabe_beton.cpp=switch (aItem) {\ncase 1125:\nbreak\n}")
check_case(bare_item_queued "src/app/start_tab.cpp: the item number or sort order in \"fData.QueueNotifyChange(6, true)\" is named" ""
  "${item_table}"
  "src/app/start_tab.cpp=fData.QueueNotifyChange(6, true)")
check_case(bare_item_announced "src/pages/eingabe_beton.cpp: the item number or sort order in \"fDataModule.ProjectChanged(1506)\" is named" ""
  "${item_table}"
  "src/pages/eingabe_beton.cpp=fDataModule.ProjectChanged(1506)")
check_case(second_item_name "src/pages/belastung_rules.h: the item number or sort order in \"inline constexpr int kPlattendicke = 1105\" is named" ""
  "${item_table}"
  "src/pages/belastung_rules.h=inline constexpr int kPlattendicke = 1105")
check_case(enumerated_item_name "src/pages/eingabe_schubtragfaehigkeit.cpp: the item number or sort order in \"kPlattendicke = 1105,\" is named" ""
  "${item_table}"
  "src/pages/eingabe_schubtragfaehigkeit.cpp=enum : int {\n    kPlattendicke = 1105,\n}")
check_case(small_item_name_queued "src/pages/eingabe_gittertraeger.cpp: the item number or sort order in \"constexpr int cNeuRechnen = 6\" is named" ""
  "${item_table}"
  "src/pages/eingabe_gittertraeger.cpp=constexpr int cNeuRechnen = 6\nfDataModule.QueueNotifyChange(cNeuRechnen, true)")

# An item compared with, assigned to or switched on a name that holds one, in every spelling.
check_case(item_compared_with_id "src/pages/eingabe_schubtragfaehigkeit.cpp: the item number or sort order in \"if (aId == 7) InitEditoren()\" is named" ""
  "${item_table}"
  "src/pages/eingabe_schubtragfaehigkeit.cpp=void NotifyChange(int aId) {\nif (aId == 7) InitEditoren()\n}")
check_case(item_differs "src/pages/belastung_rules.cpp: the item number or sort order in \"if (aLastChangedItem != 1105) return r\" is named" ""
  "${item_table}"
  "src/pages/belastung_rules.cpp=if (aLastChangedItem != 1105) return r")
check_case(item_compared_reversed "src/pages/eingabe_beton.cpp: the item number or sort order in \"if (14==item) Redraw()\" is named" ""
  "${item_table}"
  "src/pages/eingabe_beton.cpp=void NotifyChange(int item) {\nif (14==item) Redraw()\n}")
check_case(item_switched_on "src/pages/eingabe_gittertraeger.cpp: the item number or sort order in \"case 14:\" is named" ""
  "${item_table}"
  "src/pages/eingabe_gittertraeger.cpp=void Show(int aId) {\nswitch (aId) {\ncase 14:\nbreak\n}\n}")
check_case(item_tagged "src/pages/eingabe_stahlpilz.cpp: the item number or sort order in \"if (!aEdit || Tag(aEdit) != 1105) return\" is named" ""
  "${item_table}"
  "src/pages/eingabe_stahlpilz.cpp=if (!aEdit || Tag(aEdit) != 1105) return")
check_case(item_assigned "src/data/dm_pzw.cpp: the item number or sort order in \"FLastChangedItem = 1125\" is named" ""
  "${item_table}"
  "src/data/dm_pzw.cpp=FLastChangedItem = 1125")
check_case(small_item_assigned "src/app/change_handling.cpp: the item number or sort order in \"counts.LastChangedItem=30\" is named" ""
  "${item_table}"
  "src/app/change_handling.cpp=counts.LastChangedItem=30")
check_case(bare_sort_order_drawn "src/graphics/grafik_objects_section.cpp: the item number or sort order in \"DF.NewCon(\"Massketten\", \"Masskette Beton Plattendicke h\", 530, true)\" is named" ""
  "${item_table}"
  "src/graphics/grafik_objects_section.cpp=DF.NewCon(\"Massketten\", \"Masskette Beton Plattendicke h\", 530, true)")
check_case(bare_sort_order_clicked "src/pages/eingabe_belastung.cpp: the item number or sort order in \"if (aClicked.SortOrder == 571) FocusEdit(edtMx)\" is named" ""
  "${item_table}"
  "src/pages/eingabe_belastung.cpp=if (aClicked.SortOrder == 571) FocusEdit(edtMx)")
check_case(bare_sort_order_mapped "src/pages/beton_rules.cpp: the item number or sort order in \"case 530:\" is named" ""
  "${item_table}"
  "src/pages/beton_rules.cpp=switch (aSortOrder) {\ncase 530:\nreturn 0\n}")
# Named numbers pass, and so do a small number in a file that handles no items, a constant that
# says why it is no item and a construction numbered from a name.
check_case(named_item PASS ""
  "${item_table}"
  "src/pages/eingabe_beton.cpp=switch (aItem) {\ncase item::kStuetzensituation:\ncase 1126:\n}"
  "src/app/start_tab.cpp=fData.QueueNotifyChange(item::kCalculate, true)"
  "src/app/vcl_language.cpp=switch (aKey) {\ncase 6:\nreturn 0\n}"
  "src/pages/eingabe_ergebnis.cpp=constexpr int kMessage = 1105  // not an item: a check message"
  "src/pages/page_base.cpp=constexpr int kFontPoints = 6\nvoid NotifyChange(int aItem) { SetSize(kFontPoints) }"
  "src/graphics/grafik_objects_section.cpp=DF.NewCon(\"Massketten\", aName, sortorder::kMasskettePlattendicke, true)")
# Small numbers that are no items pass in a file that handles items: loop counters, sizes,
# indexes, orders, other names.
check_case(small_numbers_beside_items PASS ""
  "${item_table}"
  "src/pages/eingabe_belastung.cpp=void NotifyChange(int aItem) {\nfor (int item : {7, 14}) Show(item)\nint count = 7\nint values[14] = {}\nvalues[7] = 6\nwhile (item < 14) ++item\nif (aItem >= 6 && index == 7 && aItem != item::kInitEditoren) Show(16)\nstd::array<int, 16> sizes\nif (aItems == 7 || aTextId == 14 || item.Count == 7 || Item(7) == 6 || aMenuItem == 7 || 14 == itemCount) return\n}")

# The check messages: a bare number where a message is raised, removed or looked for, in the
# sources and in the tests, and a second name of one; the names pass, and so does an item that
# shares a number with a check message.
set(check_table "src/parameter/core/check_message_ids.h=#define PZW_CHECK_MESSAGE_IDS(X) \\\n    X(kStudSpacingAreaC, 2000) \\\n    X(kStrangAusserhalb, 2003) \\\n    X(kBiegebewehrungMinX, 2004) \\\n    X(kOpeningInSteelHead, 2030)")
check_case(bare_check_message_raised "src/app/local_plausibility.cpp: the check message number in \"if (fires) Add(aList, 2030, ptError, Text(20000314))\" is named" ""
  "${check_table}"
  "src/app/local_plausibility.cpp=if (fires) Add(aList, 2030, ptError, Text(20000314))")
check_case(bare_check_message_area "src/app/local_plausibility.cpp: the check message number in \"AddAreaMessage(aPlausibilityList, 2000, checkC, 400287, 400272)\" is named" ""
  "${check_table}"
  "src/app/local_plausibility.cpp=AddAreaMessage(aPlausibilityList, 2000, checkC, 400287, 400272)")
check_case(bare_check_message_looked_for "src/app/calc_controller.cpp: the check message number in \"if (list.Contains(2030)) p->CalcSchnitte(TStahlpilzInfo{})\" is named" ""
  "${check_table}"
  "src/app/calc_controller.cpp=if (list.Contains(2030)) p->CalcSchnitte(TStahlpilzInfo{})")
check_case(bare_check_message_removed "src/pages/eingabe_durchstanzlast.cpp: the check message number in \"position->FPlausibilityList->DeletePlausibility(2004)\" is named" ""
  "${check_table}"
  "src/pages/eingabe_durchstanzlast.cpp=position->FPlausibilityList->DeletePlausibility(2004)")
check_case(bare_check_message_in_a_test "tests/app/test_local_plausibility.cpp: the check message number in \"const TPlausibility* area = FindMessage(list, 2000)\" is named" ""
  "${check_table}"
  "tests/app/test_local_plausibility.cpp=const TPlausibility* area = FindMessage(list, 2000)")
check_case(second_check_message_name "src/pages/ergebnis_rules.cpp: the check message number in \"constexpr int kMessageStrangAusserhalb = 2003 // not an item: a check message\" is named" ""
  "${check_table}"
  "src/pages/ergebnis_rules.cpp=constexpr int kMessageStrangAusserhalb = 2003  // not an item: a check message")
check_case(named_check_messages PASS ""
  "${check_table}"
  "src/app/local_plausibility.cpp=Add(aList, checkmessage::kOpeningInSteelHead, ptError, Text(20000314))"
  "tests/app/test_calc_run.cpp=EXPECT_FALSE(p.FPlausibilityList->Contains(checkmessage::kStrangAusserhalb))"
  "src/pages/eingabe_gittertraeger.cpp=fDataModule.QueueNotifyChange(item::kDurchmesserUntergurt, true)\nconst int girder = 2003"
  "src/graphics/bond_chart.cpp=chart.AddPoints(aChart, 2000)")

if(failures GREATER 0)
  message(FATAL_ERROR "test-check-layers: ${failures} cases went wrong")
endif()
message(STATUS "test-check-layers: every case as expected")
