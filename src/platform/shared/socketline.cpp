// socketline.cpp - the caller's connection, term_read_byte, term_write and
// pl_write: the standard streams as the system reads and writes them, or a
// connected stream socket that the host handed over (door32.sys), speaking
// telnet (telnet.h) over the system's sys_receive and sys_send. The socket is the
// host's: it goes on using it after the door. End of file, a reset or any
// other error, reading or writing, is the hang-up.
//
// Bytes are taken off the socket one at a time, as the door asks for keys:
// what it has not asked for when it ends (keys typed after the last one it
// took, whatever follows a terminal's answer) stays there for the BBS.
#include "platform.h"
#include "telnet.h"
#include "termsys.h"

int16_t term_socket;
static telnetrx rx;   // what came in, decoded
static int16_t gone;  // 1 once the caller has hung up; what came before is still taken

int16_t term_socket_room(void)
{
    return !gone && tn_room(&rx) > 0;
}

void term_socket_keep(uint8_t raw)
{
    tn_receive(&rx, &raw, 1);
}

// Waits up to timeout_ms (-1: for ever) for a byte and decodes it: 0 when
// none came. The caller gone, the door ends (at the end of the run the wait
// for the terminal's answer does: nothing more will come), unless keys typed
// before the hang-up are still to be taken: then once they are.
static int receive(int timeout_ms)
{
    uint8_t raw;
    int got = sys_receive(&raw, timeout_ms);
    if (got > 0)
        term_socket_keep(raw);
    if (got < 0) {
        gone = 1;
        if (rx.count == 0)
            term_input_gone();
    }
    return got != 0;
}

static int socket_read_byte(int timeout_ms)
{
    int64_t end = sys_now_ms() + timeout_ms;
    for (;;) {
        int16_t b = tn_take(&rx);
        if (b >= 0)
            return b;
        if (gone)
            return term_input_gone();
        int64_t left = end - sys_now_ms();
        if (!receive(timeout_ms < 0 ? -1 : left > 0 ? (int)left : 0) && timeout_ms >= 0 &&
            left <= 0)
            return -1;
    }
}

int term_read_byte(int timeout_ms)
{
    return term_socket ? socket_read_byte(timeout_ms) : sys_stream_read(timeout_ms);
}

static void send_all(const uint8_t *wire, uint16_t len)
{
    while (len > 0) {
        uint16_t n = sys_send(wire, len);
        if (n == 0)
            sys_hangup();
        wire += n;
        len = (uint16_t)(len - n);
    }
}

void term_write(const void *buf, uint16_t count)
{
    if (term_socket)
        tn_send((const uint8_t *)buf, count, send_all);
    else
        sys_stream_write(buf, count);
}

void (*term_write_watch)(const void *buf, uint16_t count);

void pl_write(const void *buf, uint16_t count)
{
    if (term_write_watch != nullptr)
        term_write_watch(buf, count);
    term_write(buf, count);
}
