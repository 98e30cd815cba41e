// pipehost.cpp - runs a program as WWIV 5 on Windows runs a STDIO door, for
// the Wine tests: its standard input and output are two anonymous pipes, no
// console. The bytes of pipehost's own standard input go into the door's
// input as they come; the door's output is pumped as WWIV pumps it and copied
// to pipehost's own standard output. pipehost ends with the door's exit
// status.
//
//   pipehost [--unread] [--answer] [--hold FILE]... [--socket DOOR32 [--left KEYS] | --leak DOOR32
//            | --no-handles] PROGRAM [ARGUMENT...]
//
// The door's input is closed when pipehost's own input ends, so a key file
// that runs out is a hang-up, as for the native door; held open, it stays
// open, as WWIV keeps it after a hang-up. A key file is in the door's input
// before the door starts, as keys typed ahead are. --unread never reads the
// door's output, as WWIV after a hang-up: once the pipe is full the door is
// blocked writing; with --socket it is the caller who reads nothing, and
// hangs up a second after the door started. --hold keeps FILE open for
// reading and writing while the door runs, as another node of the BBS may,
// sharing it as Windows programs that expect company do. --answer answers a cursor position query as the
// caller's terminal does, once the pump has handed on all before it.
//
// --socket runs the door as WWIV 5 on Windows runs a DOOR32 door: the caller
// is a loopback TCP connection that the BBS accepted and negotiated telnet
// on; the BBS's end is inherited by the door, named on line 2 of the
// door32.sys DOOR32 (line 1 becomes 2, telnet), and the door gets no
// standard handles. The caller speaks telnet as a client does: it answers
// the negotiation, reports its window size, sends Enter as CR NUL, a 0xFF as
// IAC IAC, and a NOP split over two writes after every key. What reaches it
// is decoded and copied to pipehost's standard output. The end of
// pipehost's input shuts the caller's sending side (the door reads end of
// file, and can still write); after the door, the BBS and the caller each
// send a byte over the socket, which must arrive (else status 124). --left:
// the BBS must read KEYS first, the caller's keys that the door left.
//
// --no-handles starts the door as --socket does, with no standard handles,
// but makes no call and leaves the door's arguments and files as they are:
// a DOOR32 door whose drop file fails it before it has a socket.
//
// --leak runs the door on the pipes, as a STDIO door, with the caller's
// socket inherited beside them and named in the door32.sys DOOR32 (comm type
// 2), as WWIV 5 writes it in every exec mode: the BBS relays the caller on
// the pipes, and nothing of the door's may reach the caller on the socket
// (else status 124).
#include <winsock2.h>
#include <windows.h>

#include <cstring>
#include <string>

static HANDLE door_input;  // the write end of the door's standard input
static bool answer;        // the caller's terminal answers DSR 6
static bool unread;        // nothing the door writes is read
static SOCKET caller = INVALID_SOCKET;  // --socket: the caller's end of the connection
static std::string left;   // --left: keys the BBS reads after the door

// What the caller types reaches the door: through its input pipe, or as a
// telnet client sends it on the socket.
static void type(const char *buf, DWORD n)
{
    DWORD written;
    if (caller == INVALID_SOCKET) {
        WriteFile(door_input, buf, n, &written, nullptr);
        return;
    }
    for (DWORD i = 0; i < n; i++) {
        unsigned char c = (unsigned char)buf[i];
        std::string bytes = c == 0xFF ? "\xFF\xFF" : c == '\r' ? std::string("\r\0", 2)
                                                               : std::string(1, (char)c);
        send(caller, bytes.data(), (int)bytes.size(), 0);
        send(caller, "\xFF", 1, 0);  // IAC NOP, split
        send(caller, "\xF1", 1, 0);
    }
}

// Copies pipehost's standard input into the door's, then closes it.
static DWORD WINAPI feed(LPVOID)
{
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    char buf[256];
    DWORD n, written;
    while (ReadFile(in, buf, sizeof buf, &n, nullptr) && n > 0) {
        if (caller != INVALID_SOCKET) {
            type(buf, n);
        } else if (!WriteFile(door_input, buf, n, &written, nullptr)) {
            break;
        }
    }
    if (caller != INVALID_SOCKET)
        shutdown(caller, SD_SEND);
    else
        CloseHandle(door_input);
    return 0;
}

// The caller's terminal: DSR 6 (ESC [ 6 n) in what reached it is answered
// with a cursor position report (CPR) into the door's input.
static void answer_queries(const char *buf, DWORD n)
{
    static const char query[] = "\x1b[6n";
    static size_t matched;  // bytes of the query seen so far
    for (DWORD i = 0; i < n; i++) {
        matched = buf[i] == query[matched] ? matched + 1 : buf[i] == query[0];
        if (matched == sizeof query - 1) {
            type("\x1b[25;1R", 7);
            matched = 0;
        }
    }
}

// WWIV's pump: it peeks, reads up to 1 KiB, and every tenth turn asks
// whether the door still runs; once it has ended, what the pipe still holds
// is never read. (WWIV spins; this one sleeps a millisecond when the pipe is
// empty, which changes nothing the door can see.)
static void pump(HANDLE door_output, HANDLE door)
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    for (unsigned turn = 1;; turn++) {
        if (turn % 10 == 0 && WaitForSingleObject(door, 0) == WAIT_OBJECT_0)
            return;
        DWORD available = 0, n, written;
        if (!PeekNamedPipe(door_output, nullptr, 0, nullptr, &available, nullptr))
            return;
        if (available == 0) {
            Sleep(1);
            continue;
        }
        char buf[1024];
        if (!ReadFile(door_output, buf, available < sizeof buf ? available : sizeof buf, &n,
                      nullptr))
            return;
        WriteFile(out, buf, n, &written, nullptr);
        if (answer)
            answer_queries(buf, n);
    }
}

// One argument of a command line, quoted as the C runtime splits it again.
static std::string quoted(const char *arg)
{
    std::string q = "\"";
    size_t backslashes = 0;
    for (const char *p = arg; *p != '\0'; p++) {
        if (*p == '\\') {
            backslashes++;
            continue;
        }
        q.append(*p == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        q += *p;
    }
    q.append(backslashes * 2, '\\');
    return q + "\"";
}

/* ---- The caller on a socket ---- */

// The client's telnet decoding of what reaches the caller: IAC IAC is 0xFF,
// other commands are the BBS's and not shown. IAC AYT, which only the BBS
// sends unescaped, marks where the door's output ended.
static bool bbs_marked;

static std::string from_wire(const char *buf, int n)
{
    enum { DATA, IAC, OPTION, SB, SB_IAC };
    static int state = DATA;
    std::string data;
    for (int i = 0; i < n; i++) {
        unsigned char c = (unsigned char)buf[i];
        if (state == DATA && c == 0xFF)
            state = IAC;
        else if (state == DATA)
            data += (char)c;
        else if (state == IAC && c == 0xFF)
            data += (char)c, state = DATA;
        else if (state == IAC)
            bbs_marked |= c == 0xF6, state = c == 0xFA ? SB : c >= 0xFB ? OPTION : DATA;
        else if (state == OPTION)
            state = DATA;
        else if (state == SB)
            state = c == 0xFF ? SB_IAC : SB;
        else
            state = c == 0xF0 ? DATA : SB;
    }
    return data;
}

// A connected pair of loopback TCP sockets: the caller's end and the BBS's,
// which alone the door inherits.
static SOCKET loopback_call(SOCKET &caller)
{
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        return INVALID_SOCKET;
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    struct sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int len = sizeof addr;
    caller = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    SOCKET bbs = INVALID_SOCKET;
    if (bind(listener, (sockaddr *)&addr, sizeof addr) == 0 && listen(listener, 1) == 0 &&
        getsockname(listener, (sockaddr *)&addr, &len) == 0 &&
        connect(caller, (sockaddr *)&addr, sizeof addr) == 0)
        bbs = accept(listener, nullptr, nullptr);
    closesocket(listener);
    SetHandleInformation((HANDLE)caller, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation((HANDLE)bbs, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return bbs;
}

// door32.sys with comm type 2 and the BBS's socket on its first two lines.
static bool name_socket(const char *door32, SOCKET bbs)
{
    HANDLE f = CreateFileA(door32, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    char buf[4096];
    DWORD n = 0;
    bool read = f != INVALID_HANDLE_VALUE && ReadFile(f, buf, sizeof buf, &n, nullptr);
    CloseHandle(f);
    std::string rest(buf, read ? n : 0);
    for (int line = 0; line < 2; line++)
        rest.erase(0, rest.find('\n') == std::string::npos ? rest.size() : rest.find('\n') + 1);
    std::string all = "2\r\n" + std::to_string((unsigned long long)bbs) + "\r\n" + rest;
    f = CreateFileA(door32, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    bool ok = read && f != INVALID_HANDLE_VALUE &&
              WriteFile(f, all.data(), (DWORD)all.size(), &written, nullptr);
    CloseHandle(f);
    return ok;
}

// What reaches the caller goes to standard output until the door has ended
// and the BBS's mark has come behind its last byte. 1 when it came.
static bool pump_socket(SOCKET bbs, HANDLE door)
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD ended_at = 0;
    while (!bbs_marked) {
        if (ended_at == 0 && WaitForSingleObject(door, 0) == WAIT_OBJECT_0) {
            ended_at = GetTickCount();
            send(bbs, "\xFF\xF6", 2, 0);  // IAC AYT
        }
        if (ended_at != 0 && GetTickCount() - ended_at > 5000)
            return false;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(caller, &readable);
        struct timeval tv = {0, 10000};
        if (select(0, &readable, nullptr, nullptr, &tv) <= 0)
            continue;
        char buf[1024];
        int n = recv(caller, buf, sizeof buf, 0);
        if (n <= 0)
            return false;
        std::string data = from_wire(buf, n);
        DWORD written;
        WriteFile(out, data.data(), (DWORD)data.size(), &written, nullptr);
        if (answer)
            answer_queries(data.data(), (DWORD)data.size());
    }
    return true;
}

// After the door the BBS goes on with the call: the keys the door left
// reach it, then a byte from the caller, unless the caller has stopped
// sending (its input ended). Only the NOPs the caller sent behind each key
// may come between.
static bool bbs_hears_caller(SOCKET bbs, bool caller_sends)
{
    std::string want = left + (caller_sends ? "k" : "");
    if (caller_sends && send(caller, "k", 1, 0) != 1)
        return false;
    for (size_t got = 0; got < want.size();) {
        unsigned char c = 0;
        if (recv(bbs, (char *)&c, 1, 0) != 1)
            return false;
        if (c == (unsigned char)want[got])
            got++;
        else if (c != 0xFF && c != 0xF1)
            return false;
    }
    return true;
}

// --leak: after the door, nothing came on the caller's socket.
static bool socket_untouched(SOCKET leaked_caller)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(leaked_caller, &readable);
    struct timeval tv = {0, 100000};
    return select(0, &readable, nullptr, nullptr, &tv) == 0;
}

// --socket --unread: the caller hangs up with what reached it unread, as a
// client closed then does, with a reset.
static bool hang_up_unread(void)
{
    Sleep(1000);
    struct linger reset = {1, 0};
    setsockopt(caller, SOL_SOCKET, SO_LINGER, (const char *)&reset, sizeof reset);
    closesocket(caller);
    return true;
}

/* ---- The door ---- */

static bool start(std::string &line, STARTUPINFOA &si, PROCESS_INFORMATION &pi)
{
    // Wine now and then fails a start that succeeds when tried again.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 3 && !started; attempt++) {
        if (attempt > 0)
            Sleep(200);
        started = CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                                 nullptr, nullptr, &si, &pi);
    }
    if (!started) {
        std::string why = "pipehost: cannot start " + line + " (error " +
                          std::to_string(GetLastError()) + ")\n";
        DWORD written;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), why.data(), (DWORD)why.size(), &written, nullptr);
    }
    return started;
}

// The keys typed ahead (a file) are in before the door starts; others come
// as they come.
static bool keys_typed_ahead(void)
{
    bool ahead = GetFileType(GetStdHandle(STD_INPUT_HANDLE)) == FILE_TYPE_DISK;
    if (ahead)
        feed(nullptr);
    else
        CreateThread(nullptr, 0, feed, nullptr, 0, nullptr);
    return ahead;
}

// The door started suspended with no standard handles, as WWIV 5 starts a
// DOOR32 door.
static bool start_without_handles(std::string &line, PROCESS_INFORMATION &pi)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;  // all three null
    return start(line, si, pi);
}

// --no-handles: the door's exit status.
static int run_without_handles(std::string &line)
{
    PROCESS_INFORMATION pi;
    if (!start_without_handles(line, pi))
        return 126;
    ResumeThread(pi.hThread);
    DWORD status = 125;
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &status);
    return (int)status;
}

// --socket: the BBS negotiates, the caller answers as a client does; the
// door inherits the BBS's end and has no standard handles.
static int run_on_socket(std::string &line, const char *door32)
{
    SOCKET bbs = loopback_call(caller);
    if (bbs == INVALID_SOCKET || !name_socket(door32, bbs))
        return 125;
    send(bbs, "\xFF\xFE\x01\xFF\xFB\x01\xFF\xFB\x03\xFF\xFE\x22", 12, 0);
    send(caller, "\xFF\xFD\x01\xFF\xFD\x03\xFF\xFC\x22\xFF\xFA\x1F\x00\x50\x00\x19\xFF\xF0", 18, 0);
    PROCESS_INFORMATION pi;
    if (!start_without_handles(line, pi))
        return 126;
    bool input_ended = keys_typed_ahead();
    ResumeThread(pi.hThread);
    bool marked = unread ? hang_up_unread() : pump_socket(bbs, pi.hProcess);
    DWORD status = 125;
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &status);
    return marked && bbs_hears_caller(bbs, !input_ended && !unread) ? (int)status : 124;
}

int main(int argc, char **argv)
{
    int first = 1;
    const char *door32 = nullptr, *leak = nullptr;
    bool no_handles = false;
    for (; first < argc && strncmp(argv[first], "--", 2) == 0; first++) {
        if (strcmp(argv[first], "--unread") == 0) {
            unread = true;
        } else if (strcmp(argv[first], "--answer") == 0) {
            answer = true;
        } else if (strcmp(argv[first], "--socket") == 0 && first + 1 < argc) {
            door32 = argv[++first];
        } else if (strcmp(argv[first], "--no-handles") == 0) {
            no_handles = true;
        } else if (strcmp(argv[first], "--leak") == 0 && first + 1 < argc) {
            leak = argv[++first];
        } else if (strcmp(argv[first], "--left") == 0 && first + 1 < argc) {
            left = argv[++first];
        } else if (strcmp(argv[first], "--hold") == 0 && first + 1 < argc) {
            DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
            if (CreateFileA(argv[++first], GENERIC_READ | GENERIC_WRITE, share, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr) == INVALID_HANDLE_VALUE)
                return 125;
        } else {
            return 125;
        }
    }
    if (argc <= first)
        return 125;
    std::string line;
    for (int i = first; i < argc; i++)
        line += (i > first ? " " : "") + quoted(argv[i]);
    if (door32 != nullptr)
        return run_on_socket(line, door32);
    if (no_handles)
        return run_without_handles(line);
    SOCKET leaked_caller = INVALID_SOCKET;
    if (leak != nullptr) {
        SOCKET bbs = loopback_call(leaked_caller);
        if (bbs == INVALID_SOCKET || !name_socket(leak, bbs))
            return 125;
    }

    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE in_read, out_read, out_write;
    if (!CreatePipe(&in_read, &door_input, &inherit, 65536) ||  // room for a key file
        !CreatePipe(&out_read, &out_write, &inherit, 0))
        return 125;
    SetHandleInformation(door_input, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in_read;
    si.hStdOutput = out_write;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi;
    if (!start(line, si, pi))
        return 126;
    CloseHandle(in_read);
    CloseHandle(out_write);  // the door holds the only write end: its end is the pipe's
    keys_typed_ahead();
    ResumeThread(pi.hThread);

    if (!unread)
        pump(out_read, pi.hProcess);
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD status = 125;
    GetExitCodeProcess(pi.hProcess, &status);
    if (leaked_caller != INVALID_SOCKET && !socket_untouched(leaked_caller))
        return 124;
    return (int)status;
}
