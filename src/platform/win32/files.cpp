// files.cpp - the platform's file services on Win32: raw bytes, no
// translation, and nothing is ever created. The BBS and its other nodes keep
// reading, writing, even renaming the files while the door has them open.
#include "platform.h"
#include "termsys.h"
#include "win32.h"

const char pl_separator = '\\';
const int16_t pl_text_crlf = 1;

// The door's handles are indexes into this table; a free slot holds null.
enum { HANDLES_MAX = 20 };  // as many as DOS gives a program
static HANDLE handles[HANDLES_MAX];

static HANDLE handle_of(int16_t handle)
{
    return handle >= 0 && handle < HANDLES_MAX ? handles[handle] : nullptr;
}

// Keeps the reason for the last error of the system on name; -1.
static int16_t failed(const char *name)
{
    DWORD error = GetLastError();
    DWORD attributes = GetFileAttributesA(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        term_file_why = PL_FOLDER;  // CreateFile refuses a folder as access denied
    else if (error >= PL_NOT_FOUND && error <= PL_DENIED)
        term_file_why = (int16_t)error;  // the same numbers as DOS's
    else if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        term_file_why = PL_IN_USE;
    else if (error == ERROR_INVALID_NAME || error == ERROR_BAD_PATHNAME)
        term_file_why = PL_NO_PATH;
    else if (error == ERROR_CANT_RESOLVE_FILENAME)
        term_file_why = PL_LINK_LOOP;  // symbolic links that lead round in a loop
    else
        term_file_why = PL_FAILED;
    return -1;
}

int16_t pl_open(const char *name, int16_t mode)
{
    int16_t slot = 0;
    while (slot < HANDLES_MAX && handles[slot] != nullptr)
        slot++;
    if (slot == HANDLES_MAX) {
        term_file_why = PL_NO_HANDLES;
        return -1;
    }
    DWORD access = GENERIC_READ | (mode == PL_UPDATE ? GENERIC_WRITE : 0);
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE h = CreateFileA(name, access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return failed(name);  // a directory or a read-only file for updating, as DOS refuses them
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);  // a device name (CON, COM1, ...): not a file of the BBS
        term_file_why = PL_DEVICE;
        return -1;
    }
    handles[slot] = h;
    return slot;
}

int16_t pl_read(int16_t handle, void *buf, uint16_t count)
{
    if (count > INT16_MAX)
        count = INT16_MAX;
    DWORD n = 0;
    HANDLE h = handle_of(handle);
    if (h == nullptr || !ReadFile(h, buf, count, &n, nullptr))
        return -1;
    return (int16_t)n;
}

int16_t pl_seek(int16_t handle, int32_t offset)
{
    HANDLE h = handle_of(handle);
    LARGE_INTEGER to;
    to.QuadPart = offset;
    return offset >= 0 && h != nullptr && SetFilePointerEx(h, to, nullptr, FILE_BEGIN);
}

int32_t pl_size(int16_t handle)
{
    HANDLE h = handle_of(handle);
    LARGE_INTEGER zero, end;
    zero.QuadPart = 0;
    if (h == nullptr || !SetFilePointerEx(h, zero, &end, FILE_END) || end.QuadPart > INT32_MAX)
        return -1;
    return (int32_t)end.QuadPart;
}

void pl_close(int16_t handle)
{
    HANDLE h = handle_of(handle);
    if (h != nullptr) {
        CloseHandle(h);
        handles[handle] = nullptr;
    }
}

// The BBS and its other nodes open the files in share modes; the door's
// own let them write meanwhile, and there is no lock to wait out.
int16_t pl_lock_shared(int16_t)
{
    return 1;
}

int16_t pl_find(const char *name)
{
    DWORD attributes = GetFileAttributesA(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        failed(name);
        return 0;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        term_file_why = PL_FOLDER;
        return 0;
    }
    return 1;
}

// The long form of each folder and name, as the directory holds it.
void pl_disk_name(char *name, uint16_t room)
{
    char found[MAX_PATH];
    DWORD n = GetLongPathNameA(name, found, sizeof found);
    if (n > 0 && n < sizeof found && n < room)
        lstrcpyA(name, found);
}

int16_t pl_folder(char *buf, uint16_t room)
{
    DWORD n = GetCurrentDirectoryA(room, buf);
    if (n == 0 || n >= room)
        buf[0] = '\0';
    return buf[0] != '\0';
}

int16_t pl_program(char *buf, uint16_t room)
{
    DWORD n = room > 0 ? GetModuleFileNameA(nullptr, buf, room) : 0;
    if (n == 0 || n >= room) {
        if (room > 0)
            buf[0] = '\0';
        return 0;
    }
    return 1;
}
