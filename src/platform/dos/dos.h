// dos.h - the DOS and BIOS calls of the DOS platform, one inline function
// each. The program is a .COM: CS = DS = ES = SS, so a pointer is an offset
// in the one segment and goes to DOS as it is. The compiler's own string
// instructions assume ES == DS: a call that returns in ES saves it.
#ifndef VOSKLAR_DOS_H
#define VOSKLAR_DOS_H

#include <stdint.h>

#include "platform.h"

static inline uint16_t offset_of(const void *p)
{
    return (uint16_t)(uintptr_t)p;
}

/* ---- INT 21h: files ---- */

// AH=3Dh: open an existing file; AL is the access and sharing mode. The
// handle, or minus the DOS error code.
static inline int16_t dos_open(const char *name, uint8_t mode)
{
    uint16_t ax = (uint16_t)(0x3D00 | mode);
    bool cf;
    asm volatile("int $0x21" : "=@ccc"(cf), "+a"(ax) : "d"(offset_of(name)) : "memory");
    return cf ? (int16_t)-(int16_t)ax : (int16_t)ax;
}

enum { DOS_READ = 0x3F, DOS_WRITE = 0x40 };

// AH=3Fh: read up to count bytes into buf; AH=40h: write count bytes from
// it. Bytes moved, or -1.
static inline int16_t dos_transfer(uint8_t function, uint16_t handle, const void *buf,
                                   uint16_t count)
{
    uint16_t ax = (uint16_t)(function << 8);
    bool cf;
    asm volatile("int $0x21"
                 : "=@ccc"(cf), "+a"(ax)
                 : "b"(handle), "c"(count), "d"(offset_of(buf))
                 : "memory");
    return cf ? -1 : (int16_t)ax;
}

// AX=4200h: move the file pointer to offset CX:DX from the start. 1 or 0.
static inline int16_t dos_seek(uint16_t handle, uint32_t offset)
{
    uint16_t ax = 0x4200, dx = (uint16_t)offset;
    bool cf;
    asm volatile("int $0x21"
                 : "=@ccc"(cf), "+a"(ax), "+d"(dx)
                 : "b"(handle), "c"((uint16_t)(offset >> 16)));
    return !cf;
}

// AX=4202h: move the file pointer to the end; the new position is the
// file's size, in DX:AX. The size, or -1.
static inline int32_t dos_seek_end(uint16_t handle)
{
    uint16_t ax = 0x4202, dx = 0;
    bool cf;
    asm volatile("int $0x21"
                 : "=@ccc"(cf), "+a"(ax), "+d"(dx)
                 : "b"(handle), "c"((uint16_t)0));
    return cf || (dx & 0x8000) ? -1 : (int32_t)((uint32_t)dx << 16 | ax);
}

// AH=3Eh: close a handle.
static inline void dos_close(uint16_t handle)
{
    uint16_t ax = 0x3E00;
    asm volatile("int $0x21" : "+a"(ax) : "b"(handle) : "cc");
}

// AH=1Ah: set the disk transfer area that find-first fills.
static inline void dos_set_dta(void *dta)
{
    uint16_t ax = 0x1A00;
    asm volatile("int $0x21" : "+a"(ax) : "d"(offset_of(dta)) : "cc", "memory");
}

// AH=4Eh: find the first file matching name with the attributes in CX. 0,
// or the DOS error code.
static inline uint16_t dos_find_first(const char *name, uint16_t attributes)
{
    uint16_t ax = 0x4E00;
    bool cf;
    asm volatile("int $0x21"
                 : "=@ccc"(cf), "+a"(ax)
                 : "c"(attributes), "d"(offset_of(name))
                 : "memory");
    return cf ? ax : 0;
}

// AH=19h: the current drive, 0 for A:.
static inline uint8_t dos_current_drive(void)
{
    uint16_t ax = 0x1900;
    asm volatile("int $0x21" : "+a"(ax) : : "cc");
    return (uint8_t)ax;
}

// AH=47h DL=0: the current drive's current folder into buf (64 bytes), with
// neither drive nor leading backslash. 1 or 0.
static inline int16_t dos_current_folder(char *buf)
{
    uint16_t ax = 0x4700;
    bool cf;
    asm volatile("int $0x21"
                 : "=@ccc"(cf), "+a"(ax)
                 : "d"((uint16_t)0), "S"(offset_of(buf))
                 : "memory");
    return !cf;
}

// AX=4400h: device information of a handle (bit 7: a character device), or -1.
static inline int32_t dos_ioctl_info(uint16_t handle)
{
    uint16_t ax = 0x4400, dx = 0;
    bool cf;
    asm volatile("int $0x21" : "=@ccc"(cf), "+a"(ax), "+d"(dx) : "b"(handle));
    return cf ? -1 : (int32_t)dx;
}

/* ---- INT 21h: console and process ---- */

// AH=07h: one key code from standard input, no echo, no Ctrl-C check.
static inline uint8_t dos_getkey(void)
{
    uint16_t ax = 0x0700;
    asm volatile("int $0x21" : "+a"(ax) : : "cc");
    return (uint8_t)ax;
}

// AH=06h DL=FFh: the key code waiting, taken, or -1 when there is none.
// Unlike the status call AH=0Bh it does not check for Ctrl-C, which DOS
// would take and end the program on.
static inline int16_t dos_poll_key(void)
{
    uint16_t ax = 0x0600;
    bool none;
    asm volatile("int $0x21" : "=@ccz"(none), "+a"(ax) : "d"((uint16_t)0xFF));
    return none ? -1 : (int16_t)(uint8_t)ax;
}

// AH=35h: the vector of an interrupt, segment:offset.
static inline uint32_t dos_get_vector(uint8_t number)
{
    uint16_t ax = (uint16_t)(0x3500 | number), bx, es;
    asm volatile("pushw %%es\n\t"
                 "int $0x21\n\t"
                 "movw %%es, %1\n\t"
                 "popw %%es"
                 : "=b"(bx), "=r"(es), "+a"(ax)
                 :
                 : "cc");
    return (uint32_t)es << 16 | bx;
}

// AH=25h: set the vector of an interrupt to segment:offset.
static inline void dos_set_vector(uint8_t number, uint32_t vector)
{
    uint16_t ax = (uint16_t)(0x2500 | number);
    asm volatile("pushw %%ds\n\t"
                 "movw %w2, %%ds\n\t"
                 "int $0x21\n\t"
                 "popw %%ds"
                 : "+a"(ax)
                 : "d"((uint16_t)vector), "r"((uint16_t)(vector >> 16))
                 : "cc");
}

// AH=2Ah: today's date; CX the year, DH the month, DL the day.
static inline void dos_get_date(pl_date *d)
{
    uint16_t ax = 0x2A00, cx, dx;
    asm volatile("int $0x21" : "+a"(ax), "=c"(cx), "=d"(dx) : : "cc");
    d->year = cx;
    d->month = (uint8_t)(dx >> 8);
    d->day = (uint8_t)dx;
}

// AH=4Ch: end the process with a status.
[[noreturn]] static inline void dos_exit(uint8_t status)
{
    asm volatile("int $0x21" : : "a"((uint16_t)(0x4C00 | status)));
    __builtin_unreachable();
}

/* ---- INT 10h: video ---- */

// AH=03h: cursor of page 0, row in the high byte, column in the low (0-based).
static inline uint16_t bios_get_cursor(void)
{
    uint16_t ax = 0x0300, cx, dx;
    asm volatile("int $0x10" : "+a"(ax), "=c"(cx), "=d"(dx) : "b"((uint16_t)0) : "cc");
    return dx;
}

// AH=02h: move the cursor of page 0 to a row and column (0-based).
static inline void bios_set_cursor(uint8_t row, uint8_t column)
{
    uint16_t ax = 0x0200;
    asm volatile("int $0x10"
                 : "+a"(ax)
                 : "b"((uint16_t)0), "d"((uint16_t)(row << 8 | column))
                 : "cc");
}

// AH=09h: one character with an attribute at the cursor of page 0; the
// cursor stays.
static inline void bios_write_char(uint8_t c, uint8_t attribute)
{
    uint16_t ax = (uint16_t)(0x0900 | c);
    asm volatile("int $0x10" : "+a"(ax) : "b"((uint16_t)attribute), "c"((uint16_t)1) : "cc");
}

// AH=01h: cursor shape, start scan line in CH, end in CL (bit 13: hidden).
static inline void bios_set_cursor_shape(uint16_t shape)
{
    uint16_t ax = 0x0100;
    asm volatile("int $0x10" : "+a"(ax) : "c"(shape) : "cc");
}

/* ---- BIOS data area and INT 15h ---- */

// The keyboard-flags word at 0040:0017, read through FS, which the compiled
// code never uses.
static inline uint16_t bios_kbflags(void)
{
    uint16_t flags;
    asm volatile("movw %w1, %%fs\n\tmovw %%fs:0x17, %0" : "=r"(flags) : "r"((uint16_t)0x40));
    return flags;
}

// The BIOS tick count at 0040:006C (about 18.2 a second, back to 0 at
// midnight), in one 32-bit read so that the timer cannot change it halfway.
static inline uint32_t bios_ticks(void)
{
    uint32_t ticks;
    asm volatile("movw %w1, %%fs\n\tmovl %%fs:0x6C, %0" : "=r"(ticks) : "r"((uint16_t)0x40));
    return ticks;
}

// INT 15h AH=86h: wait CX:DX microseconds.
static inline void bios_wait(uint32_t microseconds)
{
    uint16_t ax = 0x8600;
    asm volatile("int $0x15"
                 : "+a"(ax)
                 : "c"((uint16_t)(microseconds >> 16)), "d"((uint16_t)microseconds)
                 : "cc");
}

/* ---- The PSP and far memory ---- */

// The segment of the program's environment, the word at PSP:2Ch (DS is the
// PSP's segment in a .COM).
static inline uint16_t dos_environment(void)
{
    uint16_t segment;
    asm volatile("movw 0x2C, %0" : "=r"(segment));
    return segment;
}

// The byte at segment:offset, read through FS, which the compiled code
// never uses.
static inline uint8_t far_byte(uint16_t segment, uint16_t offset)
{
    uint8_t byte;
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(byte) : "r"(segment), "b"(offset));
    return byte;
}

/* ---- Interrupt calls of the multitasker probes: AX BX CX DX ES in and out ---- */

#define VOSKLAR_DOS_INT(name, number)                                              \
    static inline void name(pl_regs *r)                                            \
    {                                                                              \
        uint16_t es = r->es;                                                       \
        asm volatile("pushw %%es\n\t"                                              \
                     "movw %w4, %%es\n\t"                                          \
                     "int $" #number "\n\t"                                        \
                     "movw %%es, %w4\n\t"                                          \
                     "popw %%es"                                                   \
                     : "+a"(r->ax), "+b"(r->bx), "+c"(r->cx), "+d"(r->dx), "+S"(es) \
                     :                                                             \
                     : "cc", "memory");                                            \
        r->es = es;                                                                \
    }

VOSKLAR_DOS_INT(int_21h, 0x21)
VOSKLAR_DOS_INT(int_2fh, 0x2F)
VOSKLAR_DOS_INT(int_15h, 0x15)

#undef VOSKLAR_DOS_INT

#endif
