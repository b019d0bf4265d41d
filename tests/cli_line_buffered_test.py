#!/usr/bin/env python3
"""pinyin-cli --line-buffered as a filter a program keeps: through a pipe, each line written
is answered before the next is written (5 s at most each); then the end of the input ends
it with status 0. A converter that waited for a block to fill would answer nothing.
Usage: cli_line_buffered_test.py PINYIN_CLI
"""

import os
import select
import subprocess
import sys
import time

cli = sys.argv[1]
# Each style: its lines and their answers, then a last line with no line break and its answer.
STYLES = [
    (["--tone=numbers"], [("我们去银行\n", "wo3 men qu4 yin2 hang2 \n"), ("然后行走，ok\n", "ran2 hou4 xing2 zou3 ，ok\n")],
     ("长城", "chang2 cheng2 ")),
    (["--written"], [("我们去银行。\n", "Wǒmen qù yínháng.\n"), ("然后行走，ok。\n", "Ránhòu xíngzǒu, ok.\n")],
     ("长城", "Chángchéng")),
]
for options, lines, (last, last_answer) in STYLES:
    process = subprocess.Popen([cli, "--line-buffered", *options], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    for line, answer in lines:
        process.stdin.write(line.encode())
        process.stdin.flush()
        seen, deadline = b"", time.time() + 5
        while not seen.endswith(b"\n") and time.time() < deadline:
            ready, _, _ = select.select([process.stdout], [], [], 0.1)
            if ready:
                seen += os.read(process.stdout.fileno(), 4096)
        if seen.decode(errors="replace") != answer:
            process.kill()
            sys.exit(f"FAIL {options}: {line!r} answered {seen.decode(errors='replace')!r} while the input went on")
    process.stdin.write(last.encode())  # a last line with no line break: written at the end
    process.stdin.close()
    rest = process.stdout.read().decode()
    if process.wait() != 0 or rest != last_answer:
        sys.exit(f"FAIL {options} at the end of the input: status {process.returncode}, output {rest!r}")
    print(f"ok   {' '.join(options)}: each line answered as soon as it was written, through a pipe")
