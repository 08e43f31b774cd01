#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""The README and the pages of docs/ name only what is there, and build.sh says what it takes.

    readme_test.py SOURCE_DIR BUILD_DIR

- The README begins with the two commands a newcomer types, as they stand.
- Every relative link and picture of README.md and docs/*.md leads to a file of the source tree,
  and a link to a heading of a Markdown file to a heading that is there.
- Every path into the source tree that they name in code (`docs/building.md`,
  `./build/src/padrune`) is there, a program or unit of the source also without its extension
  (`bench/adv_bench`); build/ is the default preset's build folder, so a path in it is looked for
  in the build folder this test runs in, or among what that build makes.
- Every `./build.sh COMMAND` they name is a command build.sh takes.
- `./build.sh --help` gives each command build.sh takes one line of its own, and no line to a
  command it does not take.
"""

import json
import pathlib
import re
import subprocess
import sys

FIRST_COMMANDS = [
    "./build.sh run     # installs what is missing (Debian 12), builds and starts Padrune",
    "./build.sh test    # installs what is missing, builds and runs every test",
]


def anchor_of(heading):
    """The anchor a Markdown renderer gives a heading."""
    heading = re.sub(r"`([^`]*)`", r"\1", heading).strip().lower()
    return "".join(c if (c.isalnum() or c in "-_") else "-" if c == " " else "" for c in heading)


def headings_of(text):
    anchors = set()
    fenced = False
    for line in text.split("\n"):
        if re.match(r"\s*(```|~~~)", line):
            fenced = not fenced
        elif not fenced and (m := re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", line)):
            base = anchor_of(m.group(1))
            anchor, n = base, 0
            while anchor in anchors:
                n += 1
                anchor = f"{base}-{n}"
            anchors.add(anchor)
    return anchors


def code_of(text):
    """(inline code spans, fenced code lines) of a Markdown text."""
    spans, lines = [], []
    fenced = False
    for line in text.split("\n"):
        if re.match(r"\s*(```|~~~)", line):
            fenced = not fenced
        elif fenced:
            lines.append(line)
        else:
            spans += re.findall(r"`([^`]+)`", line)
    return spans, lines


def build_commands(source):
    """The commands of build.sh's case on its first argument, each with its other names."""
    script = (source / "build.sh").read_text(encoding="utf-8").split("\n")
    start = next(i for i, line in enumerate(script) if re.match(r'case "\$\{1:-\}" in\s*$', line))
    commands = []
    for line in script[start + 1:]:
        if line.startswith("esac"):
            break
        if m := re.match(r"([^\s#)][^)]*)\)\s*$", line):
            names = m.group(1).split("|")
            if names != ["*"]:
                commands.append(names)
    return commands


def main():
    source = pathlib.Path(sys.argv[1]).resolve()
    build = pathlib.Path(sys.argv[2]).resolve()
    failures = []

    presets = json.loads((source / "CMakePresets.json").read_text(encoding="utf-8"))
    default = next(p for p in presets["configurePresets"] if p["name"] == "default")
    preset_build = default["binaryDir"].replace("${sourceDir}/", "")
    top_level = {p.name for p in source.iterdir() if not p.name.startswith(".")} | {preset_build}

    # What the build makes, as Ninja's build file declares it (the presets' generator).
    ninja = build / "build.ninja"
    made_by_build = set()
    if ninja.exists():
        for line in ninja.read_text(encoding="utf-8", errors="replace").split("\n"):
            if line.startswith("build ") and ":" in line:
                made_by_build.update(line[len("build "):line.index(":")].split())

    commands = build_commands(source)
    taken = {name for names in commands for name in names}
    if len(commands) < 8:
        failures.append(f"build.sh: only {len(commands)} commands read from its case: is the reader broken?")

    readme = (source / "README.md").read_text(encoding="utf-8")
    _, readme_code = code_of(readme)
    first = re.search(r"```[a-z]*\n(.*?)```", readme, re.DOTALL)
    if not first or first.group(1).rstrip("\n").split("\n")[:2] != FIRST_COMMANDS:
        failures.append("README.md: its first code is not the two commands " + " and ".join(
            c.split()[0] + " " + c.split()[1] for c in FIRST_COMMANDS))
    elif not re.fullmatch(r"# [^\n]+", readme[:first.start()].strip()):
        failures.append("README.md: something other than its title comes before the two commands")

    documents = [source / "README.md"] + sorted((source / "docs").glob("*.md"))
    for document in documents:
        text = document.read_text(encoding="utf-8")
        name = document.relative_to(source)
        # Links and pictures, outside code.
        prose = re.sub(r"```.*?```", "", text, flags=re.DOTALL)
        prose = re.sub(r"`[^`]*`", "", prose)
        for target in re.findall(r"\]\(([^)\s]+)\)", prose):
            if re.match(r"[a-z]+:", target):
                continue
            path, _, fragment = target.partition("#")
            linked = (document.parent / path).resolve() if path else document
            if not linked.exists():
                failures.append(f"{name}: links to {target}, which is not there")
            elif fragment and linked.suffix == ".md":
                if fragment not in headings_of(linked.read_text(encoding="utf-8")):
                    failures.append(f"{name}: links to {target}, a heading {linked.name} does not have")
        # Paths into the source tree and ./build.sh commands, in code.
        spans, lines = code_of(text)
        for code in spans + lines:
            words = code.split()
            for i, word in enumerate(words):
                if word.startswith("#"):
                    break
                path = word[2:] if word.startswith("./") else word
                path = path.rstrip(",.;:")
                head = path.split("/")[0]
                if head not in top_level or any(c in path for c in "*?<>[]$%{}"):
                    continue
                if head == preset_build:
                    inside = path[len(preset_build) + 1:].rstrip("/")
                    there = build / inside if inside else build
                    # Built by this build, though perhaps not yet: a program of a suite not built.
                    if inside and inside in made_by_build:
                        continue
                else:
                    there = source / path
                # A program or a unit is named without its extension (bench/adv_bench).
                stems = [there.with_name(there.name + ext) for ext in (".cpp", ".h", ".sh", ".py")]
                if not there.exists() and not any(stem.exists() for stem in stems):
                    failures.append(f"{name}: names {word}, which is not there ({there})")
                if path == "build.sh" and i + 1 < len(words) and not words[i + 1].startswith("#"):
                    command = words[i + 1]
                    if command not in taken:
                        failures.append(f"{name}: names ./build.sh {command}, which build.sh does not take")

    if not any("./build.sh run" in line for line in readme_code):
        failures.append("README.md: ./build.sh run is not among its commands")

    # ./build.sh --help: one line a command, and no line of a command it does not take.
    shown = subprocess.run(["bash", str(source / "build.sh"), "--help"], capture_output=True, text=True)
    if shown.returncode != 0:
        failures.append(f"./build.sh --help ends with {shown.returncode}: {shown.stderr.strip()}")
    lines = shown.stdout.split("\n")
    listed = [line.split()[0].rstrip(",") for line in lines if re.match(r"  \S", line)]
    for names in commands:
        own = [line for line in lines if re.match(r"\s+" + re.escape(names[0]) + r"[\s,]", line + " ")]
        if len(own) != 1:
            failures.append(f"./build.sh --help: {len(own)} lines for the command {names[0]}, not one")
        elif not all(re.search(r"(^|[\s,])" + re.escape(n) + r"([\s,]|$)", own[0]) for n in names):
            failures.append(f"./build.sh --help: the line of {names[0]} does not name {' and '.join(names)}")
    for word in listed:
        if word not in taken:
            failures.append(f"./build.sh --help lists {word}, which build.sh does not take")

    for failure in failures:
        print(failure)
    print(f"{len(documents)} documents and {len(commands)} commands of build.sh checked")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
