// scripted_system.cpp - see scripted_system.h.
#include "scripted_system.h"

#include <deque>
#include <utility>

#include "termsys.h"

namespace {

std::deque<std::pair<int64_t, uint8_t>> script;  // bytes to come, with their times
int64_t clock_ms;
int64_t gone_at = INT64_MAX;
std::string wire;

// The next byte, when it arrives within timeout_ms (-1: for ever): 1; or
// 0 when none comes in that time; -1 when the caller hangs up first.
int next(uint8_t *byte, int timeout_ms)
{
    int64_t until = timeout_ms < 0 ? INT64_MAX : clock_ms + timeout_ms;
    if (script.empty() && gone_at == INT64_MAX && timeout_ms < 0)
        throw sys::Blocked{};
    if (!script.empty() && script.front().first <= until && script.front().first < gone_at) {
        clock_ms = std::max(clock_ms, script.front().first);
        *byte = script.front().second;
        script.pop_front();
        return 1;
    }
    if (gone_at <= until) {
        clock_ms = std::max(clock_ms, gone_at);
        return -1;
    }
    clock_ms = until;
    return 0;
}

}  // namespace

namespace sys {

void line(bool socket) { term_socket = socket; }

void arrive(int64_t ms, const std::string &raw)
{
    for (char c : raw)
        script.emplace_back(ms, (uint8_t)c);
}

void hang_up(int64_t ms) { gone_at = ms; }
std::string sent() { return wire; }

std::string unread()
{
    std::string s;
    for (const auto &b : script)
        s += (char)b.second;
    return s;
}

int64_t now() { return clock_ms; }

}  // namespace sys

int sys_stream_read(int timeout_ms)
{
    uint8_t b;
    int got = next(&b, timeout_ms);
    return got > 0 ? b : got < 0 ? term_input_gone() : -1;
}

void sys_stream_write(const void *buf, uint16_t count) { wire.append((const char *)buf, count); }

int sys_receive(uint8_t *byte, int timeout_ms) { return next(byte, timeout_ms); }

// A few bytes at a time, as a socket with little room takes them.
uint16_t sys_send(const uint8_t *bytes, uint16_t len)
{
    uint16_t n = len < 5 ? len : 5;
    wire.append((const char *)bytes, n);
    return n;
}

void sys_sleep_until(int64_t end_ms) { clock_ms = std::max(clock_ms, end_ms); }
void sys_hangup(void) { throw sys::HungUp{}; }
void sys_yield(void) {}
int64_t sys_now_ms(void) { return clock_ms; }
