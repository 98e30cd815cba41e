#!/usr/bin/env python3
"""Writes the sample pipe-code template PIPES.ANS (CP437 text, 80 x 25).

Drawn the way WWIV 5 sysops draw their other screens: one text line per
screen row, colours as |NN, every figure as a |{name, "FMT"} expression whose
mask gives it a box of its widest value, so the frame's right edge stays put
whatever the caller's figures are. No fixed places: the layout is this
file's own. The pause prompt's place is |@! on row 19. Nothing reaches
column 80 or row 25, so nothing can scroll.

Usage: make-pipes.py [OUT]   (default: PIPES.ANS beside this script)
"""
import os
import sys

FRAME, HEAD, LABEL, DOTS, VALUE, TITLE = "|09", "|11", "|03", "|08", "|14", "|15"
INNER = 76  # the columns between the frame's edges (3 to 78)

# CP437 box drawing
H2, V2, TL, TR, BL, BR = "\xcd", "\xba", "\xc9", "\xbb", "\xc8", "\xbc"
TEE_L, TEE_R, H1, V1 = "\xc7", "\xb6", "\xc4", "\xb3"
DOWN, UP = "\xc2", "\xc1"            # -T- and -'- on a single line
CAP_L, CAP_R = "\xb5", "\xc6"        # =| |= around the title


def fig(name, fmt):
    return '|{%s, "%s"}' % (name, fmt)


def width(fmt):
    return int(fmt.lstrip("<>^"))


class Line:
    """One screen row: its codes and the columns its text takes."""

    def __init__(self):
        self.codes, self.cols = "", 0

    def text(self, colour, s):
        self.codes += colour + s
        self.cols += len(s)
        return self

    def value(self, name, fmt):
        self.codes += VALUE + fig(name, fmt)
        self.cols += width(fmt)
        return self

    def label(self, text, value_col):
        """A label at the cursor with a dotted leader ending one blank column
        left of value_col (screen columns count from 1)."""
        self.text(LABEL, text)
        dots = value_col - 2 - (self.cols + 1)
        return self.text(DOTS, " " + "." * dots + " ")

    def to(self, col):
        """Blanks up to just before column col."""
        return self.text("", " " * (col - 1 - self.cols))


def framed(build):
    """A row inside the frame: its left edge at column 2, its right at 79."""
    line = Line().text("", " ").text(FRAME, V2)
    build(line)
    line.to(79).text(FRAME, V2)
    assert line.cols == 79, line.cols
    return line.codes


def rule(left, right, fill, marks=()):
    """A horizontal frame line; marks puts (column, character) on it."""
    cells = [fill] * INNER
    for col, ch in marks:
        cells[col - 3] = ch
    return " " + FRAME + left + "".join(cells) + right


def title():
    name = fig("bbs.name", "^32")
    left = (INNER - 36) // 2
    return (" " + FRAME + TL + H2 * left + CAP_L + " " + TITLE + name + " " + FRAME + CAP_R +
            H2 * (INNER - left - 36) + TR)


def heading_rule(text, marks=()):
    line = rule(TEE_L, TEE_R, H1, marks)
    # the heading stands on the rule from column 4
    head = HEAD + " " + text + " " + FRAME
    return line[:len(" " + FRAME) + 2] + head + line[len(" " + FRAME) + 2 + len(text) + 2:]


def lines():
    out = ["|[J" + title()]
    out.append(framed(lambda l: l.to(4).text(HEAD, "The Caller").to(51)
                      .text(HEAD, "Mail & Messages")))
    out.append(rule(TEE_L, TEE_R, H1, [(49, DOWN)]))
    left = [("Alias", "user.name", "<30"), ("User Number", "user.number", "<5"),
            ("Real Name", "user.real_name", "<20"), None, None,
            ("Last Call", "user.laston", "<8"), ("Forwarding", "user.forwarding", "<16")]
    right = [("Mail Waiting", "user.email_waiting"), ("Mail Sent", "user.email_sent"),
             ("Net Mail Sent", "user.email_net"), ("Feedback Sent", "user.feedback_sent"),
             ("Posts", "user.messages_posted"), ("Net Posts", "user.posts_net"), None]
    pairs = {3: ("Age / Sex", ("user.age", ">3"), ("user.gender", "<1")),
             4: ("SL / DSL", ("user.sl", ">3"), ("user.dsl", "<3"))}

    def row(i):
        def build(l):
            l.to(4)
            if left[i]:
                l.label(left[i][0], 19).value(left[i][1], left[i][2])
            else:
                text, a, b = pairs[i]
                l.label(text, 19).value(*a).text(DOTS, " / ").value(*b)
            l.to(49).text(FRAME, V1).to(51)
            if right[i]:
                l.label(right[i][0], 72).value(right[i][1], ">5")
        return build

    out += [framed(row(i)) for i in range(7)]
    out.append(heading_rule("The Board", [(49, UP)]))
    out.append(framed(lambda l: l.to(4).label("Local Posts", 19).value("bbs.local_posts", ">5")
                      .to(27).label("Posts Today", 44).value("bbs.posts_today", ">5")
                      .to(51).label("Uploads Today", 72).value("bbs.uploads_today", ">5")))
    out.append(framed(lambda l: l.to(4).label("Call Us", 19).value("bbs.phone", "<12")))
    out.append(framed(lambda l: l.to(4).value("bbs.sysop_line", "<73")))  # a 50-letter name too
    out.append(heading_rule("Sysop's Note"))
    out.append(framed(lambda l: l.to(4).value("user.note", "<60")))
    out.append(rule(BL, BR, H2))
    out.append("")
    out.append(" " * 36 + "|@!")  # row 19, column 37: the pause prompt
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "PIPES.ANS")
    with open(path, "wb") as f:
        f.write("\r\n".join(lines()).encode("latin-1"))


if __name__ == "__main__":
    main()
