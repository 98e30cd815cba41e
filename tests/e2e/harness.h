// harness.h - end-to-end test harness: runs a built program in an 80 x 25
// pseudo-terminal and keeps the screen a caller would see, through libvterm.
// Output bytes are decoded as CP437, as a BBS caller's terminal does, and the
// terminal answers what a terminal answers (a cursor position report for
// ESC [6n) once it has taken in everything before the question.
#ifndef VOSKLAR_E2E_HARNESS_H
#define VOSKLAR_E2E_HARNESS_H

#include <sched.h>
#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../fake/crlf.h"
#include "savecursor.h"

namespace e2e {

/* Paths and files */
std::string bin(const std::string &name);     // a program of the build (the door: E2E_DOOR)
std::string source(const std::string &path);  // a file of the source tree
// The folder of the door's program as the system names it, links resolved:
// where the door also looks for its template.
std::string door_folder();
void write_file(const std::string &path, const std::string &bytes);
std::string read_file(const std::string &path);
std::string as_utf8(const std::string &cp437);  // CP437 bytes as an editor saves them in UTF-8

// In a forked child: runs args[0] in cwd with extra NAME=VALUE environment
// entries (_exit 126 or 127 when it cannot).
[[noreturn]] void exec_in(const std::vector<std::string> &args, const std::string &cwd,
                          const std::vector<std::string> &env = {});

struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    std::string operator/(const std::string &name) const { return path + "/" + name; }
};

// Writes a sample BBS into dir with tools/mkbbs ("--alias", "BOB", ...) and
// copies the sample template VOSKLAR.ANS beside it unless template_too is false.
void make_bbs(const std::string &dir, const std::vector<std::string> &options = {},
              bool template_too = true);

// The environment entry that points the door at a keyboard LED folder in dir,
// as Linux lists one: Scroll Lock lit or not, whatever the machine's is.
std::string leds(const TempDir &dir, bool scroll_lock);

int64_t now_ms();  // milliseconds on a monotonic clock

/* A program with its standard output to a pipe */
struct Result {
    int status;       // exit status; 128 + signal; -1 when it had to be killed
    std::string out;  // every byte written to standard output
};
// Runs args[0] in cwd with input (at most what a pipe holds) waiting on
// standard input, then end of input.
Result run(const std::vector<std::string> &args, const std::string &cwd,
           const std::string &input = "", int timeout_ms = 5000);

// The lines of text, each without its LF (a last line without one is left out).
std::vector<std::string> lines(const std::string &text);

/* A program on a terminal */
struct Cell {
    std::string ch;  // UTF-8 text of the cell, " " when empty
    int fg, bg;      // palette index 0-15, or -1 for the terminal's default
    bool bold;
};

// How the sysop started wwivd, and so the session that the BBS, and a door
// that stays in it (DOOR32), run in. Below wwivd the BBS runs each door in
// a child of its own.
enum class Start {
    SERVICE,  // a service (systemd, nohup): a session of its own with no terminal, standard
              // input /dev/null, standard output and error the BBS's log
    SHELL,    // typed at an interactive shell: the sysop's terminal, whose leader is the shell
              // and wwivd a job (process group) of its own in the foreground
    SESSION,  // the program of a session without job control (tmux, screen, setsid): the
              // terminal's leader, every process below it in the leader's process group
};

// The host that starts the door as WWIV 5 on Linux starts a STDIO door:
// forkpty with an 80 x 25 window in cooked mode, with the control characters
// it leaves there (intr ^D, start ^C, stop ^\, eof ^W; istrip and ixon on), and
// /bin/bash -c with the command line. Its pump reads one byte per turn, each
// turn first asking whether the door has ended and stopping for good when it
// has, and sends every LF as CR LF. With door32 set, the caller is on a
// loopback TCP socket, as at WWIV: the pump relays what the caller types
// into the terminal (IAC triples and Ctrl-C dropped), the door inherits the
// BBS's end of the socket, and door32.sys names it (comm type 0), as WWIV
// writes it in every mode.
// The host that WWIV is and how wwivd was started, with other_calls other
// callers online: wwivd's listening socket and the BBS's end of each other
// call leak into the door, at lower descriptors than its caller's.
struct Wwiv5Host {
    std::string door32;  // where door32.sys is written; empty: no socket, no door32.sys
    Start start = Start::SERVICE;
    int other_calls = 0;
};

// The host that starts the door as WWIV 5 on Linux starts a DOOR32 door,
// its default exec mode: it has accepted the caller on a loopback TCP socket
// and negotiated as it does at connect (IAC DONT ECHO, IAC WILL ECHO, IAC
// WILL SGA, IAC DONT LINEMODE), which the caller answers; it writes
// door32.sys (11 lines, LF ends) with the comm type and the socket's
// descriptor, and runs /bin/bash -c with the command, the socket inherited,
// standard input /dev/null, standard output and error the BBS's log file.
// The caller's screen decodes telnet as a client does. The BBS keeps its
// end of the socket open after the door.
struct Door32Host {
    Door32Host() {}  // no aggregate: a braced argument list is never taken for one
    std::string door32;          // where door32.sys is written
    std::string log;             // the BBS's log file
    int commtype = 0;            // line 1
    std::string user_line = "7";  // line 5: WWIV 5.0 writes 999999
    bool socket_handle = true;   // false: line 2 names an open pipe instead
    std::string typed_ahead;     // sent by the caller before the door starts
    bool reset_ahead = false;    // the caller resets the call before the door starts
    Start start = Start::SERVICE;  // SHELL, SESSION: the door's standard streams are the
                                   // sysop's terminal, console() what reached it
    int other_calls = 0;         // as for Wwiv5Host
};

class Door {
public:
    // Starts args[0] (a path) in cwd with extra NAME=VALUE environment entries.
    Door(const std::vector<std::string> &args, const std::string &cwd,
         const std::vector<std::string> &env = {});
    // Starts command under the WWIV 5 host, in cwd.
    Door(const Wwiv5Host &host, const std::string &command, const std::string &cwd,
         const std::vector<std::string> &env = {});
    // Starts command under the DOOR32 host, in cwd.
    Door(const Door32Host &host, const std::string &command, const std::string &cwd,
         const std::vector<std::string> &env = {});
    ~Door();  // kills the program if it still runs
    Door(const Door &) = delete;
    Door &operator=(const Door &) = delete;

    void type(const std::string &bytes);  // as if typed by the caller
    void mute() { answers_ = false; }     // the terminal answers nothing from now on
    void pump(int ms);                    // take output for ms milliseconds
    bool wait_until(const std::function<bool()> &done, int timeout_ms = 5000);
    bool wait_text(const std::string &utf8, int timeout_ms = 5000);  // anywhere on screen

    std::string text(int col, int row, int n) const;  // n cells from (col, row), 1-based
    std::string row(int row) const;                   // trailing blanks dropped
    std::string screen() const;                       // every row, for failure messages
    Cell cell(int col, int row) const;
    std::pair<int, int> cursor() const;               // column, row, 1-based
    Cell pen() const;                                 // colours text written now gets
    const std::string &raw() const { return raw_; }   // every byte received (telnet decoded)
    const std::string &wire() const { return wire_; } // DOOR32: every byte as it came
    int caller_socket() const { return master_; }     // DOOR32: the caller's end
    int bbs_socket() const { return bbs_; }           // DOOR32: the BBS's end
    const std::string &from_socket() const { return from_socket_; }  // WWIV 5 with door32:
                                                      // what the caller got on the socket
    std::string console();                            // started from a terminal: what
                                                      // reached the sysop's terminal so far

    int wait_exit(int timeout_ms = 5000);  // status; 128 + signal; -1 on time-out
    bool exited() const { return exited_; }
    struct termios modes() const;          // the terminal's modes now
    struct termios initial_modes() const { return initial_; }
    void close_terminal();                 // the caller hangs up (DOOR32: closes its socket)
    pid_t pid() const { return pid_; }

private:
    void feed(const char *bytes, size_t n);
    void answer();        // sends what the terminal answered to what it took in
    void start_screen();
    void reset_call();    // DOOR32: the caller resets the connection
    bool reap();          // true once the program has ended; its status kept
    bool door_ended();    // below wwivd: true once the door itself has ended
    void start_wwivd(Start start, int other_calls, int pty_slave, const std::string &log,
                     const std::function<void()> &door);
    void pump_wwiv5(int ms);
    void relay_typed();   // WWIV 5 with door32: the caller's keys into the terminal
    void start_door32(const Door32Host &host, const std::string &command,
                      const std::string &cwd, const std::vector<std::string> &env);
    std::string from_wire(const char *bytes, size_t n);  // the client's telnet decoding
    bool wwiv5_ = false;
    bool door32_ = false;
    int bbs_ = -1;              // DOOR32: the BBS's end of the caller's socket
    int telnet_state_ = 0;      // DOOR32: where the client's decoding is
    std::string wire_;
    int caller_ = -1;           // WWIV 5 with door32: the caller's end of the socket
    int iac_left_ = 0;          // WWIV 5 with door32: bytes of an IAC triple still to drop
    std::string from_socket_;
    int console_ = -1;          // started from a terminal: the sysop's terminal's master side
    std::string console_out_;
    std::vector<int> other_calls_;  // the ends of other callers' calls and wwivd's listener
    int door_pidfd_ = -1;       // below wwivd: the door's process, readable once it has ended
    pid_t pid_ = -1;
    int master_ = -1, slave_ = -1;
    bool exited_ = false;
    bool answers_ = true;
    int status_ = -1;
    struct termios initial_ {};
    VTerm *vt_ = nullptr;
    cursor_saver saver_;
    std::string raw_;
};

bool same_modes(const struct termios &a, const struct termios &b);

// Each figure of figures (places and UTF-8 texts) that the door's screen
// lacks at its cell, one line each with the screen after them; "" when
// every one is there.
std::string figures_amiss(const Door &door,
                          const std::map<std::pair<int, int>, std::string> &figures);

/* Work beside the door */

// Two of the CPUs this process may use (all of them when fewer), each kept
// busy by a process that spins on it, and this thread, with every program
// it starts from now on, held to the same two: the door and its host run as
// on a busy 2-core machine that serves several nodes. The spinners end with
// this object, with the test process however it ends, and after max_seconds
// whatever happens. One at a time on the machine: a second waits until the
// first has ended, so that tests run side by side never load the two CPUs
// with each other's spinners as well.
class BusyCpus {
public:
    explicit BusyCpus(int max_seconds = 120);
    ~BusyCpus();
    BusyCpus(const BusyCpus &) = delete;
    BusyCpus &operator=(const BusyCpus &) = delete;

private:
    cpu_set_t saved_;
    std::vector<pid_t> spinners_;
    int lock_ = -1;  // held while this object lives
};

}  // namespace e2e

#endif
