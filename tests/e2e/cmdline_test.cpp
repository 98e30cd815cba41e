// The command-line forms as one table of real runs in a sample BBS: the help
// and version forms a user tries first, and the arguments that only look
// like them, with the exact bytes of standard output and the exit status.
#include <gtest/gtest.h>

#include "door_texts.h"
#include "harness.h"

namespace {

using e2e::TempDir;

using e2e::cls;
using e2e::help;
using e2e::question;
using e2e::report;

struct Row {
    const char *name;
    std::vector<std::string> args;  // after the program's name
    std::string input;
    std::string expected;
    int status;
};

void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

const std::string version = "Vosklar v1.0\r\n";
const std::string declined = cls + question + "\r\n" + e2e::attr_reset;  // the chain file was read

const std::vector<Row> rows = {
    {"NoArgument", {}, "", help, 1},
    {"DosHelp", {"/?"}, "", help, 0},
    {"Version", {"--version"}, "", version, 0},
    {"VersionIgnoresTheRest", {"--version", "CHAIN.TXT"}, "", version, 0},
    {"HelpAsSecondArgumentIsNotNoask", {"CHAIN.TXT", "--help"}, "n", declined, 1},
    {"ChainFileNamedLikeAnOption", {"./--help"}, "n", declined, 1},
    {"ChainFileNamedLikeTheVersionOption", {"./--version"}, "n", declined, 1},
    // A chain file, found as ./--help whatever the case, as every name is.
    {"UpperCaseHelpIsAChainFile", {"--HELP"}, "n", declined, 1},
    {"HelpWithMoreIsAChainFile", {"--helpme"}, "",
     report("Can't Read From --helpme") +
         "Not an option of the door: --helpme (its own are --check, --check --user N, --help, -h "
         "and --version)\r\n",
     1},
    {"ShortVersionIsAChainFile", {"-v"}, "", report("Can't Read From -v"), 1},
};

class CommandLine : public ::testing::TestWithParam<Row> {};

TEST_P(CommandLine, PrintsItsTextAndEndsWithItsStatus)
{
    const Row &row = GetParam();
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    // Chain files whose names look like options.
    std::string chain = e2e::read_file(bbs / "CHAIN.TXT");
    e2e::write_file(bbs / "--help", chain);
    e2e::write_file(bbs / "--version", chain);
    std::vector<std::string> args = {e2e::bin("vosklar")};
    args.insert(args.end(), row.args.begin(), row.args.end());
    e2e::Result r = e2e::run(args, bbs.path, row.input);
    EXPECT_EQ(r.out, row.expected);
    EXPECT_EQ(r.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(Rows, CommandLine, ::testing::ValuesIn(rows),
                         [](const auto &info) { return std::string(info.param.name); });

// A drop file's name of any length is read as one and reported whole, also
// by --check, whose other arguments may be as long.
TEST(CommandLine, ArgumentsOfAnyLengthEndTheDoor)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    for (size_t n : {65535u, 65536u, 100000u}) {
        std::string name(n, 'A');
        e2e::Result r = e2e::run({e2e::bin("vosklar"), name, "/IDLE:0"}, bbs.path);
        EXPECT_EQ(r.status, 1) << n;
        EXPECT_EQ(r.out, report("Can't Read From " + name)) << n;
        r = e2e::run({e2e::bin("vosklar"), "--check", name}, bbs.path);
        EXPECT_EQ(r.status, 1) << n;
        EXPECT_EQ(r.out.find("chain file: cannot open " + name + " (not found) in " + bbs.path +
                             "\n"),
                  0u)
            << n;
        std::string option = "/IDLE:" + std::string(n, '9');
        r = e2e::run({e2e::bin("vosklar"), "--check", "CHAIN.TXT", option}, bbs.path);
        EXPECT_EQ(r.status, 1) << n;
        EXPECT_NE(r.out.find("option " + option + ": more than the longest idle limit"),
                  std::string::npos)
            << n;
    }
}

// --help and -h are a sysop at a shell: plain ASCII lines that fit a screen,
// ending as the system's text files end them, naming every form the door
// takes, its exit statuses and where the guide is; the same text for each.
TEST(CommandLine, UsageForAShellNamesEveryForm)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    const std::vector<std::vector<std::string>> asks = {{"--help"}, {"-h"}, {"--help", "/NOASK"}};
    std::string first;
    for (const auto &ask : asks) {
        std::vector<std::string> args = {e2e::bin("vosklar")};
        args.insert(args.end(), ask.begin(), ask.end());
        e2e::Result r = e2e::run(args, bbs.path);
        EXPECT_EQ(r.status, 0) << ask[0];
        if (first.empty())
            first = r.out;
        EXPECT_EQ(r.out, first) << ask[0];
    }
    for (unsigned char c : first)
        EXPECT_TRUE(c == '\n' || (c >= ' ' && c < 0x7F)) << "byte " << int(c);
    for (const std::string &line : e2e::lines(first))
        EXPECT_LE(line.size(), 79u) << line;
    for (const char *form : {"CHAINFILE", "%1", "chain.txt", "%E", "door32.sys", "/NOASK",
                             "/IDLE:SECONDS", "--check --user NUMBER", "--version",
                             "STDIO", "DOOR32", "Exit status:\n  0", "  1  ", "  2  ",
                             "  3  the caller hung up", "man ./vosklar.1", "WWIV5-INSTALL.md",
                             "README.TXT", "VOSKLAR.DOC"})
        EXPECT_NE(first.find(form), std::string::npos) << form;
}

}  // namespace
