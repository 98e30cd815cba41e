// Fuzz target: the telnet framing of a socket caller. Any bytes, in pieces
// of any size, never make more data than they hold nor overrun the kept
// bytes; and data escaped for the wire and received in any pieces comes back
// as it was, but for the NUL or LF right behind a CR, which goes with it.
#include <cstdint>
#include <string>
#include <vector>

#include "telnet.h"

namespace {

// Receives raw in pieces whose sizes come from cuts; the data taken.
std::string receive(telnetrx &t, const std::string &raw, const uint8_t *cuts, size_t ncuts)
{
    std::string data;
    size_t at = 0, k = 0;
    while (at < raw.size()) {
        size_t piece = ncuts > 0 ? 1 + cuts[k++ % ncuts] % 9 : raw.size();
        if (piece > raw.size() - at)
            piece = raw.size() - at;
        uint16_t room = tn_room(&t);
        if (piece > room)
            piece = room;
        std::vector<uint8_t> copy(raw.begin() + at, raw.begin() + at + piece);  // on the heap
        tn_receive(&t, copy.data(), static_cast<uint16_t>(piece));
        at += piece;
        for (int16_t b = tn_take(&t); b >= 0; b = tn_take(&t)) {
            if (b > 255)
                __builtin_trap();
            data += static_cast<char>(b);
        }
    }
    return data;
}

std::string without_cr_pairs(const std::string &data)
{
    std::string s;
    bool after_cr = false;
    for (char c : data) {
        if (after_cr && (c == '\0' || c == '\n')) {
            after_cr = false;
            continue;
        }
        s += c;
        after_cr = c == '\r';
    }
    return s;
}

}  // namespace

// The first byte is how many of the following are raw bytes from the wire;
// the rest is data for the round trip.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    size_t nraw = data[0] < size - 1 ? data[0] : size - 1;
    std::string raw(reinterpret_cast<const char *>(data + 1), nraw);
    telnetrx t;
    tn_init(&t);
    if (receive(t, raw, data + 1, nraw).size() > raw.size())
        __builtin_trap();

    size_t nplain = size - 1 - nraw < 8192 ? size - 1 - nraw : 8192;  // a write's chunk is smaller
    std::string plain(reinterpret_cast<const char *>(data + 1 + nraw), nplain);
    std::vector<uint8_t> wire(2 * plain.size() + 1);
    uint16_t n = tn_escape(reinterpret_cast<const uint8_t *>(plain.data()),
                           static_cast<uint16_t>(plain.size()), wire.data());
    tn_init(&t);
    std::string back = receive(t, std::string(wire.begin(), wire.begin() + n),
                               data + 1 + nraw, plain.size());
    if (back != without_cr_pairs(plain))
        __builtin_trap();
    return 0;
}
