#!/usr/bin/env python3
"""Lists the file-local names that two source files of one target both declare, and exits 1 when
there is one.

The layer libraries and the test programs are compiled in batches (a unity build): the files of a
batch share one scope, and which files share a batch depends on the compiler and the options of
each file. A helper of one file (in an unnamed namespace, static, a constant, a type or a macro of
the .cpp file) is then seen by the files after it: a second helper of the same name is a compile
error, or worse an overload that fits better and is taken silently. So a file-local name is given
once per target, whatever the batches: a helper two files need goes into a header of their layer.

Reads the targets' files from a configured build folder (its compile database and batch files) and
the names from universal-ctags.

Usage: scripts/check-file-local-names.py <build folder> [--all-targets]
  (the ctest file_local_names runs it on the build folder; exit 77, skipped, without ctags
  unless CI=true)
  Without --all-targets only the layer libraries (pzw_*) are checked; the test programs and tools
  are listed as well with it.
"""
import json
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_sources  # noqa: E402

# Kinds of names that live in a file's namespace scope.
KINDS = {"function", "prototype", "variable", "struct", "class", "union", "enum", "typedef",
         "macro", "enumerator"}
# A name the language or the test framework asks every file to give.
EXEMPT = {"main"}


def ctags(paths):
    """The tags of the given files, one dict per tag."""
    out = subprocess.run(
        ["ctags", "--output-format=json", "--fields=+fZKnesSE", "--extras=+F", "--c++-kinds=+p-l",
         "--language-force=C++",
         # The persistence registration opens a function body ctags cannot see through.
         "-D", "PZW_PERSIST_REGISTER(Cls,Parent,QualifiedName)=void PzwPersistDescribe()",
         "-o", "-", *paths],
        capture_output=True, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def in_unnamed_namespace(scope):
    return any(part.startswith("__anon") for part in scope.split("::"))


def file_local(tag, unscoped_enums):
    """Whether a tag of a .cpp file names something only that file can see (or, for a type or
    a constant, something only that file should define)."""
    kind = tag.get("kind")
    if kind not in KINDS or "anonymous" in tag.get("extras", ""):
        return False
    if kind == "macro":
        return True
    scope = tag.get("scope", "")
    scope_kind = tag.get("scopeKind", "namespace")
    if kind == "enumerator":
        # The values of an unscoped enum of the file's namespace scope are names of that scope.
        return scope_kind == "enum" and scope in unscoped_enums
    if scope_kind != "namespace" and scope:
        return False  # a member, or a name inside a function
    if in_unnamed_namespace(scope) or tag.get("file") is True:
        return True
    pattern = tag.get("pattern", "")
    if kind == "variable":
        # A constant of namespace scope has internal linkage unless it is inline or extern.
        return ("const" in pattern) and "inline" not in pattern and "extern" not in pattern
    # A type a .cpp file defines in a named namespace is meant for that file alone.
    return kind in ("struct", "class", "union", "enum", "typedef")


def names_of(tags):
    """{path: {name: first line}} of the file-local names."""
    unscoped = set()
    for tag in tags:
        if tag.get("kind") == "enum" and "enum class" not in tag.get("pattern", "") \
                and "enum struct" not in tag.get("pattern", ""):
            scope = tag.get("scope", "")
            if not scope or tag.get("scopeKind") == "namespace":
                unscoped.add(f"{scope}::{tag['name']}" if scope else tag["name"])
    names = {}
    undefined = {}
    for tag in tags:
        if tag["name"] in EXEMPT or not file_local(tag, unscoped):
            continue
        if tag["kind"] == "macro":
            # A macro the file undefines again does not reach the files after it.
            path = tag["path"]
            if path not in undefined:
                with open(path, encoding="utf-8") as f:
                    undefined[path] = set(re.findall(r"^\s*#\s*undef\s+(\w+)", f.read(), re.M))
            if tag["name"] in undefined[path]:
                continue
        lines = names.setdefault(tag["path"], {})
        lines.setdefault(tag["name"], tag.get("line", 0))
    return names


# A using-directive at namespace scope (clang-format leaves it unindented there, a function's body
# indents it): it opens the whole namespace to every file after it in its batch.
USING_DIRECTIVE = re.compile(r"^using namespace ([\w:]+);", re.M)
# Namespaces that only hold literal operators.
LITERALS = re.compile(r"(^|::)(\w+_)?literals$")


def kept_alone(root):
    """The files the CMake files keep out of every batch (SKIP_UNITY_BUILD_INCLUSION)."""
    alone = set()
    pattern = re.compile(r"set_source_files_properties\(([^)]*?)\s+PROPERTIES\s[^)]*"
                         r"SKIP_UNITY_BUILD_INCLUSION\s+ON", re.S)
    for folder, _, files in os.walk(os.path.join(root, "src")):
        if "CMakeLists.txt" not in files:
            continue
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = f.read()
        for match in pattern.finditer(text):
            for name in match.group(1).split():
                alone.add(os.path.normpath(os.path.join(folder, name)))
    return alone


def using_directives(path):
    with open(path, encoding="utf-8") as f:
        return [(f.read().count("\n", 0, m.start()) + 1, m.group(1))
                for m in USING_DIRECTIVE.finditer(open(path, encoding="utf-8").read())
                if not LITERALS.search(m.group(1))]


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    build, all_targets = argv[1], "--all-targets" in argv[2:]
    if shutil.which("ctags") is None:
        # Under CI a missing tool fails (scripts/install-deps.sh installs it); elsewhere it skips.
        print("check-file-local-names: ctags (universal-ctags) is not installed", file=sys.stderr)
        return 1 if os.environ.get("CI") == "true" else 77
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    alone = kept_alone(root)
    targets = {target: [s for s in files if s.path not in alone]
               for target, files in build_sources.by_target(build_sources.read(build)).items()}
    paths = sorted({s.path for files in targets.values() for s in files if s.path.endswith(".cpp")})
    names = names_of(ctags(paths))
    repeats = 0
    for target in sorted(targets):
        if not all_targets and not target.startswith("pzw_"):
            continue
        if not any(source.batch for source in targets[target]):
            continue  # compiled file by file (UNITY_BUILD OFF): its files share no scope
        seen = {}
        for source in targets[target]:
            for line, namespace in using_directives(source.path):
                repeats += 1
                print(f"{target}: {os.path.relpath(source.path, root)}:{line} opens namespace {namespace} "
                      "to the files after it in its batch: name what it uses, or keep the file alone "
                      "(SKIP_UNITY_BUILD_INCLUSION)")
            for name, line in names.get(source.path, {}).items():
                seen.setdefault(name, []).append((os.path.relpath(source.path, root), line))
        for name in sorted(seen):
            places = seen[name]
            if len(places) < 2:
                continue
            repeats += 1
            where = ", ".join(f"{path}:{line}" for path, line in places)
            print(f"{target}: '{name}' is file-local in {len(places)} files: {where}")
    if repeats:
        print(f"check-file-local-names: {repeats} file-local names repeat or namespaces open within a "
              "target; give each name its own, move a shared helper into a header of its layer",
              file=sys.stderr)
        return 1
    print("check-file-local-names: no file-local name repeats within a target")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
