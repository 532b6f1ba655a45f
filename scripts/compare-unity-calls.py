#!/usr/bin/env python3
"""Shows a call that a file's code makes to another function when it is compiled in a batch (the
layer libraries' unity build) than when it is compiled alone.

In a batch, the files share one scope: a helper of one file (a static function, one in an unnamed
namespace, a header's overload another file reads) is seen by the files after it. A clash of names
is a compile error, but an overload that fits better is taken silently. This tool compares, for
every function a file defines, the functions its code calls or takes the address of (its
relocations) in the object compiled alone and in the object of its batch. Without optimisation
nothing is inlined, so the two agree unless a call went elsewhere; build both unoptimised, and each
function in a section of its own (else a call within a section needs no relocation):

    for unity in ON OFF; do
      cmake -S . -B build-calls-$unity -G Ninja -DPZW_UNITY_LIBRARIES=$unity -DPZW_BUILD_TESTS=OFF \
        -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -ffunction-sections"
      cmake --build build-calls-$unity
    done
    scripts/compare-unity-calls.py build-calls-OFF build-calls-ON

Without a second build of the tree (what .ci/run does): an unoptimised build with a section per
function (scripts/build-clang.sh) and its batched files compiled alone into a folder laid out as
the build without batches would lay it out (scripts/check-compile-alone.py --objects):

    scripts/build-clang.sh build-clang
    scripts/check-compile-alone.py --objects build-clang-alone build-clang
    scripts/compare-unity-calls.py build-clang-alone build-clang

The C and C++ run-times' symbols are left out (the compiler's built-ins). Exits 1 when a function
calls anything else in its batch than alone.
"""
import collections
import os
import re
import subprocess
import sys

# The optimiser's clones of a function are the function.
CLONE = re.compile(r"\.(constprop|isra|part|cold|lto_priv)(\.\d+)*")
# Symbols the inliner brings in or takes out: the C++ and C run-times.
RUNTIME = re.compile(
    r"(_ZN?K?St|_ZSt|_ZN?K?S[abdios]|_ZNK?9__gnu_cxx|_ZdlPv|_ZdaPv|_Znwm|_Znam|_ZTI|_ZTV|_ZTS|_ZGV|_ZT[HW]|__cxa|__clang_call_terminate|__cxx_global_var_init|__tls_get_addr|__tls_guard|_Unwind|__stack|__dso|__libc"
    r"|mem|str|snprintf|to(upper|lower)|sqrt|fmin|fmax|nearbyint|floor|ceil|round|pow|exp|log|sin|cos|tan|atan|fabs)")


# The static and thread-local initialisers: one per translation unit, so one per batch.
# (clang: its numbered initialisers, and the thread-local variables' init and wrapper functions)
UNPAIRED = re.compile(r"__static_initialization_and_destruction|__cxx_global_var_init|^_GLOBAL__sub_I_|^__tls_init$"
                      r"|^_ZT[HW]")
# Unnamed types are numbered per translation unit (g++'s ._anon_N, clang's lambdas $_N).
UNNAMED = re.compile(r"\._anon_\d+|\d+\$_\d+")


# The complete and the base object's constructor and destructor share one body; either name may
# be the one found at its address.
STRUCTORS = re.compile(r"(?<=[0-9A-Za-z_])([CD])1(?=E)")


def norm(name):
    return STRUCTORS.sub(r"\g<1>2", UNNAMED.sub("_anon_", CLONE.sub("", name)))


def readelf(*args):
    return subprocess.run(["readelf", *args], capture_output=True, text=True, check=True).stdout


class Object:
    """The functions an object file defines and, for each, the symbols its code refers to."""

    def __init__(self, path):
        sections = {int(m.group(1)): m.group(2)
                    for m in re.finditer(r"^\s*\[\s*(\d+)\]\s+(\S+)", readelf("-SW", path), re.M)}
        self.ranges = collections.defaultdict(list)  # section -> [(start, end, name)]
        self.weak = set()  # inline functions and template instances (the headers' code)
        for line in readelf("-sW", path).splitlines():
            p = line.split()
            if len(p) >= 8 and p[3] == "FUNC" and p[6].isdigit():
                start = int(p[1], 16)
                if p[4] == "WEAK":
                    self.weak.add(norm(p[7]))
                self.ranges[sections.get(int(p[6]), "?")].append((start, start + int(p[2]), p[7]))
        self.defined = {norm(n) for entries in self.ranges.values() for (_, _, n) in entries}
        self.refs = collections.defaultdict(set)
        section = None
        for line in readelf("-rW", path).splitlines():
            m = re.match(r"Relocation section '\.rela(\S+)'", line)
            if m:
                section = m.group(1)
                continue
            if not section or not section.startswith(".text"):
                continue
            p = line.split(None, 4)
            if len(p) < 5 or not re.fullmatch(r"[0-9a-f]+", p[0]):
                continue
            m = re.match(r"(\S+)\s*([+-])\s*([0-9a-f]+)", p[4])
            if not m:
                continue
            target = m.group(1)
            addend = int(m.group(3), 16) * (-1 if m.group(2) == "-" else 1)
            if target.startswith(".text"):
                # a call into a section: the function at the place called (pc-relative: +4)
                at = addend + 4 if p[2].endswith(("PLT32", "PC32")) else addend
                target = self.function_at(target, at)
            elif target.startswith("."):
                target = None  # literals and constants
            owner = self.function_at(section, int(p[0], 16))
            if target and owner:
                self.refs[norm(owner)].add(norm(target))

    def function_at(self, section, offset):
        for start, end, name in self.ranges.get(section, ()):
            if start <= offset < end:
                return name
        return None


def main(alone_root, unity_root):
    findings = 0
    files = 0
    cache = open(os.path.join(unity_root, "CMakeCache.txt")).read()
    checkout = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", cache, re.M).group(1)
    for folder, _, names in os.walk(os.path.join(unity_root, "src")):
        if os.path.basename(folder) != "Unity":
            continue
        target_dir = os.path.relpath(os.path.dirname(folder), unity_root)  # src/<layer>/CMakeFiles/<t>.dir
        source_dir = os.path.dirname(os.path.dirname(target_dir))  # src/<layer>
        for name in sorted(names):
            if not name.endswith("_cxx.cxx"):
                continue
            batch_cxx = os.path.join(folder, name)
            if not os.path.exists(batch_cxx + ".o"):
                continue
            batch = Object(batch_cxx + ".o")
            for source in re.findall(r'#include "([^"]+)"', open(batch_cxx).read()):
                rel = os.path.relpath(source, os.path.join(checkout, source_dir))
                alone_path = os.path.join(alone_root, target_dir, rel + ".o")
                if not os.path.exists(alone_path):
                    print(f"compare-unity-calls: {source} has no object compiled alone ({alone_path})")
                    findings += 1
                    continue
                files += 1
                alone = Object(alone_path)
                for function, refs in alone.refs.items():
                    # The headers' inline code is compiled alike in both; the static initialisers
                    # have no counterpart of their own.
                    if function in alone.weak or UNPAIRED.search(function):
                        continue
                    in_batch = batch.refs.get(function, set())
                    only_batch = sorted(x for x in in_batch - refs if not RUNTIME.match(x))
                    only_alone = sorted(x for x in refs - in_batch if not RUNTIME.match(x))
                    if only_batch or only_alone:
                        findings += 1
                        print(f"{os.path.relpath(source, os.getcwd())}: {function}\n"
                              f"  in its batch only: {' '.join(only_batch)}\n"
                              f"  alone only:        {' '.join(only_alone)}")
    print(f"compare-unity-calls: {files} files compared, {findings} finding(s)")
    return 1 if findings else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
