"""The source files of each target of a configured build folder, read from its compile database
(compile_commands.json) and the batch files CMake writes for the unity build: a batch's entry
stands for every file it includes, with the batch's own command line."""
import json
import os
import re
import shlex

# The object a command writes names its target: .../CMakeFiles/<target>.dir/...
_OUTPUT = re.compile(r"(?:^|/)CMakeFiles/([^/]+)\.dir/")
_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


class Source:
    def __init__(self, path, target, arguments, directory, batch):
        self.path = path              # absolute path of the source file
        self.target = target          # the CMake target it belongs to
        self.arguments = arguments    # the compiler's command line, as a list
        self.directory = directory    # the folder the command runs in
        self.batch = batch            # the batch file that includes it, or None


def _output_of(arguments):
    for i, arg in enumerate(arguments):
        if arg == "-o" and i + 1 < len(arguments):
            return arguments[i + 1]
    return ""


def read(build):
    """Every C++ source of the build as a list of Source, batched files in their batch's order."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    sources = []
    for entry in entries:
        arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        match = _OUTPUT.search(_output_of(arguments))
        if not match or match.group(1).startswith("pzw_pch_"):
            continue  # the precompiled headers' own objects
        path = entry["file"]
        if not os.path.isabs(path):
            path = os.path.normpath(os.path.join(entry["directory"], path))
        if "/Unity/unity_" in path:
            with open(path, encoding="utf-8") as f:
                members = _INCLUDE.findall(f.read())
            for member in members:
                sources.append(Source(member, match.group(1), arguments, entry["directory"], path))
        else:
            sources.append(Source(path, match.group(1), arguments, entry["directory"], None))
    return sources


def by_target(sources):
    targets = {}
    for source in sources:
        targets.setdefault(source.target, []).append(source)
    return targets
