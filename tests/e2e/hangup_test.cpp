// Hang-ups: the caller's terminal closed, the host's signals, standard output
// gone. At every place the door waits it must end at once with the hang-up
// status, write nothing more, leave the terminal as it found it, and cost no
// CPU while it waits.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "door_texts.h"
#include "harness.h"
#include "platform.h"

namespace {

using e2e::Door;
using e2e::TempDir;

using e2e::dim_pause;
const std::string spin_colour = "\x1b[1;35;40m";

using e2e::now_ms;

size_t count(const std::string &s, const std::string &piece)
{
    size_t n = 0;
    for (size_t at = s.find(piece); at != std::string::npos; at = s.find(piece, at + 1))
        n++;
    return n;
}

// Fields of /proc/PID/stat after the command name: state first.
std::vector<std::string> proc_stat(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (all.rfind(')') == std::string::npos)
        return {};  // reaped
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::vector<std::string> fields;
    for (std::string s; rest >> s;)
        fields.push_back(s);
    return fields;
}

// CPU time (user and system) the process has used, in milliseconds.
int64_t cpu_ms(pid_t pid)
{
    std::vector<std::string> f = proc_stat(pid);
    return (std::stoll(f.at(11)) + std::stoll(f.at(12))) * 1000 / sysconf(_SC_CLK_TCK);
}

// Milliseconds until the process has ended (a zombie not yet reaped), or -1.
int64_t ms_until_ended(pid_t pid, int64_t since, int timeout_ms)
{
    while (now_ms() - since < timeout_ms) {
        std::vector<std::string> f = proc_stat(pid);
        if (f.empty() || f[0] == "Z" || f[0] == "X")
            return now_ms() - since;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return -1;
}

/* ---- The places where the door waits ---- */

struct Place {
    const char *name;
    std::vector<std::string> args;            // a program of the build and its arguments
    std::function<bool(const Door &)> ready;  // the program waits there now
};

const std::vector<Place> places = {
    {"ViewStatsQuestion", {"vosklar", "CHAIN.TXT"},
     [](const Door &d) { return d.raw().find("view your stats? ") != std::string::npos; }},
    // The spinner's colour after the dim word: a sweep has begun.
    {"PauseDuringSweep", {"vosklar", "CHAIN.TXT", "/NOASK"},
     [](const Door &d) {
         size_t dim = d.raw().find(dim_pause);
         return dim != std::string::npos && d.raw().find(spin_colour, dim) != std::string::npos;
     }},
    // The word drawn dim again: one sweep has ended and the next begins.
    {"PauseBetweenSweeps", {"vosklar", "CHAIN.TXT", "/NOASK"},
     [](const Door &d) { return count(d.raw(), dim_pause) >= 2; }},
    // The empty field drawn (20 fill cells, 20 backspaces): the editor waits for a key.
    {"LineEditor", {"lineedit"},
     [](const Door &d) {
         size_t prompt = d.raw().find("Type a line: ");
         return prompt != std::string::npos && count(d.raw().substr(prompt), "\b") >= 20;
     }},
};

void PrintTo(const Place &p, std::ostream *os) { *os << p.name; }

std::vector<std::string> door_args(const Place &p)
{
    std::vector<std::string> args = p.args;
    args[0] = e2e::bin(args[0]);
    return args;
}

class Waiting : public ::testing::TestWithParam<Place> {};

TEST_P(Waiting, CostsNoCpu)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    Door door(door_args(GetParam()), bbs.path);
    ASSERT_TRUE(door.wait_until([&] { return GetParam().ready(door); })) << door.screen();
    int64_t before = cpu_ms(door.pid());
    door.pump(1000);
    int64_t used = cpu_ms(door.pid()) - before;
    EXPECT_LT(used, 200) << "CPU milliseconds in one second of waiting";
    RecordProperty("cpu_ms_in_1s", std::to_string(used));
}

INSTANTIATE_TEST_SUITE_P(Places, Waiting, ::testing::ValuesIn(places),
                         [](const auto &info) { return std::string(info.param.name); });

/* ---- The events that end a call ---- */

enum Event { CLOSE_TERMINAL, HUP, TERM, INT };
const char *event_names[] = {"TerminalClosed", "Sighup", "Sigterm", "Sigint"};

class HangUp : public ::testing::TestWithParam<std::tuple<Place, Event>> {};

// The door is stopped while its output is drained, so that every byte that
// arrives after the event was written after it.
TEST_P(HangUp, EndsAtOnceWritingNothingMore)
{
    const Place &place = std::get<0>(GetParam());
    Event event = std::get<1>(GetParam());
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    Door door(door_args(place), bbs.path);
    ASSERT_TRUE(door.wait_until([&] { return place.ready(door); })) << door.screen();
    ASSERT_FALSE(e2e::same_modes(door.modes(), door.initial_modes())) << "raw mode is not on";

    kill(door.pid(), SIGSTOP);
    ASSERT_TRUE(door.wait_until([&] { return proc_stat(door.pid()).at(0) == "T"; }));
    size_t written;
    do {  // until the terminal has passed on every byte written before the stop
        written = door.raw().size();
        door.pump(50);
    } while (door.raw().size() != written);
    if (event == CLOSE_TERMINAL)
        door.close_terminal();
    else
        kill(door.pid(), event == HUP ? SIGHUP : event == TERM ? SIGTERM : SIGINT);
    int64_t start = now_ms();
    kill(door.pid(), SIGCONT);
    int64_t took = ms_until_ended(door.pid(), start, 1000);

    EXPECT_GE(took, 0) << "still running 1 s after the event";
    RecordProperty("ended_after_ms", std::to_string(took));
    EXPECT_EQ(door.wait_exit(), PL_HANGUP);
    if (event != CLOSE_TERMINAL) {
        EXPECT_EQ(door.raw().substr(written), "") << "written after the event";
        EXPECT_TRUE(e2e::same_modes(door.modes(), door.initial_modes())) << "modes not restored";
    }
}

INSTANTIATE_TEST_SUITE_P(
    PlacesAndEvents, HangUp,
    ::testing::Combine(::testing::ValuesIn(places),
                       ::testing::Values(CLOSE_TERMINAL, HUP, TERM, INT)),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) + event_names[std::get<1>(info.param)];
    });

/* ---- A hang-up as the modes change ---- */

// The signal comes in the instant the door changes the terminal's modes
// (a preloaded library raises it inside tcsetattr): right after going raw,
// and right before the modes are restored at the end, after the answer n.
struct ModeChange {
    const char *name;
    const char *when;  // HANGUP_AT_MODES
    const char *keys;
};
const ModeChange mode_changes[] = {
    {"RightAfterGoingRaw", "raw", ""},
    {"RightBeforeRestoring", "cooked", "n"},
};

class HangUpAtModeChange : public ::testing::TestWithParam<ModeChange> {};

TEST_P(HangUpAtModeChange, LeavesTheModesAsFound)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    Door door({e2e::bin("vosklar"), "CHAIN.TXT"}, bbs.path,
              {"LD_PRELOAD=" HANGUP_AT_MODES, std::string("HANGUP_AT_MODES=") + GetParam().when,
               "ASAN_OPTIONS=verify_asan_link_order=0"});
    if (*GetParam().keys) {
        ASSERT_TRUE(door.wait_text("view your stats?")) << door.screen();
        door.type(GetParam().keys);
    }
    EXPECT_EQ(door.wait_exit(), PL_HANGUP);
    EXPECT_TRUE(e2e::same_modes(door.modes(), door.initial_modes())) << "modes not restored";
}

INSTANTIATE_TEST_SUITE_P(Moments, HangUpAtModeChange, ::testing::ValuesIn(mode_changes),
                         [](const auto &info) { return std::string(info.param.name); });

/* ---- Standard output gone ---- */

// Starts the door in cwd with the given standard input and output (-1: closed).
pid_t spawn(const std::vector<std::string> &args, const std::string &cwd, int in, int out)
{
    pid_t pid = fork();
    if (pid == 0) {
        signal(SIGPIPE, SIG_DFL);
        dup2(in, 0);
        if (out < 0)
            close(1);
        else
            dup2(out, 1);
        for (int fd = 3; fd < 1024; fd++)
            close(fd);  // the other ends of the pipes stay with the test
        e2e::exec_in(args, cwd);
    }
    return pid;
}

// Exit status; 128 + signal; -1 when it had to be killed after timeout_ms.
int wait_status(pid_t pid, int timeout_ms)
{
    int64_t end = now_ms() + timeout_ms;
    int st;
    while (waitpid(pid, &st, WNOHANG) == 0) {
        if (now_ms() >= end) {
            kill(pid, SIGKILL);
            waitpid(pid, &st, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

// Standard input stays open with no key: a door that missed the loss of its
// output would wait at the pause prompt for ever.
struct Pipes {
    int keys[2], screen[2];
    Pipes()
    {
        if (pipe(keys) != 0 || pipe(screen) != 0)
            throw std::runtime_error("pipe");
    }
    ~Pipes()
    {
        for (int fd : {keys[0], keys[1], screen[0], screen[1]})
            if (fd >= 0)
                close(fd);
    }
};

TEST(OutputGone, ReaderClosedBeforeTheStart)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    Pipes p;
    close(p.screen[0]);
    p.screen[0] = -1;
    pid_t pid = spawn({e2e::bin("vosklar"), "CHAIN.TXT", "/NOASK"}, bbs.path, p.keys[0], p.screen[1]);
    EXPECT_EQ(wait_status(pid, 5000), PL_HANGUP);
}

TEST(OutputGone, ReaderClosedDuringThePausePrompt)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    Pipes p;
    pid_t pid = spawn({e2e::bin("vosklar"), "CHAIN.TXT", "/NOASK"}, bbs.path, p.keys[0], p.screen[1]);
    std::string out;
    while (out.find(dim_pause) == std::string::npos) {
        struct pollfd pfd = {p.screen[0], POLLIN, 0};
        ASSERT_GT(poll(&pfd, 1, 5000), 0) << "no pause prompt";
        char buf[4096];
        ssize_t n = read(p.screen[0], buf, sizeof buf);
        ASSERT_GT(n, 0);
        out.append(buf, static_cast<size_t>(n));
    }
    close(p.screen[0]);
    p.screen[0] = -1;
    int64_t start = now_ms();
    EXPECT_EQ(wait_status(pid, 5000), PL_HANGUP);
    RecordProperty("ended_after_ms", std::to_string(now_ms() - start));
}

// With standard output closed, the first file the door opens would take its
// descriptor: nothing may be written into it.
TEST(OutputGone, StandardOutputClosed)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    e2e::write_file(bbs / "PIPE.ANS", "Hello |N, call |P\n");
    struct Run {
        std::vector<std::string> args;
    } runs[] = {{{e2e::bin("vosklar"), "CHAIN.TXT", "/NOASK"}},
                {{e2e::bin("vosklar"), "CHAIN.TXT"}},
                {{e2e::bin("pipeview"), "CHAIN.TXT", "PIPE.ANS"}}};
    for (const Run &run : runs) {
        Pipes p;
        std::string before_template = e2e::read_file(bbs / "PIPE.ANS");
        std::string before_chain = e2e::read_file(bbs / "CHAIN.TXT");
        std::string before_config = e2e::read_file(bbs / "CONFIG.DAT");
        pid_t pid = spawn(run.args, bbs.path, p.keys[0], -1);
        EXPECT_EQ(wait_status(pid, 5000), PL_HANGUP) << run.args[0];
        EXPECT_EQ(e2e::read_file(bbs / "PIPE.ANS"), before_template);
        EXPECT_EQ(e2e::read_file(bbs / "CHAIN.TXT"), before_chain);
        EXPECT_EQ(e2e::read_file(bbs / "CONFIG.DAT"), before_config);
    }
}

/* ---- The idle limit ---- */

// With no key for the limit the door ends as after a hang-up, within a second
// of it counted from the start or from the last key.
struct IdleRun {
    const char *name;
    std::vector<std::string> args;
    int type_x_at_ms;  // a key the question ignores; -1: none
    int ends_after_ms;
    bool alarm_blocked = false;  // the host starts the door with SIGALRM blocked
};

const IdleRun idle_runs[] = {
    {"AtTheQuestion", {"CHAIN.TXT", "/IDLE:2"}, -1, 2000},
    {"AtThePausePrompt", {"CHAIN.TXT", "/idle:2", "/NOASK"}, -1, 2000},
    {"AtThePausePromptOptionsSwapped", {"CHAIN.TXT", "/NOASK", "/Idle:1"}, -1, 1000},
    {"AnIgnoredKeyStartsTheCountAgain", {"CHAIN.TXT", "/IDLE:2"}, 1000, 3000},
    {"AlarmBlockedByTheHost", {"CHAIN.TXT", "/IDLE:2"}, -1, 2000, true},
};

void PrintTo(const IdleRun &r, std::ostream *os) { *os << r.name; }

class IdleLimit : public ::testing::TestWithParam<IdleRun> {};

TEST_P(IdleLimit, EndsAsAHangUp)
{
    const IdleRun &r = GetParam();
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    std::vector<std::string> args = r.args;
    args.insert(args.begin(), e2e::bin("vosklar"));
    sigset_t mask;
    sigemptyset(&mask);
    if (r.alarm_blocked)
        sigaddset(&mask, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &mask, nullptr);  // the door inherits it
    int64_t start = now_ms();
    Door door(args, bbs.path);
    pthread_sigmask(SIG_UNBLOCK, &mask, nullptr);
    if (r.type_x_at_ms >= 0) {
        door.pump(r.type_x_at_ms);
        door.type("x");
    }
    int64_t took = ms_until_ended(door.pid(), start, r.ends_after_ms + 2000);
    RecordProperty("ended_after_ms", std::to_string(took));
    EXPECT_GE(took, r.ends_after_ms);
    EXPECT_LT(took, r.ends_after_ms + 1000);
    EXPECT_EQ(door.wait_exit(), PL_HANGUP);
    EXPECT_TRUE(e2e::same_modes(door.modes(), door.initial_modes())) << "modes not restored";
}

INSTANTIATE_TEST_SUITE_P(Waits, IdleLimit, ::testing::ValuesIn(idle_runs),
                         [](const auto &info) { return std::string(info.param.name); });

// The key that ended the run ends the limit: a terminal that answers the
// end's question late, or never, costs the end its own bound, and the run
// keeps its status.
TEST(IdleLimit, EndsWithTheRunsLastKey)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    Door door({e2e::bin("vosklar"), "CHAIN.TXT", "/NOASK", "/IDLE:1"}, bbs.path);
    ASSERT_TRUE(door.wait_text("PAUSE")) << door.screen();
    door.mute();
    door.type("k");
    EXPECT_EQ(door.wait_exit(), 0);
    EXPECT_TRUE(e2e::same_modes(door.modes(), door.initial_modes())) << "modes not restored";
}

TEST(IdleLimit, ZeroMeansNone)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    Door door({e2e::bin("vosklar"), "CHAIN.TXT", "/IDLE:0"}, bbs.path);
    door.pump(1500);
    EXPECT_EQ(door.wait_exit(0), -1) << "ended with no limit";
}

// A host that no longer reads: the door is blocked writing a large template
// into a full pipe, its input held open with no key.
TEST(IdleLimit, FiresWhileBlockedWriting)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path, {}, false);
    e2e::write_file(bbs / "VOSKLAR.ANS", std::string(1 << 20, 'x'));
    Pipes p;
    int64_t start = now_ms();
    pid_t pid = spawn({e2e::bin("vosklar"), "CHAIN.TXT", "/NOASK", "/IDLE:1"}, bbs.path,
                      p.keys[0], p.screen[1]);
    EXPECT_EQ(wait_status(pid, 3000), PL_HANGUP);
    int64_t took = now_ms() - start;
    RecordProperty("ended_after_ms", std::to_string(took));
    EXPECT_GE(took, 1000);
    EXPECT_LT(took, 2000);
}

}  // namespace
