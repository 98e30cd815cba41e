// door32.sys in a chain file's place: comm type line 1, handle line 2, user
// number line 5, ANSI flag line 10; the caller's line chosen from the first
// two.
#include <gtest/gtest.h>

#include <cstdio>

#include "bbs_fixture.h"
#include "door.h"
#include "fake_platform.h"

namespace {

class Door32 : public BbsFiles {};

// WWIV 5 on Linux: comm type 0 however the caller is connected.
const std::string wwiv5 =
    "0\n5\n38400\nWWIV 5.9.0\n2\nBob Trimble\nZORK GRUE\n60\n3480\n1\n1\n";

TEST_F(Door32, RecognisedByItsFileNameInAnyCase)
{
    const struct {
        const char *name;
        int16_t expected;
    } cases[] = {
        {"door32.sys", 1}, {"DOOR32.SYS", 1}, {"e/1/temp/door32.sys", 1},
        {"C:\\WWIV\\TEMP1\\Door32.Sys", 1}, {"C:DOOR32.SYS", 1}, {"chain.txt", 0},
        {"door32.sys.bak", 0}, {"mydoor32.sys", 0}, {"door32.sys/", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(is_door32(c.name), c.expected) << c.name;
}

TEST_F(Door32, ReadsCommTypeHandleAndUserNumber)
{
    write("door32.sys", wwiv5);
    ASSERT_EQ(read_chainfile("door32.sys"), 1);
    EXPECT_EQ(door32, 1);
    EXPECT_EQ(commtype, 0);
    EXPECT_EQ(commhandle, 5);
    EXPECT_EQ(usernum, 2);
    EXPECT_EQ(check_for_ansi("door32.sys"), 1);
    EXPECT_EQ(chainage, -1);  // line 5 is the user number here, and no chain.txt is beside it
}

struct BesideCase {
    const char *name;
    std::string door32_path;
    std::string chain_path;  // "": none written
    std::string chain;
    int16_t expected;        // chainage
};

// WWIV writes chain.txt beside door32.sys, and its line 5 is the age WWIV
// gives the caller: taken when its line 1 names the same user.
TEST_F(Door32, AgeFromTheChainTxtBesideIt)
{
    const std::string chain = "2\nZORK GRUE\nBob Trimble\n\n36\nM\n";
    const BesideCase cases[] = {
        {"WWIV 5 node folder", "e/1/temp/door32.sys", "e/1/temp/chain.txt", chain, 36},
        {"in the current folder", "door32.sys", "chain.txt", chain, 36},
        {"its name in upper case", "e/1/temp/DOOR32.SYS", "e/1/temp/CHAIN.TXT", chain, 36},
        {"age 0: no birthday", "e/1/temp/door32.sys", "e/1/temp/chain.txt", "2\nZ\nB\n\n0\n", 0},
        {"another caller's", "e/1/temp/door32.sys", "e/1/temp/chain.txt", "3\nZ\nB\n\n36\n", -1},
        {"user number beyond 5 characters", "e/1/temp/door32.sys", "e/1/temp/chain.txt",
         "000002\nZ\nB\n\n36\n", -1},
        {"none beside it", "e/1/temp/door32.sys", "", "", -1},
        {"one in another folder only", "e/1/temp/door32.sys", "e/1/chain.txt", chain, -1},
        {"no age on line 5", "e/1/temp/door32.sys", "e/1/temp/chain.txt", "2\nZ\nB\n\nM\n", -1},
    };
    for (const BesideCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = "case" + std::to_string(&c - cases) + "/";
        write(folder + c.door32_path, wwiv5);
        if (!c.chain_path.empty())
            write(folder + c.chain_path, c.chain);
        ASSERT_EQ(read_chainfile((folder + c.door32_path).c_str()), 1);
        chainage = 99;
        EXPECT_EQ(check_for_ansi((folder + c.door32_path).c_str()), 1);
        EXPECT_EQ(chainage, c.expected);
    }
}

TEST_F(Door32, WindowsLinesAndAWideHandle)
{
    write("DOOR32.SYS", "2\r\n1234567\r\n38400\r\nWWIV\r\n12345\r\nB\r\nZ\r\n60\r\n58\r\n0\r\n1\r\n");
    ASSERT_EQ(read_chainfile("DOOR32.SYS"), 1);
    EXPECT_EQ(commtype, 2);
    EXPECT_EQ(commhandle, 1234567);
    EXPECT_EQ(usernum, 12345);
    EXPECT_EQ(check_for_ansi("DOOR32.SYS"), 0);
}

// Line 5 names the caller's record; where it names none (WWIV 5.0 writes
// 999999 there) the number is line 1 of the chain.txt beside it, read as
// the door reads a chain file's, and with none there the number is unknown.
TEST_F(Door32, UserNumberFromLine5ElseTheChainTxtBesideIt)
{
    const struct {
        const char *name;
        const char *line5;
        const char *chain;  // e/1/temp/chain.txt, or nullptr for none
        int16_t usernum;
        uint8_t source;
    } cases[] = {
        {"WWIV 5.1 and later: the caller's number", "2", "7\n", 2, NUMBER_OWN},
        {"blanks around it", " 12 \r", nullptr, 12, NUMBER_OWN},
        {"the highest record number", "32767", nullptr, 32767, NUMBER_OWN},
        {"WWIV 5.0: 999999, chain.txt beside", "999999", "7\nBOB\n", 7, NUMBER_BESIDE},
        {"WWIV 5.0: 999999, no chain.txt", "999999", nullptr, 0, NUMBER_NONE},
        {"past the highest record number", "32768", "7\n", 7, NUMBER_BESIDE},
        {"user 0, the all-zero record", "0", "7\n", 7, NUMBER_BESIDE},
        {"no digits", "Bob", "7\n", 7, NUMBER_BESIDE},
        {"digits and more", "7 Bob", "8\n", 8, NUMBER_BESIDE},
        {"an empty line", "", "7\n", 7, NUMBER_BESIDE},
        {"chain.txt's line 1 as a chain file's: 5 characters", "999999", "123456\n", 12345,
         NUMBER_BESIDE},
    };
    for (const auto &c : cases) {
        remove("e/1/temp/chain.txt");
        if (c.chain != nullptr)
            write("e/1/temp/chain.txt", c.chain);
        write("e/1/temp/door32.sys", std::string("0\n5\n38400\nWWIV 5.0\n") + c.line5 +
                                         "\nBob Trimble\nBOB\n60\n3480\n1\n1\n");
        usernum = -1;
        ASSERT_EQ(read_chainfile("e/1/temp/door32.sys"), 1) << c.name;
        EXPECT_EQ(usernum, c.usernum) << c.name;
        EXPECT_EQ(readers.number, c.source) << c.name;
        EXPECT_EQ(commhandle, 5) << c.name;
        if (c.source != NUMBER_OWN) {
            EXPECT_STREQ(readers.number_file.path, "e/1/temp/chain.txt") << c.name;
        }
    }
}

TEST_F(Door32, AnsiFlagFromLine10)
{
    const struct {
        const char *name;
        std::string file;
        int16_t expected;
    } cases[] = {
        {"ansi", "0\n0\n0\nx\n1\nx\nx\nx\nx\n1\n1\n", 1},
        {"ascii", "0\n0\n0\nx\n1\nx\nx\nx\nx\n0\n1\n", 0},
        {"line 14 of a chain file is not looked at", "0\n0\n0\nx\n1\nx\nx\nx\nx\n1\n1\n1\n1\n0\n", 1},
        {"nine lines", "0\n0\n0\nx\n1\nx\nx\nx\nx\n", 1},
    };
    for (const auto &c : cases) {
        write("door32.sys", c.file);
        ASSERT_EQ(read_chainfile("door32.sys"), 1);
        EXPECT_EQ(check_for_ansi("door32.sys"), c.expected) << c.name;
    }
}

TEST_F(Door32, UnopenableIsAFailure)
{
    EXPECT_EQ(read_chainfile("door32.sys"), 0);
    EXPECT_EQ(door32, 0);
}

// The line follows what the host did: a STDIO host's terminal or pipes
// whatever door32.sys names (its pump reads the socket), the socket door32.sys
// names otherwise, or for a chain file the socket the door32.sys beside it
// names, else the one socket a DOOR32 host left.
TEST_F(Door32, CallerLineFromTheDropFileAndTheHost)
{
    const int16_t STREAMS = PL_HOST_STREAMS, PUMP = PL_HOST_PUMP, SOCKET = PL_HOST_SOCKET,
                  UNSURE = PL_HOST_UNSURE;
    const std::string beside_9 = "0\n9\n38400\nWWIV 5.9.0\n7\nB\nZ\n60\n3480\n1\n1\n";
    const struct {
        const char *name;
        int16_t drop_door32;  // 1: door32.sys, 0: a chain file
        int16_t type;
        int32_t handle;
        int32_t socket;     // the one handle the platform takes as a socket
        int16_t host;       // what pl_host answers
        int16_t expected;   // open_caller_line
        int16_t line_kind;  // the line the door is on afterwards
        int32_t line_in;    // its socket, for a socket line
        const char *beside = nullptr;  // a chain file: the door32.sys beside it
    } cases[] = {
        {"WWIV 5 on Linux: comm type 0, a socket", 1, 0, 5, 5, STREAMS, 1, PL_LINE_SOCKET, 5},
        {"comm type 0, no socket there", 1, 0, 5, -1, STREAMS, 1, PL_LINE_STREAMS, 0},
        {"comm type 0, a standard stream", 1, 0, 1, 1, STREAMS, 1, PL_LINE_STREAMS, 0},
        {"comm type 0, handle 0", 1, 0, 0, 0, STREAMS, 1, PL_LINE_STREAMS, 0},
        {"comm type 2, a socket", 1, 2, 400, 400, STREAMS, 1, PL_LINE_SOCKET, 400},
        {"comm type 2, no socket there", 1, 2, 400, -1, STREAMS, 0, PL_LINE_STREAMS, 0},
        {"comm type 1, serial", 1, 1, 1, 1, STREAMS, 0, PL_LINE_STREAMS, 0},
        {"WWIV 5 on Windows, local: comm type 1, handle 0", 1, 1, 0, 0, STREAMS, 1,
         PL_LINE_STREAMS, 0},
        {"comm type 3", 1, 3, 5, 5, STREAMS, 0, PL_LINE_STREAMS, 0},
        {"STDIO pump, comm type 0, its socket", 1, 0, 5, 5, PUMP, 1, PL_LINE_STREAMS, 0},
        {"STDIO pump, comm type 2, its socket", 1, 2, 400, 400, PUMP, 1, PL_LINE_STREAMS, 0},
        {"STDIO pump, comm type 2, no socket", 1, 2, 400, -1, PUMP, 0, PL_LINE_STREAMS, 0},
        {"STDIO pump, comm type 1, serial", 1, 1, 1, 1, PUMP, 0, PL_LINE_STREAMS, 0},
        {"DOOR32 host, door32.sys names another", 1, 0, 5, 5, SOCKET, 1, PL_LINE_SOCKET, 5},
        {"chain file, standard streams", 0, 0, 0, 7, STREAMS, 1, PL_LINE_STREAMS, 0},
        {"chain file, STDIO pump beside a socket", 0, 0, 0, 7, PUMP, 1, PL_LINE_STREAMS, 0},
        {"chain file, DOOR32 host's socket", 0, 0, 0, 7, SOCKET, 1, PL_LINE_SOCKET, 7},
        {"chain file, door32.sys beside names the socket among several", 0, 0, 0, 9, UNSURE, 1,
         PL_LINE_SOCKET, 9, beside_9.c_str()},
        {"chain file, door32.sys beside names it, another guessed", 0, 0, 0, 9, SOCKET, 1,
         PL_LINE_SOCKET, 9, beside_9.c_str()},
        {"chain file, door32.sys beside on a terminal of the BBS's", 0, 0, 0, 9, STREAMS, 1,
         PL_LINE_SOCKET, 9, beside_9.c_str()},
        {"chain file, STDIO pump, door32.sys beside names its socket", 0, 0, 0, 9, PUMP, 1,
         PL_LINE_STREAMS, 0, beside_9.c_str()},
        {"chain file, door32.sys beside names no socket", 0, 0, 0, 7, SOCKET, 1, PL_LINE_SOCKET,
         7, beside_9.c_str()},
    };
    for (const auto &c : cases) {
        fake::reset();
        fake::set_socket(c.socket);
        fake::set_host(c.host, 7);
        door32 = c.drop_door32;
        commtype = c.type;
        commhandle = c.handle;
        remove("door32.sys");
        if (c.beside != nullptr)
            write("door32.sys", c.beside);
        EXPECT_EQ(open_caller_line(c.drop_door32 ? "door32.sys" : "chain.txt"), c.expected)
            << c.name;
        EXPECT_EQ(fake::line().kind, c.line_kind) << c.name;
        if (c.line_kind == PL_LINE_SOCKET) {
            EXPECT_EQ(fake::line().in, c.line_in) << c.name;
        }
        EXPECT_EQ(fake::out(fake::LOG), "") << c.name;
    }
}

// A chain file where the host may have left the caller on a socket or on
// the standard streams: the door ends at once, telling the sysop which
// field to change, and the caller's line stays untouched.
TEST_F(Door32, ChainFileWithTheLineUnknownEndsWithTheSysopsLine)
{
    fake::reset();
    fake::set_socket(7);
    fake::set_host(PL_HOST_UNSURE, 7);
    door32 = 0;
    try {
        open_caller_line("chain.txt");
        FAIL() << "went on";
    } catch (const fake::Exit &e) {
        EXPECT_EQ(e.status, 1);
    }
    EXPECT_EQ(fake::out(fake::LOG),
              "vosklar: chain.txt outside STDIO mode, the caller's line unknown: give %E "
              "(door32.sys) in place of %1, or set Exec Mode (SPAWNOPT[LOGON] for the logon "
              "event) to STDIO\n");
    EXPECT_EQ(fake::out(), "");
    EXPECT_EQ(fake::line().kind, PL_LINE_STREAMS);
}

}  // namespace
