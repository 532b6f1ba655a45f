# Warnings GCC 12 gives at -O3 (the Release build of `make bench`) inside libstdc++'s own code,
# where nothing is wrong: after inlining std::string's and std::vector's insert and replace paths,
# the middle end's access checks see the branches for lengths no string or vector can reach
# (sizes beyond PTRDIFF_MAX, copies at negative offsets) and warn about them. Two kinds:
#
#   a string literal joined to a temporary std::string ("D" + std::to_string(i)), which inserts
#     the literal in front through std::string::_M_replace: the one path is reported three times,
#     each warning showing once the one before it is off: -Wstringop-overflow ("specified bound
#     between 9223372036854775810 and 18446744073709551615 exceeds maximum object size"),
#     -Warray-bounds ("pointer overflow between offset [2, 9223372036854775807] and size
#     [-9223372036854775806, -1]") and -Wrestrict ("accessing 9223372036854775810 or more bytes
#     ... may overlap"); GCC bugs 105329 and 105651, in the classes of GCC's meta-bugs 88443
#     (bogus -Wstringop-overflow), 56456 (bogus -Warray-bounds) and 84774 (bogus -Wrestrict);
#     std::string::replace of a piece by a literal of another length takes the same _M_replace
#     path ("specified bound 18446744073709551615 exceeds maximum object size", from its move);
#   std::vector<std::uint8_t>::insert of a few bytes after a reserve: -Wstringop-overflow
#     ("writing 1 or more bytes into a region of size 0"), meta-bug 88443.
#
# They are switched off for the translation units where they occur, for GCC 12 in the Release
# configuration only, so that every other build (RelWithDebInfo, Debug, clang) still warns there.
# A file with options of its own is kept out of the unity batches (by CMake, in every configuration
# of GCC 12): with any other compiler these files are batched, so their file-local names must not
# repeat within their library (scripts/check-file-local-names.py; the clang build of .ci/run).
# A new translation unit that warns the same way is added to its list here; the warning check of
# .ci/run builds the benchmarks as Release, so it shows up there. Paths are from the source root.

set(PZW_GCC12_STRING_INSERT_SOURCES
  src/persist/persist_diag.cpp
  src/cad/block.cpp
  src/cad/dxf_reader.cpp
  src/app/vcl_language.cpp
  src/app/guarded_application.cpp
  src/app/local_plausibility.cpp
  src/app/update_tracking.cpp
  src/app/update_files.cpp
  src/graphics/bond_chart.cpp
  src/pages/eingabe_durchstanzlast.cpp
  src/pages/eingabe_matten_stab_bewehrung.cpp
  src/pages/ergebnis_rtf_items.cpp
  src/pages/rtf_builder.cpp
  src/reports/archive_render.cpp
  src/reports/report_stream_text.cpp
  src/reports/report_eu.cpp
  src/reports/report_eu_element_slab.cpp
  src/reports/report_eu_integrity.cpp
  src/reports/report_eu_proof_ec2.cpp
  src/reports/report_eu_proof_sia2013.cpp
  src/reports/report_eu_shear.cpp
  src/reports/report_eu_steel_head.cpp
  bench/app/bench_calc_run.cpp
  bench/program/bench_report_preview_display.cpp
  bench/cad/bench_text.cpp)

set(PZW_GCC12_VECTOR_INSERT_SOURCES
  src/persist/binary_backend.cpp
  src/cad/mtext.cpp)

# The folder whose CMakeLists.txt made the target of a source file (the nearest one above it),
# or "" when that folder is not part of this build (a layer left out, the benchmarks off).
function(_pzw_owning_folder file out)
  set(${out} "" PARENT_SCOPE)
  string(REGEX MATCH "^(src|bench)/([^/]+)/" top "${file}")
  if(NOT top OR NOT CMAKE_MATCH_2 IN_LIST PZW_LAYERS OR (CMAKE_MATCH_1 STREQUAL "bench" AND NOT PZW_BUILD_BENCH))
    return()
  endif()
  get_filename_component(dir "${PROJECT_SOURCE_DIR}/${file}" DIRECTORY)
  while(NOT EXISTS "${dir}/CMakeLists.txt")
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

function(_pzw_silence options)
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${file}")
      message(FATAL_ERROR "cmake/PzwCompilerFalsePositives.cmake names ${file}, which does not exist")
    endif()
    _pzw_owning_folder("${file}" dir)
    if(dir)
      set_property(SOURCE "${PROJECT_SOURCE_DIR}/${file}" DIRECTORY "${dir}" APPEND
                   PROPERTY COMPILE_OPTIONS "$<$<CONFIG:Release>:${options}>")
    endif()
  endforeach()
endfunction()

# Called by the top level once every layer and the benchmarks are added.
function(pzw_silence_gcc12_false_positives)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NOT CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     OR NOT CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    return()
  endif()
  _pzw_silence("-Wno-stringop-overflow;-Wno-array-bounds;-Wno-restrict" ${PZW_GCC12_STRING_INSERT_SOURCES})
  _pzw_silence("-Wno-stringop-overflow" ${PZW_GCC12_VECTOR_INSERT_SOURCES})
endfunction()
