#!/usr/bin/env python3
"""Turns a script test's whole-output file into expectations beside its statements.

    tests/tools/inline_expectations.py [--dry-run] SHELL tests/scripts/NAME.tk9 ...

For each NAME.tk9 with a NAME.out beside it, runs the script under the pinned
zone, locale and now of tests/script_runner, once whole and once cut after
each statement line, so that each statement's own output is the difference
between two runs. When the whole run equals NAME.out and every cut run is a
prefix of the next, it writes the output as "// expect:" and
"// expect error:" comments (see tests/script_runner/main.cpp): beside a
statement that prints one line, when the line stays within 110 columns and
has no comment yet, and else on comment lines right below it. Then it
removes NAME.out; otherwise it leaves both files alone and says why. --dry-run
prints the converted script instead. Check each conversion by hand and run
its test.
"""

import os
import re
import subprocess
import sys
import tempfile

LIMIT = 110
PINNED = {"TIVOK9_NOW": "1206997509250", "TZ": "America/Los_Angeles", "LANG": "en_US.UTF-8"}


def run_shell(shell, name, text, folder):
    """What the shell prints for TEXT saved as NAME in FOLDER."""
    with open(os.path.join(folder, name), "w", encoding="utf-8") as script:
        script.write(text)
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_TIME")}
    env.update(PINNED)
    run = subprocess.run([shell, "--zone", "America/Los_Angeles", "--locale", "en_US", name],
                         cwd=folder, env=env, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return run.stdout.decode("utf-8")


def comment_start(line):
    """Where the line's comment starts, skipping '//' inside quoted strings."""
    quote, i = None, 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                i += 1
            elif c == quote:
                quote = None
        elif c in "'\"":
            quote = c
        elif line.startswith("//", i):
            return i
        i += 1
    return -1


def is_statement(line):
    start = comment_start(line)
    return (line if start < 0 else line[:start]).strip() != ""


def expectations(output, name):
    """The output as expectation comments: an error report becomes its first
    line without the 'NAME:LINE: error ' prefix; its call, excerpt and caret go."""
    head = re.compile(re.escape(name) + r":\d+(?::\d+)?: error (.*)")
    caret = re.compile(r"[ \t]*\^")
    lines = output.split("\n")[:-1]
    comments, i = [], 0
    while i < len(lines):
        match = head.fullmatch(lines[i])
        if not match:
            comments.append("// expect: " + lines[i] if lines[i] else "// expect:")
            i += 1
            continue
        comments.append("// expect error: " + match.group(1))
        has_call = i + 1 < len(lines) and lines[i + 1].startswith("  in ")
        if has_call and i + 3 < len(lines) and caret.fullmatch(lines[i + 3]):
            i += 4
        elif i + 2 < len(lines) and caret.fullmatch(lines[i + 2]):
            i += 3
        else:
            i += 1
    return comments


def convert(shell, path):
    """The script with inline expectations, or raises ValueError saying why not."""
    name = os.path.basename(path)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    with open(path[:-len(".tk9")] + ".out", encoding="utf-8") as f:
        expected = f.read()
    if any(re.search(r"//\s*expect", line) for line in lines):
        raise ValueError("it already has expectation comments")
    with tempfile.TemporaryDirectory() as folder:
        if run_shell(shell, name, "\n".join(lines), folder) != expected:
            raise ValueError("its output differs from the .out file; fix that first")
        converted, before = [], ""
        for number, line in enumerate(lines, 1):
            converted.append(line)
            if not is_statement(line):
                continue
            after = run_shell(shell, name, "\n".join(lines[:number]) + "\n", folder)
            if not after.startswith(before):
                raise ValueError(f"line {number} changes what the lines before it printed")
            comments = expectations(after[len(before):], name)
            before = after
            if not comments:
                continue
            beside = line + "  " + comments[0]
            if len(comments) == 1 and comment_start(line) < 0 and len(beside) <= LIMIT:
                converted[-1] = beside
            else:
                converted.extend(comments)
        if before != expected:
            raise ValueError("the statements' outputs do not add up to the .out file")
    return "\n".join(converted)


def main(argv):
    dry_run = "--dry-run" in argv
    args = [a for a in argv if a != "--dry-run"]
    if len(args) < 2:
        sys.exit(__doc__)
    shell, scripts = os.path.abspath(args[0]), args[1:]
    failed = False
    for path in scripts:
        try:
            text = convert(shell, path)
        except (ValueError, OSError) as why:
            print(f"{path}: not converted: {why}", file=sys.stderr)
            failed = True
            continue
        if dry_run:
            print(text, end="")
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        os.remove(path[:-len(".tk9")] + ".out")
        print(f"{path}: converted")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main(sys.argv[1:])
