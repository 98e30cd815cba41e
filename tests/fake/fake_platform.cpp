// fake_platform.cpp - see fake_platform.h.
#include "fake_platform.h"

#include <deque>

#include "console.h"
#include "delayend.h"
#include "doorkit.h"

namespace fake {
namespace {

// Keeps the clock, the key script, the settings and the recorded output in file-level variables
// that tests set and read through namespace fake, while the door works on them through the pl_
// functions. No real time passes: a key wait or a delay jumps the clock to where it ends, so bytes
// written between two jumps carry the same time. A wait that cannot end normally leaves by
// exception. This state outlives a test, so reset comes first and the keys and settings after it.
struct Key {
    uint32_t time;
    uint8_t code;
};

std::deque<Key> script;
uint32_t clock_ms;
int64_t last_delay_end;  // where the last delay ended; 0: none yet
std::vector<Byte> recorded;
uint32_t write_calls;
bool device = true;
pl_date today = {2026, 6, 15};
Line current_line{PL_LINE_STREAMS, 0, 1};
int32_t socket_handle = -1;
int16_t host_kind = PL_HOST_STREAMS;
int32_t host_socket = -1;
uint16_t kbflags;
int16_t cursor_row = 1;
uint8_t attr = 7;
int16_t cursor_shape = 2;
std::vector<Request> reqs;
uint32_t idle_ms;   // the idle limit; 0: none
uint32_t idle_end;  // when it fires, counted from its last start

// Any other request leaves the registers as they came, so the door finds its own values in them.
void native_reply(uint8_t number, pl_regs &r)
{
    if (number == 0x21 && r.ax == 0x3000)
        r.ax = 0x0005;  // DOS 5.0
    if (number == 0x21 && r.ax == 0x352F)
        r.es = 0x0070, r.bx = 0x0100;  // a handler is installed
    if (number == 0x21 && r.ax == 0x2B01)
        r.ax = 0x2BFF;  // the date is refused: no DESQview
}
Reply reply = native_reply;

void record(const void *buf, size_t n, Channel ch)
{
    const uint8_t *p = static_cast<const uint8_t *>(buf);
    for (size_t i = 0; i < n; i++)
        recorded.push_back({p[i], ch, clock_ms});
}

}  // namespace

void reset()
{
    // Flushed before the record and the write count are cleared, so output still held back from an
    // earlier run is not counted in the next one.
    out_flush();
    idle_limit(0);
    script.clear();
    clock_ms = 0;
    last_delay_end = 0;
    recorded.clear();
    write_calls = 0;
    device = true;
    today = {2026, 6, 15};
    current_line = {PL_LINE_STREAMS, 0, 1};
    socket_handle = -1;
    host_kind = PL_HOST_STREAMS;
    host_socket = -1;
    kbflags = 0;
    cursor_row = 1;
    attr = 7;
    cursor_shape = 2;
    reply = native_reply;
    reqs.clear();
}

// Keys queue in call order, unsorted, and the readers look at the front one alone: after
// key_at(500, "a"), a key given for time 0 still waits behind "a".
void key_at(uint32_t ms, const std::string &codes)
{
    for (unsigned char c : codes)
        script.push_back({ms, c});
}

void keys(const std::string &codes) { key_at(0, codes); }
size_t keys_left() { return script.size(); }
uint32_t now() { return clock_ms; }
const std::vector<Byte> &bytes() { return recorded; }
uint32_t writes() { return write_calls; }

std::string out(Channel channel)
{
    std::string s;
    for (const Byte &b : recorded)
        if (b.channel == channel)
            s += static_cast<char>(b.c);
    return s;
}

std::string all_out()
{
    std::string s;
    for (const Byte &b : recorded)
        if (b.channel != LOG)
            s += static_cast<char>(b.c);
    return s;
}

Line line() { return current_line; }
void set_socket(int32_t handle) { socket_handle = handle; }
void set_host(int16_t kind, int32_t socket) { host_kind = kind, host_socket = socket; }
void set_device(bool d) { device = d; }
void set_today(pl_date date) { today = date; }
void set_kbflags(uint16_t flags) { kbflags = flags; }
void set_cursor_row(int16_t row) { cursor_row = row; }
uint8_t con_attr() { return attr; }
int16_t con_cursor() { return cursor_shape; }
void set_reply(Reply r) { reply = std::move(r); }
const std::vector<Request> &requests() { return reqs; }

}  // namespace fake

using namespace fake;

void pl_init(void) {}

void pl_exit(int16_t status)
{
    // The exception unwinds through the door's code to the test, so the door never runs on past
    // its exit.
    throw Exit{status};
}

void pl_write(const void *buf, uint16_t count)
{
    write_calls++;
    record(buf, count, STDOUT);
}

const int32_t pl_first_socket = 3;

int16_t pl_line(int16_t kind, int32_t in, int32_t out)
{
    // Without the sign test, a handle of -1 would match the -1 that stands for no socket. A
    // refused line leaves current_line as it was.
    bool socket = kind == PL_LINE_SOCKET && in == socket_handle && in >= 0;
    if (!socket && kind != PL_LINE_STREAMS)
        return 0;
    current_line = {kind, in, out};
    return 1;
}

// A handle given that is the socket is the caller's, as on a DOOR32 host.
int16_t pl_host(int32_t *socket)
{
    if (host_kind != PL_HOST_PUMP && *socket >= 0 && *socket == socket_handle)
        return PL_HOST_SOCKET;
    if (host_kind == PL_HOST_SOCKET)
        *socket = host_socket;
    return host_kind;
}

int16_t pl_stdio_pump(void) { return host_kind == PL_HOST_PUMP; }

int16_t pl_socket(int32_t handle) { return handle >= 0 && handle == socket_handle; }

int16_t pl_isdevice(void) { return device; }

int16_t pl_has_log(void) { return current_line.kind == PL_LINE_SOCKET; }

void pl_log(const void *buf, uint16_t count)
{
    record(buf, count, LOG);
}

// The idle limit fires at its time if the process is still waiting then.
static void idle_check(uint32_t until)
{
    // A key arriving exactly at the limit is too late: with 60 seconds set at time 0, one at 59999
    // is read and one at 60000 is not.
    if (idle_ms != 0 && until >= idle_end) {
        clock_ms = idle_end;
        throw Exit{PL_HANGUP};
    }
}

void pl_idle(uint16_t seconds)
{
    // Reading a key does not restart the limit; another call here does, counting from the present
    // time.
    idle_ms = (uint32_t)seconds * 1000;
    idle_end = clock_ms + idle_ms;
}

uint8_t pl_getkey(void)
{
    // An empty script counts as an endless wait, so a limit that is set fires before NoMoreKeys
    // can be thrown.
    idle_check(script.empty() ? UINT32_MAX : script.front().time);
    if (script.empty())
        throw NoMoreKeys{};
    if (script.front().time > clock_ms)
        clock_ms = script.front().time;  // blocked until the key arrived
    uint8_t c = script.front().code;
    script.pop_front();
    return c;
}

int16_t pl_kbhit(void)
{
    return !script.empty() && script.front().time <= clock_ms;
}

// The platform's rule, on the virtual clock.
void pl_delay(uint16_t ms)
{
    uint32_t end = (uint32_t)delay_end(&last_delay_end, clock_ms, ms);
    idle_check(end);
    clock_ms = end;
}
// Cut short, on the virtual clock, where the next key arrives.
void pl_delay_key(uint16_t ms)
{
    uint32_t end = (uint32_t)delay_end(&last_delay_end, clock_ms, ms);
    uint32_t key = script.empty() ? UINT32_MAX : script.front().time;
    // The key stays in the script. With the clock at 1000 and the end at 1500, a key at 1200 stops
    // the delay at 1200, and one already waiting stops it at 1000. Storing that stop makes the
    // next delay reckon from it instead of the planned end.
    if (key < end) {
        end = key > clock_ms ? key : clock_ms;
        last_delay_end = end;
    }
    idle_check(end);
    clock_ms = end;
}

void pl_ansi_caller(void) {}
void pl_today(pl_date *d) { *d = today; }
uint16_t pl_kbflags(void) { return kbflags; }
int16_t pl_cursor_row(void) { return cursor_row; }
void pl_con_attr(uint8_t a) { attr = a; }
void pl_con_cursor(int16_t shape) { cursor_shape = shape; }
void pl_con_putc(uint8_t c) { record(&c, 1, CONSOLE); }

void pl_int(uint8_t number, pl_regs *r)
{
    // Copied before the reply runs, so the request keeps the registers as the door sent them.
    reqs.push_back({number, *r});
    reply(number, *r);
}
