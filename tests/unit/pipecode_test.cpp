// The pipe-code renderer: a text-mode copy of a template with WWIV's codes
// replaced by colours, cursor moves and figures, then the pause prompt at
// the template's place for it, or at column 36, row 21; no closing redraw.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "bbs_fixture.h"
#include "case_name.h"
#include "doorkit.h"
#include "fake_platform.h"
#include "screen.h"

namespace {

// These strings are built at start-up in the order they are defined, and the later ones and the
// case tables are joined from the earlier ones, so they must stay above their users.
const std::string dim = "\x1b[1;30;40m\xC4PAUSE\xC4";  // a key is waiting
const std::string prompt = "\x1b[21;36H" + dim;
// Used when the renderer cannot tell where the cursor is: it sends ESC[s at the mark and ESC[u
// before the prompt, so "top|@!bottom" gives top, save, bottom, restore, dim word. Where the place
// is known, an absolute move is sent and no save: after |[10;5H, a mask of six columns, two rows
// up and three columns left, the cursor is at column 10 + 6 - 3 = 13, row 5 - 2 = 3, hence
// ESC[3;13H.
const std::string placed = "\x1b[u" + dim;  // at the place the template saved
// Must equal the number the fixture puts in the BBS configuration, since the rows for |P, |@P and
// |{bbs.phone} are compared with it.
const std::string phone = "555-555-0199";

struct Case {
    const char *name;
    // The raw bytes of the template. A row with a NUL in it must give the length, as in
    // std::string("a\0b", 3), or the text would end at the NUL.
    std::string file;
    std::string expected;  // up to and with the pause prompt
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// What |15 sends: a reset, bold for the bright half, then foreground and background together. The
// reset wipes both colours, so the half the code did not name has to be sent again.
const std::string white_on_black = "\x1b[0;1;37;40m";

// DOS and ANSI number colours differently: |04 is red, ANSI 31. Codes from 16 set the background,
// so |20 is 20 - 16 = 4, red again, and keeps the bright white text. A mask is an optional pad, a
// sign and a width: "<>6" pads with <, aligns right and gives <<<BOB. Centring BOB in 6 leaves 3
// blanks, two of them on the left. An expression may hold 40 bytes between its braces:
// "user.name," is 10, the blanks 26 and the quoted mask 4. Of several pause marks the last one
// counts, and a move of zero counts as one.
const Case cases[] = {
    // Figures by macro letter and by name.
    {"MacroLetters", "|@#,|@N,|@R,|@S,|@d,|@M,|@E,|@e,|@F,|@m,|@A,|@X,|@L,|@n,|@P,|@Y",
     "7,BOB,Bob Smith,50,30,2,123,4,5,67,33,M,12/20/94,<No Note>," + phone +
         ",Vosklar Test BBS" + prompt},
    {"UserNames",
     "|{user.number} |{user.name} |{user.real_name} |{user.sl} |{user.dsl} "
     "|{user.email_waiting} |{user.email_sent} |{user.email_net} |{user.feedback_sent} "
     "|{user.messages_posted} |{user.posts_net} |{user.age} |{user.gender} |{user.laston} "
     "|{user.note} |{user.forwarding}",
     "7 BOB Bob Smith 50 30 2 123 4 5 67 8 33 M 12/20/94 <No Note> <Not Forwarded>" + prompt},
    {"BbsNames",
     "|{bbs.name}/|{bbs.phone}/|{bbs.sysopname}/|{bbs.sysop_line}/|{bbs.local_posts}/"
     "|{bbs.posts_today}/|{bbs.uploads_today}",
     "Vosklar Test BBS/" + phone + "/The Sysop/The Sysop is Not Here To Bug You/4660/12/3" +
         prompt},
    {"OldCodesEitherCase", "Hello |N, call |P or |n/|p", "Hello BOB, call " + phone + " or BOB/" +
                                                             phone + prompt},
    // Masks: a value fills its box, a longer one is cut.
    {"MaskLeft", "[|{user.name, \"<6\"}]", "[BOB   ]" + prompt},
    {"MaskRight", "[|{user.sl, \">5\"}]", "[   50]" + prompt},
    {"MaskCentredOddGapLeftGetsMore", "[|{user.name, \"^6\"}]", "[  BOB ]" + prompt},
    {"MaskPadCharacter", "[|{user.name, \"*<6\"}]", "[BOB***]" + prompt},
    {"MaskPadIsAnAlignSign", "[|{user.name, \"<>6\"}]", "[<<<BOB]" + prompt},
    {"MaskCutsALongerValue", "[|{user.real_name, \"<3\"}]", "[Bob]" + prompt},
    {"MaskCutsRightAligned", "[|{user.real_name, \">3\"}]", "[Bob]" + prompt},
    {"MaskOfExactWidth", "[|{user.name,\"^3\"}]", "[BOB]" + prompt},
    {"BlanksAroundTheParts", "[|{ user.sl ,  \">4\" }]", "[  50]" + prompt},
    {"SysopLineInAMask", "|{bbs.sysop_line, \"<40\"}|",
     "The Sysop is Not Here To Bug You        |" + prompt},
    // Colours: both halves every time, as ANSI.SYS knows no way to end bold
    // but a reset.
    {"BrightForeground", "|15x", white_on_black + "x" + prompt},
    {"ColoursStack", "|15|20x|04y", white_on_black + "\x1b[0;1;37;41mx\x1b[0;31;41my" + prompt},
    {"EveryDosColourMapsToAnsi", "|00|01|02|03|04|05|06|07",
     "\x1b[0;30;40m\x1b[0;34;40m\x1b[0;32;40m\x1b[0;36;40m\x1b[0;31;40m\x1b[0;35;40m"
     "\x1b[0;33;40m\x1b[0;37;40m" + prompt},
    {"BrightColoursAndLastBackground", "|08|12|23",
     "\x1b[0;1;30;40m\x1b[0;1;31;40m\x1b[0;1;31;47m" + prompt},
    {"ColourAboveTwentyThreeIsText", "|24|99", "|24|99" + prompt},
    {"OneDigitIsText", "|7 |1x", "|7 |1x" + prompt},
    // Cursor codes: WWIV gives the column first.
    {"GotoColumnThenRow", "|[10;5Hx", "\x1b[5;10Hx" + prompt},
    {"GotoWithoutNumbersIsHome", "|[H", "\x1b[1;1H" + prompt},
    {"CursorMoves", "|[3A|[B|[12C|[1D", "\x1b[3A\x1b[B\x1b[12C\x1b[1D" + prompt},
    {"ClearScreenHomes", "|[Jx", "\x1b[2J\x1b[1;1Hx" + prompt},
    {"ClearLineForms", "|[K|[1K|[2K", "\x1b[K\x1b[1K\x1b[2K" + prompt},
    {"CursorCodesThatAreNone", "|[3K|[1;2A|[1234A|[5J|[x",
     "|[3K|[1;2A|[1234A|[5J|[x" + prompt},
    // The pause prompt's place.
    {"PausePlaceByMacro", "top|@!bottom", "top\x1b[sbottom" + placed},
    {"PausePlaceByName", "|{pausescr}end", "\x1b[send" + placed},
    {"PausePlaceAfterAGoto", "|[10;5H|@!x", "\x1b[5;10Hx\x1b[5;10H" + dim},
    {"PausePlaceFollowsTextAndLines", "|[J\nab|{user.name}|@!\n", "\x1b[2J\x1b[1;1H\r\nabBOB\r\n"
     "\x1b[2;6H" + dim},
    {"PausePlaceFollowsMasksAndMoves", "|[10;5H|{user.sl, \">6\"}|[2A|[3D|[K|@!",
     "\x1b[5;10H    50\x1b[2A\x1b[3D\x1b[K\x1b[3;13H" + dim},
    // A character in column 80: terminals differ on the row after it (ANSI.SYS
    // wraps at once, xterm at the next character), so the terminal keeps the place.
    {"PausePlaceAfterColumnEightyIsSaved", "|[79;1Habc|@!", "\x1b[1;79Habc\x1b[s" + placed},
    {"PausePlaceAfterAFullLineIsSaved", "|[J" + std::string(80, 'A') + "\nXY|@!\n|{user.name}",
     "\x1b[2J\x1b[1;1H" + std::string(80, 'A') + "\r\nXY\x1b[s\r\nBOB" + placed},
    {"PausePlaceAfterALineOf79Follows", "|[J" + std::string(79, 'A') + "\nXY|@!",
     "\x1b[2J\x1b[1;1H" + std::string(79, 'A') + "\r\nXY\x1b[2;3H" + dim},
    {"PausePlaceKnownAgainAfterAGoto", "|[80;1H|@N|[5;5H|@!", "\x1b[1;80HBOB\x1b[5;5H\x1b[5;5H" +
     dim},
    {"PausePlaceStaysOnScreen", "|[2;2H|[5D|[9A|@!|[3;25H\n|@!", "\x1b[2;2H\x1b[5D\x1b[9A"
     "\x1b[25;3H\r\n\x1b[25;1H" + dim},
    {"PausePlaceAfterMovesOfZero", "|[5;5H|[0C|[0B|@!", "\x1b[5;5H\x1b[0C\x1b[0B\x1b[6;6H" + dim},
    {"PausePlaceAfterRawEscapeIsSaved", "|[1;1H\x1b[5;5H|@!", "\x1b[1;1H\x1b[5;5H\x1b[s" + placed},
    {"PauseTakesNoMask", "|{pausescr, \"<4\"}", "|{pausescr, \"<4\"}" + prompt},
    // What is no code prints as it stands, and the art after it too.
    {"UnknownMacro", "|@?|@", "|@?|@" + prompt},
    {"UnknownName", "|{user.city}|{random \"a\", \"b\"}", "|{user.city}|{random \"a\", \"b\"}" +
                                                             prompt},
    {"NamesAreLowerCase", "|{User.Name}", "|{User.Name}" + prompt},
    {"MaskWithoutWidth", "|{user.sl, \"<\"}|{user.sl, \"<0\"}|{user.sl, <4}",
     "|{user.sl, \"<\"}|{user.sl, \"<0\"}|{user.sl, <4}" + prompt},
    {"UserColourSchemeIsText", "|#1x", "|#1x" + prompt},
    {"ExpressionEndsOnItsLine", "|{user.name\n}|@N", "|{user.name\r\n}BOB" + prompt},
    {"ExpressionOfFortyBytes", "|{user.name," + std::string(26, ' ') + "\"<4\"}", "BOB " + prompt},
    {"ExpressionOfFortyOneIsText", "|{user.name," + std::string(27, ' ') + "\"<4\"}|@S",
     "|{user.name," + std::string(27, ' ') + "\"<4\"}50" + prompt},
    {"CodeRightAfterAFailedOne", "|x|@N|@|@S|{|@d}", "|xBOB|@50|{30}" + prompt},
    {"DoublePipe", "||@N||", "|@N|" + prompt},
    {"PipeBeforeBlankAndLineEnd", "| a |\nb|", "| a |\r\nb|" + prompt},
    {"AsciiArtBox", "+--+\n|  |\n|@N|\n+--+", "+--+\r\n|  |\r\nBOB|\r\n+--+" + prompt},
    // Text mode, as before.
    {"NoPipesIsATextCopy", "one\r\ntwo\nthree", "one\r\ntwo\r\nthree" + prompt},
    {"EmptyFile", "", prompt},
    {"CtrlZEndsTheFile", "shown\x1a|N not shown", "shown" + prompt},
    // Saved as UTF-8 of CP437's shapes: read as CP437, a character a byte and a column.
    {"Utf8ReadAsCp437", "\xef\xbb\xbf\xe2\x95\x94\xe2\x95\x90 Caf\xc3\xa9 |@N",
     "\xc9\xcd Caf\x82 BOB" + prompt},
    {"Utf8PadCharacter", "[|{user.name, \"\xe2\x95\x90<6\"}]", "[BOB\xcd\xcd\xcd]" + prompt},
    {"Utf8PausePlaceCountsCharacters", "|[10;5H\xe2\x95\x90\xc3\xa9|@!",
     "\x1b[5;10H\xcd\x82\x1b[5;12H" + dim},
    {"Utf8UpToCtrlZ", "\xe2\x95\x90|@N\x1a\xc9", "\xcd" "BOB" + prompt},
    {"Utf8WithACharacterCp437LacksKeepsItsBytes", "\xe2\x95\x90\xc3\x80|@N",
     "\xe2\x95\x90\xc3\x80" "BOB" + prompt},
    {"SauceIsNeverShown", "|@N\x1aSAUCE00 art by someone", "BOB" + prompt},
    {"NulCharacterPrintsNothing", std::string("a\0b", 3), "ab" + prompt},
};

// Each test writes its own template in the fixture's folder and renders it for the sample caller,
// whose figures the expected texts spell out.
class PipeCodes : public BbsFiles, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        // The base comes first, so that nothing it sets up can overwrite the sample caller loaded
        // next.
        BbsFiles::SetUp();
        sample_caller();
    }
};

// Takes a template the whole way: written to disk, opened by name, rendered to the fake terminal,
// then held to the expected bytes.
TEST_P(PipeCodes, RendersThenPauses)
{
    write("PIPE.ANS", GetParam().file);
    // Queued beforehand so that the prompt draws its dim word once and returns; otherwise sweep
    // frames would follow it in the output.
    fake::keys("k");
    // 1 means the template was shown; a file that cannot be found gives 0.
    EXPECT_EQ(display_ansi("PIPE.ANS"), 1);
    out_flush();
    // Compared in full, so a code wrongly swallowed, a lost character or a second dim word at the
    // end all fail.
    EXPECT_EQ(fake::out(), GetParam().expected);
    // Checked because a renderer that drew the word without waiting would give the same output but
    // leave the key in the queue.
    EXPECT_EQ(fake::keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Templates, PipeCodes, ::testing::ValuesIn(cases), CaseName());

// Figures that depend on the record print the overlay's words for it.
struct FigureCase {
    const char *name;
    // Changes the globals behind the figure; it runs after the sample caller is loaded and before
    // the template is rendered.
    std::function<void()> set;
    // Here the expected text is the figure alone: the test adds the prompt, unlike the rows of
    // Case, which carry their own.
    std::string file, expected;
};

void PrintTo(const FigureCase &c, std::ostream *os) { *os << c.name; }

// The expected words are the ones the stats overlay prints for the same records, so a change of
// wording has to be made in both tests. A usernum of -2 must print as 65536 - 2 = 65534, and an
// age of 41 from the chain file goes before the byte, here 0.
const FigureCase figure_cases[] = {
    {"SysopAvailable", [] { scroll = 1; }, "|{bbs.sysop_line}", "The Sysop is Available To Help"},
    {"MailboxClosed", [] { thisuser.forwardusr = 65535; }, "|{user.forwarding}",
     "<Mailbox Closed>"},
    {"Forwarded", [] { thisuser.forwardusr = 5; thisuser.forwardsys = 12; },
     "|{user.forwarding}", "#5 @12"},
    {"NoteAsStored", [] { set_text(thisuser.note, "Likes ANSI"); }, "|@n", "Likes ANSI"},
    {"AgeFromTheChainFile", [] { thisuser.age = 0; chainage = 41; }, "|@A", "41"},
    {"UserNumberAboveSignedRange", [] { usernum = -2; }, "|@#", "65534"},
    {"AliasAloneHasNoNumber", [] {}, "|{user.name}", "BOB"},
    {"FieldsWithoutNulStopAtTheirWidth",
     [] {
         // Fills the array to its last byte, leaving no terminator, so only a limit at the field's
         // width can end the text after 31 letters.
         memset(thisuser.name, 'A', sizeof thisuser.name);
         // A different letter, so that text taken from the real name by mistake would show as R
         // among the A's.
         memset(thisuser.realname, 'R', sizeof thisuser.realname);
     },
     "|@N", std::string(31, 'A')},
};

class PipeFigures : public BbsFiles, public ::testing::WithParamInterface<FigureCase> {
protected:
    void SetUp() override
    {
        BbsFiles::SetUp();
        sample_caller();
    }
};

TEST_P(PipeFigures, PrintTheOverlaysText)
{
    // Must come after SetUp, which would otherwise put the sample values back, and before
    // display_ansi, which reads them.
    GetParam().set();
    write("PIPE.ANS", GetParam().file);
    fake::keys("k");
    EXPECT_EQ(display_ansi("PIPE.ANS"), 1);
    out_flush();
    // None of these templates marks a place for the pause, so the prompt follows at its default
    // place.
    EXPECT_EQ(fake::out(), GetParam().expected + prompt);
}

INSTANTIATE_TEST_SUITE_P(Values, PipeFigures, ::testing::ValuesIn(figure_cases), CaseName());

// A pipe template is one that names a figure with a macro or an expression.
struct DetectCase {
    const char *name;
    std::string file;
    // The exact return value expected: 1 for a template with a figure code, 0 for any other file.
    int16_t pipes;
};

void PrintTo(const DetectCase &c, std::ostream *os) { *os << c.name; }

// Colours, cursor codes, old codes such as |N and the pause mark do not count as figures. The scan
// must see the text as the renderer does: a carriage return inside a code is dropped, a doubled
// pipe is a plain one, and nothing behind Ctrl-Z exists. The UTF-8 pad is three bytes, and the
// mask is valid only once they are read as one character. 70000 dashes put the figure past 65535,
// out of reach of a 16-bit offset or a look at the file's start.
const DetectCase detect_cases[] = {
    {"Macro", "art |@S art", 1},
    {"Expression", "|{user.name, \"<10\"}", 1},
    {"FigureLateInABigFile", std::string(70000, '-') + "|@N", 1},
    {"CarriageReturnInsideTheCode", "|\r@N", 1},
    {"EscapedPipeBeforeAMacroLetter", "||@N ||{user.sl}", 0},
    {"PlainAnsi", "\x1b[2J\x1b[1;1Hart", 0},
    {"OldCodesOnly", "|N |P", 0},
    {"ColoursAndCursorOnly", "|15|[1;1H|[J", 0},
    {"PausePlaceOnly", "|@!|{pausescr}", 0},
    {"UnknownCodesOnly", "|@?|{user.city}", 0},
    {"FigureBehindCtrlZ", "art\x1a|@N", 0},
    {"Utf8PadCharacterInTheOnlyFigure", "|{user.name, \"\xe2\x95\x90<6\"}", 1},
    {"EmptyFile", "", 0},
};

// No sample caller is loaded, as the answer depends on the template's text and not on any figure's
// value.
class PipeDetection : public BbsFiles, public ::testing::WithParamInterface<DetectCase> {};

TEST_P(PipeDetection, FindsAFigureCode)
{
    write("T.ANS", GetParam().file);
    EXPECT_EQ(is_pipe_template("T.ANS"), GetParam().pipes);
    out_flush();
    // Detection has to stay silent: anything it printed would reach the caller's screen ahead of
    // the template.
    EXPECT_EQ(fake::out(), "");
}

INSTANTIATE_TEST_SUITE_P(Templates, PipeDetection, ::testing::ValuesIn(detect_cases), CaseName());

using PipeFile = BbsFiles;

TEST_F(PipeFile, MissingFileIsRefusedAndNotCreated)
{
    // Waiting only to show that it is left alone: the count of 1 below proves that no pause prompt
    // ran for a file that could not be shown.
    fake::keys("k");
    EXPECT_EQ(display_ansi("PIPE.ANS"), 0);
    EXPECT_EQ(is_pipe_template("PIPE.ANS"), 0);
    out_flush();
    EXPECT_EQ(fake::out(), "");
    EXPECT_EQ(fake::keys_left(), 1u);
    // F_OK asks only whether the name exists, so this catches an open that creates the file, even
    // an empty one.
    EXPECT_NE(access("PIPE.ANS", F_OK), 0);
}

TEST_F(PipeFile, NothingIsWrittenToTheFile)
{
    write("PIPE.ANS", "Hi |@N\r\n");
    struct stat before;
    // Taken after the fixture's own write, so that only what display_ansi does can make a
    // difference.
    ASSERT_EQ(stat("PIPE.ANS", &before), 0);
    fake::keys("k");
    EXPECT_EQ(display_ansi("PIPE.ANS"), 1);
    struct stat after;
    ASSERT_EQ(stat("PIPE.ANS", &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    // The nanoseconds are compared as well as the seconds, because a rewrite of the same bytes
    // within one second would change neither the size nor the seconds.
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

// The template is only read, so a read-only one (as sysops often keep the
// BBS's screens) is shown.
TEST_F(PipeFile, ReadOnlyFileIsShown)
{
    // PipeFile is plain BbsFiles, with no SetUp that loads the caller, so it is done here for |@N
    // to print BOB.
    sample_caller();
    write("PIPE.ANS", "Hello |@N");
    // Takes away the write permission, which binds every user but root: opening the template for
    // update would now fail, though reading it still works.
    ASSERT_EQ(chmod("PIPE.ANS", 0444), 0);
    fake::keys("k");
    // Both calls open the file on their own, so each has to manage with read access alone.
    EXPECT_EQ(is_pipe_template("PIPE.ANS"), 1);
    EXPECT_EQ(display_ansi("PIPE.ANS"), 1);
    out_flush();
    EXPECT_EQ(fake::out(), "Hello BOB" + prompt);
}

}  // namespace
