# Helpers shared by every layer.
#
# pzw_add_library(<name> <layer> SOURCES ... [DEPS ...])
#   A static library of one core layer; src/ is the include root ("units/quantity.h").
# pzw_add_test(<name> LAYER <layer> SOURCES ... [DEPS ...])
#   A GoogleTest program whose tests carry the CTest label of its layer. CTest runs the program
#   once, as one test named after it (`ctest -L <layer>` selects a layer); a failure prints the
#   failing cases, and each run leaves every case's result in <build>/test-results/<name>.xml.
#   With -DPZW_TEST_PER_CASE=ON every case is a CTest test of its own instead (slower: one
#   process per case), for `ctest -R <case>`.
# pzw_add_benchmark(<name> SOURCES ... [DEPS ...])
#   A Google Benchmark program with the main of bench/bench_main.cpp, run by `make bench`
#   (scripts/run-benchmarks.py, which ends with the table of bench/goals.py).

include(GoogleTest)

# The test programs' own sources are most of the compile time (each instantiates GoogleTest's
# machinery for every check); optimising them buys nothing, since the code under test comes
# optimised from the layer libraries. Debug information stays.
set(PZW_TEST_COMPILE_OPTIONS "-O0" CACHE STRING
  "Compile options of the test programs' own sources, added after those of the build type")
option(PZW_TEST_PER_CASE "One CTest test per GoogleTest case instead of one per test program" OFF)

# Every library made here is Qt-free: scripts/check-layers.cmake reads the list of them
# (pzw_write_qt_free_targets) and fails on a Qt header in their sources or one they include.
function(pzw_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY PZW_QT_FREE_TARGETS ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  pzw_use_precompiled_headers(${name} LIBRARY)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

function(pzw_add_test name)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_LAYER)
    message(FATAL_ERROR "pzw_add_test(${name}): LAYER is required")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${PZW_TEST_COMPILE_OPTIONS})
  pzw_use_precompiled_headers(${name} TEST)
  if(PZW_TEST_PER_CASE)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${ARG_LAYER}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  else()
    add_test(NAME ${name}
      COMMAND ${name} --gtest_output=xml:${PROJECT_BINARY_DIR}/test-results/${name}.xml
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES LABELS ${ARG_LAYER})
  endif()
endfunction()

function(pzw_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} pzw_bench_main benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY PZW_BENCHMARKS ${name})
endfunction()

# Writes <build>/qt-free-targets.txt: one line per Qt-free library, "<name> <source> <source>...",
# the sources relative to the checkout.
function(pzw_write_qt_free_targets)
  get_property(targets GLOBAL PROPERTY PZW_QT_FREE_TARGETS)
  set(text "")
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(line "${target}")
    foreach(source IN LISTS sources)
      if(NOT IS_ABSOLUTE "${source}")
        set(source "${dir}/${source}")
      endif()
      file(RELATIVE_PATH source "${PROJECT_SOURCE_DIR}" "${source}")
      string(APPEND line " ${source}")
    endforeach()
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE "${PROJECT_BINARY_DIR}/qt-free-targets.txt" "${text}")
endfunction()
