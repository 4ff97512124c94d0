#!/usr/bin/env python3
"""Gives the web page's files the build's version in their names, in place.

First the page's own style sheet and scripts (each <link rel="stylesheet" href="NAME">
and <script src="NAME"></script> of index.html naming a file of the folder) go into the
page itself, so that a visit waits for no file but the page before it is drawn and
usable; their files go. The version is a digest of every file, so the same sources give the same names and any
change gives new ones. The entry files keep their names (the page, its service worker,
the manifest, the icons); every other file is renamed NAME.VERSION.EXT, and every quoted
mention of its old name in the page, the scripts and the manifest follows. The service
worker learns the version and the list of files to keep. A renamed file that nothing
mentions, or a worker without the lines to fill, stops the build.

    scripts/web_assemble.py FOLDER
"""

import hashlib
import re
import sys
from pathlib import Path

ENTRY_FILES = {"index.html", "sw.js", "manifest.webmanifest"}
TEXT_SUFFIXES = {".html", ".js", ".css", ".webmanifest"}


def is_entry(name):
    return name in ENTRY_FILES or name.startswith("zeichenwerk.svg") or re.fullmatch(r"zeichenwerk-\d+\.png", name)


def main(folder):
    inline(folder)
    files = sorted(p for p in folder.iterdir() if p.is_file())
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.name.encode() + b"\0" + path.read_bytes() + b"\0")
    version = digest.hexdigest()[:10]

    renamed = {}
    for path in files:
        if not is_entry(path.name):
            renamed[path.name] = f"{path.stem}.{version}{path.suffix}"

    mentioned = set()
    for path in files:
        if path.suffix not in TEXT_SUFFIXES:
            continue
        text = path.read_text(encoding="utf-8")
        for old, new in renamed.items():
            for quote in ('"', "'"):
                if f"{quote}{old}{quote}" in text:
                    text = text.replace(f"{quote}{old}{quote}", f"{quote}{new}{quote}")
                    mentioned.add(old)
        if path.name == "sw.js":
            text = fill_worker(text, version, sorted(n for n in renamed.values()) + sorted(
                p.name for p in files if is_entry(p.name) and p.name != "sw.js"))
        path.write_text(text, encoding="utf-8")

    for old in sorted(set(renamed) - mentioned):
        sys.exit(f"web_assemble: nothing mentions {old}")
    for old, new in renamed.items():
        (folder / old).rename(folder / new)
    print(f"web page version {version}: {len(renamed)} files renamed")


def inline(folder):
    page_path = folder / "index.html"
    page = page_path.read_text(encoding="utf-8")
    taken = set()

    def put(kind, name):
        path = folder / name
        if "/" in name or not path.is_file():
            return None
        text = path.read_text(encoding="utf-8")
        # The text ends the element it goes into at its first "</style" or "</script".
        if f"</{kind}" in text.lower():
            sys.exit(f"web_assemble: {name} holds </{kind} and cannot go into the page")
        taken.add(name)
        return f"<{kind}>\n{text}</{kind}>"

    def sheet(match):
        return put("style", match.group(1)) or match.group(0)

    def script(match):
        return put("script", match.group(1)) or match.group(0)

    page = re.sub(r'<link rel="stylesheet" href="([^"]+)">', sheet, page)
    page = re.sub(r'<script src="([^"]+)"></script>', script, page)
    page_path.write_text(page, encoding="utf-8")
    for name in taken:
        (folder / name).unlink()


def fill_worker(text, version, names):
    lines = {
        r"const kVersion = '[^']*';": f"const kVersion = '{version}';",
        r"const kFiles = \[[^\]]*\];": "const kFiles = [\n  './',\n" +
        "".join(f"  '{name}',\n" for name in names) + "];",
    }
    for pattern, line in lines.items():
        text, count = re.subn(pattern, line, text, count=1)
        if count != 1:
            sys.exit(f"web_assemble: sw.js has no line {pattern}")
    return text


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: web_assemble.py FOLDER")
    main(Path(sys.argv[1]))
