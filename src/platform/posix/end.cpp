// end.cpp - the end of a run on POSIX: the idle limit's alarm, the hang-up,
// and pl_exit, which first lets the host relay what the door wrote.
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <stdlib.h>

#include "platform.h"
#include "posix.h"
#include "runend.h"
#include "termsys.h"

// The exit status SIGALRM ends the process with: the idle limit's, until the
// end of the run bounds its own waits with the alarm.
static volatile sig_atomic_t alarm_status = PL_HANGUP;

void posix_on_alarm(int)
{
    posix_restore();
    _exit(alarm_status);
}

[[noreturn]] void sys_hangup(void)
{
    posix_restore();
    _exit(PL_HANGUP);
}

// A real-time alarm: its signal ends the process through posix_on_alarm wherever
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

static void end_limit(int16_t status, int64_t ms)
{
    alarm_status = status;
    alarm_in(ms);
}

/* ---- The host's share of what was written ---- */

// A host such as WWIV 5 on Linux relays the terminal to the caller one byte
// per turn of its loop and stops the moment the door has ended, leaving
// whatever the terminal still holds unsent. The door cannot see how much the
// host has taken (TIOCOUTQ on the slave side reads 0), so it keeps an
// estimate and waits it out before ending: the host is taken to read a byte
// every HOST_NS_PER_BYTE once it is awake, to wake within HOST_WAKE_NS, and
// to have at most HOST_PENDING_MAX bytes still to read (what a Linux
// pty accepts ahead of a reader; a write blocks beyond that). Measured
// against a relay loop built the same way: it read and sent a byte every 4
// to 6 us and woke within 0.5 ms on a quiet machine, and took 10 to 15 us a
// byte while a whole test suite ran beside it.
enum { HOST_NS_PER_BYTE = 16000, HOST_WAKE_NS = 3000000, HOST_PENDING_MAX = 17408 };
static int64_t host_done_ns;  // when the host will have read all written so far; 0: none

void posix_host_owes(size_t count)
{
    int64_t now = posix_now_ns();
    int64_t start = host_done_ns > now ? host_done_ns : now;
    int64_t done = start + (int64_t)count * HOST_NS_PER_BYTE;
    int64_t most = now + (int64_t)HOST_PENDING_MAX * HOST_NS_PER_BYTE;
    host_done_ns = done < most ? done : most;
}

// On a terminal: until the host has read what the door wrote.
static void wait_for_host(void)
{
    if (host_done_ns == 0 || !isatty(line_out))
        return;
    sys_sleep_until((host_done_ns + HOST_WAKE_NS + 999999) / 1000000);
}

// Where the caller's terminal can say what it has received, the end waits
// for that (runend.h); when no report comes, for the estimate. The key that
// ended the run ends the idle limit: an alarm bounds these waits instead,
// and a write blocked past them, ending the process with the run's status.
void pl_exit(int16_t status)
{
    end_limit(status, 2 * RUNEND_WAIT_MS);
    if (!(posix_line_answers() && runend_wait(sys_now_ms() + RUNEND_WAIT_MS)))
        wait_for_host();
    exit(status);  // the terminal is restored by the handler registered in pl_init
}
