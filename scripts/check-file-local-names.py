#!/usr/bin/env python3
"""Lists the file-local names that two source files of one target both declare, and exits 1 when
there is one.

The layer libraries and the test programs are compiled in batches (a unity build): the files of a
batch share one scope, and which files share a batch depends on the compiler and the options of
each file. A helper of one file (in an unnamed namespace, static, a constant, a type or a macro of
the .cpp file) is then seen by the files after it: a second helper of the same name is a compile
error, or worse an overload that fits better and is taken silently. So a file-local name is given
once per target, whatever the batches: a helper two files need goes into a header of their layer.
A file that takes such helpers names them at namespace scope (using-declarations, `using
formula::N;`): a name so taken reaches the files after it as well, so it must not be file-local in
another file of the target nor be taken from elsewhere by another file (taking the same one in
several files is fine). A using-directive at namespace scope (`using namespace formula;`) would
open names nobody lists, and is reported.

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
        ["ctags", "--output-format=json", "--fields=+fZKnesSE", "--extras=+F", "--c++-kinds=+p-l+N",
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


# A using-declaration: the name it takes and what it names.
USING_DECLARATION = re.compile(r"\busing\s+(?!namespace\b)((?:::)?(?:\w+::)+(\w+))\s*;")


def taken_names(tags):
    """{path: {name: (what it names, line)}} of the names a file takes into a namespace scope by a
    using-declaration (ctags' kind "name"); what it names without a leading pzw::."""
    taken = {}
    for tag in tags:
        if tag.get("kind") != "name" or tag.get("scopeKind", "namespace") != "namespace":
            continue
        for match in USING_DECLARATION.finditer(tag.get("pattern", "")):
            if match.group(2) != tag["name"]:
                continue
            named = re.sub(r"^(::)?(pzw::)?", "", match.group(1))
            taken.setdefault(tag["path"], {}).setdefault(tag["name"], (named, tag.get("line", 0)))
    return taken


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
    tags = ctags(paths)
    names = names_of(tags)
    taken = taken_names(tags)
    repeats = 0
    for target in sorted(targets):
        if not all_targets and not target.startswith("pzw_"):
            continue
        if not any(source.batch for source in targets[target]):
            continue  # compiled file by file (UNITY_BUILD OFF): its files share no scope
        seen = {}
        taken_in = {}
        for source in targets[target]:
            for name, (named, line) in taken.get(source.path, {}).items():
                taken_in.setdefault(name, []).append((os.path.relpath(source.path, root), line, named))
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
        for name in sorted(taken_in):
            places = taken_in[name]
            takers = {path for path, _, _ in places}
            # (A file that takes a name and gives it a helper too does not compile anywhere.)
            own = [(path, line) for path, line in seen.get(name, []) if path not in takers]
            if own:
                repeats += 1
                where = ", ".join(f"{path}:{line}" for path, line in own)
                by = ", ".join(f"{path}:{line}" for path, line, _ in places)
                print(f"{target}: '{name}' is file-local in {where} and taken from {places[0][2]} in {by}")
            if len({named for _, _, named in places}) > 1:
                repeats += 1
                by = ", ".join(f"{path}:{line} ({named})" for path, line, named in places)
                print(f"{target}: '{name}' is taken from different places: {by}")
    if repeats:
        print(f"check-file-local-names: {repeats} file-local names repeat or namespaces open within a "
              "target; give each name its own, move a shared helper into a header of its layer",
              file=sys.stderr)
        return 1
    print("check-file-local-names: no file-local name repeats within a target")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
