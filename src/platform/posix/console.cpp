// console.cpp - the caller's terminal on POSIX: raw mode and its restoring,
// keys read and decoded into DOS codes, delays, the local keyboard's Scroll
// Lock, the cursor-row query, and the time-slice release.
//
// Standard input that is a terminal is put in raw mode for the whole run and
// restored on every way out: return from main, exit(), term_hangup(), the
// idle limit's alarm and every signal that would end the process but a
// fault of the door's own (SIGSEGV and its kin) and SIGKILL.
// Standard input that is not a terminal is read the same way, modes untouched.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/time.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "keyqueue.h"
#include "platform.h"
#include "posix.h"
#include "termsys.h"

static struct termios saved;                   // the modes found at start
static volatile sig_atomic_t saved_valid = 0;  // 1 from before going raw, for good

/* ---- Terminal modes ---- */

// Async-signal-safe, and safe to repeat: restoring twice does no harm, so
// the flag is set before the terminal goes raw and never cleared, and a
// signal at any moment between finds the modes to put back.
static void restore(void)
{
    if (saved_valid)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

// The host's ways of ending a call (SIGHUP, then SIGTERM; SIGINT and
// SIGQUIT from a sysop's shell), and every other signal sent to end the
// process (a kill, a limit of the system), mean the caller is gone; so does
// SIGALRM, the idle limit, until the end of the run bounds its own waits
// with it.
static volatile sig_atomic_t alarm_status = PL_HANGUP;
static const int hangup_signals[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ,
#ifdef SIGPOLL
    SIGPOLL,
#endif
};

static void on_signal(int)
{
    restore();
    _exit(PL_HANGUP);
}

static void on_alarm(int)
{
    restore();
    _exit(alarm_status);
}

static void raw_mode(void)
{
    struct termios t = saved;
    t.c_iflag &= ~(tcflag_t)(IGNBRK | BRKINT | PARMRK | ISTRIP);  // bytes as sent, all 8 bits
    t.c_iflag &= ~(tcflag_t)(INLCR | IGNCR | ICRNL);   // CR stays CR: Enter is 13
    t.c_iflag &= ~(tcflag_t)IXON;                      // Ctrl-S and Ctrl-Q are keys
    t.c_oflag &= ~(tcflag_t)OPOST;                     // the text stream writes CR LF itself
    t.c_lflag &= ~(tcflag_t)(ECHO | ECHONL);           // no echo
    t.c_lflag &= ~(tcflag_t)(ICANON | IEXTEN);         // key by key, no line editing
    t.c_lflag &= ~(tcflag_t)ISIG;                      // Ctrl-C is a key, not a signal
    t.c_cc[VMIN] = 1;                                  // read blocks for one byte,
    t.c_cc[VTIME] = 0;                                 // however long that takes
    // TCSANOW, not TCSAFLUSH: keys typed ahead are kept, as DOS keeps them.
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

static void catch_signal(int sig, void (*handler)(int), sigset_t *caught)
{
    struct sigaction sa = {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
    sigaddset(caught, sig);
}

// The handlers, and the signals unblocked: a mask the host left blocking
// them would hold back the idle limit and the hang-ups for good.
static void catch_signals(void)
{
    sigset_t caught;
    sigemptyset(&caught);
    for (int sig : hangup_signals)
        catch_signal(sig, on_signal, &caught);
#ifdef SIGRTMIN
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; sig++)
        catch_signal(sig, on_signal, &caught);
#endif
    catch_signal(SIGALRM, on_alarm, &caught);
    sigprocmask(SIG_UNBLOCK, &caught, nullptr);
}

void pl_init(void)
{
    signal(SIGPIPE, SIG_IGN);  // a lost caller shows as EPIPE in pl_write
    catch_signals();
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0)
        return;
    saved_valid = 1;
    atexit(restore);
    raw_mode();
}

[[noreturn]] void term_hangup(void)
{
    restore();
    _exit(PL_HANGUP);
}

// A real-time alarm: its signal ends the process through on_alarm wherever
// it is, in a read, a sleep, or a write blocked on a host that reads no more.
static void alarm_in(int64_t ms)
{
    struct itimerval t = {};
    t.it_value.tv_sec = (time_t)(ms / 1000);
    t.it_value.tv_usec = (suseconds_t)(ms % 1000 * 1000);
    setitimer(ITIMER_REAL, &t, nullptr);
}

void pl_idle(uint16_t seconds)
{
    alarm_in((int64_t)seconds * 1000);
}

void posix_end_limit(int16_t status, int64_t ms)
{
    alarm_status = status;
    alarm_in(ms);
}

/* ---- The caller's line ---- */

int line_in = STDIN_FILENO, line_out = STDOUT_FILENO;

// Descriptors 0-2 are the door's own streams, never the host's line to its caller.
const int32_t pl_first_socket = 3;

// A socket is the host's line to its caller, not the door's standard
// streams: those are left as they were found.
int16_t pl_line(int16_t kind, int32_t in, int32_t out)
{
    int socket = kind == PL_LINE_SOCKET;
    if (socket ? in != out || !posix_is_socket(in) : kind != PL_LINE_STREAMS || in < 0 || out < 0)
        return 0;
    if (socket)
        restore();
    line_in = in;
    line_out = out;
    term_socket = (int16_t)socket;
    return 1;
}

int posix_line_answers(void)
{
    return term_socket || (isatty(line_in) && isatty(line_out));
}

/* ---- Keys ---- */

// End of input, or an error that is not a retry, means the caller is gone.
int stream_read_byte(int timeout_ms)
{
    for (;;) {
        struct pollfd pfd = {line_in, POLLIN, 0};
        int r = poll(&pfd, 1, timeout_ms);
        if (r < 0 && errno == EINTR)
            continue;
        if (r == 0)
            return -1;
        if (r < 0 || (pfd.revents & POLLNVAL))
            return term_input_gone();
        unsigned char c;
        ssize_t n = read(line_in, &c, 1);
        if (n == 1)
            return c;
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        return term_input_gone();  // 0: end of input; EIO: the terminal was closed
    }
}

/* ---- Time ---- */

int64_t posix_now_ns(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

// A sleep to a point on the monotonic clock: one that a signal interrupts
// goes on for what is left.
void sys_sleep_until(int64_t end_ms)
{
    for (int64_t left = end_ms * 1000000 - posix_now_ns(); left > 0;
         left = end_ms * 1000000 - posix_now_ns()) {
        struct timespec t = {(time_t)(left / 1000000000), (long)(left % 1000000000)};
        nanosleep(&t, nullptr);
    }
}

int64_t term_now_ms(void)
{
    return posix_now_ns() / 1000000;
}

/* ---- The local machine ---- */

void pl_today(pl_date *d)
{
    time_t now = time(nullptr);
    struct tm t = {};
    localtime_r(&now, &t);
    d->year = (uint16_t)(t.tm_year + 1900);
    d->month = (uint8_t)(t.tm_mon + 1);
    d->day = (uint8_t)t.tm_mday;
}

// Scroll Lock from the keyboard LEDs that Linux lists under /sys/class/leds
// (one "inputN::scrolllock" per keyboard): on when any of them is lit. Other
// systems list none: 0. VOSKLAR_LEDS names another folder of the same shape,
// for tests.
#if defined(__linux__)
static const char *const system_leds = "/sys/class/leds";
#else
static const char *const system_leds = nullptr;
#endif

uint16_t pl_kbflags(void)
{
    const char *dir = getenv("VOSKLAR_LEDS");
    const char *base = dir != nullptr ? dir : system_leds;
    DIR *d = base != nullptr ? opendir(base) : nullptr;
    if (d == nullptr)
        return 0;
    uint16_t flags = 0;
    while (struct dirent *e = readdir(d)) {
        if (strstr(e->d_name, "scrolllock") == nullptr)
            continue;
        char path[PATH_MAX];
        int len = snprintf(path, sizeof path, "%s/%s/brightness", base, e->d_name);
        int fd = len < (int)sizeof path ? open(path, O_RDONLY) : -1;
        if (fd < 0)
            continue;
        char buf[16] = {};
        ssize_t n = read(fd, buf, sizeof buf - 1);
        close(fd);
        if (n > 0 && atoi(buf) != 0)
            flags |= 0x10;
    }
    closedir(d);
    return flags;
}

// Only a terminal answers the question; a pipe or a file would keep it.
int16_t pl_cursor_row(void)
{
    return posix_line_answers() ? kq_cursor_row() : 1;
}

void term_yield(void)
{
    sched_yield();
}
