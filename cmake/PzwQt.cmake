# The Qt side: the layers above cad (app, graphics, pages, reports, program) and their tests.
#
# pzw_add_qt_library(<name> SOURCES ... [DEPS ...])
#   A static library of one Qt layer: moc runs on its headers (AUTOMOC), src/ is the include root,
#   and it reuses the Qt layers' own precompiled header.
# pzw_add_qt_test(<name> LAYER <layer> SOURCES ... [DEPS ...] [DISPLAY] [SHARDS <count>])
#   A GoogleTest program of a Qt layer. Its main (tests/qt_test_main.cpp) creates the QApplication
#   the widgets need; the platform is "offscreen" unless the environment names another. With
#   DISPLAY the program needs a real X server (an OpenGL window): it runs on the display of the
#   environment, or under its own virtual X server when there is none (scripts/with-display.sh).
#   With SHARDS the program's one CTest test runs it as that many processes at once, each with its
#   share of the cases (scripts/run-test-shards.sh; results in <name>.shard-<k>-of-<count>.xml):
#   for a program whose cases mostly wait on outside programs, not for one that works the CPU.
#
# Qt's own targets are built position-independent (-fPIC) and demand it of everything that uses
# them, executables included, so the Qt targets get precompiled headers of their own: GCC refuses
# a precompiled header compiled with the -fPIE of the core's test programs.

set(PZW_QT_LAYERS app graphics pages reports program)
set(PZW_QT_COMPONENTS Core Gui Widgets OpenGL OpenGLWidgets Svg PrintSupport Test DBus Network)

# Qt is needed only when a Qt layer is built.
function(pzw_qt_needed out)
  set(needed FALSE)
  foreach(layer IN LISTS PZW_QT_LAYERS)
    if(layer IN_LIST PZW_LAYERS AND EXISTS "${PROJECT_SOURCE_DIR}/src/${layer}/CMakeLists.txt")
      set(needed TRUE)
    endif()
  endforeach()
  set(${out} ${needed} PARENT_SCOPE)
endfunction()

# QtTest defines QT_TESTCASE_BUILDDIR and _SOURCEDIR as the folders of each test program (for QFINDTESTDATA,
# which our tests do not use): one shared precompiled header can only serve them all without it.
set(PZW_QT_TEST_DEFINE_RESET -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)

# The Qt headers nearly every file of the Qt layers that uses Qt reads (through our own headers):
# strings, objects, images and the widget. Not the modules' umbrella headers: every file loads
# the whole precompiled header, and one of all of QtCore, QtGui, QtWidgets and QtTest (some
# 390 MB) took longer to load than it saved, most of all in the files of these layers that use no
# Qt at all (the rules, the drawings' geometry).
set(PZW_PCH_QT_HEADERS <QtCore/QObject> <QtCore/QString> <QtGui/QImage> <QtWidgets/QWidget>)

function(_pzw_qt_pch_owner name kind)
  set(anchor "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
  file(CONFIGURE OUTPUT "${anchor}" CONTENT "// Anchor of the shared precompiled header ${name}.\n")
  add_library(${name} OBJECT "${anchor}")
  target_link_libraries(${name} PRIVATE Qt6::Widgets)
  if(kind STREQUAL "TEST")
    target_compile_options(${name} PRIVATE ${PZW_TEST_COMPILE_OPTIONS} ${PZW_QT_TEST_DEFINE_RESET})
    target_link_libraries(${name} PRIVATE GTest::gtest Qt6::Test)
    target_precompile_headers(${name} PRIVATE ${PZW_PCH_STD_HEADERS} ${PZW_PCH_QT_HEADERS} <gtest/gtest.h>)
  else()
    target_precompile_headers(${name} PRIVATE ${PZW_PCH_STD_HEADERS} ${PZW_PCH_QT_HEADERS})
  endif()
  _pzw_pch_flags(${name})
endfunction()

macro(pzw_setup_qt)
  pzw_qt_needed(_pzw_need_qt)
  if(_pzw_need_qt)
    find_package(Qt6 6.4 REQUIRED COMPONENTS ${PZW_QT_COMPONENTS})
    if(PZW_PRECOMPILED_HEADERS)
      _pzw_qt_pch_owner(pzw_pch_qt_library LIBRARY)
      if(TARGET GTest::gtest)
        _pzw_qt_pch_owner(pzw_pch_qt_test TEST)
      endif()
    endif()
  endif()
endmacro()

function(_pzw_use_qt_pch target owner)
  if(PZW_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${owner})
    _pzw_pch_flags(${target})
  endif()
endfunction()

function(pzw_add_qt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  pzw_library_unity(${name})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${ARG_DEPS})
  _pzw_use_qt_pch(${name} pzw_pch_qt_library)
endfunction()

function(pzw_add_qt_test name)
  cmake_parse_arguments(ARG "DISPLAY" "LAYER;SHARDS" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_LAYER)
    message(FATAL_ERROR "pzw_add_qt_test(${name}): LAYER is required")
  endif()
  if(ARG_SHARDS AND ARG_DISPLAY)
    # The display tests take turns on one X server; shards would take the focus from each other.
    message(FATAL_ERROR "pzw_add_qt_test(${name}): SHARDS and DISPLAY do not go together")
  endif()
  # The main, compiled once for every program.
  if(NOT TARGET pzw_qt_test_main)
    pzw_add_test_support(pzw_qt_test_main QT SOURCES ${PROJECT_SOURCE_DIR}/tests/qt_test_main.cpp)
  endif()
  _pzw_take_test_support(ARG_SOURCES support)
  add_executable(${name} ${ARG_SOURCES})
  _pzw_test_unity(${name})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE pzw_qt_test_main ${support} ${ARG_DEPS} Qt6::Widgets Qt6::Test GTest::gtest
                        GTest::gmock)
  target_compile_options(${name} PRIVATE ${PZW_TEST_COMPILE_OPTIONS} ${PZW_QT_TEST_DEFINE_RESET})
  _pzw_use_qt_pch(${name} pzw_pch_qt_test)
  # moc's collection file of a test program holds next to nothing (the test classes with Q_OBJECT
  # sit in the test files and include their moc output themselves): it does without the
  # precompiled header, which would take longer to load than the file takes to compile.
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp"
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  set(command ${name} --gtest_output=xml:${PROJECT_BINARY_DIR}/test-results/${name}.xml)
  if(ARG_DISPLAY)
    set(command ${PROJECT_SOURCE_DIR}/scripts/with-display.sh $<TARGET_FILE:${name}>
        --gtest_output=xml:${PROJECT_BINARY_DIR}/test-results/${name}.xml)
  elseif(ARG_SHARDS)
    set(command ${PROJECT_SOURCE_DIR}/scripts/run-test-shards.sh ${ARG_SHARDS}
        ${PROJECT_BINARY_DIR}/test-results/${name} $<TARGET_FILE:${name}>)
  endif()
  add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LAYER})
  if(ARG_DISPLAY)
    # Mesa's software rasteriser with a fixed thread count, so that golden pictures repeat.
    # Tests run at once on one X server (ctest under xvfb-run) take the keyboard focus and the
    # active window from each other: the display tests take turns.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "LP_NUM_THREADS=1;PZW_TEST_NEEDS_DISPLAY=1"
      RESOURCE_LOCK pzw_x_display)
  endif()
endfunction()
