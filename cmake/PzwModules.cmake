# pzw_module_exports(<target> <name>...)
#   Links the module <target> with a version script that exports the entry points <name>... and
#   keeps every other symbol local. Hidden visibility alone does not: without optimisation the
#   standard library's templates are instantiated out of line with default visibility (its
#   headers ask for it) and would be exported beside the entry points.
function(pzw_module_exports target)
  list(JOIN ARGN "; " exported)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.map")
  file(CONFIGURE OUTPUT "${script}" CONTENT "{\n  global: ${exported};\n  local: *;\n};\n" @ONLY)
  target_link_options(${target} PRIVATE "-Wl,--version-script=${script}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
endfunction()

# pzw_add_calc_module(<name> SOURCES ... DEPS ... EXPORTS ...)
#   A calculation library: a MODULE that exports only the entry points EXPORTS, which its sources
#   mark with PZW_CALC_EXPORT (src/calc/pzw_calc_api.h). The core is compiled with hidden
#   visibility (top level) and its archives are linked with --exclude-libs, so the module keeps
#   its own display units, registries and catalogues whatever the loading program holds. Built
#   into <build>/lib, beside <build>/share/pzw.
function(pzw_add_calc_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;EXPORTS" ${ARGN})
  if(NOT ARG_EXPORTS)
    message(FATAL_ERROR "pzw_add_calc_module(${name}): EXPORTS is required")
  endif()
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE PZW_CALC_BUILDING_LIBRARY)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${CMAKE_DL_LIBS})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  pzw_module_exports(${name} ${ARG_EXPORTS})
  set_target_properties(${name} PROPERTIES
    PREFIX "lib"
    LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()
