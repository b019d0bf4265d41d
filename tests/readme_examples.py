#!/usr/bin/env python3
"""Writes the README's library examples to a folder: each ```c and ```cpp block of the
section "## The library" as example.c / example.cpp, and the ```text block that follows each
(what it prints) as example.c.expected / example.cpp.expected.

usage: readme_examples.py README.md FOLDER
"""

import os
import re
import sys


def main():
    readme, folder = sys.argv[1:]
    text = open(readme, encoding="utf-8").read()
    section = text[text.index("## The library\n"):]
    section = section[:section.index("\n## ", 1)]
    blocks = re.findall(r"```(\w*)\n(.*?)```", section, re.S)
    written = []
    for (language, code), (after, printed) in zip(blocks, blocks[1:]):
        if language in ("c", "cpp") and after == "text":
            name = os.path.join(folder, f"example.{language}")
            with open(name, "w", encoding="utf-8") as out:
                out.write(code)
            with open(name + ".expected", "w", encoding="utf-8") as out:
                out.write(printed)
            written.append(language)
    if sorted(written) != ["c", "cpp"]:
        sys.exit(f"{readme}: expected a C and a C++ example, each followed by what it prints; found {written}")


if __name__ == "__main__":
    main()
