# Compiler cache set up by the build itself, so that a fresh clone (CI clones anew for every run)
# finds the objects an earlier clone in another folder compiled.
#
# - base_dir = the source root: ccache rewrites absolute paths below it into relative ones before
#   hashing, so the folder a clone lives in does not enter the key;
# - hash_dir off: the working directory is not hashed either (the debug information of an object
#   taken from the cache names the folder it was first compiled in);
# - sloppiness: the precompiled headers are cacheable (pch_defines, time_macros), and the
#   modification times of the headers of a fresh checkout do not defeat the direct mode.
#
# The settings travel as environment variables through the launcher, so neither a ccache
# configuration file nor the caller's environment has to be prepared. The build folder belongs
# inside the source root (as `make` puts it), else its paths differ from clone to clone.
# PZW_CCACHE=OFF builds without the cache; a launcher given on the command line
# (-DCMAKE_CXX_COMPILER_LAUNCHER=...) is kept.

option(PZW_CCACHE "Compile through ccache when it is installed" ON)

if(PZW_CCACHE)
  find_program(PZW_CCACHE_PROGRAM ccache)
endif()
if(PZW_CCACHE AND PZW_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(PZW_ENV_PROGRAM env)
  if(PZW_ENV_PROGRAM)
    set(_pzw_env "${PZW_ENV_PROGRAM}")
  else()
    set(_pzw_env "${CMAKE_COMMAND}" -E env)
  endif()
  set(_pzw_launcher
    ${_pzw_env}
    "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
    CCACHE_NOHASHDIR=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    "${PZW_CCACHE_PROGRAM}")
  set(CMAKE_C_COMPILER_LAUNCHER ${_pzw_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_pzw_launcher})
endif()
