"""The PC text screen that a stream of console output leaves, as DOS's
ANSI console (ANSI.SYS, and DOSBox's own) draws it, and the same screen as
SCRDUMP.COM saved it from video memory. A screen is 25 rows of 80 cells, each
cell a (character, attribute) pair, and the cursor as (column, row), 0-based.

The ANSI console differs from a VT100 where it matters here: ESC [2J also
homes the cursor, and a character in the last column wraps at once.
"""

COLUMNS, ROWS = 80, 25
NORMAL = 0x07                      # light grey on black
PC_COLOUR = [0, 4, 2, 6, 1, 5, 3, 7]  # ANSI colour number -> PC colour bits


class Screen:
    def __init__(self):
        self.attr = NORMAL
        self.cells = [self.blank_row() for _ in range(ROWS)]
        self.column = self.row = 0
        self.saved = (0, 0)

    def blank_row(self):
        return [(32, self.attr)] * COLUMNS

    def line_feed(self):
        self.row += 1
        if self.row == ROWS:
            self.cells = self.cells[1:] + [self.blank_row()]
            self.row = ROWS - 1

    def put(self, c):
        self.cells[self.row][self.column] = (c, self.attr)
        self.column += 1
        if self.column == COLUMNS:
            self.column = 0
            self.line_feed()

    def sgr(self, params):  # SGR: select graphic rendition
        for p in params:
            if p == 0:
                self.attr = NORMAL
            elif p == 1:
                self.attr |= 0x08
            elif p == 5:
                self.attr |= 0x80
            elif 30 <= p <= 37:
                self.attr = (self.attr & 0xF8) | PC_COLOUR[p - 30]
            elif 40 <= p <= 47:
                self.attr = (self.attr & 0x8F) | PC_COLOUR[p - 40] << 4

    def csi(self, params, final):
        n = max(params[0], 1)
        if final in "Hf":  # CUP: cursor position, row;column from 1
            row, column = (params + [0])[:2]
            self.row = min(max(row, 1), ROWS) - 1
            self.column = min(max(column, 1), COLUMNS) - 1
        elif final == "A":  # CUU, CUD, CUF, CUB: cursor up, down, right, left
            self.row = max(self.row - n, 0)
        elif final == "B":
            self.row = min(self.row + n, ROWS - 1)
        elif final == "C":
            self.column = min(self.column + n, COLUMNS - 1)
        elif final == "D":
            self.column = max(self.column - n, 0)
        elif final == "J":  # ED: erase the screen, home the cursor
            self.cells = [self.blank_row() for _ in range(ROWS)]
            self.row = self.column = 0
        elif final == "K":  # EL: erase to the end of the line
            for x in range(self.column, COLUMNS):
                self.cells[self.row][x] = (32, self.attr)
        elif final == "s":  # save and restore the cursor
            self.saved = (self.row, self.column)
        elif final == "u":
            self.row, self.column = self.saved
        elif final == "m":
            self.sgr(params)

    def feed(self, data):
        i = 0
        while i < len(data):
            c = data[i]
            i += 1
            if c == 27 and i < len(data) and data[i] == ord("["):
                j = i + 1
                while j < len(data) and not 0x40 <= data[j] <= 0x7E:
                    j += 1
                text = data[i + 1:j].decode("latin-1")
                params = [int(p) if p.isdigit() else 0 for p in text.split(";")]
                if j < len(data):
                    self.csi(params, chr(data[j]))
                i = j + 1
            elif c == 13:
                self.column = 0
            elif c == 10:
                self.line_feed()
            elif c == 8:
                self.column = max(self.column - 1, 0)
            elif c != 7:
                self.put(c)
        return self


def render(data):
    """The screen that data, written to the console, leaves."""
    s = Screen().feed(data)
    return s.cells, (s.column, s.row)


def load_dump(data):
    """A screen saved by SCRDUMP.COM: 2000 cells, the cursor's column and row,
    then its shape, which is not part of the screen here."""
    cells = [[(data[2 * (r * COLUMNS + c)], data[2 * (r * COLUMNS + c) + 1])
              for c in range(COLUMNS)] for r in range(ROWS)]
    return cells, (data[4000], data[4001])


def differences(a, b, limit=5):
    """Where two screens differ, in words; empty when they are the same."""
    (cells_a, cursor_a), (cells_b, cursor_b) = a, b
    found = []
    for r in range(ROWS):
        for c in range(COLUMNS):
            if cells_a[r][c] != cells_b[r][c] and len(found) < limit:
                found.append("column %d, row %d: %r and %r" % (
                    c + 1, r + 1, cells_a[r][c], cells_b[r][c]))
    if cursor_a != cursor_b:
        found.append("cursor %r and %r (column, row from 0)" % (cursor_a, cursor_b))
    return found


def text(screen):
    """The screen's characters, for a failure message."""
    return "\n".join(bytes(c for c, _ in row).decode("cp437") for row in screen[0])
