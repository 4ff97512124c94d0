#!/usr/bin/env python3
"""Where zeichenwerk-cli's instructions go: FreeType's against the engine's own.

Runs zeichenwerk-cli under `valgrind --tool=callgrind` for DejaVu Sans (and Sans Mono) at
a few sizes up to a 255-row cell, by the font's cell and with `--cell ink`, and splits each
run's instructions:

  freetype   every call from zeichenwerk-cli into libfreetype, inclusive: rendering, face
             loading, and whatever FreeType itself calls (zlib, malloc)
  engine     the rest of what main() does: the engine, CLI11, writing the text, and the C
             library the engine calls (memset, memcpy, malloc)
  own code   the part of `engine` spent in zeichenwerk-cli's own code (its statically
             linked C++ runtime included, the C library not)
  start-up   what runs outside main(): the loader, static constructors, exit

    bench/instruction_split.py [--cli PATH] [--fonts DIR] [--keep DIR] [CASE ...]

CASE names one of the cases below (all when none is given). The figures are instruction
counts, so they do not depend on the machine's load; one run each suffices. The goal is
the own code at most FreeType's in every case: the last line says whether it is met, and
the exit status is 1 when it is not.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_CLI = os.path.join(HERE, "..", "build", "src", "app", "cli", "zeichenwerk-cli")

# name, font file, options: up to the largest cell a font text holds (255 rows).
CASES = [
    ("sans-16px", "DejaVuSans.ttf", ["--pixels", "16"]),
    ("sans-32px", "DejaVuSans.ttf", ["--pixels", "32"]),
    ("sans-64px", "DejaVuSans.ttf", ["--pixels", "64"]),
    ("sans-128px", "DejaVuSans.ttf", ["--pixels", "128"]),
    ("sans-218px", "DejaVuSans.ttf", ["--pixels", "218"]),
    ("sans-16px-ink", "DejaVuSans.ttf", ["--pixels", "16", "--cell", "ink"]),
    ("sans-64px-ink", "DejaVuSans.ttf", ["--pixels", "64", "--cell", "ink"]),
    ("sans-189px-ink", "DejaVuSans.ttf", ["--pixels", "189", "--cell", "ink"]),
    ("mono-218px-ink", "DejaVuSansMono.ttf", ["--pixels", "218", "--cell", "ink"]),
]


def parse_callgrind(path, program):
    """Totals of one callgrind output file (positions: line, events: Ir)."""
    names = {"ob": {}, "fl": {}, "fn": {}}

    def name(kind, text):
        # "(id) name" defines a compressed name, "(id)" refers to one.
        match = re.match(r"\((\d+)\)(?: (.*))?$", text)
        if not match:
            return text
        if match.group(2) is not None:
            names[kind][match.group(1)] = match.group(2)
        return names[kind][match.group(1)]

    def is_program(obj):
        return obj is not None and os.path.basename(obj) == program

    ob = None
    cob = None
    cfn = None
    call_pending = False
    totals = {"summary": 0, "main": 0, "freetype": 0, "own": 0}
    with open(path) as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line or line[0] == "#":
                continue
            if line[0].isdigit() or line[0] in "+-*":
                fields = line.split()
                cost = int(fields[1]) if len(fields) > 1 else 0
                if call_pending:
                    # The inclusive cost of the call named by the last calls= line; a
                    # callee without cob= lies in the caller's object.
                    callee_ob = cob if cob is not None else ob
                    if is_program(ob) and callee_ob and "libfreetype" in callee_ob:
                        totals["freetype"] += cost
                    if cfn == "main" and is_program(callee_ob):
                        totals["main"] += cost
                    call_pending = False
                    cob = None
                elif is_program(ob):
                    totals["own"] += cost
                continue
            key, _, value = line.partition("=")
            if key == "ob":
                ob = name("ob", value)
            elif key == "cob":
                cob = name("ob", value)
            elif key in ("fl", "fi", "fe", "cfi", "cfl", "jfi"):
                name("fl", value)
            elif key in ("fn", "jfn"):
                name("fn", value)
            elif key == "cfn":
                cfn = name("fn", value)
            elif key == "calls":
                call_pending = True
            elif line.startswith("summary:"):
                totals["summary"] = int(line.split()[1])
    return totals


def cell_of(cli, font, options):
    info = subprocess.run([cli, "--font-file", font, *options, "--info"], capture_output=True,
                          text=True, check=True).stdout
    values = dict(line.split(": ") for line in info.splitlines() if ": " in line)
    return f"{values['Höhe']} × {values['Breite']}"


def millions(count):
    return f"{count / 1e6:.2f} M"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=DEFAULT_CLI, help="zeichenwerk-cli to measure")
    parser.add_argument("--fonts", default="/usr/share/fonts/truetype/dejavu",
                        help="folder of the DejaVu fonts")
    parser.add_argument("--keep", help="folder to keep callgrind's output files in")
    parser.add_argument("cases", nargs="*", help="cases to run (default: all)")
    args = parser.parse_args()
    cases = [case for case in CASES if not args.cases or case[0] in args.cases]
    if args.cases and len(cases) != len(args.cases):
        sys.exit(f"unknown case among {args.cases}; known: {[case[0] for case in CASES]}")
    cli = os.path.abspath(args.cli)
    program = os.path.basename(cli)
    out_dir = args.keep or tempfile.mkdtemp(prefix="zw-callgrind-")
    os.makedirs(out_dir, exist_ok=True)

    print("| case | cell (rows × columns) | total | start-up | FreeType | engine | "
          "engine / FreeType | own code | own code / FreeType |")
    print("|---|---|---|---|---|---|---|---|---|")
    missed = []
    for case, font_file, options in cases:
        font = os.path.join(args.fonts, font_file)
        out = os.path.join(out_dir, f"{case}.callgrind")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, cli,
                        "--font-file", font, *options, "-o", "/dev/null"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        totals = parse_callgrind(out, program)
        engine = totals["main"] - totals["freetype"]
        print(f"| {case} | {cell_of(cli, font, options)} | {millions(totals['summary'])} | "
              f"{millions(totals['summary'] - totals['main'])} | "
              f"{millions(totals['freetype'])} | {millions(engine)} | "
              f"{engine / totals['freetype']:.2f} × | {millions(totals['own'])} | "
              f"{totals['own'] / totals['freetype']:.2f} × |", flush=True)
        if totals["own"] > totals["freetype"]:
            missed.append(case)
    if not args.keep:
        for name in os.listdir(out_dir):
            os.remove(os.path.join(out_dir, name))
        os.rmdir(out_dir)
    if missed:
        print(f"goal missed: own code above FreeType's in {', '.join(missed)}")
        sys.exit(1)
    print("goal met: own code at most FreeType's in every case")


if __name__ == "__main__":
    main()
