// Line editor: key scripts with the text, the result, the cursor cell and the
// exact bytes of both channels; and a model of the field, played from the
// bytes of both channels in the order they were written, that must show the
// text followed by fill cells.
#include <gtest/gtest.h>

#include <cstring>

#include "case_name.h"
#include "console.h"
#include "doorkit.h"
#include "fake_platform.h"

namespace {

// Feeds scripted keys to input() and checks the text it stores, the bytes it sends on each channel
// and what a screen would then show. Typed characters and cursor moves go out as direct console
// writes, the empty field and its fill cells through standard output. The strings per channel
// cannot show how the two interleave, so play() replays the joint record into a Screen whose cells
// and cursor are compared as well. The fake keeps keys and output between calls, so each test
// starts with fake::reset.
const std::string F = "\x1b[0;34m\xDB";  // one fill cell
const std::string B = "\b";

// A count of 0 gives an empty string, so field(0) expects nothing at all to be drawn.
std::string rep(const std::string &s, int n)
{
    std::string r;
    for (int i = 0; i < n; i++)
        r += s;
    return r;
}

// What the start writes to standard output: the empty field, cursor on cell 0.
std::string field(int n) { return rep(F, n) + rep(B, n); }

// An extended key arrives as two bytes, a zero and then the scan code. The zero is built by count
// because the literal "\0" would convert to an empty string.
std::string ext(uint8_t scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// These strings are built at program start in the order they are defined, so they must stay above
// the tables that use them.
const std::string HOME = ext(71), LEFT = ext(75), RIGHT = ext(77), END = ext(79);
const std::string INS = ext(82), DEL = ext(83), CLEFT = ext(115), CRIGHT = ext(116);
const std::string CEND = ext(117), CHOME = ext(119);
const std::string ESC = "\x1b", BS = "\b";

std::string lefts(int n) { return rep(LEFT, n); }

/* ---- The field as the screen shows it ---- */

const int FILL = -1, UNTOUCHED = -2;

// Cells are ints so that the two negative marks cannot equal a byte from 0 to 255. The cursor may
// stand on maxlen, one past the last cell, as it does after a full field is typed.
struct Screen {
    std::vector<int> cells;  // what each cell shows: a byte, FILL or UNTOUCHED
    int cursor = 0;
    std::string fault;       // empty, or the first thing that went wrong
};

// Plays the recorded bytes of both channels in order, up to the line end.
Screen play(int maxlen)
{
    Screen s;
    // A cell the editor never drew stays UNTOUCHED and fails the test, where starting from FILL
    // would hide it.
    s.cells.assign(maxlen, UNTOUCHED);
    const std::vector<fake::Byte> &b = fake::bytes();
    auto put = [&](int what) {
        // With maxlen 3, "abc" leaves the cursor on 3 without a fault; one more character there is
        // a write outside the field.
        if (s.cursor >= maxlen)
            s.fault = "wrote outside the field";
        else
            s.cells[s.cursor] = what;
        s.cursor++;
    };
    // Stopping at the first fault keeps its message from being replaced by one that merely follows
    // from it.
    for (size_t i = 0; i < b.size() && s.fault.empty(); i++) {
        uint8_t c = b[i].c;
        // The line end that Enter writes is not part of the field. Only standard output is looked
        // at, so a CR on the console would count as a character in a cell.
        if (b[i].channel == fake::STDOUT && c == '\r')
            break;
        // Backspace only moves the cursor, on either channel: the start sends it through standard
        // output, the editing keys through the console.
        if (c == 8) {
            if (--s.cursor < 0)
                s.fault = "moved left of the field";
        } else if (b[i].channel == fake::CONSOLE) {
            // Apart from 8, each console byte fills a cell, control codes included. A DB here is a
            // typed character, while the same byte on standard output is a fill cell.
            put(c);
        } else if (c == 0x1b) {  // ESC [ parameters final
            // Steps onto the "[" first, since it lies in the range 40 to 7E itself and would pass
            // for the final byte. For ESC [0;34m the loop then stops on the 4, the next step lands
            // on the m, and the for loop moves past it.
            i++;
            while (i + 1 < b.size() && !(b[i + 1].c >= 0x40 && b[i + 1].c <= 0x7E))
                i++;
            i++;
        } else if (c == 0xDB) {
            put(FILL);
        } else {
            s.fault = "unexpected byte on standard output";
        }
    }
    return s;
}

/* ---- Key scripts ---- */

struct EditCase {
    const char *name;
    int16_t maxlen;
    std::string keys;     // Enter "\r" ends every script
    std::string text;     // stored and returned
    int cursor;           // cell of the cursor when Enter came
    // This and console hold each channel's bytes alone; their order against each other is checked
    // through play().
    std::string out;      // standard output after the empty field, before the line end
    std::string console;  // every direct console write
};

const std::string ABCDEF = "abcdef", WORDS = "abc def";

// Take "Backspace inside": the cursor is on cell 2 of abcd, one step left reaches cell 1, "cd" is
// redrawn on cells 1 and 2, a fill covers cell 3, and three steps back from 4 end on 1. Word moves
// pass over white space right beside the cursor: in "abc def" word right from 2 goes to 7, not 3,
// and word left from 4 goes to 0. "\xA0" is split from "def" because d, e and f are hex digits.
const EditCase edit_cases[] = {
    {"maxlen 0 ignores every key", 0, "ab" + LEFT + "c\r", "", 0, "", ""},
    {"maxlen 3 takes three of four letters", 3, "abcd\r", "abc", 3, "", "abc"},
    {"insert goes between two letters", 5, "ab" + LEFT + "X\r", "aXb", 2, "", "ab\bXb\b"},
    {"after Insert a letter replaces", 5, "ab" + LEFT + "X" + INS + "Y\r", "aXY", 3, "",
     "ab\bXb\bY"},
    {"Insert twice is insert again", 5, "ab" + LEFT + INS + INS + "X\r", "aXb", 2, "",
     "ab\bXb\b"},
    {"overwrite past the end extends the text", 5, INS + "ab\r", "ab", 2, "", "ab"},
    {"full text ignores insert inside", 3, "abc" + lefts(2) + "X\r", "abc", 1, "", "abc\b\b"},
    {"full text overwrite replaces", 3, "abc" + lefts(2) + INS + "X\r", "aXc", 2, "",
     "abc\b\bX"},
    {"full text overwrite at the end is ignored", 3, "abc" + INS + "X\r", "abc", 3, "", "abc"},
    {"Esc on cell 2 of six", 10, ABCDEF + lefts(4) + ESC + "\r", "", 0, rep(F, 4 + 6),
     ABCDEF + rep(B, 4) + rep(B, 2 * 6)},
    {"Esc at the end of six", 10, ABCDEF + ESC + "\r", "", 0, rep(F, 6), ABCDEF + rep(B, 2 * 6)},
    {"Esc on an empty text writes nothing", 10, ESC + "\r", "", 0, "", ""},
    {"typing after Esc starts on cell 0", 10, "abc" + ESC + "z\r", "z", 1, rep(F, 3),
     "abc" + rep(B, 6) + "z"},
    {"zero then Esc acts as Esc", 10, "ab" + ext(27) + "\r", "", 0, F + F, "ab" + rep(B, 4)},
    {"Backspace at the end", 10, "abc" + BS + "\r", "ab", 2, F, "abc\b\b"},
    {"Backspace inside", 10, "abcd" + lefts(2) + BS + "\r", "acd", 1, F,
     "abcd\b\b" "\bcd" "\b\b\b"},
    {"Backspace on cell 0 writes nothing", 10, "ab" + lefts(2) + BS + "\r", "ab", 0, "",
     "ab\b\b"},
    {"zero then 8 acts as Backspace", 10, "abc" + ext(8) + "\r", "ab", 2, F, "abc\b\b"},
    {"Delete inside", 10, "abcd" + lefts(3) + DEL + "\r", "acd", 1, F,
     "abcd\b\b\b" "cd" "\b\b\b"},
    {"Delete on the first cell", 10, "abc" + HOME + DEL + "\r", "bc", 0, F, "abc\b\b\b" "bc\b\b\b"},
    {"Delete at the end writes nothing", 10, "abc" + DEL + "\r", "abc", 3, "", "abc"},
    {"Ctrl-Home on cell 2 of five", 10, "abcde" + lefts(3) + CHOME + "\r", "cde", 0, F + F,
     "abcde\b\b\b" "\bcde\b\b\b\b" "\bcde\b\b\b\b"},
    {"Ctrl-Home at the end clears the text", 10, "abc" + CHOME + "\r", "", 0, rep(F, 3),
     "abc" + rep(B, 6)},
    {"Ctrl-Home on cell 0 writes nothing", 10, "ab" + HOME + CHOME + "\r", "ab", 0, "",
     "ab\b\b"},
    {"Ctrl-End on cell 2 of five", 10, "abcde" + lefts(3) + CEND + "\r", "ab", 2, rep(F, 3),
     "abcde\b\b\b" "\b\b\b"},
    {"Ctrl-End at the end writes nothing", 10, "abc" + CEND + "\r", "abc", 3, "", "abc"},
    {"Left and Right", 10, "abc" + lefts(2) + RIGHT + "\r", "abc", 2, "", "abc\b\bb"},
    {"Left on cell 0 and Right at the end do nothing", 10,
     "ab" + RIGHT + lefts(3) + "\r", "ab", 0, "", "ab\b\b"},
    {"Home then End", 10, "abc" + HOME + END + "\r", "abc", 3, "", "abc\b\b\babc"},
    {"End from inside echoes the rest", 10, "abc" + lefts(2) + END + "\r", "abc", 3, "",
     "abc\b\bbc"},
    {"word right from 0", 10, WORDS + HOME + CRIGHT + "\r", WORDS, 3, "", WORDS + rep(B, 7) + "abc"},
    {"word right from 3", 10, WORDS + lefts(4) + CRIGHT + "\r", WORDS, 7, "",
     WORDS + rep(B, 4) + " def"},
    {"word right from 2", 10, WORDS + lefts(5) + CRIGHT + "\r", WORDS, 7, "",
     WORDS + rep(B, 5) + "c def"},
    {"word left from 7", 10, WORDS + CLEFT + "\r", WORDS, 3, "", WORDS + rep(B, 4)},
    {"word left from 3", 10, WORDS + lefts(4) + CLEFT + "\r", WORDS, 0, "", WORDS + rep(B, 7)},
    {"word left from 5", 10, WORDS + lefts(2) + CLEFT + "\r", WORDS, 3, "", WORDS + rep(B, 4)},
    {"word left from 4", 10, WORDS + lefts(3) + CLEFT + "\r", WORDS, 0, "", WORDS + rep(B, 7)},
    {"tab is white space", 10, "abc\tdef" + HOME + CRIGHT + "\r", "abc\tdef", 3, "",
     "abc\tdef" + rep(B, 7) + "abc"},
    {"code 160 is no white space", 10, "abc\xA0" "def" + HOME + CRIGHT + "\r", "abc\xA0" "def", 7,
     "", "abc\xA0" "def" + rep(B, 7) + "abc\xA0" "def"},
    {"word moves on an empty text do nothing", 10, CLEFT + CRIGHT + "\r", "", 0, "", ""},
    {"Enter mid-text returns the whole text", 10, "abc" + lefts(2) + "\r", "abc", 1, "",
     "abc\b\b"},
    {"zero then 13 acts as Enter", 10, "ab" + ext(13), "ab", 2, "", "ab"},
    {"scan-code letters alone are letters", 20, "KMGORSstuw\r", "KMGORSstuw", 10, "",
     "KMGORSstuw"},
    {"other extended keys are ignored", 10,
     "a" + ext(72) + ext(80) + ext(73) + ext(81) + ext(59) + ext(68) + ext(0) + ext(45) +
         ext(133) + "b\r",
     "ab", 2, "", "ab"},
    {"control codes are stored and echoed", 10, "a\x07\x0a\x01\r", "a\x07\x0a\x01", 4, "",
     "a\x07\x0a\x01"},
    {"codes 128 to 255 are typed characters", 10, "\x80\xDB\xFF\r", "\x80\xDB\xFF", 3, "",
     "\x80\xDB\xFF"},
};

class Edit : public ::testing::TestWithParam<EditCase> {};

TEST_P(Edit, StoresTheTextAndDrawsTheField)
{
    const EditCase &k = GetParam();
    fake::reset();
    fake::keys(k.keys);
    char s[32];
    // With no zero in the buffer beforehand, the text compared below ends only where input() put
    // its NUL. A row's maxlen must stay below 32 to fit.
    memset(s, 'x', sizeof s);
    int16_t result = input(s, k.maxlen);
    // Sends on what is still held for standard output, so that the comparisons see all of it.
    out_flush();

    // Enter must be the last key taken: keys left over would mean that input() returned early.
    EXPECT_EQ(fake::keys_left(), 0u);
    EXPECT_EQ(std::string(s), k.text);
    EXPECT_EQ(result, static_cast<int16_t>(k.text.size()));
    EXPECT_EQ(fake::out(fake::STDOUT), field(k.maxlen) + k.out + "\r\n");
    EXPECT_EQ(fake::out(fake::CONSOLE), k.console);

    Screen screen = play(k.maxlen);
    // After a fault the replay is cut short, so its cells and cursor would say nothing.
    ASSERT_EQ(screen.fault, "");
    EXPECT_EQ(screen.cursor, k.cursor);
    for (int p = 0; p < k.maxlen; p++) {
        // The cast matters where char is signed: FF would become -1, which is FILL, and a typed
        // character would pass for an empty cell.
        int expected = p < static_cast<int>(k.text.size()) ? static_cast<uint8_t>(k.text[p]) : FILL;
        EXPECT_EQ(screen.cells[p], expected) << "cell " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, Edit, ::testing::ValuesIn(edit_cases), CaseName());

/* ---- The start and the contract ---- */

TEST(Input, SetsTheConsoleAttributeAndTheNormalCursor)
{
    fake::reset();
    // Attribute and cursor are first set to other values, so those checked below can only come
    // from input().
    pl_con_attr(7);
    pl_con_cursor(PL_CURSOR_HIDDEN);
    fake::keys("\r");
    char s[4];
    input(s, 3);
    EXPECT_EQ(fake::con_attr(), 31);
    EXPECT_EQ(fake::con_cursor(), 2);
}

TEST(Input, DrawsTheFieldAfterTheTextBeforeIt)
{
    fake::reset();
    out_str("Name: ");
    fake::keys("a\r");
    char s[4];
    input(s, 2);
    out_flush();
    // The joint record shows the order: text still held back when the editor writes to the console
    // would turn up after the a.
    EXPECT_EQ(fake::all_out(), "Name: " + F + F + B + B + "a\r\n");
}

struct ClampCase {
    const char *name;
    int16_t maxlen;
    int cells;
};

const ClampCase clamp_cases[] = {
    {"below 0 is 0", -5, 0},
    {"499 is kept", 499, 499},
    {"above 499 is 499", 600, 499},
};

class Clamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(Clamp, FieldAndTextStayWithinTheBuffer)
{
    fake::reset();
    // 520 letters are more than the widest field takes, so each row also checks that the surplus
    // is ignored.
    fake::keys(std::string(520, 'q') + "\r");
    // Room for the text, its NUL and 16 guard bytes. The first guard byte, at cells + 1, must
    // still be x afterwards, which shows that nothing was stored past the NUL.
    std::vector<char> s(GetParam().cells + 1 + 16, 'x');
    int16_t result = input(s.data(), GetParam().maxlen);
    out_flush();
    EXPECT_EQ(result, GetParam().cells);
    EXPECT_EQ(std::string(s.data()), std::string(GetParam().cells, 'q'));
    EXPECT_EQ(s[GetParam().cells + 1], 'x');
    EXPECT_EQ(fake::out(fake::STDOUT), field(GetParam().cells) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Maxlen, Clamp, ::testing::ValuesIn(clamp_cases), CaseName());

TEST(Input, NothingSurvivesFromOneCallToTheNext)
{
    fake::reset();
    // Both scripts are queued at once, so the first call has to stop at its own Enter. It ends in
    // overwrite mode; were that kept, X would replace the d and the second call would return 2
    // with "cX".
    fake::keys("ab" + INS + "\r" + "cd" + LEFT + "X\r");
    char s[8];
    input(s, 5);
    EXPECT_EQ(input(s, 5), 3);
    EXPECT_STREQ(s, "cXd");  // insert mode is on again
}

}  // namespace
