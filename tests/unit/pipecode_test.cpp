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
#include "casefile.h"
#include "doorkit.h"
#include "fake_platform.h"
#include "screen.h"

namespace {

const std::string dim = "\x1b[1;30;40m\xC4PAUSE\xC4";  // a key is waiting
const std::string prompt = "\x1b[21;36H" + dim;

class PipeCodes : public BbsFiles, public ::testing::WithParamInterface<test_case> {
protected:
    void SetUp() override
    {
        BbsFiles::SetUp();
        sample_caller();
    }
};

// A case of tests/cases/pipecodes.cases.
TEST_P(PipeCodes, RendersThenPauses)
{
    const test_case &c = GetParam();
    write("PIPE.ANS", only_step(c, "FILE").bytes());
    fake::keys("k");
    EXPECT_EQ(display_ansi("PIPE.ANS"), 1);
    out_flush();
    EXPECT_EQ(fake::out(), only_step(c, "SHOWS").bytes() + only_step(c, "PAUSE").bytes() + dim);
    EXPECT_EQ(fake::keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Templates, PipeCodes,
                         ::testing::ValuesIn(read_cases(SOURCE_DIR "/tests/cases/pipecodes.cases",
                                                        {"FILE", "SHOWS", "PAUSE"})),
                         CaseName());

// Figures that depend on the record print the overlay's words for it.
struct FigureCase {
    const char *name;
    std::function<void()> set;
    std::string file, expected;
};

void PrintTo(const FigureCase &c, std::ostream *os) { *os << c.name; }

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
         memset(thisuser.name, 'A', sizeof thisuser.name);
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
    GetParam().set();
    write("PIPE.ANS", GetParam().file);
    fake::keys("k");
    EXPECT_EQ(display_ansi("PIPE.ANS"), 1);
    out_flush();
    EXPECT_EQ(fake::out(), GetParam().expected + prompt);
}

INSTANTIATE_TEST_SUITE_P(Values, PipeFigures, ::testing::ValuesIn(figure_cases), CaseName());

// A case of tests/cases/pipedetect.cases: a pipe template is one that names
// a figure with a macro or an expression.
class PipeDetection : public BbsFiles, public ::testing::WithParamInterface<test_case> {};

TEST_P(PipeDetection, FindsAFigureCode)
{
    const test_case &c = GetParam();
    write("T.ANS", only_step(c, "FILE").bytes());
    const case_step &pipes = only_step(c, "PIPES");
    if (pipes.rest != "yes" && pipes.rest != "no")
        case_fault(pipes.where, "PIPES is yes or no");
    EXPECT_EQ(is_pipe_template("T.ANS"), pipes.rest == "yes" ? 1 : 0);
    out_flush();
    EXPECT_EQ(fake::out(), "");
}

INSTANTIATE_TEST_SUITE_P(Templates, PipeDetection,
                         ::testing::ValuesIn(read_cases(SOURCE_DIR "/tests/cases/pipedetect.cases",
                                                        {"FILE", "PIPES"})),
                         CaseName());

using PipeFile = BbsFiles;

TEST_F(PipeFile, MissingFileIsRefusedAndNotCreated)
{
    fake::keys("k");
    EXPECT_EQ(display_ansi("PIPE.ANS"), 0);
    EXPECT_EQ(is_pipe_template("PIPE.ANS"), 0);
    out_flush();
    EXPECT_EQ(fake::out(), "");
    EXPECT_EQ(fake::keys_left(), 1u);
    EXPECT_NE(access("PIPE.ANS", F_OK), 0);
}

TEST_F(PipeFile, NothingIsWrittenToTheFile)
{
    write("PIPE.ANS", "Hi |@N\r\n");
    struct stat before;
    ASSERT_EQ(stat("PIPE.ANS", &before), 0);
    fake::keys("k");
    EXPECT_EQ(display_ansi("PIPE.ANS"), 1);
    struct stat after;
    ASSERT_EQ(stat("PIPE.ANS", &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

// The template is only read, so a read-only one (as sysops often keep the
// BBS's screens) is shown.
TEST_F(PipeFile, ReadOnlyFileIsShown)
{
    sample_caller();
    write("PIPE.ANS", "Hello |@N");
    ASSERT_EQ(chmod("PIPE.ANS", 0444), 0);
    fake::keys("k");
    EXPECT_EQ(is_pipe_template("PIPE.ANS"), 1);
    EXPECT_EQ(display_ansi("PIPE.ANS"), 1);
    out_flush();
    EXPECT_EQ(fake::out(), "Hello BOB" + prompt);
}

}  // namespace
