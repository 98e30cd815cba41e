// output.cpp - raw standard output and the end of the process on DOS.
#include "dos.h"
#include "platform.h"

enum { STDOUT_HANDLE = 1, STDERR_HANDLE = 2, DEVICE_BIT = 0x80, WRITE_FAILED_STATUS = 3 };

void pl_write(const void *buf, uint16_t count)
{
    const uint8_t *p = (const uint8_t *)buf;
    while (count > 0) {
        int16_t n = dos_transfer(DOS_WRITE, STDOUT_HANDLE, p, count);
        if (n <= 0)
            pl_exit(WRITE_FAILED_STATUS);  // a full disk: nothing more can be written
        p += n;
        count = (uint16_t)(count - (uint16_t)n);
    }
}

// DOS has only its standard handles: no socket reaches a DOS door.
const int32_t pl_first_socket = -1;

int16_t pl_line(int16_t kind, int32_t in, int32_t out)
{
    return kind == PL_LINE_STREAMS && in == 0 && out == STDOUT_HANDLE;
}

// WWIV 4 gives its doors the standard streams and nothing else.
int16_t pl_host(int32_t *)
{
    return PL_HOST_STREAMS;
}

int16_t pl_stdio_pump(void)
{
    return 0;
}

int16_t pl_socket(int32_t)
{
    return 0;
}

int16_t pl_has_log(void)
{
    return 0;
}

void pl_log(const void *buf, uint16_t count)
{
    dos_transfer(DOS_WRITE, STDERR_HANDLE, buf, count);
}

int16_t pl_isdevice(void)
{
    int32_t info = dos_ioctl_info(STDOUT_HANDLE);
    return info >= 0 && (info & DEVICE_BIT) != 0;
}

extern "C" char ctrl_c_handler[], critical_error_handler[];  // traps.S

enum { CTRL_C_VECTOR = 0x23, CRITICAL_ERROR_VECTOR = 0x24 };

static uint32_t saved_ctrl_c, saved_critical_error;  // the vectors found at start

static uint32_t in_this_segment(const char *handler)
{
    uint16_t cs;
    asm("movw %%cs, %0" : "=r"(cs));
    return (uint32_t)cs << 16 | offset_of(handler);
}

void pl_init(void)
{
    saved_ctrl_c = dos_get_vector(CTRL_C_VECTOR);
    saved_critical_error = dos_get_vector(CRITICAL_ERROR_VECTOR);
    dos_set_vector(CTRL_C_VECTOR, in_this_segment(ctrl_c_handler));
    dos_set_vector(CRITICAL_ERROR_VECTOR, in_this_segment(critical_error_handler));
}

// WWIV 4 sends all the door wrote before it goes on: the end has nothing to
// wait for.
void pl_ansi_caller(void) {}

// DOS would put the two vectors back from the PSP too.
void pl_exit(int16_t status)
{
    dos_set_vector(CTRL_C_VECTOR, saved_ctrl_c);
    dos_set_vector(CRITICAL_ERROR_VECTOR, saved_critical_error);
    dos_exit((uint8_t)status);
}
