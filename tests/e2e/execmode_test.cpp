// The door under each of WWIV 5's exec modes on Linux with either drop file,
// as a sysop may mix them up by changing one field of the chain editor and
// not the other: STDIO (forkpty, the caller's socket leaked to the door and
// read by the BBS's pump) and DOOR32 (a plain fork, the caller's socket
// inherited, the BBS's standard streams), each with chain.txt (%1) and
// door32.sys (%E); on a quiet machine and with two busy CPUs.
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "door_texts.h"
#include "harness.h"

namespace {

using e2e::Door;
using e2e::TempDir;

const std::string chain = "e/1/temp/chain.txt";
const std::string door32 = "e/1/temp/door32.sys";

enum ExecMode { STDIO, DOOR32 };

// Where the BBS runs in DOOR32 mode.
enum Bbs { DAEMON, ON_TERMINAL, BESIDE_ANOTHER_CALL };

struct MixCase {
    const char *name;
    ExecMode mode;
    const std::string *drop;  // the drop file the door is given
    Bbs bbs;
    bool screen;              // the caller gets the screen; else the door ends with the line
};

void PrintTo(const MixCase &c, std::ostream *os) { *os << c.name; }

const MixCase mix_cases[] = {
    {"StdioChainTxt", STDIO, &chain, DAEMON, true},
    {"StdioDoor32Sys", STDIO, &door32, DAEMON, true},
    {"Door32Door32Sys", DOOR32, &door32, DAEMON, true},
    {"Door32ChainTxt", DOOR32, &chain, DAEMON, true},
    {"Door32ChainTxtBbsOnATerminal", DOOR32, &chain, ON_TERMINAL, false},
    {"Door32ChainTxtBesideAnotherCall", DOOR32, &chain, BESIDE_ANOTHER_CALL, false},
};

struct Load {
    const char *name;
    bool busy;
};

void PrintTo(const Load &l, std::ostream *os) { *os << l.name; }

const Load loads[] = {{"Idle", false}, {"TwoBusyCpus", true}};

// The screen of a run whose key was typed ahead reached the caller whole:
// the pause prompt redrawn dim last, then the end's question.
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

std::unique_ptr<Door> start(const MixCase &c, const TempDir &bbs)
{
    std::string command = "'" + e2e::bin("vosklar") + "' " + *c.drop + " /NOASK";
    std::vector<std::string> env = {e2e::leds(bbs, false)};
    if (c.mode == STDIO) {
        e2e::Wwiv5Host host;
        host.door32 = bbs / door32;
        auto door = std::make_unique<Door>(host, command, bbs.path, env);
        door->type("k");
        return door;
    }
    e2e::Door32Host host;
    host.door32 = bbs / door32;
    host.log = bbs / "bbs.log";
    host.typed_ahead = "k";
    host.on_terminal = c.bbs == ON_TERMINAL;
    host.second_call = c.bbs == BESIDE_ANOTHER_CALL;
    return std::make_unique<Door>(host, command, bbs.path, env);
}

class ExecModeMix : public ::testing::TestWithParam<std::tuple<MixCase, Load>> {};

// Ten calls, each with the caller's key typed ahead: every one gets the
// whole screen, the door never talks on a socket the BBS reads, and nothing
// goes into the BBS's log; or, where the door cannot tell the caller's line,
// every one ends at once with the sysop's line and the caller gets nothing.
TEST_P(ExecModeMix, ScreenOrTheSysopsLine)
{
    const MixCase &c = std::get<0>(GetParam());
    TempDir bbs;
    e2e::make_bbs(bbs.path, {"--layout", "wwiv5"});
    std::unique_ptr<e2e::BusyCpus> busy;
    if (std::get<1>(GetParam()).busy)
        busy = std::make_unique<e2e::BusyCpus>();
    for (int run = 0; run < 10; run++) {
        SCOPED_TRACE("run " + std::to_string(run));
        unlink((bbs / "bbs.log").c_str());
        std::unique_ptr<Door> door = start(c, bbs);
        int64_t started = e2e::now_ms();
        int status = door->wait_exit();
        std::string log = e2e::read_file(bbs / "bbs.log");
        if (c.screen) {
            ASSERT_EQ(status, 0) << door->screen();
            if (c.mode != STDIO)
                door->pump(200);  // a socket keeps what the door wrote before it ended
            EXPECT_TRUE(whole_screen(*door, c.mode == STDIO)) << door->screen();
            EXPECT_EQ(door->from_socket(), "");
            EXPECT_EQ(log, "");
            continue;
        }
        ASSERT_EQ(status, 1);
        EXPECT_LT(e2e::now_ms() - started, 1000);
        EXPECT_EQ(door->raw(), "");
        EXPECT_EQ(c.bbs == ON_TERMINAL ? door->console() : log, c.bbs == ON_TERMINAL
                                                                   ? crlf(e2e::unknown_line)
                                                                   : e2e::unknown_line);
        if (c.bbs == ON_TERMINAL) {
            EXPECT_EQ(log, "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecModeMix, ::testing::Combine(::testing::ValuesIn(mix_cases), ::testing::ValuesIn(loads)),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
