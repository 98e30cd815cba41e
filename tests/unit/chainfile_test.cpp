// The chain file: the user number from line 1, the ANSI flag from line 14.
#include <gtest/gtest.h>

#include "bbs_fixture.h"
#include "bbsfiles.h"
#include "fake_platform.h"

namespace {

// Writes small chain files into the temporary folder and checks read_chainfile and check_for_ansi
// by their return values and by the globals usernum and chainage. The rows of a table share one
// folder, each overwriting CHAIN.TXT. Before a row that checks a global, the global is set to a
// number no row expects, so a value left from the row before cannot pass.
class ChainFile : public BbsFiles {};

struct UserNumberCase {
    const char *first_line;
    int16_t expected;
};

TEST_F(ChainFile, UserNumberFromTheFirstFiveCharacters)
{
    // Five characters are read, then cut to 16 bits: "123456" gives 12345, "   -12" gives -1,
    // 40000 gives 40000 - 65536 = -25536 and 99999 gives 99999 - 131072 = -31073. Ctrl-Z ends the
    // number as the end of the file would.
    const UserNumberCase cases[] = {
        {"12\r\n", 12},      {"123456\n", 12345}, {" 7\n", 7},        {"+5\n", 5},
        {"-1\n", -1},        {"abc\n", 0},        {"\n", 0},          {"", 0},
        {"40000\n", -25536}, {"99999\n", -31073}, {"65536\n", 0},     {"32767\n", 32767},
        {"12\x1a" "9\n", 12}, {"1\r2\n", 12},     {"7x9\n", 7},       {"   -12\n", -1},
    };
    for (const UserNumberCase &c : cases) {
        write("CHAIN.TXT", std::string(c.first_line) + "line 2\n");
        usernum = 999;
        EXPECT_EQ(read_chainfile("CHAIN.TXT"), 1) << c.first_line;
        EXPECT_EQ(usernum, c.expected) << '"' << c.first_line << '"';
    }
}

TEST_F(ChainFile, UnopenableChainFileIsAFailure)
{
    usernum = 5;
    EXPECT_EQ(read_chainfile("MISSING.TXT"), 0);
    // A failed open must leave the number as it was, not clear it.
    EXPECT_EQ(usernum, 5);
}

std::string lines(int n, const std::string &each = "x")
{
    std::string s;
    for (int i = 0; i < n; i++)
        s += each + "\n";
    return s;
}

struct AnsiCase {
    const char *name;
    std::string file;
    int16_t expected;
};

TEST_F(ChainFile, AnsiFlagFromTheFirstCharacterOfLine14)
{
    const AnsiCase cases[] = {
        {"one", lines(13) + "1\n", 1},
        {"two", lines(13) + "2\n", 1},
        {"zero", lines(13) + "0\n", 0},
        {"zero with CR LF", lines(13, "x\r") + "0\r\n", 0},
        {"blank then zero", lines(13) + " 0\n", 1},
        {"thirteen lines", lines(13), 1},
        {"empty file", "", 1},
        {"Ctrl-Z before line 14", lines(12) + "\x1a" + "x\n0\n", 1},
    };
    for (const AnsiCase &c : cases) {
        write("CHAIN.TXT", c.file);
        EXPECT_EQ(check_for_ansi("CHAIN.TXT"), c.expected) << c.name;
    }
}

struct AgeCase {
    const char *name;
    std::string file;
    int16_t expected;  // chainage
};

TEST_F(ChainFile, AgeFromLine5OnTheWayToTheAnsiFlag)
{
    const AgeCase cases[] = {
        {"WWIV 5", "2\nZORK GRUE\nBob Trimble\n\n36\nM\n" + lines(7) + "1\n", 36},
        {"CR LF", lines(4, "x\r") + "36\r\n" + lines(8) + "1\n", 36},
        {"blanks around", lines(4) + " 36 \n" + lines(8) + "1\n", 36},
        {"one", lines(4) + "1\n", 1},
        {"255", lines(4) + "255\n", 255},
        {"256", lines(4) + "256\n", -1},
        {"zero: WWIV 5.5 and later for a user with no birthday", lines(4) + "0\n", 0},
        {"huge", lines(4) + "99999999999\n", -1},
        {"negative", lines(4) + "-5\n", -1},
        {"words after", lines(4) + "36 years\n", -1},
        {"empty line", lines(4) + "\n" + lines(9), -1},
        {"file ends before", lines(4), -1},
        {"Ctrl-Z before line 5", lines(4) + "\x1a" + "36\n", -1},
    };
    for (const AgeCase &c : cases) {
        write("CHAIN.TXT", c.file);
        chainage = 99;
        check_for_ansi("CHAIN.TXT");
        EXPECT_EQ(chainage, c.expected) << c.name;
    }
}

// A quirk kept from the door's forerunner: the lines before line 14 are read
// 79 characters at a time, so a longer line counts as two of them, and the
// ANSI flag and the age are looked for a line early.
TEST_F(ChainFile, KeptQuirkALineOf79CharactersOrMoreTakesTwoReads)
{
    const AnsiCase ansi_cases[] = {
        {"100-character line 1 takes two reads", std::string(100, 'a') + "\n" + lines(11) + "0\n1\n", 0},
        {"79-character line 1 takes two reads", std::string(79, 'a') + "\n" + lines(11) + "0\n", 0},
        {"78 characters and CR LF is one read", std::string(78, 'a') + "\r\n" + lines(12) + "0\n", 0},
    };
    for (const AnsiCase &c : ansi_cases) {
        write("CHAIN.TXT", c.file);
        EXPECT_EQ(check_for_ansi("CHAIN.TXT"), c.expected) << c.name;
    }
    write("CHAIN.TXT", std::string(100, 'a') + "\n" + lines(2) + "36\n");
    chainage = 99;
    check_for_ansi("CHAIN.TXT");
    EXPECT_EQ(chainage, 36) << "the age a line early";
}

TEST_F(ChainFile, ChainFileGoneAtTheAnsiCheckEndsSilentlyWithStatus2)
{
    write("CHAIN.TXT", "7\n");
    ASSERT_EQ(read_chainfile("CHAIN.TXT"), 1);
    ASSERT_EQ(remove("CHAIN.TXT"), 0);
    // The fake throws in place of ending the process, so the status can be checked here.
    try {
        check_for_ansi("CHAIN.TXT");
        FAIL() << "the ANSI check returned";
    } catch (const fake::Exit &e) {
        EXPECT_EQ(e.status, 2);
    }
    EXPECT_EQ(fake::out(), "");
}

}  // namespace
