# pzw_add_calc_module(<name> SOURCES ... DEPS ...)
#   A calculation library: a MODULE that exports only the entry points its sources mark with
#   PZW_CALC_EXPORT (src/calc/pzw_calc_api.h). The core is compiled with hidden visibility (top
#   level) and its archives are linked with --exclude-libs, so the module keeps its own display
#   units, registries and catalogues whatever the loading program holds. Built into <build>/lib,
#   beside <build>/share/pzw.
function(pzw_add_calc_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE PZW_CALC_BUILDING_LIBRARY)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${CMAKE_DL_LIBS})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES
    PREFIX "lib"
    LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()
