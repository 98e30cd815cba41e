// pipehost.cpp - runs a program as WWIV 5 on Windows runs a STDIO door, for
// the Wine tests: its standard input and output are two anonymous pipes, no
// console. The bytes of pipehost's own standard input go into the door's
// input as they come; the door's output is pumped as WWIV pumps it and copied
// to pipehost's own standard output. pipehost ends with the door's exit
// status.
//
//   pipehost [--unread] [--answer] [--hold FILE]... PROGRAM [ARGUMENT...]
//
// The door's input is closed when pipehost's own input ends, so a key file
// that runs out is a hang-up, as for the native door; held open, it stays
// open, as WWIV keeps it after a hang-up. A key file is in the door's input
// before the door starts, as keys typed ahead are. --unread never reads the
// door's output, as WWIV after a hang-up: once the pipe is full the door is
// blocked writing. --hold keeps FILE open for reading and writing while the
// door runs, as another node of the BBS may, sharing it as Windows programs
// that expect company do. --answer answers a cursor position query as the
// caller's terminal does, once the pump has handed on all before it.
#include <windows.h>

#include <cstring>
#include <string>

static HANDLE door_input;  // the write end of the door's standard input
static bool answer;        // the caller's terminal answers DSR 6

// Copies pipehost's standard input into the door's, then closes it.
static DWORD WINAPI feed(LPVOID)
{
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    char buf[256];
    DWORD n, written;
    while (ReadFile(in, buf, sizeof buf, &n, nullptr) && n > 0)
        if (!WriteFile(door_input, buf, n, &written, nullptr))
            break;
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
            DWORD written;
            WriteFile(door_input, "\x1b[25;1R", 7, &written, nullptr);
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

int main(int argc, char **argv)
{
    int first = 1;
    bool unread = false;
    for (; first < argc && strncmp(argv[first], "--", 2) == 0; first++) {
        if (strcmp(argv[first], "--unread") == 0) {
            unread = true;
        } else if (strcmp(argv[first], "--answer") == 0) {
            answer = true;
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
        return 126;
    }
    CloseHandle(in_read);
    CloseHandle(out_write);  // the door holds the only write end: its end is the pipe's
    if (GetFileType(GetStdHandle(STD_INPUT_HANDLE)) == FILE_TYPE_DISK)
        feed(nullptr);
    else
        CreateThread(nullptr, 0, feed, nullptr, 0, nullptr);
    ResumeThread(pi.hThread);

    if (!unread)
        pump(out_read, pi.hProcess);
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD status = 125;
    GetExitCodeProcess(pi.hProcess, &status);
    return (int)status;
}
