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
    {"LongHelp", {"--help"}, "", help, 0},
    {"ShortHelp", {"-h"}, "", help, 0},
    {"DosHelp", {"/?"}, "", help, 0},
    {"HelpBeforeNoask", {"--help", "/NOASK"}, "", help, 0},
    {"Version", {"--version"}, "", version, 0},
    {"VersionIgnoresTheRest", {"--version", "CHAIN.TXT"}, "", version, 0},
    {"HelpAsSecondArgumentIsNotNoask", {"CHAIN.TXT", "--help"}, "n", declined, 1},
    {"ChainFileNamedLikeAnOption", {"./--help"}, "n", declined, 1},
    {"ChainFileNamedLikeTheVersionOption", {"./--version"}, "n", declined, 1},
    // A chain file, found as ./--help whatever the case, as every name is.
    {"UpperCaseHelpIsAChainFile", {"--HELP"}, "n", declined, 1},
    {"HelpWithMoreIsAChainFile", {"--helpme"}, "", report("Can't Read From --helpme"), 1},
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

}  // namespace
