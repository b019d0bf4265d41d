#!/usr/bin/env python3
"""pinyin-cli at a terminal: a typed line is converted and shown while the input goes on.

Starts pinyin-cli on a pseudo-terminal, types one line and waits (5 s at most) for its
pinyin; only then ends the input with Ctrl+D. A program that waited for the end of its
input would show nothing. Usage: cli_terminal_test.py PINYIN_CLI
"""

import os
import pty
import select
import sys
import time

cli = sys.argv[1]
pid, terminal = pty.fork()
if pid == 0:
    os.execv(cli, [cli])
os.write(terminal, "行走在银行\n".encode())
expected = "xíng zǒu zài yín háng ".encode()
seen, deadline = b"", time.time() + 5
while expected not in seen and time.time() < deadline:
    ready, _, _ = select.select([terminal], [], [], 0.1)
    if ready:
        seen += os.read(terminal, 4096)
os.write(terminal, b"\x04")
_, status = os.waitpid(pid, 0)
if expected not in seen:
    sys.exit(f"FAIL no pinyin while the input went on; the terminal showed {seen.decode(errors='replace')!r}")
if status != 0:
    sys.exit(f"FAIL exit status {status} after Ctrl+D")
print("ok   a typed line converted at once; Ctrl+D ends the input")
