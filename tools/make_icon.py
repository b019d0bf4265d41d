#!/usr/bin/env python3
"""Writes resources/pinyin_lookup.ico: the icon group DEFAULT_ICON, a white "ā" on a blue
tile, as three 16-colour images (16 x 16, 32 x 32 and 48 x 48).

Run by hand when the picture changes; the build only reads the .ico. Standard library only.
usage: tools/make_icon.py [--out PATH]
"""

import argparse
import os
import struct

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255),
    (255, 255, 255),
]
COLOURS = {"#": 4, "W": 15, ".": 0}  # tile: dark blue; glyph: white; "." is transparent

# The picture at 16 x 16; the larger images scale it.
PICTURE = [
    "..############..",
    ".##############.",
    "################",
    "####WWWWWWWW####",
    "################",
    "#####WWWWW######",
    "##########WW####",
    "#####WWWWWWW####",
    "####WW####WW####",
    "####WW####WW####",
    "####WW###WWW####",
    "#####WWWW#WW####",
    "################",
    "################",
    ".##############.",
    "..############..",
]


def image(size):
    """One icon image: header, palette, 4-bit colour bits and the 1-bit mask, rows bottom-up."""
    scale = size // len(PICTURE)
    rows = [[row[x // scale] for x in range(size)] for row in (PICTURE[y // scale] for y in range(size))]
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    colour, mask = b"", b""
    mask_stride = (size + 31) // 32 * 4
    for row in reversed(rows):
        indices = [COLOURS[c] for c in row]
        colour += bytes(indices[x] << 4 | indices[x + 1] for x in range(0, size, 2))
        bits = bytearray(mask_stride)
        for x, c in enumerate(row):
            if c == ".":
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + palette + colour + mask


def icon(sizes):
    images = [image(size) for size in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "pinyin_lookup.ico"))
    args = parser.parse_args()
    with open(args.out, "wb") as out:
        out.write(icon([16, 32, 48]))


if __name__ == "__main__":
    main()
