// files.cpp - the platform's file services on DOS, through INT 21h handles.
#include "dos.h"
#include "platform.h"

const char pl_separator = '\\';
const int16_t pl_text_crlf = 1;

// Find-first fills a disk transfer area; the default one at PSP:80h holds the
// command line that argv points into, so the door has its own.
static uint8_t dta[43];
enum { DTA_ATTRIBUTE = 0x15, ATTR_HIDDEN = 0x02, ATTR_DIRECTORY = 0x10 };

enum {
    DENY_NONE = 0x40,            // other programs may read and write the file meanwhile
    ERROR_INVALID_FUNCTION = 1,  // how DOS before 3.0 refuses
    ERROR_INVALID_ACCESS = 12,   // the sharing bits
};

static uint8_t last_why;  // pl_why

// Keeps the reason for a DOS error code; -1.
static int16_t failed(uint16_t code)
{
    enum { NO_MORE_FILES = 18, SHARING_VIOLATION = 32, LOCK_VIOLATION = 33 };
    last_why = code >= PL_NOT_FOUND && code <= PL_DENIED ? (uint8_t)code
             : (uint8_t)(code == NO_MORE_FILES ? PL_NOT_FOUND
                         : code == SHARING_VIOLATION || code == LOCK_VIOLATION ? PL_IN_USE
                                                                               : PL_FAILED);
    return -1;
}

// Other nodes of a multi-node BBS keep the same files open: the door opens
// in "deny none" so that it never fails or blocks because of them, and only
// where DOS knows no sharing modes in the plain mode.
int16_t pl_open(const char *name, int16_t mode)
{
    uint8_t access = mode == PL_UPDATE ? 2 : 0;
    int16_t r = dos_open(name, (uint8_t)(access | DENY_NONE));
    if (r == -ERROR_INVALID_FUNCTION || r == -ERROR_INVALID_ACCESS)
        r = dos_open(name, access);
    return r < 0 ? failed((uint16_t)-r) : r;
}

int16_t pl_read(int16_t handle, void *buf, uint16_t count)
{
    if (count > INT16_MAX)
        count = INT16_MAX;  // the count read must fit the signed result
    return dos_transfer(DOS_READ, (uint16_t)handle, buf, count);
}

int16_t pl_seek(int16_t handle, int32_t offset)
{
    return offset >= 0 && dos_seek((uint16_t)handle, (uint32_t)offset);
}

int32_t pl_size(int16_t handle)
{
    return dos_seek_end((uint16_t)handle);
}

void pl_close(int16_t handle)
{
    dos_close((uint16_t)handle);
}

// Other nodes share the files by DOS's share modes (pl_open); there is no
// lock to wait out.
int16_t pl_lock_shared(int16_t)
{
    return 1;
}

int16_t pl_find(const char *name)
{
    dos_set_dta(dta);
    // Normal and hidden files; a directory is never a file to the door.
    uint16_t error = dos_find_first(name, ATTR_HIDDEN | ATTR_DIRECTORY);
    if (error != 0) {
        failed(error);
        return 0;
    }
    if (dta[DTA_ATTRIBUTE] & ATTR_DIRECTORY) {
        last_why = PL_FOLDER;
        return 0;
    }
    return 1;
}

int16_t pl_why(void)
{
    return last_why;
}

// DOS has no links, and every folder may be searched.
uint16_t pl_why_at(void)
{
    return 0;
}

// DOS keeps names in one case and finds them in any.
void pl_disk_name(char *, uint16_t) {}

// AH=19h the current drive, AH=47h its current folder (no drive, no
// leading backslash, at most 64 bytes).
int16_t pl_folder(char *buf, uint16_t room)
{
    buf[0] = '\0';
    if (room < 3 + 64)
        return 0;
    buf[0] = (char)('A' + dos_current_drive());
    buf[1] = ':';
    buf[2] = '\\';
    if (!dos_current_folder(buf + 3))
        buf[0] = '\0';
    return buf[0] != '\0';
}

// DOS 3 and later put the program's path in full after the strings of its
// environment: after the empty string that ends them, a word count, then
// the path.
int16_t pl_program(char *buf, uint16_t room)
{
    pl_regs version = {0x3000, 0, 0, 0, 0};
    int_21h(&version);
    uint16_t env = dos_environment(), at = 0, n = 0;
    buf[0] = '\0';
    if ((uint8_t)version.ax < 3 || env == 0)
        return 0;
    while (far_byte(env, at) != 0 && at < 0x8000)  // NAME=VALUE, each ended by a NUL
        while (far_byte(env, at++) != 0) {}
    at = (uint16_t)(at + 3);
    for (char c; (c = (char)far_byte(env, (uint16_t)(at + n))) != '\0'; buf[n++] = c)
        if (n + 1u >= room) {
            n = 0;
            break;
        }
    buf[n] = '\0';
    return n > 0;
}
