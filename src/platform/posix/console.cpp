// console.cpp - the caller's terminal on POSIX: raw mode, its restoring,
// and the signals that end the process.
//
// Standard input that is a pty is put in raw mode for the whole run and
// restored on every way out: return from main, exit(), sys_hangup(), the
// idle limit's alarm and every signal that would end the process but a
// fault of the door's own (SIGSEGV and its kin) and SIGKILL.
// Standard input that is not a terminal is read the same way, modes untouched.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <stdlib.h>

#include "platform.h"
#include "posix.h"

/* ---- Terminal modes ---- */

static struct termios saved;                   // the modes found at start
static volatile sig_atomic_t saved_valid = 0;  // 1 from before going raw, for good

// Async-signal-safe, and safe to repeat: restoring twice does no harm, so
// the flag is set before the terminal goes raw and never cleared, and a
// signal at any moment between finds the modes to put back.
void posix_restore(void)
{
    if (saved_valid)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

// The host's ways of ending a call (SIGHUP, then SIGTERM; SIGINT and
// SIGQUIT from a sysop's shell), and every other signal sent to end the
// process (a kill, a limit of the system), mean the caller is gone; SIGALRM
// is the idle limit's and the end's (end.cpp).
static const int hangup_signals[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ,
#ifdef SIGPOLL
    SIGPOLL,
#endif
};

static void on_signal(int)
{
    posix_restore();
    _exit(PL_HANGUP);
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
    catch_signal(SIGALRM, posix_on_alarm, &caught);
    sigprocmask(SIG_UNBLOCK, &caught, nullptr);
}

void pl_init(void)
{
    signal(SIGPIPE, SIG_IGN);  // a lost caller shows as EPIPE in pl_write
    catch_signals();
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0)
        return;
    saved_valid = 1;
    atexit(posix_restore);
    raw_mode();
}
