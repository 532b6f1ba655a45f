# Precompiled headers: the standard library and GoogleTest are parsed once per build instead of
# once per source file (they are most of what every file reads: a test file is some 80,000 lines
# after preprocessing, of which a few hundred are its own).
#
# Two shared precompiled headers, because GCC refuses one compiled with other code-model flags:
#   pzw_pch_library  for the layer libraries (position-independent code, -fPIC);
#   pzw_pch_test     for the test programs (position-independent executables, -fPIE).
# The top level creates the two once with pzw_create_precompiled_headers() (before the layers, and
# after GoogleTest is found when tests are built); targets take theirs with
# pzw_use_precompiled_headers(<target> LIBRARY|TEST), which pzw_add_library and pzw_add_test call. Only system headers go in: a project header would make every
# file of every layer depend on it, and a layer could use a header of a layer above unnoticed.
# A build with -DPZW_PRECOMPILED_HEADERS=OFF shows a file that forgot an include of its own.

option(PZW_PRECOMPILED_HEADERS "Precompile the standard library and GoogleTest headers" ON)

set(PZW_PCH_STD_HEADERS
  <algorithm> <array> <charconv> <cmath> <cstddef> <cstdint> <cstring> <filesystem>
  <functional> <limits> <map> <memory> <optional> <set> <span> <stdexcept> <string>
  <string_view> <system_error> <type_traits> <typeindex> <unordered_map> <utility> <vector>)

# A target that compiles nothing but the precompiled header the others reuse. GCC keeps using a
# precompiled header only when it was compiled with the same options, so the owner is built with
# the flags of the targets that reuse it: static-library objects or executables.
function(_pzw_pch_owner name kind)
  set(anchor "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
  file(CONFIGURE OUTPUT "${anchor}" CONTENT "// Anchor of the shared precompiled header ${name}.\n")
  add_library(${name} OBJECT "${anchor}")
  if(kind STREQUAL "TEST")
    # Objects of an executable: -fPIE as the test programs get it, not the -fPIC of a library.
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE} ${PZW_TEST_COMPILE_OPTIONS})
    target_link_libraries(${name} PRIVATE GTest::gtest)
    target_precompile_headers(${name} PRIVATE ${PZW_PCH_STD_HEADERS} <gtest/gtest.h>)
  else()
    target_precompile_headers(${name} PRIVATE ${PZW_PCH_STD_HEADERS})
  endif()
  _pzw_pch_flags(${name})
endfunction()

function(_pzw_pch_flags target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Lets ccache see the precompiled header also when it has to run the preprocessor.
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

function(pzw_use_precompiled_headers target kind)
  if(NOT PZW_PRECOMPILED_HEADERS)
    return()
  endif()
  if(kind STREQUAL "TEST")
    set(owner pzw_pch_test)
  elseif(kind STREQUAL "LIBRARY")
    set(owner pzw_pch_library)
  else()
    message(FATAL_ERROR "pzw_use_precompiled_headers(${target} ${kind}): LIBRARY or TEST")
  endif()
  if(NOT TARGET ${owner})
    message(FATAL_ERROR "pzw_use_precompiled_headers(${target}): ${owner} not created")
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
  _pzw_pch_flags(${target})
endfunction()

function(pzw_create_precompiled_headers)
  if(NOT PZW_PRECOMPILED_HEADERS)
    return()
  endif()
  _pzw_pch_owner(pzw_pch_library LIBRARY)
  if(TARGET GTest::gtest)
    _pzw_pch_owner(pzw_pch_test TEST)
  endif()
endfunction()
