// The line editor on a terminal: real key sequences typed into tools/lineedit,
// and the screen read back: the field's cells, their colours, the cursor, the
// text it returned, the terminal's modes afterwards.
#include <gtest/gtest.h>

#include "harness.h"

namespace {

using e2e::Door;
using e2e::TempDir;

const int FIELD_COL = 14;  // after "Type a line: " on row 1
const std::string FILL = "\u2588";
const std::string CONTROL = "\u25A0";  // the local console's glyph for a control code

const std::string LEFT = "\x1b[D", RIGHT = "\x1b[C", HOME = "\x1b[H", END = "\x1b[F";
const std::string DEL = "\x1b[3~", INS = "\x1b[2~", CLEFT = "\x1b[1;5D", CRIGHT = "\x1b[1;5C";
const std::string BACKSPACE = "\x7f";

struct Case {
    const char *name;
    int width;
    std::vector<std::string> keys;  // typed one after the other, Enter after the last
    std::string text;               // what the field holds and the editor returns
    int pos;                        // cursor cell before Enter
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const Case cases[] = {
    {"TypingAndArrows", 20, {"hello wrld", LEFT + LEFT + LEFT + LEFT, "o"}, "hello owrld", 7},
    {"HomeThenDelete", 20, {"abcdef", HOME, DEL}, "bcdef", 0},
    {"HomeThenEnd", 20, {"abc", HOME, END}, "abc", 3},
    {"LeftThenRight", 20, {"abc", LEFT + LEFT + LEFT, RIGHT}, "abc", 1},
    {"CtrlLeftToTheSpace", 20, {"abc def", CLEFT}, "abc def", 3},
    {"CtrlLeftTwiceThenCtrlRight", 20, {"abc def", CLEFT + CLEFT, CRIGHT}, "abc def", 3},
    {"BackspaceAsDelInside", 20, {"abcd", LEFT + LEFT, BACKSPACE}, "acd", 1},
    {"BackspaceAsDelAtTheEnd", 20, {"abcd", BACKSPACE + BACKSPACE}, "ab", 2},
    {"LoneEscClearsAndEditingGoesOn", 20, {"abcdef", LEFT + LEFT, "\x1b", "xy"}, "xy", 2},
    {"InsertKeyThenOverwrite", 20, {"abc", LEFT + LEFT, INS, "X"}, "aXc", 2},
    {"FullFieldTakesNoMore", 3, {"abcd"}, "abc", 3},
    {"ControlCodeTakesOneCell", 20, {"a\x07" "b"}, "a\x07" "b", 3},
};

// The cell's glyph for one byte of the text (every byte here is ASCII).
std::string shown(char c)
{
    return static_cast<unsigned char>(c) < 0x20 ? CONTROL : std::string(1, c);
}

// The text as "You typed" shows it: a control code takes no cell there.
std::string printed(const std::string &text)
{
    std::string s;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20)
            s += c;
    return s;
}

// The tool's line below the field quotes the text, then gives its length.
bool shows_result(const std::string &row, const std::string &text)
{
    size_t quoted = row.find("\"" + printed(text) + "\"");
    return quoted != std::string::npos &&
           row.find(" " + std::to_string(text.size()), quoted) != std::string::npos;
}

// Empty when the field shows the text followed by fill cells, in their
// colours; else what is wrong.
std::string field_fault(const Door &d, const Case &c)
{
    for (int p = 0; p < c.width; p++) {
        e2e::Cell cell = d.cell(FIELD_COL + p, 1);
        bool is_text = p < static_cast<int>(c.text.size());
        std::string want = is_text ? shown(c.text[p]) : FILL;
        if (cell.ch != want)
            return "cell " + std::to_string(p) + " shows " + cell.ch + ", not " + want;
        if (is_text && !(cell.fg == 7 && cell.bold && cell.bg == 4))
            return "text cell " + std::to_string(p) + " is not bright white on blue";
        if (!is_text && !(cell.fg == 4 && !cell.bold && cell.bg == -1))
            return "fill cell " + std::to_string(p) + " is not blue on the default background";
    }
    if (d.cell(FIELD_COL + c.width, 1).ch != " ")
        return "the cell after the field was written";
    return "";
}

std::string edit_fault(const Door &d, const Case &c)
{
    std::string fault = field_fault(d, c);
    if (fault.empty() && d.cursor() != std::make_pair(FIELD_COL + c.pos, 1))
        fault = "cursor at column " + std::to_string(d.cursor().first) + ", row " +
                std::to_string(d.cursor().second);
    return fault;
}

class Editor : public ::testing::TestWithParam<Case> {};

TEST_P(Editor, ShowsTheFieldAndReturnsTheText)
{
    const Case &c = GetParam();
    TempDir dir;
    Door d({e2e::bin("lineedit"), std::to_string(c.width)}, dir.path);
    ASSERT_TRUE(d.wait_text("Type a line: ")) << d.screen();
    for (const std::string &k : c.keys) {
        d.type(k);
        d.pump(100);  // a lone ESC is told from a sequence by the pause after it
    }
    ASSERT_TRUE(d.wait_until([&] { return edit_fault(d, c).empty(); }))
        << edit_fault(d, c) << "\n" << d.screen();
    // Whichever channel wrote last, what standard output writes next gets its
    // own colour, the fill cells' blue, never the text's white on blue.
    e2e::Cell pen = d.pen();
    EXPECT_TRUE(pen.fg == 4 && pen.bg == -1 && !pen.bold)
        << "pen " << pen.fg << " on " << pen.bg << (pen.bold ? " bold" : "");

    d.type("\r");
    EXPECT_TRUE(d.wait_until([&] { return shows_result(d.row(2), c.text); })) << d.screen();
    EXPECT_EQ(d.wait_exit(), 0);
    EXPECT_EQ(field_fault(d, c), "") << "the field stays as it was";
    EXPECT_TRUE(e2e::same_modes(d.modes(), d.initial_modes()));
}

INSTANTIATE_TEST_SUITE_P(Keys, Editor, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
