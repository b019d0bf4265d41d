#!/usr/bin/env python3
"""Prints the sentences of 10 to 40 characters of fortunes-zh's text (its colour codes taken
out), one a line: what the benchmarks convert a call each.

usage: sentences.py FORTUNES_FILE
"""

import re
import sys

text = re.sub(r"\x1b\[[0-9;]*m", "", open(sys.argv[1], encoding="utf-8", errors="replace").read())
for sentence in re.findall(r"[^。！？!?；\n]+[。！？!?；]?", text):
    sentence = sentence.strip()
    if 10 <= len(sentence) <= 40 and re.search(r"[\u4e00-\u9fa5]", sentence):
        print(sentence)
