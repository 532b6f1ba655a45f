#!/usr/bin/env python3
"""Checks that every file the layer libraries and test programs compile in batches (the unity
build) also compiles alone, without the precompiled header: that it includes what it uses instead
of living on what the files before it in its batch, or the precompiled header, happened to
include. A batch is made of whichever files the compiler and the files' own options leave in it,
so a file that only compiles inside its batch breaks another compiler's build.

Each file is compiled with its batch's command line, front end only (-fsyntax-only), in parallel.
With --objects <folder> each is compiled to an object instead, laid out as a build without batches
lays out its objects (<folder>/src/<layer>/CMakeFiles/<target>.dir/<file>.o): with an unoptimised
build of one function per section (scripts/build-clang.sh) scripts/compare-unity-calls.py then
compares every batched file's calls alone and in its batch without a second build of the tree.

Usage: scripts/check-compile-alone.py [--objects <folder>] <build folder> [jobs, default: every core]
Exits 1 naming each file that does not compile alone, with the compiler's first lines.
"""
import concurrent.futures
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_sources  # noqa: E402


BUILD = None  # the build folder, absolute
LAUNCHER = []  # the build's compiler launcher (ccache), for the objects


def launcher_of(build):
    """The compiler cache as cmake/PzwCompilerCache.cmake sets it up for the build (a launcher
    given on the command line is in the cache file)."""
    cache = {}
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
            for line in f:
                name, _, value = line.partition("=")
                cache[name.split(":")[0]] = value.strip()
    except OSError:
        return []
    if cache.get("CMAKE_CXX_COMPILER_LAUNCHER"):
        return cache["CMAKE_CXX_COMPILER_LAUNCHER"].split(";")
    ccache = cache.get("PZW_CCACHE_PROGRAM", "")
    if cache.get("PZW_CCACHE", "ON").upper() in ("OFF", "0", "FALSE", "NO") or not os.path.exists(ccache):
        return []
    root = cache.get("CMAKE_HOME_DIRECTORY", os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    return ["env", f"CCACHE_BASEDIR={root}", "CCACHE_NOHASHDIR=1",
            "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime", ccache]


def alone_command(source, objects=None):
    """The batch's command for the one file: no precompiled header; front end only, or an object
    below objects where the build without batches would put it."""
    arguments = source.arguments
    command = []
    skip = 0
    for i, argument in enumerate(arguments):
        if skip:
            skip -= 1
            continue
        # clang's precompiled header: -Xclang -include-pch -Xclang <pch>, -Xclang -include -Xclang <hxx>
        if argument == "-Xclang" and i + 3 < len(arguments) and \
                arguments[i + 1] in ("-include-pch", "-include") and "cmake_pch" in arguments[i + 3]:
            skip = 3
            continue
        if argument in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = 1
            continue
        if argument == "-include" and i + 1 < len(arguments) and "cmake_pch" in arguments[i + 1]:
            skip = 1
            continue
        if argument in ("-fpch-preprocess", "-Winvalid-pch", "-MD", "-MMD", "-fpch-instantiate-templates"):
            continue
        if argument == source.batch:
            continue
        command.append(argument)
    if objects is None:
        return command + ["-fsyntax-only", source.path]
    # An object goes through the build's compiler cache, as the build's own compiles do.
    return LAUNCHER + command + ["-c", source.path, "-o", object_path(source, objects)]


def object_path(source, objects):
    """<objects>/<the batch's target folder>/<the file's path from its CMakeLists.txt>.o"""
    target_dir = os.path.dirname(os.path.dirname(source.batch))  # .../CMakeFiles/<target>.dir
    relative_target = os.path.relpath(target_dir, BUILD)
    # the folder of the CMakeLists.txt: the target folder's path in the build, in the checkout
    source_dir = os.path.dirname(os.path.dirname(relative_target))
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    relative_source = os.path.relpath(source.path, os.path.join(root, source_dir))
    path = os.path.join(objects, relative_target, relative_source + ".o")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def check(source, objects=None):
    result = subprocess.run(alone_command(source, objects), cwd=source.directory, capture_output=True,
                            text=True)
    return source, result.returncode, result.stderr


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    objects = None
    if len(argv) > 2 and argv[1] == "--objects":
        objects = os.path.abspath(argv[2])
        argv = argv[:1] + argv[3:]
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    global BUILD, LAUNCHER
    build = BUILD = os.path.abspath(argv[1])
    LAUNCHER = launcher_of(build)
    jobs = int(argv[2]) if len(argv) > 2 else os.cpu_count()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    batched = [s for s in build_sources.read(build) if s.batch]
    if not batched:
        print(f"check-compile-alone: {build} compiles no file in a batch", file=sys.stderr)
        return 1
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for source, code, stderr in pool.map(lambda s: check(s, objects), batched):
            if code != 0:
                failed.append(source)
                print(f"=== {os.path.relpath(source.path, root)} ({source.target}) does not compile alone:")
                print("\n".join(stderr.splitlines()[:20]))
    if failed:
        print(f"check-compile-alone: {len(failed)} of {len(batched)} batched files do not compile alone",
              file=sys.stderr)
        return 1
    print(f"check-compile-alone: all {len(batched)} batched files compile alone")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
