// Fuzz target: the terminal key decoder on any byte stream, with the
// time-out striking anywhere. Besides never overrunning its output, it must
// turn every complete escape sequence into one key or nothing (never its
// bytes as stray keys), and come back to plain bytes with nothing lost.
#include <cstdint>
#include <cstring>
#include <vector>

#include "keydecode.h"

namespace {

keydecoder d;

std::vector<uint8_t> feed(uint8_t b)
{
    std::vector<uint8_t> out(KD_OUT_MAX);  // on the heap, so an overrun is caught
    uint8_t n = kd_feed(&d, b, out.data());
    if (n > KD_OUT_MAX)
        __builtin_trap();
    out.resize(n);
    return out;
}

void timeout()
{
    std::vector<uint8_t> out(KD_OUT_MAX);
    if (kd_timeout(&d, out.data()) > KD_OUT_MAX || kd_started(&d) || kd_needs_more(&d))
        __builtin_trap();
}

// A whole sequence: ESC, "[" or "O" (or "[[" of the Linux console), then
// parameter bytes, then a final byte ("$" is one, as rxvt sends it). It gives
// one extended key, keypad Enter, or nothing.
void sequence(const uint8_t *p, size_t n)
{
    if (n < 2)
        return;
    timeout();
    std::vector<uint8_t> seq = {27};
    if (p[0] % 3 == 2) {
        seq.push_back('[');
        seq.push_back('[');
    } else {
        seq.push_back(p[0] % 3 ? 'O' : '[');
        for (size_t i = 1; i + 1 < n; i++) {
            uint8_t b = static_cast<uint8_t>(0x20 + p[i] % 0x20);
            seq.push_back(b == '$' ? '0' : b);  // "$" ends rxvt's Shift forms
        }
    }
    uint8_t final = static_cast<uint8_t>(0x40 + p[n - 1] % 0x3F);
    seq.push_back(final == '[' ? 'A' : final);  // "[" right after "[" opens the Linux form
    std::vector<uint8_t> out;
    for (uint8_t b : seq) {
        std::vector<uint8_t> o = feed(b);
        out.insert(out.end(), o.begin(), o.end());
    }
    bool one_key = out.empty() || (out.size() == 2 && out[0] == 0) ||
                   (out.size() == 1 && out[0] == 13);
    if (!one_key || kd_started(&d))
        __builtin_trap();
}

// Plain bytes after a time-out come out exactly as they went in.
void plain(const uint8_t *p, size_t n)
{
    timeout();
    for (size_t i = 0; i < n; i++) {
        uint8_t b = p[i];
        if (b == 0 || b == 13 || b == 27 || b == 127)
            b = 'a';
        std::vector<uint8_t> o = feed(b);
        if (o.size() != 1 || o[0] != b)
            __builtin_trap();
    }
}

}  // namespace

// The input is a list of steps: a kind byte, a length byte, then that many bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    kd_init(&d);
    size_t i = 0;
    while (i + 2 <= size) {
        uint8_t kind = data[i] % 4;
        size_t n = data[i + 1] % 40;
        i += 2;
        if (n > size - i)
            n = size - i;
        const uint8_t *p = data + i;
        i += n;
        if (kind == 0) {
            for (size_t k = 0; k < n; k++)
                feed(p[k]);
        } else if (kind == 1) {
            timeout();
        } else if (kind == 2) {
            sequence(p, n);
        } else {
            plain(p, n);
        }
    }
    timeout();
    plain(reinterpret_cast<const uint8_t *>("ok"), 2);
    return 0;
}
