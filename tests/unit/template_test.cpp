// The screen template: found by a directory search, copied byte for byte
// with each line feed as CR LF, of any size, up to the end-of-file mark when
// SAUCE metadata follows it; art saved as UTF-8 of CP437's shapes goes out
// as CP437.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "bbs_fixture.h"
#include "cp437.h"
#include "case_name.h"
#include "crlf.h"
#include "doorkit.h"
#include "fake_platform.h"
#include "sauce.h"
#include "screen.h"

namespace {

// One string of the 256 byte values in ascending order, so a single row covers the NUL at index 0,
// the line feed at 10 and the 0x1A at 26. Only the line feed is altered on the way out, which is
// why the row passes its expected text through crlf().
std::string every_byte()
{
    std::string s;
    // The counter is an int because an eight-bit one would wrap to 0 before it reached 256, and
    // the loop would not end.
    for (int i = 0; i < 256; i++)
        s += static_cast<char>(i);
    return s;
}

// Every character CP437 has above ASCII, as an editor saves it in UTF-8.
std::string every_shape_as_utf8()
{
    std::string s;
    // Ascending code order matters here: the row EveryCp437ShapeAsUtf8 expects
    // every_byte().substr(0x80), so character n of these 128 must come back as byte 0x80 + n.
    for (int i = 0x80; i < 0x100; i++)
        utf8(s, cp437_unicode(static_cast<uint8_t>(i)));
    return s;
}

// Both strings must stay defined above cases, whose rows join them while the program starts;
// objects within one source file are initialised in the order they are written.
const std::string mark = "\xef\xbb\xbf";  // UTF-8's byte-order mark
const std::string box = "\xe2\x95\x90";    // U+2550, CP437's CD

// The bytes put on disk and the bytes the caller must receive. Both are std::string so that a NUL
// can stand inside them, but a literal holding one needs its length given, as in
// std::string("art\x1ax\0", 6).
struct Case {
    const char *name;
    std::string file;
    std::string expected;
};

// Makes googletest show a row by its name in a failure message instead of dumping its bytes, which
// run past 70000 for the largest rows.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// A literal is split after \x1a where the next character is a hex digit, since "\x1aend" would be
// read as the escape \x1ae. Lengths are chosen around multiples of 1024: in
// LineFeedOnEveryBufferBoundary the line feeds stand at offsets 1023, 2047 and 2048, the last
// bytes of two blocks and the first of a third. In Utf8SplitOverTheBufferBoundary the first box
// starts at 1023, so one of its three bytes falls in the first block and two in the next.
const Case cases[] = {
    {"CrLfLinesGetASecondCr", "one\r\ntwo\r\n", "one\r\r\ntwo\r\r\n"},
    {"LfLinesGetACr", "one\ntwo", "one\r\ntwo"},
    {"EmptyFileSendsNothing", "", ""},
    {"NulAndCtrlZAndAllBytesGoOutUnchanged", every_byte() + "after\x1a" "end", crlf(every_byte()) + "after\x1a" "end"},
    {"LargerThan64KiBIsShownWhole", pattern(70001), crlf(pattern(70001))},
    {"LineFeedOnEveryBufferBoundary", std::string(1023, 'x') + "\n" + std::string(1023, 'y') + "\n\n",
     std::string(1023, 'x') + "\r\n" + std::string(1023, 'y') + "\r\n\r\n"},
    // SAUCE: sent up to the mark before a valid record, not including it
    {"SauceRecordIsNotSent", with_sauce("art\nrow\x1a" "2"), "art\r\nrow\x1a" "2"},
    {"SauceWithCommentsIsNotSent", with_sauce("art\n", 2), "art\r\n"},
    {"SauceWith255CommentsIsNotSent", with_sauce("art", 255), "art"},
    {"MarkAndRecordAloneSendNothing", with_sauce(""), ""},
    {"SauceAfterArtFillingTheBuffer", with_sauce(std::string(1024, 'a'), 1), std::string(1024, 'a')},
    {"SauceAfterArtOver64KiB", with_sauce(pattern(70001), 3), crlf(pattern(70001))},
    {"NulPaddingBeforeTheRecord", "art\x1a" + std::string(3, '\0') + sauce_record(0), "art"},
    {"NulPaddingBeforeTheComments", "art\x1a" + std::string(5, '\0') + sauce_comments(1) +
     sauce_record(1), "art"},
    {"NulPaddingOverBufferBoundaries", "art\x1a" + std::string(3000, '\0') + sauce_record(0),
     "art"},
    // Everything else is sent whole
    {"CountOfTwoOverOneCommentLine", "art\x1a" + sauce_comments(1) + sauce_record(2),
     "art\x1a" + sauce_comments(1) + sauce_record(2)},
    {"CountOfOneWithoutCommentBlock", "art\x1a" + sauce_record(1), "art\x1a" + sauce_record(1)},
    {"CountOfNoneOverACommentBlock", "art\x1a" + sauce_comments(1) + sauce_record(0),
     "art\x1a" + sauce_comments(1) + sauce_record(0)},
    {"RecordWithoutMark", "art" + sauce_record(0), "art" + sauce_record(0)},
    {"MarkWithoutRecord", "art\x1a" + std::string(128, 'z'), "art\x1a" + std::string(128, 'z')},
    {"NulsWithoutAMark", "art" + std::string(3, '\0') + sauce_record(0),
     "art" + std::string(3, '\0') + sauce_record(0)},
    {"TextBetweenMarkAndNuls", std::string("art\x1ax\0", 6) + sauce_record(0),
     std::string("art\x1ax\0", 6) + sauce_record(0)},
    {"NulsAloneBeforeTheRecord", std::string(10, '\0') + sauce_record(0),
     std::string(10, '\0') + sauce_record(0)},
    {"Sauce00MidFile", with_sauce("art") + "more", with_sauce("art") + "more"},
    {"RecordAloneOf128Bytes", sauce_record(0), sauce_record(0)},
    {"ShortFileEndingInSauce00", "\x1aSAUCE00", "\x1aSAUCE00"},
    // UTF-8 of CP437's shapes throughout: sent as CP437, without the mark
    {"Utf8GoesOutAsCp437", "\xe2\x95\x94" + box + "\xe2\x95\x97 Caf\xc3\xa9 \xe2\x96\x88\n",
     "\xc9\xcd\xbb Caf\x82 \xdb\r\n"},
    {"EveryCp437ShapeAsUtf8", every_shape_as_utf8(), every_byte().substr(0x80)},
    {"MarkIsLeftOut", mark + box + "\n", "\xcd\r\n"},
    {"MarkBeforeAsciiIsLeftOut", mark + "art\n", "art\r\n"},
    {"Utf8SplitOverTheBufferBoundary", std::string(1023, 'x') + box + box,
     std::string(1023, 'x') + "\xcd\xcd"},
    {"Utf8BeforeItsSauce", with_sauce(box + "\n", 1), "\xcd\r\n"},
    {"Utf8OnBothSidesOfAnEndOfFileMark", box + "\x1a" + box, "\xcd\x1a\xcd"},
    // Anything else keeps its bytes
    {"Cp437ThatIsUtf8InPlaces", "\xc9\xcd\xbb\xc3\xa9", "\xc9\xcd\xbb\xc3\xa9"},
    {"Utf8OfALetterCp437Lacks", box + "\xc3\x80", box + "\xc3\x80"},
    {"Utf8BeyondTheBasicPlane", mark + box + "\xf0\x9f\x98\x80",
     mark + box + "\xf0\x9f\x98\x80"},
    {"MarkInsideTheArt", box + mark, box + mark},
    {"OverlongForm", box + "\xe0\x95\x90", box + "\xe0\x95\x90"},
    {"Surrogate", box + "\xed\xa0\x80", box + "\xed\xa0\x80"},
    {"BeyondUnicode", box + "\xf4\x90\x80\x80", box + "\xf4\x90\x80\x80"},
    {"CharacterCutByTheEnd", box + "\xe2\x95", box + "\xe2\x95"},
    {"Utf8AfterTheEndOfFileMarkThatIsNot", box + "\x1a\xcd", box + "\x1a\xcd"},
};

// Takes the file handling from BbsFiles and the row from WithParamInterface; TestWithParam would
// bring in a second Test base beside the fixture's own.
class TemplateDisplay : public BbsFiles, public ::testing::WithParamInterface<Case> {};

TEST_P(TemplateDisplay, SendsEveryByteAsText)
{
    write("VOSKLAR.ANS", GetParam().file);
    // Asserted, so that a template that is not found ends the case here instead of also failing
    // the comparisons below.
    ASSERT_EQ(exist("VOSKLAR.ANS"), 1);
    EXPECT_EQ(display_file("VOSKLAR.ANS"), 1);
    // Output is held back until a flush, a wait or a full block, so the end of the art could be
    // absent from fake::out() without this.
    out_flush();
    EXPECT_EQ(fake::out(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, TemplateDisplay, ::testing::ValuesIn(cases), CaseName());

using TemplateFile = BbsFiles;

TEST_F(TemplateFile, MissingIsNotFoundAndNotDisplayed)
{
    EXPECT_EQ(exist("VOSKLAR.ANS"), 0);
    EXPECT_EQ(display_file("VOSKLAR.ANS"), 0);
    // Flushed first, so that text still held back would show up in the comparison too.
    out_flush();
    EXPECT_EQ(fake::out(), "");
}

TEST_F(TemplateFile, DirectoryIsNotATemplate)
{
    // Without this assertion a failed mkdir would leave no such name at all, and the test would
    // pass for the same reason as the one for a missing file.
    ASSERT_EQ(mkdir("VOSKLAR.ANS", 0755), 0);
    EXPECT_EQ(exist("VOSKLAR.ANS"), 0);
    EXPECT_EQ(display_file("VOSKLAR.ANS"), 0);
}

}  // namespace
