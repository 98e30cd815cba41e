// harness.cpp - see harness.h.
#include "harness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "cp437.h"

namespace e2e {
namespace {

const int COLS = 80, ROWS = 25;

// WWIV 5's pump on Linux: 15 to 18 us a byte on a 3 KB screen, measured on
// the real host.
const int64_t WWIV5_NS_PER_BYTE = 16000;

int64_t now_ns()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

int colour_index(const VTermColor &c, bool fg)
{
    if (fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c))
        return -1;
    if (VTERM_COLOR_IS_INDEXED(&c))
        return c.indexed.idx;
    return -2;  // an RGB colour: the door never sends one
}

}  // namespace

int64_t now_ms() { return now_ns() / 1000000; }

/* ---- Child processes ---- */

[[noreturn]] void exec_in(const std::vector<std::string> &args, const std::string &cwd,
                          const std::vector<std::string> &env)
{
    if (chdir(cwd.c_str()) != 0)
        _exit(126);
    for (const std::string &e : env)
        putenv(strdup(e.c_str()));
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

/* ---- Paths and files ---- */

// E2E_DOOR names another door to run in place of the build's: the package
// tests run the suite on the door of the release archive.
std::string bin(const std::string &name)
{
    const char *door = getenv("E2E_DOOR");
    if (name == "vosklar" && door != nullptr && *door != '\0')
        return door;
    return std::string(BIN_DIR) + "/" + name;
}
std::string source(const std::string &path) { return std::string(SOURCE_DIR) + "/" + path; }

std::string door_folder()
{
    char *full = realpath(bin("vosklar").c_str(), nullptr);
    std::string path = full != nullptr ? full : bin("vosklar");
    free(full);
    return path.substr(0, path.rfind('/'));
}

void write_file(const std::string &path, const std::string &bytes)
{
    std::ofstream f(path, std::ios::binary);
    f << bytes;
    if (!f)
        throw std::runtime_error("cannot write " + path);
}

std::string leds(const TempDir &dir, bool scroll_lock)
{
    std::string folder = dir / "leds";
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/input0::scrolllock").c_str(), 0755);
    write_file(folder + "/input0::scrolllock/brightness", scroll_lock ? "1\n" : "0\n");
    return "VOSKLAR_LEDS=" + folder;
}

std::string read_file(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string as_utf8(const std::string &cp437)
{
    std::string out;
    for (unsigned char c : cp437)
        utf8(out, cp437_unicode(c));
    return out;
}

TempDir::TempDir()
{
    char tmpl[] = "/tmp/vosklar-e2e-XXXXXX";
    if (mkdtemp(tmpl) == nullptr)
        throw std::runtime_error("mkdtemp");
    path = tmpl;
}

TempDir::~TempDir()
{
    std::string cmd = "chmod -R u+rwx '" + path + "' 2>/dev/null; rm -rf '" + path + "'";
    if (system(cmd.c_str()) != 0) {
    }
}

void make_bbs(const std::string &dir, const std::vector<std::string> &options, bool template_too)
{
    std::string cmd = "'" + bin("mkbbs") + "' '" + dir + "'";
    for (const std::string &o : options)
        cmd += " '" + o + "'";
    if (system(cmd.c_str()) != 0)
        throw std::runtime_error("mkbbs failed: " + cmd);
    if (template_too)
        write_file(dir + "/VOSKLAR.ANS", read_file(source("share/VOSKLAR.ANS")));
}

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> found;
    size_t at = 0, end;
    while ((end = text.find('\n', at)) != std::string::npos) {
        found.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return found;
}

/* ---- A program with its standard output to a pipe ---- */

Result run(const std::vector<std::string> &args, const std::string &cwd, const std::string &input,
           int timeout_ms)
{
    signal(SIGPIPE, SIG_IGN);  // a write to a program that has ended fails, killing no test
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        throw std::runtime_error("pipe");
    // The input is in the pipe before the program starts, so that its keys
    // are waiting however late this process is scheduled again.
    if (input.size() > static_cast<size_t>(fcntl(in[1], F_GETPIPE_SZ)) ||
        write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("input larger than a pipe holds");
    close(in[1]);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[0]), close(out[0]), close(out[1]);
        exec_in(args, cwd, {});
    }
    close(in[0]);
    close(out[1]);
    Result r{-1, ""};
    bool killed = false;
    int64_t end = now_ms() + timeout_ms;
    for (;;) {
        struct pollfd pfd = {out[0], POLLIN, 0};
        int left = static_cast<int>(end - now_ms());
        if (left <= 0 || poll(&pfd, 1, left) <= 0) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        char buf[4096];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        r.out.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    int st;
    waitpid(pid, &st, 0);
    if (!killed)
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

/* ---- A program on a terminal ---- */

Door::Door(const std::vector<std::string> &args, const std::string &cwd,
           const std::vector<std::string> &env)
{
    struct winsize ws = {ROWS, COLS, 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0)
        throw std::runtime_error("openpty");
    tcgetattr(slave_, &initial_);
    pid_ = fork();
    if (pid_ == 0) {
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        dup2(slave_, 0);
        dup2(slave_, 1);
        dup2(slave_, 2);
        close(master_);
        close(slave_);
        exec_in(args, cwd, env);
    }
    start_screen();
}

namespace {

// A connected pair of loopback TCP sockets: the caller's end (close-on-exec)
// and the BBS's, which a child inherits.
void loopback_call(int &caller, int &bbs)
{
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    caller = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0 || caller < 0 ||
        bind(listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr *>(&addr), &len) != 0 ||
        connect(caller, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        (bbs = accept(listener, nullptr, nullptr)) < 0)
        throw std::runtime_error("loopback call");
    close(listener);
}

void send_all(int fd, const std::string &bytes)
{
    if (send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot send on the socket");
}

// door32.sys as WWIV 5 writes it for the sample caller, BOB #7.
void write_door32(const std::string &path, int commtype, int handle,
                  const std::string &user_line = "7")
{
    write_file(path, std::to_string(commtype) + "\n" + std::to_string(handle) +
                         "\n38400\nWWIV 5.9.0\n" + user_line +
                         "\nBob Smith\nBOB\n50\n3480\n1\n1\n");
}

// A child of this process that dies with it, however this one ends.
pid_t fork_child()
{
    pid_t parent = getpid(), pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(126);
    }
    if (pid < 0)
        _exit(126);
    return pid;
}

// Waits for the child pid and ends with its status.
[[noreturn]] void end_as(pid_t pid)
{
    int st = 0;
    if (waitpid(pid, &st, 0) != pid)
        _exit(126);
    _exit(WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st));
}

// wwivd runs the BBS, which runs the door in a child of its own and writes
// the door's pid to report. Each hands pty_slave on and closes its own.
[[noreturn]] void wwivd_runs_bbs(int pty_slave, int report, const std::function<void()> &door)
{
    pid_t bbs = fork_child();
    if (bbs == 0) {
        pid_t d = fork_child();
        if (d == 0)
            door();
        if (write(report, &d, sizeof d) != sizeof d)
            _exit(126);
        if (pty_slave >= 0)
            close(pty_slave);
        end_as(d);
    }
    if (pty_slave >= 0)
        close(pty_slave);
    end_as(bbs);
}

// In the forked child: wwivd started as start has it (terminal: the slave
// side of the sysop's terminal, for SHELL and SESSION), then the BBS and
// the door below it.
[[noreturn]] void run_wwivd(Start start, int terminal, const std::string &log, int pty_slave,
                            int report, const std::function<void()> &door)
{
    setsid();
    if (start == Start::SERVICE) {
        int null = open("/dev/null", O_RDONLY);
        int out = open(log.empty() ? "/dev/null" : log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (null < 0 || out < 0 || dup2(null, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0)
            _exit(126);
        close(null);
        close(out);
        wwivd_runs_bbs(pty_slave, report, door);
    }
    ioctl(terminal, TIOCSCTTY, 0);
    if (start == Start::SHELL) {
        pid_t job = fork_child();
        if (job != 0) {
            if (pty_slave >= 0)
                close(pty_slave);
            end_as(job);
        }
        setpgid(0, 0);
        signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(terminal, getpid());
        signal(SIGTTOU, SIG_DFL);
    }
    dup2(terminal, 0);
    dup2(terminal, 1);
    dup2(terminal, 2);
    close(terminal);
    wwivd_runs_bbs(pty_slave, report, door);
}

// WWIV's forkpty: the door's own session, the pty its controlling terminal
// and standard streams.
void login_pty(int slave)
{
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    close(slave);
}

// wwivd's listening socket and the BBS's ends of other callers' calls, left
// open to every child as wwivd leaves them.
void leak_other_calls(int count, std::vector<int> &fds)
{
    if (count == 0)
        return;
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        listen(listener, 8) != 0)
        throw std::runtime_error("wwivd's listener");
    fds.push_back(listener);
    for (int i = 0; i < count; i++) {
        int caller, bbs;
        loopback_call(caller, bbs);
        fds.push_back(caller);
        fds.push_back(bbs);
    }
}

}  // namespace

// Starts wwivd as start has it, the BBS below it and door below that;
// pid_ is wwivd's, door_pidfd_ the door's own.
void Door::start_wwivd(Start start, int other_calls, int pty_slave, const std::string &log,
                       const std::function<void()> &door)
{
    leak_other_calls(other_calls, other_calls_);
    int terminal = -1, report[2];
    struct winsize ws = {ROWS, COLS, 0, 0};
    if (start != Start::SERVICE && openpty(&console_, &terminal, nullptr, nullptr, &ws) != 0)
        throw std::runtime_error("openpty");
    if (pipe2(report, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork");
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(report[0]);
        for (int fd : {console_, master_, caller_})  // this process's ends: the caller's
            if (fd >= 0)
                close(fd);
        run_wwivd(start, terminal, log, pty_slave, report[1], door);
    }
    close(report[1]);
    if (terminal >= 0)
        close(terminal);
    pid_t door_pid = -1;
    if (read(report[0], &door_pid, sizeof door_pid) != sizeof door_pid)
        throw std::runtime_error("the BBS started no door");
    close(report[0]);
    door_pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, door_pid, 0));
}

Door::Door(const Wwiv5Host &host, const std::string &command, const std::string &cwd,
           const std::vector<std::string> &env)
    : wwiv5_(true)
{
    if (!host.door32.empty()) {
        loopback_call(caller_, bbs_);
        write_door32(host.door32, 0, bbs_);
    }
    // Cooked, as a new pseudo-terminal starts, with WWIV's control characters.
    int m, s;
    if (openpty(&m, &s, nullptr, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty");
    tcgetattr(s, &initial_);
    close(m);
    close(s);
    initial_.c_cc[VINTR] = 'D' & 0x1F;
    initial_.c_cc[VSTART] = 'C' & 0x1F;
    initial_.c_cc[VSTOP] = '\\' & 0x1F;
    initial_.c_cc[VEOF] = 'W' & 0x1F;
    initial_.c_iflag |= ISTRIP | IXON;
    struct winsize ws = {ROWS, COLS, 0, 0};
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, &initial_, &ws) != 0)
        throw std::runtime_error("openpty");
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    start_wwivd(host.start, host.other_calls, slave, "", [&] {
        login_pty(slave);
        exec_in({"/bin/bash", "-c", command}, cwd, env);
    });
    close(slave);
    start_screen();
}

Door::Door(const Door32Host &host, const std::string &command, const std::string &cwd,
           const std::vector<std::string> &env)
    : door32_(true)
{
    loopback_call(master_, bbs_);
    send_all(bbs_, "\xFF\xFE\x01\xFF\xFB\x01\xFF\xFB\x03\xFF\xFE\x22");
    send_all(master_, "\xFF\xFD\x01\xFF\xFD\x03\xFF\xFC\x22");  // DO ECHO, DO SGA, WONT LINEMODE
    if (!host.typed_ahead.empty())
        send_all(master_, host.typed_ahead);
    if (host.reset_ahead)
        reset_call();
    int pipe_fds[2] = {-1, -1};
    if (!host.socket_handle && pipe(pipe_fds) != 0)
        throw std::runtime_error("pipe");
    int handle = host.socket_handle ? bbs_ : pipe_fds[0];
    write_door32(host.door32, host.commtype, handle, host.user_line);
    start_wwivd(host.start, host.other_calls, -1, host.log,
                [&] { exec_in({"/bin/bash", "-c", command}, cwd, env); });
    if (pipe_fds[0] >= 0) {
        close(pipe_fds[0]);
        close(pipe_fds[1]);
    }
    start_screen();
}

std::string Door::console()
{
    struct pollfd pfd = {console_, POLLIN, 0};
    char buf[4096];
    ssize_t n;
    while (console_ >= 0 && poll(&pfd, 1, 0) > 0 && (n = read(console_, buf, sizeof buf)) > 0)
        console_out_.append(buf, static_cast<size_t>(n));
    return console_out_;
}

// The caller's end is closed with a reset, which the BBS's end has taken in
// (its state closed) once it polls as an error.
void Door::reset_call()
{
    struct linger reset = {1, 0};
    setsockopt(master_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(master_);
    master_ = -1;
    struct pollfd pfd = {bbs_, 0, 0};
    poll(&pfd, 1, 1000);
}

// IAC IAC is 0xFF; IAC and one byte, IAC WILL/WONT/DO/DONT and its option,
// IAC SB ... IAC SE are the host's commands, not shown.
std::string Door::from_wire(const char *bytes, size_t n)
{
    enum { DATA, IAC, OPTION, SB, SB_IAC };
    std::string data;
    for (size_t i = 0; i < n; i++) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        int &s = telnet_state_;
        if (s == DATA && c == 0xFF)
            s = IAC;
        else if (s == DATA)
            data += static_cast<char>(c);
        else if (s == IAC && c == 0xFF)
            data += static_cast<char>(c), s = DATA;
        else if (s == IAC)
            s = c == 250 ? SB : c >= 251 ? OPTION : DATA;
        else if (s == OPTION)
            s = DATA;
        else if (s == SB)
            s = c == 0xFF ? SB_IAC : SB;
        else
            s = c == 240 ? DATA : SB;
    }
    return data;
}

void Door::start_screen()
{
    vt_ = vterm_new(ROWS, COLS);
    vterm_set_utf8(vt_, 1);
    VTermScreen *screen = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen, 1);
}

Door::~Door()
{
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0)
        close(master_);
    if (slave_ >= 0)
        close(slave_);
    for (int fd : {bbs_, caller_, console_, door_pidfd_})
        if (fd >= 0)
            close(fd);
    for (int fd : other_calls_)
        close(fd);
    if (vt_ != nullptr)
        vterm_free(vt_);
}

void Door::feed(const char *wire_bytes, size_t n)
{
    std::string data;
    const char *bytes = wire_bytes;
    if (door32_) {
        wire_.append(wire_bytes, n);
        data = from_wire(wire_bytes, n);
        bytes = data.data();
        n = data.size();
    }
    raw_.append(bytes, n);
    std::string decoded;
    for (size_t i = 0; i < n; i++) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        utf8(decoded, cp437_unicode(c));
    }
    vterm_write_saving(vt_, saver_, decoded.data(), decoded.size());
    answer();
}

// A caller's answer goes back as its keys do; once the door has ended and
// the terminal closed, it is lost as a caller's keys then are.
void Door::answer()
{
    char buf[256];
    while (size_t n = vterm_output_read(vt_, buf, sizeof buf))
        if (answers_ && master_ >= 0 && write(master_, buf, n) < 0) {
        }
}

void Door::type(const std::string &bytes)
{
    if (caller_ >= 0) {
        send_all(caller_, bytes);
        return;
    }
    if (master_ >= 0 && write(master_, bytes.data(), bytes.size()) != (ssize_t)bytes.size())
        throw std::runtime_error("cannot type into the terminal");
}

// WWIV 5 with door32: what the caller sent goes into the terminal, telnet's
// IAC triples and Ctrl-C dropped as WWIV drops them; what the door sent on
// the socket is kept.
void Door::relay_typed()
{
    char buf[256];
    struct pollfd fds[2] = {{bbs_, POLLIN, 0}, {caller_, POLLIN, 0}};
    if (poll(fds, 2, 0) <= 0)
        return;
    ssize_t n;
    if ((fds[0].revents & POLLIN) && (n = recv(bbs_, buf, sizeof buf, MSG_DONTWAIT)) > 0) {
        std::string keys;
        for (ssize_t i = 0; i < n; i++) {
            unsigned char c = static_cast<unsigned char>(buf[i]);
            if (iac_left_ > 0)
                iac_left_--;
            else if (c == 0xFF)
                iac_left_ = 2;
            else if (c != 3)
                keys += static_cast<char>(c);
        }
        if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
            throw std::runtime_error("cannot relay keys into the terminal");
    }
    if ((fds[1].revents & POLLIN) && (n = recv(caller_, buf, sizeof buf, MSG_DONTWAIT)) > 0)
        from_socket_.append(buf, static_cast<size_t>(n));
}

// One byte per turn: select, then waitpid, then read, as WWIV 5's loop, and
// the byte on to the caller's terminal. Each turn lasts at least
// WWIV5_NS_PER_BYTE, spent working as the real loop spends it, so that the
// door meets the host's pace, and on a busy machine its delays too. Once the
// door has ended nothing more is read, whatever the terminal still holds.
// With the caller on a socket, each turn also relays what the caller typed.
void Door::pump_wwiv5(int ms)
{
    int64_t end = now_ms() + ms;
    for (;;) {
        int left = static_cast<int>(end - now_ms());
        if (master_ < 0 || left < 0)
            break;
        struct pollfd fds[3] = {{master_, POLLIN, 0}, {bbs_, POLLIN, 0}, {caller_, POLLIN, 0}};
        int ready = poll(fds, caller_ >= 0 ? 3 : 1, left);
        int64_t turn_end = now_ns() + WWIV5_NS_PER_BYTE;
        if (caller_ >= 0 && !door_ended())
            relay_typed();
        char c;
        if (door_ended() || ready <= 0)
            break;
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        if (read(master_, &c, 1) != 1)
            break;
        feed(c == '\n' ? "\r\n" : &c, c == '\n' ? 2 : 1);
        while (now_ns() < turn_end) {
        }
    }
}

void Door::pump(int ms)
{
    if (wwiv5_) {
        pump_wwiv5(ms);
        return;
    }
    int64_t end = now_ms() + ms;
    for (;;) {
        int left = static_cast<int>(end - now_ms());
        if (master_ < 0 || left < 0)
            return;
        struct pollfd pfd = {master_, POLLIN, 0};
        if (poll(&pfd, 1, left) <= 0)
            return;
        char buf[4096];
        ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0)
            return;
        feed(buf, static_cast<size_t>(n));
    }
}

bool Door::wait_until(const std::function<bool()> &done, int timeout_ms)
{
    int64_t end = now_ms() + timeout_ms;
    while (!done()) {
        if (now_ms() >= end)
            return false;
        pump(10);
    }
    return true;
}

bool Door::wait_text(const std::string &utf8_text, int timeout_ms)
{
    return wait_until([&] { return screen().find(utf8_text) != std::string::npos; }, timeout_ms);
}

Cell Door::cell(int col, int row) const
{
    VTermScreenCell c;
    VTermPos pos = {row - 1, col - 1};
    vterm_screen_get_cell(vterm_obtain_screen(vt_), pos, &c);
    Cell out{"", colour_index(c.fg, true), colour_index(c.bg, false), c.attrs.bold != 0};
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; i++)
        utf8(out.ch, c.chars[i]);
    if (out.ch.empty())
        out.ch = " ";
    return out;
}

std::string Door::text(int col, int row, int n) const
{
    std::string s;
    for (int i = 0; i < n && col + i <= COLS; i++)
        s += cell(col + i, row).ch;
    return s;
}

std::string Door::row(int r) const
{
    std::string s = text(1, r, COLS);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

std::string Door::screen() const
{
    std::string s;
    for (int r = 1; r <= ROWS; r++)
        s += row(r) + "\n";
    return s;
}

std::pair<int, int> Door::cursor() const
{
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.col + 1, pos.row + 1};
}

Cell Door::pen() const
{
    VTermState *state = vterm_obtain_state(vt_);
    VTermValue fg, bg, bold;
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &fg);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &bg);
    vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &bold);
    return Cell{"", colour_index(fg.color, true), colour_index(bg.color, false), bold.boolean != 0};
}

bool Door::reap()
{
    int st;
    if (!exited_ && waitpid(pid_, &st, WNOHANG) == pid_) {
        exited_ = true;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    return exited_;
}

bool Door::door_ended()
{
    if (door_pidfd_ < 0)
        return reap();
    struct pollfd pfd = {door_pidfd_, POLLIN, 0};
    return poll(&pfd, 1, 0) != 0 || reap();
}

int Door::wait_exit(int timeout_ms)
{
    int64_t end = now_ms() + timeout_ms;
    while (!reap()) {
        if (now_ms() >= end)
            return -1;
        pump(5);
    }
    if (!wwiv5_)
        pump(20);  // whatever was still on its way; WWIV 5's pump has stopped
    return status_;
}

struct termios Door::modes() const
{
    struct termios t {};
    tcgetattr(slave_ >= 0 ? slave_ : master_, &t);
    return t;
}

void Door::close_terminal()
{
    close(master_);
    master_ = -1;
    if (slave_ >= 0)
        close(slave_);
    slave_ = -1;
}

bool same_modes(const struct termios &a, const struct termios &b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

/* ---- Work beside the door ---- */

BusyCpus::BusyCpus(int max_seconds)
{
    lock_ = open("/tmp/vosklar-e2e-busy-cpus.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    while (lock_ >= 0 && flock(lock_, LOCK_EX) != 0 && errno == EINTR) {
    }
    sched_getaffinity(0, sizeof saved_, &saved_);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, n = 0; cpu < CPU_SETSIZE && n < 2; cpu++)
        if (CPU_ISSET(cpu, &saved_)) {
            CPU_SET(cpu, &two);
            n++;
        }
    sched_setaffinity(0, sizeof two, &two);
    pid_t parent = getpid();
    int64_t end = now_ms() + max_seconds * 1000;
    for (int cpu = 0; cpu < CPU_SETSIZE; cpu++) {
        if (!CPU_ISSET(cpu, &two))
            continue;
        pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // the test process died: so does this
            if (getppid() != parent)
                _exit(0);
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
            while (now_ms() < end) {
            }
            _exit(0);
        }
        if (pid > 0)
            spinners_.push_back(pid);
    }
}

BusyCpus::~BusyCpus()
{
    for (pid_t pid : spinners_) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    sched_setaffinity(0, sizeof saved_, &saved_);
    if (lock_ >= 0)
        close(lock_);  // and with it the lock
}

std::string figures_amiss(const Door &door,
                          const std::map<std::pair<int, int>, std::string> &figures)
{
    std::string amiss;
    for (const auto &f : figures) {
        int n = 0;
        for (unsigned char c : f.second)
            n += (c & 0xC0) != 0x80;
        std::string there = door.text(f.first.first, f.first.second, n);
        if (there != f.second)
            amiss += "column " + std::to_string(f.first.first) + ", row " +
                     std::to_string(f.first.second) + ": \"" + there + "\", not \"" + f.second +
                     "\"\n";
    }
    return amiss.empty() ? amiss : amiss + door.screen();
}

}  // namespace e2e
