// The view-stats question on a terminal: what is shown, which keys answer,
// and the terminal left as it was found however the door ends.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "door_texts.h"
#include "harness.h"
#include "platform.h"

namespace {

using e2e::Door;
using e2e::TempDir;

const std::string question = "Vosklar v1.0 : Would you like to view your stats? ";
const std::string question_bytes = e2e::cls + "\x1b[1;30;40m\r\n" + question;

// Member order matters: door's initialiser reads bbs, so bbs must be declared first. Destruction
// runs in reverse, so the door goes before its directory.
struct Started {
    TempDir bbs;
    Door door;
    Started(const std::vector<std::string> &extra = {})
        : door(args(bbs, extra), bbs.path)
    {
    }
    // Static because it runs while door is still being built. It also writes the BBS files, which
    // puts them in place before the door starts in that directory.
    static std::vector<std::string> args(const TempDir &bbs, const std::vector<std::string> &extra)
    {
        e2e::make_bbs(bbs.path);
        std::vector<std::string> a = {e2e::bin("vosklar"), "CHAIN.TXT"};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    // Tests equality rather than searching, so the wait also fails if anything comes before or
    // after the question.
    bool asked() { return door.wait_until([&] { return door.raw() == question_bytes; }); }
};

// CPU time the process has used, in clock ticks.
long cpu_ticks(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may itself hold spaces or a ')', so splitting
    // starts after the last one. Skipping two characters, ") ", makes the first word read field 3.
    // The process must still have its /proc entry: on an empty string substr would throw.
    std::istringstream rest(s.substr(s.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    // The counter carries the field's number in the stat line, hence the start at 3. Fields 14 and
    // 15 are user and system time, and reading stops there.
    for (int i = 3; i <= 15 && rest >> field; i++) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

int64_t ms_since(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now() - t)
        .count();
}

TEST(Question, IsAskedOnAClearedScreenWithoutEcho)
{
    Started s;
    ASSERT_TRUE(s.asked()) << s.door.raw();
    EXPECT_EQ(s.door.row(2), "Vosklar v1.0 : Would you like to view your stats?");
    EXPECT_EQ(s.door.cursor(), std::make_pair(51, 2));
    e2e::Cell c = s.door.cell(1, 2);
    EXPECT_TRUE(c.fg == 0 && c.bg == 0 && c.bold);  // dark grey on black
}

// A terminal that does not home its cursor on the clear (xterm, as libvterm)
// still gets the question at the top, whatever was on the screen.
TEST(Question, IsAskedAtTheTopOfAScreenThatHadTextOnIt)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    Door door({"/bin/sh", "-c", "for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do echo line $i; done;"
               " exec \"$0\" CHAIN.TXT", e2e::bin("vosklar")},
              bbs.path);
    ASSERT_TRUE(door.wait_text("view your stats?")) << door.screen();
    EXPECT_EQ(door.row(2), "Vosklar v1.0 : Would you like to view your stats?") << door.screen();
    EXPECT_EQ(door.cursor(), std::make_pair(51, 2));
    EXPECT_EQ(door.row(17), "");
}

TEST(Question, OtherKeysAreIgnoredAndNEndsWithStatus1)
{
    Started s;
    ASSERT_TRUE(s.asked());
    // Return, Up, F1, Ctrl-Right and Backspace among plain keys. None of the bytes is a y or n in
    // either case, so a sequence wrongly split into single keys still gives no answer.
    s.door.type("xq 1\r\x1b[A\x1bOP\x1b[1;5D\x7f");
    s.door.pump(300);
    EXPECT_FALSE(s.door.exited());
    EXPECT_EQ(s.door.raw(), question_bytes);  // nothing echoed
    s.door.type("n");
    EXPECT_EQ(s.door.wait_exit(), 1);
    // On a terminal the end adds a line break, the attribute reset and end_query; the piped run
    // below expects no end_query.
    EXPECT_EQ(s.door.raw(), question_bytes + "\r\n" + e2e::attr_reset + e2e::end_query);
    EXPECT_TRUE(e2e::same_modes(s.door.modes(), s.door.initial_modes()));
}

TEST(Question, UpperCaseNAndEscThenNAnswerNo)
{
    // In the second string ESC comes directly before n, and the door must not swallow the n as
    // part of an escape sequence.
    for (const char *keys : {"N", "\x1bn"}) {
        Started s;
        ASSERT_TRUE(s.asked());
        s.door.type(keys);
        EXPECT_EQ(s.door.wait_exit(), 1) << keys;
    }
}

TEST(Question, YGoesOnToTheStatsScreen)
{
    for (const char *keys : {"y", "Y"}) {
        Started s;
        ASSERT_TRUE(s.asked());
        s.door.type(keys);
        ASSERT_TRUE(s.door.wait_text("\u2500PAUSE\u2500")) << s.door.screen();
        // Only the start is compared, because the stats screen follows the question in the same
        // stream.
        EXPECT_EQ(s.door.raw().compare(0, question_bytes.size(), question_bytes), 0);
        s.door.type("k");
        EXPECT_EQ(s.door.wait_exit(), 0);
        EXPECT_TRUE(e2e::same_modes(s.door.modes(), s.door.initial_modes()));
    }
}

TEST(Question, KeyTypedBeforeTheDoorWasReadyIsKept)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    Door door({e2e::bin("vosklar"), "CHAIN.TXT"}, bbs.path);
    door.type("n");  // most likely before the door has set its modes
    EXPECT_EQ(door.wait_exit(), 1) << door.raw();
    EXPECT_TRUE(e2e::same_modes(door.modes(), door.initial_modes()));
}

TEST(Question, NoaskSkipsIt)
{
    Started s({"/noask"});
    ASSERT_TRUE(s.door.wait_text("\u2500PAUSE\u2500")) << s.door.screen();
    EXPECT_EQ(s.door.raw().find(question), std::string::npos);
    // With no question, the clearing of the screen must still be the first thing sent.
    EXPECT_EQ(s.door.raw().compare(0, 4, "\x1b[2J"), 0);
    s.door.type("k");
    EXPECT_EQ(s.door.wait_exit(), 0);
}

TEST(Question, WaitingCostsNoCpu)
{
    Started s;
    ASSERT_TRUE(s.asked());
    long before = cpu_ticks(s.door.pid());
    s.door.pump(1000);
    EXPECT_LE(cpu_ticks(s.door.pid()) - before, 5);  // a spinning read would use ~100
}

/* ---- The caller goes while the door waits ---- */

TEST(Question, ClosedTerminalEndsTheDoorAtOnceWithTheHangupStatus)
{
    Started s;
    ASSERT_TRUE(s.asked());
    auto t = std::chrono::steady_clock::now();
    s.door.close_terminal();
    // The wait allows 3000 ms, more than the 1000 asserted below, so a door that ends late still
    // has its status checked and fails on the time alone.
    int status = s.door.wait_exit(3000);
    int64_t took = ms_since(t);
    EXPECT_EQ(status, PL_HANGUP);
    EXPECT_LT(took, 1000);  // measured: under 1 ms
    RecordProperty("hangup_ms", static_cast<int>(took));
}

struct SignalCase {
    int sig;
    int status;
};

// Every signal sent to end a program ends the door as a hang-up, also when
// the host started it with that signal blocked.
TEST(Question, SignalsRestoreTheModes)
{
    for (SignalCase c : {SignalCase{SIGHUP, 3}, SignalCase{SIGTERM, 3}, SignalCase{SIGINT, 3},
                         SignalCase{SIGQUIT, 3}, SignalCase{SIGUSR1, 3}, SignalCase{SIGUSR2, 3},
                         SignalCase{SIGXCPU, 3}, SignalCase{SIGRTMAX, 3}})
        for (bool blocked : {false, true}) {
            sigset_t mask;
            sigemptyset(&mask);
            if (blocked)
                sigaddset(&mask, c.sig);
            pthread_sigmask(SIG_BLOCK, &mask, nullptr);  // the door inherits it
            Started s;
            pthread_sigmask(SIG_UNBLOCK, &mask, nullptr);
            ASSERT_TRUE(s.asked());
            ASSERT_FALSE(e2e::same_modes(s.door.modes(), s.door.initial_modes()));  // raw now
            kill(s.door.pid(), c.sig);
            EXPECT_EQ(s.door.wait_exit(), c.status) << c.sig << (blocked ? " blocked" : "");
            EXPECT_TRUE(e2e::same_modes(s.door.modes(), s.door.initial_modes())) << c.sig;
        }
}

/* ---- Standard input that is not a terminal ---- */

TEST(Question, PipedKeysAnswerToo)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    // x is ignored, the Down sequence is taken as one key, and n answers.
    e2e::Result r = e2e::run({e2e::bin("vosklar"), "CHAIN.TXT"}, bbs.path, "x\x1b[Bn");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, question_bytes + "\r\n" + e2e::attr_reset);
}

TEST(Question, EndOfPipedInputEndsTheDoorWithTheHangupStatus)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    // With "" the input ends at the question. With "xy" the x is ignored, y leads on to the stats
    // screen, and the input ends at the pause prompt.
    for (const char *input : {"", "xy"}) {  // at the question; at the pause prompt
        auto t = std::chrono::steady_clock::now();
        e2e::Result r = e2e::run({e2e::bin("vosklar"), "CHAIN.TXT"}, bbs.path, input);
        EXPECT_EQ(r.status, PL_HANGUP) << input;
        EXPECT_LT(ms_since(t), 3000) << input;
    }
}

}  // namespace
