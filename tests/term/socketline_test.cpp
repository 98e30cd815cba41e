// The terminal code that POSIX and Windows share, on a scripted system: what
// it takes off the caller's line and what it leaves there for the BBS, the
// end of a run, hang-ups and the delays. Each case runs in a process of its
// own, as a run of the door does, so that it starts with that code fresh.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "keyqueue.h"
#include "platform.h"
#include "runend.h"
#include "scripted_system.h"

namespace {

// Stays empty in the parent: each case runs in a forked child and adds to the child's copy.
std::string saw;  // what the case saw, in order

void see(const std::string &what)
{
    saw += (saw.empty() ? "" : ", ") + what;
}

void see(const char *what, int64_t n) { see(what + (" " + std::to_string(n))); }

// Escape as ^[, so that a failure reads.
std::string shown(const std::string &bytes)
{
    std::string s;
    for (char c : bytes)
        s += c == '\x1b' ? std::string("^[") : std::string(1, c);
    return s;
}

// With nothing written this adds "sent " and no more, which the expected strings show as "sent ,
// at 0".
void see_sent() { see("sent " + shown(sys::sent())); }
void see_unread() { see("unread " + shown(sys::unread())); }
// A hang-up leaves pl_getkey by an exception before see() is called, so it adds no key; apart()
// notes it instead.
void see_key() { see("key " + std::string(1, (char)pl_getkey())); }

// Runs a case in a child process: what it saw, and where it hung up.
std::string apart(void (*run)())
{
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    // The child gets its own copy of the terminal code's and the scripted system's statics, which
    // no earlier case has touched, and what it changes dies with it.
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        try {
            run();
        } catch (const sys::HungUp &) {
            see("hung up at", sys::now());
        } catch (const sys::Blocked &) {
            see("blocked for ever");
        }
        ssize_t n = write(fds[1], saw.data(), saw.size());
        // _exit skips the exit handlers and the flushing of buffers copied from the parent, which
        // could print the test program's output twice.
        _exit(n == (ssize_t)saw.size() ? 0 : 1);
    }
    // The parent's copy of the write end must go, or read() would wait for ever for an end that
    // cannot come while it is open.
    close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, (size_t)n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : out + " (the case crashed)";
}

struct Case {
    const char *name;
    // A plain function pointer: the lambdas in the table convert to it as long as they capture
    // nothing.
    void (*run)();
    const char *saw;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const Case cases[] = {
    /* What is taken off the line */
    {"AnswerOnASocketLeavesWhatFollowsIt",
     [] {
         sys::line(true);
         sys::arrive(0, "\x1b[7;1Rtyped-after");
         see("row", kq_cursor_row());
         see_sent();
         see_unread();
     },
     "row 7, sent ^[[6n, unread typed-after"},
    {"KeyOnASocketLeavesTheNextOne",
     [] {
         sys::line(true);
         sys::arrive(0, "kz");
         see("waiting", pl_kbhit());
         see_key();
         see_unread();
     },
     "waiting 1, key k, unread z"},
    {"TelnetCommandsAndCrNulAreNoKeys",
     [] {
         sys::line(true);
         // Seven bytes, with the length given since one is NUL: FF FB 01 is a telnet command and
         // drops out, CR NUL is one CR, and FF FF is one escaped FF. Two keys are left.
         sys::arrive(0, std::string("\xff\xfb\x01\r\0\xff\xff", 7));
         see_key();
         see_key();
         see("waiting", pl_kbhit());
     },
     "key \r, key \xff, waiting 0"},
    {"SocketWritesGoWholeAndEscaped",
     [] {
         sys::line(true);
         // Ten bytes go out as twelve, each FF doubled, and the scripted socket takes five at most
         // at a time, so the rest must be sent in further calls. The literal is split because the
         // hex escape would swallow the c.
         pl_write("ab\xff" "cdefgh\xff", 10);
         see_sent();
     },
     "sent ab\xff\xff" "cdefgh\xff\xff"},

    /* The end of a run */
    {"EndOnASocketAsksNothingAndLeavesTheKeys",
     [] {
         sys::line(true);
         pl_ansi_caller();
         sys::arrive(0, "zq");
         see("report", runend_wait(1000));
         see_sent();
         see_unread();
         see("at", sys::now());
     },
     "report 0, sent , unread zq, at 0"},
    {"EndOnASocketTakesTheAnswerToAQuestionStillOut",
     [] {
         sys::line(true);
         pl_ansi_caller();
         sys::arrive(500, "\x1b[3;1Rzq");
         see("row", kq_cursor_row());
         // The argument is a time on the clock, not a length. kq_cursor_row has given up and
         // returned 1 before 500, its question still out, so this wait takes the late answer and
         // stops there, leaving zq.
         see("report", runend_wait(sys::now() + 1000));
         see_unread();
         see("at", sys::now());
     },
     "row 1, report 1, unread zq, at 500"},
    {"EndOnAStreamAsksAndTakesTheKeysUpToTheAnswer",
     [] {
         sys::line(false);
         pl_ansi_caller();
         // A stream is read in order: k stands before the answer and is taken with it, z after it
         // stays.
         sys::arrive(30, "k\x1b[25;1Rz");
         see("report", runend_wait(1000));
         see_sent();
         see_unread();
         see("at", sys::now());
     },
     "report 1, sent ^[[6n, unread z, at 30"},
    {"EndOfACallerWithoutAnsiAsksNothing",
     [] {
         sys::line(false);
         see("report", runend_wait(1000));
         see_sent();
         see("at", sys::now());
     },
     "report 0, sent , at 0"},
    {"HangUpDuringTheEndsWaitEndsTheWaitOnly",
     [] {
         sys::line(false);
         pl_ansi_caller();
         sys::hang_up(40);
         see("report", runend_wait(1000));
         see("at", sys::now());
     },
     "report 0, at 40"},
    {"EndsWaitIsBounded",
     [] {
         sys::line(false);
         pl_ansi_caller();
         see("report", runend_wait(1000));
         see("at", sys::now());
     },
     "report 0, at 1000"},

    /* Hang-ups */
    {"KeysBeforeAHangUpAreTakenFirst",
     [] {
         sys::line(true);
         sys::arrive(0, "ab");
         sys::hang_up(10);
         see_key();
         see_key();
         see_key();
     },
     "key a, key b, hung up at 10"},
    {"HangUpOnAStream",
     [] {
         sys::line(false);
         sys::hang_up(10);
         see_key();
     },
     "hung up at 10"},

    /* Delays */
    {"DelayOnASocketEndsAtAHangUp",
     [] {
         sys::line(true);
         sys::hang_up(30);
         pl_delay(100);
         see("slept");
     },
     "hung up at 30"},
    {"DelayOnASocketKeepsTheKeys",
     [] {
         sys::line(true);
         // The key comes at 20, but the delay runs on to 100, and the key must still be there
         // afterwards.
         sys::arrive(20, "x");
         pl_delay(100);
         see("at", sys::now());
         see_key();
     },
     "at 100, key x"},
    {"DelayKeyOnASocketEndsWhenTheKeyArrives",
     [] {
         sys::line(true);
         sys::arrive(35, "x");
         pl_delay_key(100);
         see("at", sys::now());
         see("waiting", pl_kbhit());
     },
     "at 35, waiting 1"},
    {"DelayKeyOnAStreamEndsWhenTheKeyArrives",
     [] {
         sys::line(false);
         sys::arrive(35, "x");
         pl_delay_key(100);
         see("at", sys::now());
         see("waiting", pl_kbhit());
     },
     "at 35, waiting 1"},
    {"DelayKeyCutShortCountsAsEndingThere",
     [] {
         sys::line(false);
         sys::arrive(35, "x");
         pl_delay_key(100);
         see_key();
         // Counts from 35, where the key ended the first delay, not from that delay's full length:
         // 35 + 20 = 55, rather than 100 + 20 = 120.
         pl_delay_key(20);
         see("at", sys::now());
     },
     "key x, at 55"},
    {"DelayKeyRunsItsLengthWithoutAKey",
     [] {
         sys::line(false);
         pl_delay_key(20);
         pl_delay_key(20);
         see("at", sys::now());
     },
     "at 40"},
};

class TermLine : public ::testing::TestWithParam<Case> {};

TEST_P(TermLine, SeesWhatTheCallerSees)
{
    EXPECT_EQ(apart(GetParam().run), GetParam().saw);
}

INSTANTIATE_TEST_SUITE_P(Cases, TermLine, ::testing::ValuesIn(cases), CaseName());

}  // namespace
