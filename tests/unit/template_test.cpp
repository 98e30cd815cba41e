// The screen template: found by a directory search, copied byte for byte
// with each line feed as CR LF, of any size.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "bbsfiles.h"
#include "case_name.h"
#include "crlf.h"
#include "doorkit.h"
#include "fake_platform.h"
#include "logon.h"

namespace {

std::string every_byte()
{
    std::string s;
    for (int i = 0; i < 256; i++)
        s += static_cast<char>(i);
    return s;
}

struct Case {
    const char *name;
    std::string file;
    std::string expected;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const Case cases[] = {
    {"CrLfLinesGetASecondCr", "one\r\ntwo\r\n", "one\r\r\ntwo\r\r\n"},
    {"LfLinesGetACr", "one\ntwo", "one\r\ntwo"},
    {"EmptyFileSendsNothing", "", ""},
    {"NulAndCtrlZAndAllBytesGoOutUnchanged", every_byte() + "after\x1a" "end", crlf(every_byte()) + "after\x1a" "end"},
    {"LargerThan64KiBIsShownWhole", pattern(70001), crlf(pattern(70001))},
    {"LineFeedOnEveryBufferBoundary", std::string(1023, 'x') + "\n" + std::string(1023, 'y') + "\n\n",
     std::string(1023, 'x') + "\r\n" + std::string(1023, 'y') + "\r\n\r\n"},
};

class TemplateDisplay : public BbsFiles, public ::testing::WithParamInterface<Case> {};

TEST_P(TemplateDisplay, SendsEveryByteAsText)
{
    write("VOSKLAR.ANS", GetParam().file);
    ASSERT_EQ(exist("VOSKLAR.ANS"), 1);
    EXPECT_EQ(display_file("VOSKLAR.ANS"), 1);
    out_flush();
    EXPECT_EQ(fake::out(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, TemplateDisplay, ::testing::ValuesIn(cases), CaseName());

using TemplateFile = BbsFiles;

TEST_F(TemplateFile, MissingIsNotFoundAndNotDisplayed)
{
    EXPECT_EQ(exist("VOSKLAR.ANS"), 0);
    EXPECT_EQ(display_file("VOSKLAR.ANS"), 0);
    out_flush();
    EXPECT_EQ(fake::out(), "");
}

TEST_F(TemplateFile, DirectoryIsNotATemplate)
{
    ASSERT_EQ(mkdir("VOSKLAR.ANS", 0755), 0);
    EXPECT_EQ(exist("VOSKLAR.ANS"), 0);
    EXPECT_EQ(display_file("VOSKLAR.ANS"), 0);
}

}  // namespace
