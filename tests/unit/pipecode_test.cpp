// The pipe-code renderer: text-mode copy of a template with |N and |P
// replaced, then the pause prompt at column 36, row 21 without its redraw.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

#include "bbsfiles.h"
#include "case_name.h"
#include "doorkit.h"
#include "fake_platform.h"
#include "logon.h"

namespace {

const std::string prompt = "\x1b[21;36H\x1b[1;30;40m\xC4PAUSE\xC4";  // a key is waiting
const std::string phone = "555-555-0199";

struct Case {
    const char *name;
    std::string file;
    std::string expected;  // before the prompt
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const Case cases[] = {
    {"AliasAndPhone", "Hello |N, call |P", "Hello BOB, call " + phone},
    {"LowerCaseCodes", "|n/|p", "BOB/" + phone},
    {"NoPipesIsATextCopy", "one\r\ntwo\nthree", "one\r\ntwo\r\nthree"},
    {"EmptyFile", "", ""},
    {"CtrlZEndsTheFile", "shown\x1a|N not shown", "shown"},
    {"UnknownCodeRepeatsTheLastOne", "|N|x|P|?.", "BOBBOB" + phone + phone + "."},
    {"UnknownCodeWithNoneBeforePrintsNothing", "a|xb", "ab"},
    {"PipeBeforeLineFeedSwallowsIt", "|N|\nz", "BOBBOBz"},
    {"PipeAtTheEnd", "|P|", phone + phone},
    {"DoublePipeTakesTheSecondAsCode", "||N", "N"},
    {"NulCharacterPrintsNothing", std::string("a\0b", 3), "ab"},
};

class PipeCodes : public BbsFiles, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        BbsFiles::SetUp();
        strcpy(reinterpret_cast<char *>(thisuser.name), "BOB");
        strcpy(reinterpret_cast<char *>(syscfg.systemphone), phone.c_str());
    }
};

TEST_P(PipeCodes, RendersThenPauses)
{
    write("PIPE.ANS", GetParam().file);
    fake::keys("k");
    EXPECT_EQ(display_ansi("PIPE.ANS"), 1);
    out_flush();
    EXPECT_EQ(fake::out(), GetParam().expected + prompt);
    EXPECT_EQ(fake::keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Templates, PipeCodes, ::testing::ValuesIn(cases), CaseName());

using PipeFile = BbsFiles;

TEST_F(PipeFile, FieldsWithoutNulStopAtTheirWidth)
{
    memset(thisuser.name, 'A', sizeof thisuser.name);
    memset(thisuser.realname, 'R', sizeof thisuser.realname);
    memset(syscfg.systemphone, '9', sizeof syscfg.systemphone);
    memset(syscfg.sysopname, 'S', sizeof syscfg.sysopname);
    write("PIPE.ANS", "|N,|P");
    fake::keys("k");
    EXPECT_EQ(display_ansi("PIPE.ANS"), 1);
    out_flush();
    EXPECT_EQ(fake::out(), std::string(31, 'A') + "," + std::string(13, '9') + prompt);
}

TEST_F(PipeFile, MissingFileIsRefusedAndNotCreated)
{
    fake::keys("k");
    EXPECT_EQ(display_ansi("PIPE.ANS"), 0);
    out_flush();
    EXPECT_EQ(fake::out(), "");
    EXPECT_EQ(fake::keys_left(), 1u);
    EXPECT_NE(access("PIPE.ANS", F_OK), 0);
}

TEST_F(PipeFile, NothingIsWrittenToTheFile)
{
    write("PIPE.ANS", "Hi |N\r\n");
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

// The open for updating must fail on a read-only file. Root may write to
// anything, so the open is tried as an unprivileged user in a child process.
TEST_F(PipeFile, ReadOnlyFileIsRefused)
{
    write("PIPE.ANS", "Hello |N");
    ASSERT_EQ(chmod("PIPE.ANS", 0444), 0);
    ASSERT_EQ(chmod(".", 0755), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        fake::keys("k");
        _exit(display_ansi("PIPE.ANS") == 0 && fake::out().empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the read-only file was opened; 2: no user to try as";
}

// Whoever runs the door, root included: a file without write bits is read-only.
TEST_F(PipeFile, ReadOnlyFileIsRefusedToEveryUser)
{
    write("PIPE.ANS", "Hello |N");
    ASSERT_EQ(chmod("PIPE.ANS", 0444), 0);
    fake::keys("k");
    EXPECT_EQ(display_ansi("PIPE.ANS"), 0);
    EXPECT_EQ(fake::out(), "");
    EXPECT_EQ(fake::keys_left(), 1u);
}

}  // namespace
