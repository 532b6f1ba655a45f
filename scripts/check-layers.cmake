# Checks that the layers depend downwards only:
#   - no target of a layer (its library under src/<layer>, its tests under tests/<layer>, its
#     benchmarks under bench/<layer>) links a library of a layer above it, directly or through
#     another library;
#   - no source file of a layer includes a header of a layer above it ("design/..." from
#     src/parameter, say);
#   - the windows of the pages and the drawing stand beside each other: nothing in src/pages
#     includes or links the graphics layer, and nothing in src/reports the pages (what both need
#     lives in app);
#   - the Qt-free libraries (every one made with pzw_add_library: the core layers, and the rules,
#     the calculation controller, the change handler, the checks and the report generators of the
#     Qt layers) stay Qt-free: no Qt header in their sources or in a project header those include,
#     directly or further down, and no Qt include folder in their compile lines.
# The order is the default PZW_LAYERS list of the top CMakeLists.txt, lowest first.
#
# Run from anywhere:  cmake -P scripts/check-layers.cmake
# Options: -DSOURCE_DIR=<checkout> (default: the folder above this script),
#          -DWORK_DIR=<scratch folder for a configure-only build> (default: ./layer-check),
#          -DINCLUDES_ONLY=ON -DQT_FREE_FILES=<list of paths> checks the includes of SOURCE_DIR
#          alone, with that list as the Qt-free sources (nothing is configured; the check's own
#          test feeds it small trees this way).
# The link graph comes from CMake's file API of a fresh configure (nothing is compiled).
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
if(NOT WORK_DIR)
  set(WORK_DIR "${CMAKE_CURRENT_BINARY_DIR}/layer-check")
endif()

file(READ "${SOURCE_DIR}/CMakeLists.txt" top)
if(NOT top MATCHES "set\\(PZW_LAYERS \"([^\"]*)\"")
  message(FATAL_ERROR "check-layers: no PZW_LAYERS list in ${SOURCE_DIR}/CMakeLists.txt")
endif()
set(layers "${CMAKE_MATCH_1}")

# Headers that a lower layer may include although they live higher up: header-only records
# that include nothing of their own layer but each other, and link nothing. The units layer
# holds points (TPosition3DValue) without linking the geometry kernel.
set(header_only_exceptions "geometry/point3d.h" "geometry/tolerance.h")

# Layers that stand beside each other although one lies above the other in PZW_LAYERS:
# "<layer>:<other>" means that nothing in src/<layer> includes or links <other>.
set(apart_layers "pages:graphics" "reports:pages")

set(failures 0)
macro(report text)
  message(SEND_ERROR "${text}")
  math(EXPR failures "${failures} + 1")
endmacro()

# The layer of a path relative to the checkout (src/<layer>/..., tests/<layer>/...,
# bench/<layer>/...), or -1 with the layer's index in out_index.
function(layer_index path out_index out_layer)
  set(index -1)
  set(layer "")
  if(path MATCHES "^(src|tests|bench)/([^/]+)")
    set(layer "${CMAKE_MATCH_2}")
    list(FIND layers "${layer}" index)
  endif()
  set(${out_index} ${index} PARENT_SCOPE)
  set(${out_layer} "${layer}" PARENT_SCOPE)
endfunction()

# ---- includes ----
foreach(root src tests bench)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${root}/*.h" "${SOURCE_DIR}/${root}/*.cpp")
  foreach(file IN LISTS files)
    layer_index("${file}" own own_layer)
    if(own LESS 0)
      continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      if(header IN_LIST header_only_exceptions)
        continue()
      endif()
      string(REGEX REPLACE "/.*" "" included "${header}")
      list(FIND layers "${included}" other)
      if(other GREATER own)
        report("${file}: layer ${own_layer} includes ${included}/, a layer above it")
      endif()
      if(root STREQUAL "src" AND "${own_layer}:${included}" IN_LIST apart_layers)
        report("${file}: layer ${own_layer} includes ${included}/, a layer beside it")
      endif()
    endforeach()
  endforeach()
endforeach()

# ---- the numbers of the item table ----
# The items a change notification carries and the sort orders of the drawing's groups and
# constructions are named once, in parameter/core/item_ids.h. In data, app, pages, graphics,
# program and reports a bare number of that table fails:
#   - an item number as a case label, in a (Queue)NotifyChange, ProjectChanged or
#     SetLastChangedItem call, or compared (== or !=, either side) with, or assigned to, what holds
#     an item: aItem, aItemId, aLastChangedItem, LastChangedItem, FLastChangedItem, an editor's
#     Tag(...) and, as the windows' NotifyChange calls it, aId, item or Item (numbers below 1000
#     only in files that handle items: they name NotifyChange, ModelReaction, LastChangedItem or
#     aItem, or switch on aId, item or Item; 0 never; an order such as "<", a size or an index is
#     no item use);
#   - a sort order in a NewCon, FindConstructionByData, HighlightBySortOrder or
#     HighlightConstructions call, as a case label, compared with a sort order, returned, or in a
#     braced list the zoom table returns;
#   - a second name: a named integer constant or an enumerator whose value is an item number of
#     four digits or more, a named integer constant with a smaller item number that the file uses as
#     an item (as above), or a constant named "...Sort..." whose value is a sort order, unless its
#     line says why it is no item ("// not an item: ...").
set(item_numbers "")
set(sort_numbers "")
if(EXISTS "${SOURCE_DIR}/src/parameter/core/item_ids.h")
  # (the macro's lines end in a backslash, which would escape a list's separator: match the text)
  file(READ "${SOURCE_DIR}/src/parameter/core/item_ids.h" item_text)
  string(FIND "${item_text}" "#define PZW_SORT_ORDERS" sort_at)
  if(sort_at LESS 0)
    set(sort_text "")
  else()
    string(SUBSTRING "${item_text}" ${sort_at} -1 sort_text)
    string(SUBSTRING "${item_text}" 0 ${sort_at} item_text)
  endif()
  foreach(kind item sort)
    string(REGEX MATCHALL "X\\(k[A-Za-z0-9_]+, [0-9]+\\)" lines_of_kind "${${kind}_text}")
    foreach(line IN LISTS lines_of_kind)
      if(line MATCHES "X\\(k[A-Za-z0-9_]+, ([0-9]+)\\)")
        list(APPEND ${kind}_numbers "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
endif()
set(large_items "")
set(small_items "")
foreach(number IN LISTS item_numbers)
  if(number GREATER_EQUAL 1000)
    list(APPEND large_items "${number}")
  elseif(number GREATER 0)
    list(APPEND small_items "${number}")
  endif()
endforeach()
# "(?<!...)" is not CMake's: a number stands alone when no digit, letter, point or colon touches it.
function(number_rule out numbers)
  if(numbers)
    string(REPLACE ";" "|" alternatives "${numbers}")
    set(${out} "(${alternatives})" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()
number_rule(large "${large_items}")
number_rule(small "${small_items}")
number_rule(sorts "${sort_numbers}")
set(item_holders "(aItem|aItemId|aLastChangedItem|LastChangedItem|FLastChangedItem|aId|item|Item|Tag[(][A-Za-z0-9_.>-]*[)])")
set(item_uses "(case[ \t]+[(]?|NotifyChange[(][ \t]*|ProjectChanged[(][ \t]*|SetLastChangedItem[(][ \t]*|(^|[^0-9A-Za-z_])${item_holders}[ \t]*(==|!=|=)[ \t]*)")
set(item_ends "([^0-9A-Za-z_.]|$)")
# the same comparison written the other way round ("7 == aId")
set(item_starts "(^|[^0-9A-Za-z_.])")
set(item_compared "[ \t]*(==|!=)[ \t]*${item_holders}([^0-9A-Za-z_(]|$)")
foreach(layer data app pages graphics program reports)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/${layer}/*.h" "${SOURCE_DIR}/src/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(READ "${SOURCE_DIR}/${file}" text)
    set(patterns "")
    if(large)
      list(APPEND patterns "${item_uses}${large}${item_ends}" "${item_starts}${large}${item_compared}")
    endif()
    if(small AND text MATCHES "NotifyChange|ModelReaction|LastChangedItem|aItem|switch[ \t]*[(](aId|item|Item)[)]")
      list(APPEND patterns "${item_uses}${small}${item_ends}" "${item_starts}${small}${item_compared}")
    endif()
    if(sorts)
      list(APPEND patterns
           "(NewCon|FindConstructionByData|HighlightBySortOrder|HighlightConstructions)\\(.*[(, ]${sorts}[,)+ ]"
           "(case |SortOrder\\(\\) == |SortOrder == |aSortOrder [=<>]= |return )${sorts}${item_ends}"
           "(return [{]|TDetailZoom[{]).*[{ ]${sorts}[,}]"
           "constexpr [a-z:_0-9]*int[a-z_0-9]* k[A-Za-z0-9_]*Sort[A-Za-z0-9_]* = ${sorts}${item_ends}")
    endif()
    if(large)
      list(APPEND patterns "constexpr [a-z:_0-9]*int[a-z_0-9]* k[A-Za-z0-9_]+ = ${large}${item_ends}"
           "^[ \t]*k[A-Za-z0-9_]+ = ${large},")
    endif()
    if(small)
      # a named constant with a small item number is a second name once the file sends or takes it
      # as an item
      file(STRINGS "${SOURCE_DIR}/${file}" constants
           REGEX "constexpr [a-z:_0-9]*int[a-z_0-9]* [A-Za-z_][A-Za-z0-9_]* = ${small}${item_ends}")
      foreach(line IN LISTS constants)
        if(line MATCHES "// not an item:")
          continue()
        endif()
        if(line MATCHES "constexpr [a-z:_0-9]*int[a-z_0-9]* ([A-Za-z_][A-Za-z0-9_]*) = ")
          if(text MATCHES "${item_uses}${CMAKE_MATCH_1}${item_ends}")
            string(STRIP "${line}" line)
            report("${file}: the item number or sort order in \"${line}\" is named in parameter/core/item_ids.h")
          endif()
        endif()
      endforeach()
    endif()
    foreach(pattern IN LISTS patterns)
      file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "${pattern}")
      foreach(line IN LISTS lines)
        if(line MATCHES "// not an item:")
          continue()
        endif()
        string(STRIP "${line}" line)
        report("${file}: the item number or sort order in \"${line}\" is named in parameter/core/item_ids.h")
      endforeach()
    endforeach()
  endforeach()
endforeach()

# ---- the numbers of the check messages ----
# The check messages (TPlausibility::ID) are named once, in parameter/core/check_message_ids.h: a
# vocabulary of its own, whose numbers some items share. In data, app, pages, graphics, program and
# reports, their sources and their tests, a bare number of that table fails where a check message
# is raised, removed or looked for: as the id of an Add...(<list>, ...), AddPlausibility,
# DeletePlausibility or Contains call or of the tests' FindMessage, HasText and CountId, and as a
# named integer constant whose line says it is a check message.
set(check_numbers "")
if(EXISTS "${SOURCE_DIR}/src/parameter/core/check_message_ids.h")
  file(READ "${SOURCE_DIR}/src/parameter/core/check_message_ids.h" check_text)
  string(REGEX MATCHALL "X\\(k[A-Za-z0-9_]+, [0-9]+\\)" check_lines "${check_text}")
  foreach(line IN LISTS check_lines)
    if(line MATCHES "X\\(k[A-Za-z0-9_]+, ([0-9]+)\\)")
      list(APPEND check_numbers "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()
number_rule(checks "${check_numbers}")
if(checks)
  set(check_patterns
      "(Add[A-Za-z]*[(][ \t]*[A-Za-z_][A-Za-z0-9_.>*-]*[Ll]ist|AddPlausibility|DeletePlausibility|Contains|(FindMessage|HasText|CountId)[(][^,()]*)[(, ][ \t]*${checks}${item_ends}"
      "constexpr [a-z:_0-9]*int[a-z_0-9]* k[A-Za-z0-9_]+ = ${checks}${item_ends}.*check message")
  foreach(root src tests)
    foreach(layer data app pages graphics program reports)
      file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${root}/${layer}/*.h"
           "${SOURCE_DIR}/${root}/${layer}/*.cpp")
      foreach(file IN LISTS files)
        foreach(pattern IN LISTS check_patterns)
          file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "${pattern}")
          foreach(line IN LISTS lines)
            string(STRIP "${line}" line)
            report("${file}: the check message number in \"${line}\" is named in parameter/core/check_message_ids.h")
          endforeach()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
endif()

# ---- Qt-free sources ----
# Fails on a Qt header included by one of the files, or by a project header they include
# ("layer/name.h" under src/), at any depth.
function(check_qt_free files)
  set(seen "")
  set(queue "")
  foreach(file IN LISTS files)
    list(APPEND queue "${file}|${file}")
  endforeach()
  set(count 0)
  while(queue)
    list(POP_FRONT queue entry)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 file)
    list(GET parts 1 root_file)
    if(file IN_LIST seen OR NOT EXISTS "${SOURCE_DIR}/${file}")
      continue()
    endif()
    list(APPEND seen "${file}")
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(Q[A-Za-z0-9_]*(/[^>]*)?)>")
        if(file STREQUAL root_file)
          report("${file}: a Qt-free file includes <${CMAKE_MATCH_1}>")
        else()
          report("${root_file}: a Qt-free file reaches <${CMAKE_MATCH_1}> through ${file}")
        endif()
        math(EXPR count "${count} + 1")
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+/[^\"]+)\"")
        list(APPEND queue "src/${CMAKE_MATCH_1}|${root_file}")
      endif()
    endforeach()
  endwhile()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

if(INCLUDES_ONLY)
  check_qt_free("${QT_FREE_FILES}")
  if(failures GREATER 0)
    message(FATAL_ERROR "check-layers: ${failures} includes break the layers")
  endif()
  message(STATUS "check-layers: every include keeps the layers")
  return()
endif()

# ---- links ----
set(api "${WORK_DIR}/.cmake/api/v1")
file(REMOVE_RECURSE "${api}/reply")
file(MAKE_DIRECTORY "${api}/query")
file(TOUCH "${api}/query/codemodel-v2")
# With the benchmarks when Google Benchmark is installed; without them otherwise.
foreach(bench ON OFF)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" -DPZW_BUILD_TESTS=ON -DPZW_BUILD_BENCH=${bench}
            -UPZW_LAYERS
    RESULT_VARIABLE configured OUTPUT_QUIET ERROR_VARIABLE configure_errors)
  if(configured EQUAL 0)
    break()
  endif()
endforeach()
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "check-layers: configuring ${SOURCE_DIR} failed:\n${configure_errors}")
endif()

file(GLOB index_files "${api}/reply/codemodel-v2-*.json")
list(GET index_files 0 index_file)
file(READ "${index_file}" model)
string(JSON targets GET "${model}" configurations 0 targets)
string(JSON target_count LENGTH "${targets}")
math(EXPR last "${target_count} - 1")

# Every target's layer, by id.
set(ids "")
foreach(i RANGE ${last})
  string(JSON id GET "${targets}" ${i} id)
  string(JSON json_file GET "${targets}" ${i} jsonFile)
  file(READ "${api}/reply/${json_file}" target)
  string(JSON source GET "${target}" paths source)
  layer_index("${source}" index layer)
  set(layer_of_${id} ${index})
  set(src_target_${id} FALSE)
  if(source MATCHES "^src/")
    set(src_target_${id} TRUE)
  endif()
  set(name_of_${id} "")
  string(JSON name_of_${id} GET "${target}" name)
  set(target_json_${id} "${target}")
  list(APPEND ids "${id}")
endforeach()

foreach(id IN LISTS ids)
  set(own ${layer_of_${id}})
  if(own LESS 0)
    continue()
  endif()
  list(GET layers ${own} own_layer)
  string(JSON dep_count ERROR_VARIABLE no_deps LENGTH "${target_json_${id}}" dependencies)
  if(no_deps OR dep_count EQUAL 0)
    continue()
  endif()
  math(EXPR dep_last "${dep_count} - 1")
  foreach(d RANGE ${dep_last})
    string(JSON dep GET "${target_json_${id}}" dependencies ${d} id)
    if(DEFINED layer_of_${dep} AND layer_of_${dep} GREATER own)
      list(GET layers ${layer_of_${dep}} dep_layer)
      report("${name_of_${id}} (layer ${own_layer}) links ${name_of_${dep}} of layer ${dep_layer}, a layer above it")
    endif()
    if(DEFINED layer_of_${dep} AND layer_of_${dep} GREATER_EQUAL 0 AND src_target_${id})
      list(GET layers ${layer_of_${dep}} dep_layer)
      if("${own_layer}:${dep_layer}" IN_LIST apart_layers)
        report("${name_of_${id}} (layer ${own_layer}) links ${name_of_${dep}} of layer ${dep_layer}, a layer beside it")
      endif()
    endif()
  endforeach()
endforeach()

# ---- the Qt-free libraries ----
file(STRINGS "${WORK_DIR}/qt-free-targets.txt" qt_free_lines)
set(qt_free_targets "")
set(qt_free_files "")
foreach(line IN LISTS qt_free_lines)
  string(REPLACE " " ";" fields "${line}")
  list(POP_FRONT fields target)
  list(APPEND qt_free_targets "${target}")
  list(APPEND qt_free_files ${fields})
endforeach()
check_qt_free("${qt_free_files}")
foreach(id IN LISTS ids)
  if(NOT name_of_${id} IN_LIST qt_free_targets)
    continue()
  endif()
  string(JSON group_count ERROR_VARIABLE no_groups LENGTH "${target_json_${id}}" compileGroups)
  if(no_groups OR group_count EQUAL 0)
    continue()
  endif()
  math(EXPR group_last "${group_count} - 1")
  foreach(g RANGE ${group_last})
    string(JSON include_count ERROR_VARIABLE no_includes LENGTH "${target_json_${id}}" compileGroups ${g} includes)
    if(no_includes OR include_count EQUAL 0)
      continue()
    endif()
    math(EXPR include_last "${include_count} - 1")
    foreach(k RANGE ${include_last})
      string(JSON include_path GET "${target_json_${id}}" compileGroups ${g} includes ${k} path)
      if(include_path MATCHES "[/]qt6([/]|$)|[/]Qt[A-Za-z]*$")
        report("${name_of_${id}} is a Qt-free library but compiles with Qt's headers (${include_path})")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "check-layers: ${failures} dependencies point upwards, reach a layer beside them or bring Qt into a Qt-free library (order: ${layers})")
endif()
message(STATUS "check-layers: every include and link points downwards (order: ${layers})")
