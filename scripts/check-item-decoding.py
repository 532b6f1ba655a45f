#!/usr/bin/env python3
"""Lists the items a window of src/pages or src/graphics decodes a second time, and exits 1 when
there is one.

A window's Qt-free rules answer each delivered item once: what the model needs and what the
window shows. The window's NotifyChange applies that answer; an item number it decodes again (a
case label of its own, or a comparison of the item with that number, for an item its rules'
reaction already decodes) is a second reaction to keep in step with the first, in another file.

For every source file of src/pages and src/graphics with a NotifyChange body, the rules it
answers through are the namespaces it opens (`using namespace x;`) or names in a call of a
reaction (`x::Reaction(`); their reactions are the functions of src/pages/*_rules.cpp and
src/graphics/*_rules.cpp returning TModelReaction or a T...Reaction, and the items a reaction
decodes are its case labels and the items it compares its item parameter with (`aItem == kX`).
An item of those reactions that the NotifyChange body decodes again is reported; so is every
case label and every comparison of the item in a NotifyChange that applies its rules' kept
answer (`.Take(`): such a window leaves the items to its rules altogether.

Usage: scripts/check-item-decoding.py [source root]   (the ctest item_decoding runs it)
       scripts/check-item-decoding.py --check-cases <work folder>
  (the ctest item_decoding_cases: the check fails on small trees with an item decoded twice, and
  passes on the same trees with the window applying its rules' answer)
"""
import glob
import os
import re
import shutil
import sys

# Windows that still decode some of their rules' items themselves, with exactly those items (a
# range as "kLow..kHigh"); an item added to one of them, or one no longer decoded, fails the
# check, so the list only shrinks. Empty: every window applies its rules' answer.
PENDING = {}

CASE = re.compile(r"\bcase\s+(?:[A-Za-z_]\w*::)*(k\w+)\s*:")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
NAMESPACE = re.compile(r"\bnamespace\s+([\w:]+)\s*\{")
REACTION = re.compile(r"^(?:TModelReaction|T\w*Reaction)\s+(\w+)\s*\(", re.M)


def strip_comments(text):
    return COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def body_at(text, start):
    """The braced body that opens at or after start (braces of strings and chars are rare enough
    in these files to be ignored)."""
    i = text.index("{", start)
    depth = 0
    for j in range(i, len(text)):
        if text[j] == "{":
            depth += 1
        elif text[j] == "}":
            depth -= 1
            if depth == 0:
                return text[i:j + 1]
    return text[i:]


def namespace_at(text, pos):
    """The innermost named namespace (its last component) open at pos."""
    stack = []
    depth = 0
    for m in re.finditer(r"\{|\}|\bnamespace\s+([\w:]*)\s*\{", text[:pos]):
        if m.group(0) == "}":
            depth -= 1
            while stack and stack[-1][0] > depth:
                stack.pop()
        elif m.group(0) == "{":
            depth += 1
        else:
            depth += 1
            name = m.group(1)
            if name:
                stack.append((depth, name.split("::")[-1]))
    names = [n for _, n in stack if n != "pzw"]
    return names[-1] if names else ""


def item_numbers(root):
    """{name: number} of the one table of item ids (the first number a name is given there)."""
    path = os.path.join(root, "src/parameter/core/item_ids.h")
    numbers = {}
    if os.path.exists(path):
        for name, number in re.findall(r"\bX\((k\w+),\s*(\d+)\)", open(path, encoding="utf-8").read()):
            numbers.setdefault(name, int(number))
    return numbers


def range_checks(param, body):
    """[(offset, low, high, low_inclusive, high_inclusive)] of the ranges body checks the item
    parameter against: inside (`p >= kA && p <= kB`) or outside (`p < kA || p > kB`)."""
    name = r"(?:[A-Za-z_]\w*::)*(k\w+)\b"
    found = []
    inside = re.compile(r"\b%s\s*(>=?)\s*%s\s*&&\s*%s\s*(<=?)\s*%s" % (param, name, param, name))
    for m in inside.finditer(body):
        found.append((m.start(), m.group(2), m.group(4), m.group(1) == ">=", m.group(3) == "<="))
    outside = re.compile(r"\b%s\s*(<=?)\s*%s\s*\|\|\s*%s\s*(>=?)\s*%s" % (param, name, param, name))
    for m in outside.finditer(body):
        found.append((m.start(), m.group(2), m.group(4), m.group(1) == "<", m.group(3) == ">"))
    return found


def range_items(numbers, low, high, low_inclusive, high_inclusive):
    """The items of the table within a checked range; its bounds where the table lacks one."""
    if low not in numbers or high not in numbers:
        return {low, high}
    a = numbers[low] if low_inclusive else numbers[low] + 1
    b = numbers[high] if high_inclusive else numbers[high] - 1
    return {n for n, v in numbers.items() if a <= v <= b}


def reactions(root):
    """{namespace: {function: case labels}} of the rules' reactions."""
    found = {}
    numbers = item_numbers(root)
    for path in sorted(glob.glob(os.path.join(root, "src/pages/*_rules.cpp")) +
                       glob.glob(os.path.join(root, "src/graphics/*_rules.cpp"))):
        text = strip_comments(open(path, encoding="utf-8").read())
        for m in REACTION.finditer(text):
            body = body_at(text, m.end())
            labels = set(CASE.findall(body))
            # an item compared by name decodes it as a case label does
            param = re.match(r"\s*int\s+(\w+)", text[m.end():])
            if param:
                name = param.group(1)
                labels |= set(re.findall(r"\b%s\s*==\s*(?:[A-Za-z_]\w*::)*(k\w+)\b" % name, body))
                labels |= set(re.findall(r"\b(?:[A-Za-z_]\w*::)*(k\w+)\s*==\s*%s\b" % name, body))
                # ... and so does a range the item is checked against
                for _, low, high, li, hi in range_checks(name, body):
                    labels |= range_items(numbers, low, high, li, hi)
            ns = namespace_at(text, m.start())
            found.setdefault(ns, {}).setdefault(m.group(1), set()).update(labels)
    return found


def second_decodes(root, pending=None):
    """[(file, line, item)] of the items a window decodes again, and the pending entries that no
    longer hold."""
    if pending is None:
        pending = PENDING
    rules = reactions(root)
    doubles = []
    stale = []
    for path in sorted(glob.glob(os.path.join(root, "src/pages/*.cpp")) +
                       glob.glob(os.path.join(root, "src/graphics/*.cpp"))):
        rel = os.path.relpath(path, root)
        if rel.endswith("_rules.cpp"):
            continue
        text = strip_comments(open(path, encoding="utf-8").read())
        used = set(re.findall(r"\busing\s+namespace\s+(\w+)\s*;", text))
        used |= set(ns for ns, _ in re.findall(r"\b(\w+)::(\w*Reaction)\s*\(", text) if ns in rules)
        decoded = set()
        for ns in used:
            for labels in rules.get(ns, {}).values():
                decoded |= labels
        seen = set()
        for m in re.finditer(r"::NotifyChange\s*\(\s*int\s+(\w+)\s*\)\s*\{", text):
            body = body_at(text, m.start())
            start = text.index("{", m.start())
            applies = ".Take(" in body
            for c in CASE.finditer(body):
                item = c.group(1)
                line = text.count("\n", 0, start + c.start()) + 1
                if item not in decoded:
                    if applies:
                        doubles.append((rel, line, item, "beside the answer of its rules"))
                    continue
                seen.add(item)
                if item in pending.get(rel, set()):
                    continue
                doubles.append((rel, line, item, "which its rules' reaction decodes already"))
            if not applies:
                # an item of its rules compared by name is decoded again as a label of it is
                named = re.compile(r"\b%s\s*==\s*(?:[A-Za-z_]\w*::)*(k\w+)\b" % m.group(1))
                for c in named.finditer(body):
                    item = c.group(1)
                    if item not in decoded:
                        continue
                    seen.add(item)
                    if item in pending.get(rel, set()):
                        continue
                    line = text.count("\n", 0, start + c.start()) + 1
                    doubles.append((rel, line, item, "which its rules' reaction decodes already"))
                # a range of items checked decodes those of its rules within it
                numbers = item_numbers(root)
                for offset, low, high, li, hi in range_checks(m.group(1), body):
                    items = range_items(numbers, low, high, li, hi) & decoded
                    if not items:
                        continue
                    item = f"{low}..{high}"
                    seen.add(item)
                    if item in pending.get(rel, set()):
                        continue
                    line = text.count("\n", 0, start + offset) + 1
                    doubles.append((rel, line, item, "a range its rules' reaction decodes already"))
            if applies:
                compared = re.compile(r"\b%s\b\s*(?:==|!=|<=|>=|<|>)|(?:==|!=|<=|>=|<|>)\s*%s\b"
                                      % (m.group(1), m.group(1)))
                for c in compared.finditer(body):
                    line = text.count("\n", 0, start + c.start()) + 1
                    doubles.append((rel, line, m.group(1), "beside the answer of its rules"))
        for item in sorted(pending.get(rel, set()) - seen):
            stale.append((rel, item))
    for rel in sorted(set(pending) - set(os.path.relpath(p, root)
                                          for p in glob.glob(os.path.join(root, "src/*/*.cpp")))):
        stale.append((rel, "(file)"))
    return doubles, stale


RULES_CASE = """
#include "pages/demo_rules.h"
namespace pzw::demopage {
TReaction Reaction(int aItem, const TPZWPosition& aPosition, const TPageState& aPage) {
    TReaction r;
    switch (aItem) {
        case item::kColumnTypeChosen:
            r.Show.InitEditoren = true;
            break;
        case kSpannweiteX:  // a span
            r.Show.Grafik = uaRebuild;
            break;
        default:
            break;
    }
    return r;
}
}  // namespace pzw::demopage
"""

# Rules that decide an item by comparing it as well as by case labels.
RULES_COMPARED = RULES_CASE.replace(
    "    return r;\n}", "    if (aItem == item::kStahlpilzVorhanden) r.Show.InitEditoren = true;\n    return r;\n}")

# Rules that decide a range of items, the outside of it checked first.
RULES_RANGED = RULES_CASE.replace(
    "    TReaction r;\n", "    TReaction r;\n    if (aItem < item::kSpannweiteY || aItem > item::kSpannweiteZ) return r;\n")

# The item table of the small trees.
ITEM_TABLE = """
#define PZW_ITEM_IDS(X) \\
    X(kColumnTypeChosen, 10) \\
    X(kSpannweiteX, 1301) \\
    X(kSpannweiteY, 1302) \\
    X(kSpannweiteZ, 1303) \\
    X(kStahlpilzVorhanden, 1400)
"""

# A window that applies its rules' kept answer (APPLY) or decodes the items itself, with DECODE
# in its NotifyChange.
PAGE_CASE = """
#include "pages/eingabe_demo.h"
namespace pzw {
namespace {
using namespace demopage;
}
TModelReaction TfrmDemo::ModelReaction(int aItem, const TPZWPosition& aPosition) const {
    TReaction r = Reaction(aItem, aPosition, PageState());
    fKept.Keep(aItem, r.Show);
    return std::move(r.Model);
}
void TfrmDemo::NotifyChange(int aItem) {
    APPLY
    DECODE
}
}  // namespace pzw
"""

APPLY = ("const TShow show = fKept.Take(aItem, [&] { return Reaction(aItem, *Position(), {}).Show; });\n"
         "    if (show.InitEditoren) InitEditoren();")
OWN_SWITCH = ("switch (aItem) {\n        case item::kStahlpilzVorhanden:\n            UpdateCaptions();\n"
              "            break;\n        %s\n        default:\n            break;\n    }")


def check_cases(work):
    """The check on small trees: each doubled case label is found, the clean trees pass."""
    cases = [
        # a window applying its rules' answer: nothing else, or a comment
        (APPLY, "", []),
        (APPLY, "// case kSpannweiteX: a comment is no label", []),
        # ... decodes an item of its rules again, one of its own, or compares the item
        (APPLY, "switch (aItem) {\n        case item::kColumnTypeChosen:\n            break;\n    }",
         ["kColumnTypeChosen"]),
        (APPLY, "switch (aItem) {\n        case item::kStahlpilzVorhanden:\n            break;\n    }",
         ["kStahlpilzVorhanden"]),
        (APPLY, "if (aItem == item::kStahlpilzVorhanden) UpdateCaptions();", ["aItem"]),
        # a window decoding its own items: only those its rules decode as well are reported
        ("", OWN_SWITCH % "", []),
        ("", OWN_SWITCH % "case kSpannweiteX:\n            break;", ["kSpannweiteX"]),
        ("", OWN_SWITCH % "case item::kColumnTypeChosen:\n            break;", ["kColumnTypeChosen"]),
        # ... or compares an item of its rules by name, not one of its own
        ("", "if (aItem == kSpannweiteX) Redraw();", ["kSpannweiteX"]),
        ("", "if (aItem == item::kStahlpilzVorhanden) UpdateCaptions();", []),
        # rules that compare the item decode it as well: the window's label of it is reported
        ("", OWN_SWITCH % "", ["kStahlpilzVorhanden"], RULES_COMPARED),
        # a range of items checked in the window decodes those of its rules within it, inclusive
        # or not, named with or without the table's namespace
        ("", "if (aItem >= kSpannweiteX && aItem <= kSpannweiteZ) Redraw();", ["kSpannweiteX..kSpannweiteZ"]),
        ("", "if (aItem >= item::kColumnTypeChosen && aItem < item::kSpannweiteY) Redraw();",
         ["kColumnTypeChosen..kSpannweiteY"]),
        ("", "if (aItem > kSpannweiteX && aItem <= kSpannweiteZ) Redraw();", []),
        ("", "if (aItem < kColumnTypeChosen || aItem > kSpannweiteY) return;", ["kColumnTypeChosen..kSpannweiteY"]),
        (APPLY, "if (aItem >= kSpannweiteY && aItem <= kSpannweiteZ) Redraw();", ["aItem", "aItem"]),
        # rules that decide a range: a window's label within it is reported, one outside is not
        ("", OWN_SWITCH % "case kSpannweiteZ:\n            break;", ["kSpannweiteZ"], RULES_RANGED),
        ("", "if (aItem >= kSpannweiteY && aItem <= kSpannweiteY) Redraw();", ["kSpannweiteY..kSpannweiteY"],
         RULES_RANGED),
        # the graphics window and its rules are held as the pages are
        ("", OWN_SWITCH % "case kSpannweiteX:\n            break;", ["kSpannweiteX"], RULES_CASE, "src/graphics"),
        (APPLY, "", [], RULES_CASE, "src/graphics"),
    ]
    failures = 0
    for index, case in enumerate(cases):
        apply, decode, expected = case[:3]
        rules = case[3] if len(case) > 3 else RULES_CASE
        folder = case[4] if len(case) > 4 else "src/pages"
        root = os.path.join(work, f"case{index}")
        # a tree left by an earlier run (another table of cases) would be read with this one
        shutil.rmtree(root, ignore_errors=True)
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        os.makedirs(os.path.join(root, "src/parameter/core"), exist_ok=True)
        with open(os.path.join(root, "src/parameter/core/item_ids.h"), "w", encoding="utf-8") as f:
            f.write(ITEM_TABLE)
        with open(os.path.join(root, folder, "demo_rules.cpp"), "w", encoding="utf-8") as f:
            f.write(rules)
        with open(os.path.join(root, folder, "eingabe_demo.cpp"), "w", encoding="utf-8") as f:
            f.write(PAGE_CASE.replace("APPLY", apply).replace("DECODE", decode))
        doubles, stale = second_decodes(root, pending={})
        found = [entry[2] for entry in doubles]
        if found != expected or stale:
            print(f"case {index}: expected {expected}, found {found} {stale}")
            failures += 1
    # a pending item is let pass while the window decodes it, and reported once it no longer does
    root = os.path.join(work, "case6")
    doubles, stale = second_decodes(root, pending={"src/pages/eingabe_demo.cpp": {"kSpannweiteX"}})
    if doubles or stale:
        print(f"pending: a pending item is reported: {doubles} {stale}")
        failures += 1
    root = os.path.join(work, "case5")
    doubles, stale = second_decodes(root, pending={"src/pages/eingabe_demo.cpp": {"kSpannweiteX"}})
    if doubles or stale != [("src/pages/eingabe_demo.cpp", "kSpannweiteX")]:
        print(f"pending: an item no longer decoded is not reported: {doubles} {stale}")
        failures += 1
    return 1 if failures else 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check-cases":
        return check_cases(sys.argv[2])
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    doubles, stale = second_decodes(root)
    for rel, line, item, why in doubles:
        print(f"{rel}:{line}: NotifyChange decodes {item}, {why}: "
              f"let the rules' answer say what the window shows")
    for rel, item in stale:
        print(f"{rel}: {item} is no longer decoded there: drop it from PENDING")
    if doubles or stale:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
