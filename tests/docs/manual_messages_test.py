#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every text the manual quotes as the program's is one of the program's texts, word for word.

    manual_messages_test.py SOURCE_DIR PROGRAM

What counts as quoted in assets/manual.md: every block quote (a message, its lines as the box
shows them, a blank quoted line between two lines of the message), and every text between
double quotes in the prose and the tables (not in code). Each must be found among the string
literals of src/ (adjacent literals joined, escapes undone, an access key's & dropped, runs of
blanks and line breaks as one blank), as a whole literal or one line of it. Where the program
fills a value in (%1, %2 ...), the manual gives an example value in its place (Falcon.adv, WCS
Button 1, 21): a placeholder stands for any text without ! or ?, or for another of the program's
texts that is filled in there (a reason after a message's first line, of three words or more). So
that a placeholder cannot stand for nearly the whole quote, the program's own words must make up
at least a third of it, and a text of the program's with places for values counts only with two
words of its own, or one of five letters or more. A literal
that begins with a blank or a separator, or ends with a blank, is a piece the program joins to
other text, and may have text on either side. A few texts are Qt's own (its print dialog): they
must be found in the Qt libraries the program loads.
"""

import pathlib
import re
import subprocess
import sys

# Texts Qt shows in its own dialogs, which the manual names: each must be in a Qt library.
QT_TEXTS = {
    "Print to File (PDF)": "Qt6PrintSupport",
}

# The program's words must make up this share of a quote's characters (blanks not counted).
LEAST_SHARE = 1 / 3

# Drifted messages that must not be found (a word changed, a mark left out, a letter's case),
# and true ones that must: the matcher is held to both before the manual is read.
MUST_NOT_MATCH = [
    "The file has been saved under the name REGISTER.ADV",
    "You must enter a code for the Rocker Up position",
    "Nothing was pasted: the Middle code has 31 characters, more than the 30 its box holds.",
    "Replace the programing of Demo with Falcon.adv?",
    "Compared with Falcon.adv, read-only: this game on the left of each box, the file on the right, "
    "what differs marked. Escape ends the comparison.",
    "The file Falcon.adv could not be opened!!",
    "padrune already runs",
]
MUST_MATCH = [
    "The file has been saved under the name REGISTER.ADV!",
    "The file Falcon.adv could not be opened!",
    "Nothing was pasted: WCS Button 1, Up remark takes 20 characters; \"Landing gear retracts\" has 21.",
    "padrune already running",
    "Demo \u2013 Overview \u2013 Padrune",
]


# --- The program's texts ------------------------------------------------------------------

ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "?": "?", "a": "\a",
           "b": "\b", "f": "\f", "v": "\v", "0": "\0"}


def unescape(body):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        n = body[i + 1]
        if n in "uU":
            width = 4 if n == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + width], 16)))
            i += 2 + width
        elif n == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        elif n in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(chr(int(m.group(0), 8)))
            i += 1 + len(m.group(0))
        else:
            out.append(ESCAPES.get(n, n))
            i += 2
    return "".join(out)


def literals_of(code):
    """The string literals of C++ source, adjacent ones joined."""
    found = []
    i = 0
    joined = None  # the literal being joined, while only blanks and comments follow it
    while i < len(code):
        c = code[i]
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = len(code) if i < 0 else i
            continue
        if code.startswith("/*", i):
            i = code.find("*/", i + 2) + 2
            continue
        if c.isspace():
            i += 1
            continue
        m = re.compile(r'(?:u8|u|U|L)?R"([^(\s]*)\(').match(code, i)
        if m and (i == 0 or not (code[i - 1].isalnum() or code[i - 1] == "_")):
            end = code.index(")" + m.group(1) + '"', m.end())
            text = code[m.end():end]
            joined = text if joined is None else joined + text
            i = end + len(m.group(1)) + 2
            continue
        m = re.compile(r'(?:u8|u|U|L)?"').match(code, i)
        if m and (i == 0 or not (code[i - 1].isalnum() or code[i - 1] == "_")):
            j = m.end()
            while code[j] != '"':
                j += 2 if code[j] == "\\" else 1
            text = unescape(code[m.end():j])
            joined = text if joined is None else joined + text
            i = j + 1
            continue
        if joined is not None:
            found.append(joined)
            joined = None
        if c == "'":
            # A character literal, which may hold a double quote.
            j = i + 1
            while code[j] != "'":
                j += 2 if code[j] == "\\" else 1
            i = j + 1
            continue
        m = re.compile(r"[A-Za-z_][A-Za-z_0-9]*").match(code, i)
        i = m.end() if m else i + 1
    if joined is not None:
        found.append(joined)
    return found


def without_access_keys(text):
    return re.sub(r"&(&|(?=[^\s&]))", lambda m: "&" if m.group(1) == "&" else "", text)


def blanks_as_one(text):
    return re.sub(r"\s+", " ", text)


def non_blank(text):
    return len(re.sub(r"\s", "", text))


PLACEHOLDER = re.compile(r"%\d+")
SEPARATORS = " ,:;"


class Pattern:
    """One of the program's texts with places for values: %1 ..., and the open ends of a piece."""

    def __init__(self, text):
        self.text = text
        opens_before = text[:1] in SEPARATORS
        opens_after = text[-1:] == " "
        core = text.strip(SEPARATORS) if opens_before else text.strip()
        self.chunks = [c.strip() for c in PLACEHOLDER.split(core) if c.strip()]
        fixed = PLACEHOLDER.sub("", core)
        self.fixed = non_blank(fixed)
        regex = "".join("(.+?)" if PLACEHOLDER.fullmatch(p) else re.escape(p)
                        for p in re.split(r"(%\d+)", core) if p)
        if opens_before:
            regex = r"(?:(.*?)[ ,:;]*)" + regex
        if opens_after:
            regex = regex + r"(?: (.*))?"
        self.regex = re.compile(regex, re.DOTALL)
        # A text of placeholders, marks and a short word alone ("%1: %2", "the %1 %2") says
        # nothing of its own: two words, or one of five letters or more.
        words = re.findall(r"[^\W\d_]{3,}", fixed)
        self.says_something = len(words) >= 2 or any(len(w) >= 5 for w in words)

    def may_match(self, text):
        at = 0
        for chunk in self.chunks:
            at = text.find(chunk, at)
            if at < 0:
                return False
            at += len(chunk)
        return True


class ProgramTexts:
    def __init__(self, literals):
        self.whole = set()
        patterns = {}
        for literal in literals:
            literal = without_access_keys(literal)
            pieces = [literal] + re.split(r"\r\n|\n|\r", literal)
            for piece in pieces:
                said = blanks_as_one(piece)
                if not said.strip():
                    continue
                self.whole.add(said.strip())
                if said[:1] in SEPARATORS or said[-1:] == " ":
                    self.whole.add(said.strip(SEPARATORS))
                if PLACEHOLDER.search(said) or said[:1] in SEPARATORS or said[-1:] == " ":
                    pattern = Pattern(said)
                    if pattern.says_something:
                        patterns[said] = pattern
        self.patterns = list(patterns.values())
        self._covered = {}

    def covered(self, text, depth=0):
        """How many of the text's characters the program's own words make up, with texts filled
        into its placeholders; None when no text of the program reads so."""
        text = text.strip()
        if text in self.whole:
            return non_blank(text)
        if depth >= 3:
            return None
        key = (text, depth)
        if key in self._covered:
            return self._covered[key]
        best = None
        for pattern in self.patterns:
            if not pattern.may_match(text):
                continue
            m = pattern.regex.fullmatch(text)
            if not m:
                continue
            cover = pattern.fixed
            for value in m.groups():
                if not value or not value.strip():
                    continue
                filled = self.covered(value, depth + 1)
                # An example value (a file, a control, a number) ends no sentence; and a single
                # word of the program's ("Middle") is an example too.
                if filled is None and re.search(r"[!?]", value):
                    cover = None
                    break
                if filled is not None and len(value.split()) >= 3:
                    cover += filled
            if cover is not None:
                best = cover if best is None else max(best, cover)
        self._covered[key] = best
        return best

    def finds(self, quote):
        quote = blanks_as_one(quote).strip()
        cover = self.covered(quote)
        return cover is not None and cover >= LEAST_SHARE * non_blank(quote)


def program_texts(source):
    literals = []
    for path in sorted((source / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            literals += literals_of(path.read_text(encoding="utf-8"))
    return ProgramTexts(literals)


# --- The manual's quotes ------------------------------------------------------------------

def quotes_of(manual):
    """(line number, quote, [its paragraphs]) for each block quote and each text in double quotes."""
    quotes = []
    problems = []
    lines = manual.split("\n")
    fenced = False
    block = []        # the lines of the block quote being read: (number, text)
    paragraph = []    # the lines of the paragraph being read: (number, text)

    def end_block():
        if block:
            parts = [[]]
            for _, text in block:
                if text.strip():
                    parts[-1].append(text.strip())
                elif parts[-1]:
                    parts.append([])
            said = [" ".join(p) for p in parts if p]
            quotes.append((block[0][0], " ".join(said), said))
            block.clear()

    def end_paragraph():
        if paragraph:
            text = " ".join(t for _, t in paragraph)
            text = re.sub(r"`[^`]*`", "", text)
            if text.count('"') % 2:
                problems.append(f"manual.md:{paragraph[0][0]}: an odd number of double quotes")
            for m in re.finditer(r'"([^"]*)"', text):
                quotes.append((paragraph[0][0], m.group(1), [m.group(1)]))
            paragraph.clear()

    for number, line in enumerate(lines, 1):
        if re.match(r"\s*(```|~~~)", line):
            end_block()
            end_paragraph()
            fenced = not fenced
            continue
        if fenced:
            continue
        if line.startswith(">"):
            end_paragraph()
            block.append((number, line[1:]))
            continue
        end_block()
        if not line.strip() or line.startswith("#"):
            end_paragraph()
        elif line.startswith("|"):
            end_paragraph()
            paragraph.append((number, line))
            end_paragraph()
        else:
            paragraph.append((number, line))
    end_block()
    end_paragraph()
    return quotes, problems


def qt_libraries(program):
    listed = subprocess.run(["ldd", str(program)], capture_output=True, text=True, check=True).stdout
    return [pathlib.Path(m.group(1)) for m in re.finditer(r"=> (/\S*Qt6\S*)", listed)]


def main():
    source = pathlib.Path(sys.argv[1])
    program = pathlib.Path(sys.argv[2])
    texts = program_texts(source)
    failures = []

    for quote in MUST_NOT_MATCH:
        if texts.finds(quote):
            failures.append(f"the test itself: a drifted message is taken for the program's: {quote!r}")
    for quote in MUST_MATCH:
        if not texts.finds(quote):
            failures.append(f"the test itself: a message of the program is not found: {quote!r}")

    quotes, problems = quotes_of((source / "assets" / "manual.md").read_text(encoding="utf-8"))
    failures += problems
    if len(quotes) < 40:
        failures.append(f"only {len(quotes)} quotes found in the manual: is the reader of the manual broken?")
    libraries = None
    for number, quote, paragraphs in quotes:
        if texts.finds(quote) or all(texts.finds(p) for p in paragraphs):
            continue
        if quote in QT_TEXTS:
            if libraries is None:
                libraries = qt_libraries(program)
            holders = [lib for lib in libraries if QT_TEXTS[quote] in lib.name]
            if any(quote.encode() in lib.read_bytes() for lib in holders):
                continue
            failures.append(f"manual.md:{number}: Qt's own text is not in {QT_TEXTS[quote]}: {quote!r}")
            continue
        failures.append(f"manual.md:{number}: not among the program's texts: {quote!r}")

    for failure in failures:
        print(failure)
    print(f"{len(quotes)} quotes of the manual checked against {len(texts.whole)} texts of the program")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
