// The run's failure table: each row as a real process in its own sample BBS,
// with the exact bytes of standard output and the exit status, through pipes
// and on a terminal.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "door_texts.h"
#include "harness.h"

namespace {

using e2e::TempDir;

using e2e::cls;
using e2e::question;
using e2e::report;

struct Row {
    const char *name;
    std::vector<std::string> args;              // after the program's name
    std::function<void(const TempDir &)> setup;  // spoils the sample BBS
    std::string input;
    std::string expected;
    int status;
    bool past_ansi_check;  // the end resets the attributes; on a terminal it asks
};

void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

void remove(const TempDir &d, const char *name) { unlink((d / name).c_str()); }

const std::vector<Row> rows = {
    {"ChainFileMissing", {"NOPE.TXT"}, nullptr, "",
     report("Can't Read From NOPE.TXT"), 1, false},
    {"NoaskAloneIsTakenAsTheChainFile", {"/NOASK"}, nullptr, "",
     report("Can't Read From /NOASK"), 1, false},
    {"ChainFileIsADirectory", {"data"}, nullptr, "",
     report("Can't Read From data"), 1, false},
    // Opening a FIFO waits for a writer that never comes.
    {"ChainFileIsAFifo", {"FIFO"}, [](const TempDir &d) { mkfifo((d / "FIFO").c_str(), 0644); },
     "", report("Can't Read From FIFO"), 1, false},
    {"CallerHasNoAnsi", {"CHAIN.TXT"},
     [](const TempDir &d) { e2e::make_bbs(d.path, {"--ansi", "0"}); }, "",
     report("ANSI is REQUIRED"), 1, false},
    {"ConfigMissingIsReportedBeforeUserFile", {"CHAIN.TXT"},
     [](const TempDir &d) {
         remove(d, "CONFIG.DAT");
         remove(d, "data/USER.LST");
     },
     "", report("Can't Open CONFIG.DAT"), 1, true},
    {"UserFileMissing", {"CHAIN.TXT"}, [](const TempDir &d) { remove(d, "data/USER.LST"); }, "",
     report("Can't Open USER.LST"), 1, true},
    {"StatusFileMissing", {"CHAIN.TXT"}, [](const TempDir &d) { remove(d, "data/STATUS.DAT"); },
     "", report("Can't Open STATUS.DAT"), 1, true},
    {"CallerAnswersNo", {"CHAIN.TXT"}, nullptr, "xn", cls + question + "\r\n", 1, true},
    {"TemplateMissing", {"CHAIN.TXT", "/noask"}, [](const TempDir &d) { remove(d, "VOSKLAR.ANS"); },
     "", cls + report("Can't Display VOSKLAR.ANS"), 1, true},
    {"TemplateMissingAfterYes", {"CHAIN.TXT"}, [](const TempDir &d) { remove(d, "VOSKLAR.ANS"); },
     "Y", cls + question + report("Can't Display VOSKLAR.ANS"), 1, true},
    {"TemplateIsADirectory", {"CHAIN.TXT", "/NOASK"},
     [](const TempDir &d) {
         remove(d, "VOSKLAR.ANS");
         mkdir((d / "VOSKLAR.ANS").c_str(), 0755);
     },
     "", cls + report("Can't Display VOSKLAR.ANS"), 1, true},
};

class FailureTable : public ::testing::TestWithParam<Row> {};

// The row's sample BBS in bbs; the door's command line.
std::vector<std::string> start(const Row &row, const TempDir &bbs)
{
    e2e::make_bbs(bbs.path);
    if (row.setup)
        row.setup(bbs);
    std::vector<std::string> args = {e2e::bin("vosklar")};
    args.insert(args.end(), row.args.begin(), row.args.end());
    return args;
}

TEST_P(FailureTable, PrintsItsReportAndEndsWithItsStatus)
{
    const Row &row = GetParam();
    TempDir bbs;
    e2e::Result r = e2e::run(start(row, bbs), bbs.path, row.input);
    EXPECT_EQ(r.out, row.expected + (row.past_ansi_check ? e2e::attr_reset : ""));
    EXPECT_EQ(r.status, row.status);
}

// On a terminal the same bytes; once the caller has passed the ANSI check,
// the end asks the caller's terminal for its cursor position (ESC [6n) and
// ends when it answers: everything before it has reached the caller.
TEST_P(FailureTable, OnATerminalTheEndAsksOnlyACallerWithAnsi)
{
    const Row &row = GetParam();
    TempDir bbs;
    e2e::Door door(start(row, bbs), bbs.path);
    if (!row.input.empty()) {
        ASSERT_TRUE(door.wait_text("view your stats?")) << door.screen();
        door.type(row.input);
    }
    EXPECT_EQ(door.wait_exit(), row.status);
    EXPECT_EQ(door.raw(),
              row.expected + (row.past_ansi_check ? e2e::attr_reset + e2e::end_query : ""));
}

INSTANTIATE_TEST_SUITE_P(Rows, FailureTable, ::testing::ValuesIn(rows),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
