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
#   A source of SOURCES that pzw_add_test_support compiles already is linked from there instead.
# pzw_add_test_support(<name> [QT] SOURCES ... [DEPS ...] [INCLUDES ...])
#   Helpers that several test programs share (a GoogleTest environment, the functions of a
#   fixture): compiled once, into an object library, with the flags of the test programs (QT: of
#   the Qt layers' test programs). A test program that lists one of these sources in its SOURCES
#   (by any path) links the object library in its place, so the file is not compiled again for
#   every program. Defined before the first test program that uses it.
# pzw_add_benchmark(<name> SOURCES ... [DEPS ...])
#   A Google Benchmark program with the main of bench/bench_main.cpp, run by `make bench`
#   (scripts/run-benchmarks.py, which ends with the table of bench/goals.py).

include(GoogleTest)

# The test programs' own sources are most of the compile time (each instantiates GoogleTest's
# machinery for every check); optimising them buys nothing, since the code under test comes
# optimised from the layer libraries. Debug information stays.
set(PZW_TEST_COMPILE_OPTIONS "-O0" CACHE STRING
  "Compile options of the test programs' own sources, added after those of the build type")
# The folder of the DWG readers' npm packages, which scripts/install-deps.sh installs there (the
# tests take PZW_DWG_READERS from the environment in its place).
set(PZW_DWG_READERS_DIR "/opt/pzw-test-readers/node_modules")
option(PZW_TEST_PER_CASE "One CTest test per GoogleTest case instead of one per test program" OFF)

# The files of a layer library are compiled in batches too (a unity build, as the test programs'
# below): the files of a layer read mostly the same headers of the layers under it, which a batch
# reads once; that takes about half the compiler time off a clean build, the Release build of the
# benchmarks included. The files of a batch share one scope, so a helper in an unnamed namespace or
# a static function needs a name of its own within its library (a clash is a compile error naming
# both places, an overload that fits better is taken silently), whichever files the compiler puts
# in one batch (scripts/check-file-local-names.py lists the repeats). A file that must stay alone
# gets SKIP_UNITY_BUILD_INCLUSION. A developer who edits
# one file recompiles its batch: PZW_UNITY_LIBRARIES=OFF compiles each file alone.
option(PZW_UNITY_LIBRARIES "Compile the files of a layer library in batches" ON)
set(PZW_UNITY_LIBRARY_BATCH 6 CACHE STRING "Files per batch of a layer library (0: the whole library)")
# A target compiled in batches of batch_size files when enabled.
function(_pzw_batches name enabled batch_size)
  if(enabled)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch_size})
  endif()
endfunction()
function(pzw_library_unity name)
  _pzw_batches(${name} "${PZW_UNITY_LIBRARIES}" "${PZW_UNITY_LIBRARY_BATCH}")
endfunction()

# Every library made here is Qt-free: scripts/check-layers.cmake reads the list of them
# (pzw_write_qt_free_targets) and fails on a Qt header in their sources or one they include.
function(pzw_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  pzw_library_unity(${name})
  set_property(GLOBAL APPEND PROPERTY PZW_QT_FREE_TARGETS ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  pzw_use_precompiled_headers(${name} LIBRARY)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# The files of a test program are compiled in batches (a unity build: one translation unit that
# includes a few of them): they read mostly the same headers and instantiate mostly the same
# templates, GoogleTest's above all, which a batch does once. That halves the compile time of
# the tests. The price: the files of a batch share one scope, so a helper in an unnamed namespace
# needs a name of its own within its program (a clash is a compile error naming both places).
option(PZW_UNITY_TESTS "Compile the files of a test program in batches" ON)
set(PZW_UNITY_TEST_BATCH 4 CACHE STRING "Files per batch of a test program (0: the whole program)")
function(_pzw_test_unity name)
  _pzw_batches(${name} "${PZW_UNITY_TESTS}" "${PZW_UNITY_TEST_BATCH}")
endfunction()

function(pzw_add_test_support name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS;INCLUDES" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests ${ARG_INCLUDES})
  if(ARG_QT)
    # Position-independent as Qt demands of everything that uses it (see cmake/PzwQt.cmake).
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
    target_compile_options(${name} PRIVATE ${PZW_TEST_COMPILE_OPTIONS} ${PZW_QT_TEST_DEFINE_RESET})
    _pzw_use_qt_pch(${name} pzw_pch_qt_test)
  else()
    # Objects of an executable, as the test programs' own (and their precompiled header).
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE} ${PZW_TEST_COMPILE_OPTIONS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
    pzw_use_precompiled_headers(${name} TEST)
  endif()
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(path "${source}" ABSOLUTE)
    set_property(GLOBAL PROPERTY "PZW_TEST_SUPPORT:${path}" ${name})
  endforeach()
endfunction()

# Splits the list in sources_var into the sources a program compiles itself (left in sources_var)
# and the object libraries of pzw_add_test_support that hold the others (out_var).
function(_pzw_take_test_support sources_var out_var)
  set(own "")
  set(support "")
  foreach(source IN LISTS ${sources_var})
    get_filename_component(path "${source}" ABSOLUTE)
    get_property(library GLOBAL PROPERTY "PZW_TEST_SUPPORT:${path}")
    if(library)
      list(APPEND support ${library})
    else()
      list(APPEND own "${source}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES support)
  set(${sources_var} "${own}" PARENT_SCOPE)
  set(${out_var} "${support}" PARENT_SCOPE)
endfunction()

function(pzw_add_test name)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_LAYER)
    message(FATAL_ERROR "pzw_add_test(${name}): LAYER is required")
  endif()
  _pzw_take_test_support(ARG_SOURCES support)
  add_executable(${name} ${ARG_SOURCES})
  _pzw_test_unity(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${support} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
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
