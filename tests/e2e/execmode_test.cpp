// The door under each of WWIV 5's exec modes on Linux with either drop file,
// as a sysop may mix them up by changing one field of the chain editor and
// not the other: STDIO (forkpty, the caller's socket leaked to the door and
// read by the BBS's pump) and DOOR32 (a plain fork, the caller's socket
// inherited, the BBS's standard streams), each with chain.txt (%1) and
// door32.sys (%E); below wwivd started in each way sysops start it, with
// other callers online, the caller's key typed ahead or at the prompt, on a
// quiet machine and with two busy CPUs.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "door_texts.h"
#include "harness.h"

namespace {

using e2e::Door;
using e2e::Start;
using e2e::TempDir;

const std::string chain = "e/1/temp/chain.txt";
const std::string door32 = "e/1/temp/door32.sys";
const std::string elsewhere = "e/2/temp/door32.sys";  // no door32.sys beside chain.txt

enum ExecMode { STDIO, DOOR32 };

// What the caller and the sysop get: the whole screen, or the door ends at
// once with the sysop's line on its standard error, the sysop's terminal or
// the BBS's log.
enum Outcome { SCREEN, LINE_ON_TERMINAL, LINE_IN_LOG };

struct MixCase {
    const char *name;
    Start start;
    ExecMode mode;
    const std::string *drop;  // the drop file the door is given
    int other_calls;
    Outcome outcome;
    const std::string *door32_at = &door32;  // where WWIV wrote door32.sys
};

void PrintTo(const MixCase &c, std::ostream *os) { *os << c.name; }

// Each start of wwivd, each exec mode, each drop file.
const MixCase mix_cases[] = {
    {"ServiceStdioChainTxt", Start::SERVICE, STDIO, &chain, 0, SCREEN},
    {"ServiceStdioDoor32Sys", Start::SERVICE, STDIO, &door32, 0, SCREEN},
    {"ServiceDoor32Door32Sys", Start::SERVICE, DOOR32, &door32, 0, SCREEN},
    {"ServiceDoor32ChainTxt", Start::SERVICE, DOOR32, &chain, 0, SCREEN},
    {"ShellStdioChainTxt", Start::SHELL, STDIO, &chain, 0, SCREEN},
    {"ShellStdioDoor32Sys", Start::SHELL, STDIO, &door32, 0, SCREEN},
    {"ShellDoor32Door32Sys", Start::SHELL, DOOR32, &door32, 0, SCREEN},
    {"ShellDoor32ChainTxt", Start::SHELL, DOOR32, &chain, 0, SCREEN},
    {"SessionStdioChainTxt", Start::SESSION, STDIO, &chain, 0, SCREEN},
    {"SessionStdioDoor32Sys", Start::SESSION, STDIO, &door32, 0, SCREEN},
    {"SessionDoor32Door32Sys", Start::SESSION, DOOR32, &door32, 0, SCREEN},
    {"SessionDoor32ChainTxt", Start::SESSION, DOOR32, &chain, 0, SCREEN},
};

const MixCase more_cases[] = {
    // Other callers' sockets leaked to the door, below its caller's.
    {"ServiceStdioDoor32SysOtherCallers", Start::SERVICE, STDIO, &door32, 2, SCREEN},
    {"ServiceDoor32ChainTxtOtherCallers", Start::SERVICE, DOOR32, &chain, 2, SCREEN},
    {"ShellDoor32ChainTxtOtherCallers", Start::SHELL, DOOR32, &chain, 2, SCREEN},
    {"SessionStdioChainTxtOtherCallers", Start::SESSION, STDIO, &chain, 2, SCREEN},
    {"SessionDoor32ChainTxtOtherCallers", Start::SESSION, DOOR32, &chain, 2, SCREEN},
    // chain.txt with no door32.sys beside it: only the inherited descriptors tell.
    {"ServiceDoor32ChainTxtNoDoor32Sys", Start::SERVICE, DOOR32, &chain, 0, SCREEN, &elsewhere},
    {"ServiceDoor32ChainTxtNoDoor32SysOtherCallers", Start::SERVICE, DOOR32, &chain, 2,
     LINE_IN_LOG, &elsewhere},
    {"ShellDoor32ChainTxtNoDoor32Sys", Start::SHELL, DOOR32, &chain, 0, LINE_ON_TERMINAL,
     &elsewhere},
    {"SessionDoor32ChainTxtNoDoor32Sys", Start::SESSION, DOOR32, &chain, 0, LINE_ON_TERMINAL,
     &elsewhere},
};

// How the caller and the machine behave over the runs of a case.
struct Calls {
    const char *name;
    bool typed_ahead;  // the key is there before the door starts; else typed at the prompt
    bool busy;         // two busy CPUs
    int runs;
};

void PrintTo(const Calls &c, std::ostream *os) { *os << c.name; }

const Calls calls[] = {
    {"TypedAhead", true, false, 10},
    {"KeyAtThePrompt", false, false, 3},
    {"TypedAheadTwoBusyCpus", true, true, 10},
};
const Calls quiet_calls[] = {calls[0], calls[1]};

// The screen whole, attributes reset; a pty's end asks the terminal, a
// socket's ends at once.
bool whole_screen(const Door &door, bool on_pty)
{
    const std::string tail = e2e::dim_pause + e2e::attr_reset + (on_pty ? e2e::end_query : "");
    const std::string &raw = door.raw();
    return raw.size() >= tail.size() &&
           raw.compare(raw.size() - tail.size(), std::string::npos, tail) == 0 &&
           door.text(16, 4, 6) == "BOB #7" && door.text(20, 10, 2) == "33" &&
           door.text(15, 18, 9) == "<No Note>";
}

std::unique_ptr<Door> start(const MixCase &c, const Calls &calls, const TempDir &bbs)
{
    std::string command = "'" + e2e::bin("vosklar") + "' " + *c.drop + " /NOASK";
    std::vector<std::string> env = {e2e::leds(bbs, false)};
    if (c.mode == STDIO) {
        e2e::Wwiv5Host host;
        host.door32 = bbs / *c.door32_at;
        host.start = c.start;
        host.other_calls = c.other_calls;
        auto door = std::make_unique<Door>(host, command, bbs.path, env);
        if (calls.typed_ahead)
            door->type("k");
        return door;
    }
    e2e::Door32Host host;
    host.door32 = bbs / *c.door32_at;
    host.log = bbs / "bbs.log";
    host.typed_ahead = calls.typed_ahead ? "k" : "";
    host.start = c.start;
    host.other_calls = c.other_calls;
    return std::make_unique<Door>(host, command, bbs.path, env);
}

class ExecModeMix : public ::testing::TestWithParam<std::tuple<MixCase, Calls>> {};

// Every call gets the whole screen, the door never talks on a socket the BBS
// reads, and nothing goes into the BBS's log or onto the sysop's terminal;
// or, where the door cannot tell the caller's line, every one ends at once
// with the sysop's line and the caller gets nothing.
TEST_P(ExecModeMix, ScreenOrTheSysopsLine)
{
    const MixCase &c = std::get<0>(GetParam());
    const Calls &calls = std::get<1>(GetParam());
    TempDir bbs;
    e2e::make_bbs(bbs.path, {"--layout", "wwiv5"});
    mkdir((bbs / "e/2").c_str(), 0755);
    mkdir((bbs / "e/2/temp").c_str(), 0755);
    std::unique_ptr<e2e::BusyCpus> busy;
    if (calls.busy)
        busy = std::make_unique<e2e::BusyCpus>();
    for (int run = 0; run < calls.runs; run++) {
        SCOPED_TRACE("run " + std::to_string(run));
        unlink((bbs / "bbs.log").c_str());
        std::unique_ptr<Door> door = start(c, calls, bbs);
        int64_t started = e2e::now_ms();
        if (c.outcome == SCREEN && !calls.typed_ahead) {
            ASSERT_TRUE(door->wait_until([&] { return door->text(15, 18, 9) == "<No Note>"; }))
                << door->screen() << door->console();
            door->pump(100);
            door->type("k");
        }
        int status = door->wait_exit();
        std::string log = e2e::read_file(bbs / "bbs.log");
        std::string console = c.start == Start::SERVICE ? "" : door->console();
        if (c.outcome == SCREEN) {
            ASSERT_EQ(status, 0) << door->screen() << console;
            if (c.mode != STDIO)
                door->pump(200);  // a socket keeps what the door wrote before it ended
            EXPECT_TRUE(whole_screen(*door, c.mode == STDIO)) << door->screen();
            EXPECT_EQ(door->from_socket(), "");
            EXPECT_EQ(log, "");
            EXPECT_EQ(console, "");
            continue;
        }
        ASSERT_EQ(status, 1) << console;
        EXPECT_LT(e2e::now_ms() - started, 1000);
        EXPECT_EQ(door->raw(), "");
        EXPECT_EQ(c.outcome == LINE_ON_TERMINAL ? console : log,
                  c.outcome == LINE_ON_TERMINAL ? crlf(e2e::unknown_line) : e2e::unknown_line);
        if (c.outcome == LINE_ON_TERMINAL) {
            EXPECT_EQ(log, "");
        }
    }
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<MixCase, Calls>> &info)
{
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExecModeMix,
                         ::testing::Combine(::testing::ValuesIn(mix_cases), ::testing::ValuesIn(calls)),
                         case_name);
INSTANTIATE_TEST_SUITE_P(More, ExecModeMix,
                         ::testing::Combine(::testing::ValuesIn(more_cases),
                                            ::testing::ValuesIn(quiet_calls)),
                         case_name);

}  // namespace
