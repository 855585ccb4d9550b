#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

"""Writes hole.bmp: a 32 x 33 black disc on white, 24-bit uncompressed BMP.

Written by hand with the standard library only, because the file has to match
a fixed byte layout exactly and no encoder promises that.
Usage: make_hole_bmp.py [OUTPUT]   (default: hole.bmp beside this script)
"""
import pathlib
import struct
import sys

WIDTH, HEIGHT = 32, 33

# Black run of each row, counted from the top: (rows, first column, last column).
# The disc is symmetric top to bottom, so each run is listed with its mirror row.
RUNS = [
    ((5, 28), 12, 19),
    ((6, 27), 10, 21),
    ((7, 26), 9, 22),
    ((8, 25), 8, 23),
    ((9, 24), 7, 24),
    ((10, 23), 6, 25),
    ((11, 12, 21, 22), 5, 26),
    (tuple(range(13, 21)), 4, 27),
]

WHITE = b"\xff\xff\xff"
BLACK = b"\x00\x00\x00"


def black_columns():
    """Maps each row from the top to its black columns."""
    table = {}
    for rows, first, last in RUNS:
        for row in rows:
            table[row] = range(first, last + 1)
    return table


def bmp_bytes():
    black = black_columns()
    row_size = WIDTH * 3  # 96 bytes, already a multiple of 4: no padding
    pixels = bytearray()
    for row in reversed(range(HEIGHT)):  # BMP stores the bottom row first
        cols = black.get(row, range(0))
        pixels += b"".join(BLACK if c in cols else WHITE for c in range(WIDTH))
    assert len(pixels) == row_size * HEIGHT
    offset = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info_header = struct.pack(
        "<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 0, 0, 0, 0
    )
    return file_header + info_header + bytes(pixels)


def main():
    default = pathlib.Path(__file__).with_name("hole.bmp")
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    out.write_bytes(bmp_bytes())


if __name__ == "__main__":
    main()
