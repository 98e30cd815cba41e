#!/usr/bin/env python3
"""Writes the sample screen template VOSKLAR.ANS (CP437 ANSI art, 80 x 25).

The door copies the template verbatim and then prints each figure at a fixed
place; every label here ends one blank column left of where its figure goes,
and the cells a figure may take are left blank. The art never writes on
rows 24 and 25 and holds no line feed, so nothing can scroll.

Usage: make-template.py [OUT]   (default: VOSKLAR.ANS beside this script)
"""
import os
import sys

W, H = 80, 23  # the frame's size; rows 24 and 25 stay empty

BLACK, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8)  # ANSI order
BRIGHT = 8

FRAME = BLUE | BRIGHT
TITLE = WHITE | BRIGHT
HEAD = CYAN | BRIGHT
LABEL = CYAN
DOTS = BLACK | BRIGHT
VALUE = YELLOW  # left as the current colour: the door's bold makes it bright

# CP437 box drawing and blocks
H2, V2 = 0xCD, 0xBA                   # = |
TL, TR, BL, BR = 0xC9, 0xBB, 0xC8, 0xBC
TEE_L, TEE_R, H1 = 0xC7, 0xB6, 0xC4   # |- -| -
CAP_L, CAP_R = 0xB4, 0xC3             # -| |- around a heading
SHADES = [0xB0, 0xB1, 0xB2]
FULL, UPPER, LOWER = 0xDB, 0xDF, 0xDC
SQUARE, MIDDOT = 0xFE, 0xFA

grid = [[(0x20, WHITE) for _ in range(W)] for _ in range(H)]


def put(col, row, text, colour):
    """Text (str of ASCII or a list of CP437 codes) from (col, row), 1-based."""
    codes = [ord(c) for c in text] if isinstance(text, str) else text
    for i, c in enumerate(codes):
        assert 1 <= col + i <= W and 1 <= row <= H, (col, row, text)
        grid[row - 1][col + i - 1] = (c, colour)


def label(col, row, text, value_col):
    """A label with a dotted leader, ending one blank column left of value_col."""
    end = value_col - 2  # last column of the leader
    put(col, row, text, LABEL)
    first = col + len(text) + (1 if end - (col + len(text)) >= 2 else 0)
    assert first <= end, (text, value_col)
    put(first, row, "." * (end - first + 1), DOTS)


def separator(row, heading=None):
    put(1, row, [TEE_L] + [H1] * (W - 2) + [TEE_R], FRAME)
    if heading:
        put(3, row, [CAP_L], FRAME)
        put(4, row, " " + heading + " ", HEAD)
        put(6 + len(heading), row, [CAP_R], FRAME)


# Block letters, 3 cells wide and 3 rows high (5 pixels of half blocks).
FONT = {
    "V": ["# #", "# #", " ^ "], "O": ["#^#", "# #", "^^^"],
    "S": ["#^^", "^^#", "^^^"], "K": ["# #", "#^_", "^ ^"],
    "L": ["#  ", "#  ", "^^^"], "A": ["_^_", "#^#", "^ ^"],
    "R": ["#^_", "#^_", "^ ^"],
}
GLYPH = {"#": FULL, "^": UPPER, "_": LOWER, " ": 0x20}


def logo(col, row, word, colours):
    for line in range(3):
        codes = []
        for letter in word:
            codes += [GLYPH[c] for c in FONT[letter][line]] + [0x20]
        put(col, row + line, codes[:-1], colours[line])


def draw():
    put(1, 1, [TL] + [H2] * (W - 2) + [TR], FRAME)
    for row in range(2, H):
        put(1, row, [V2], FRAME)
        put(W, row, [V2], FRAME)
    put(1, H, [BL] + [H2] * (W - 2) + [BR], FRAME)

    title = "Vosklar v1.0  " + chr(MIDDOT) + "  Your Statistics"
    start = (W - len(title)) // 2 + 1
    put(start - 5, 2, SHADES, BLUE)
    put(start, 2, [ord(c) for c in title], TITLE)
    put(start + len(title) + 2, 2, SHADES[::-1], BLUE)

    separator(3, "Your Account")
    label(3, 4, "Alias", 16)
    label(3, 5, "Real Name", 20)
    label(3, 6, "Security Level", 25)
    label(32, 6, "Download Level", 58)
    label(3, 7, "Mail Waiting", 23)
    label(3, 8, "Mail Sent", 23)
    label(32, 8, "Net Mail", 49)
    label(56, 8, "Feedback", 67)
    label(3, 9, "Posts", 26)
    label(32, 9, "Net Posts", 49)
    label(3, 10, "Age / Sex", 20)
    put(23, 10, "/", DOTS)  # between the age (columns 20-22) and the sex (25)
    label(3, 11, "Last Call", 22)

    separator(12, "Sysop & Board")
    put(5, 13, [SQUARE], HEAD)  # the sysop's sentence starts at column 8
    label(3, 14, "Local Posts", 28)
    label(3, 15, "Posts Today", 28)
    label(3, 16, "Uploads Today", 24)
    label(3, 17, "Forwarding", 24)
    label(3, 18, "Note", 15)
    logo(47, 14, "VOSKLAR", [CYAN | BRIGHT, CYAN, BLUE | BRIGHT])
    separator(19)
    # Row 21, columns 36-42, is the pause prompt's: left blank.


def sgr(colour):
    bold = "1;" if colour & BRIGHT else ""
    return "\x1b[0;%s%d;40m" % (bold, 30 + (colour & 7))


def render():
    out = bytearray(b"\x1b[0;40m\x1b[2J")
    current = None
    for row in range(1, H + 1):
        out += b"\x1b[%d;1H" % row
        for code, colour in grid[row - 1]:
            if code != 0x20 and colour != current:
                out += sgr(colour).encode()
                current = colour
            out.append(code)
    out += sgr(VALUE).encode()
    return bytes(out)


def main():
    draw()
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "VOSKLAR.ANS")
    with open(path, "wb") as f:
        f.write(render())


if __name__ == "__main__":
    main()
