// The telnet framing of a socket caller: commands dropped whole, IAC IAC one
// 0xFF, CR NUL and CR LF one CR, however the bytes are split between reads;
// 0xFF doubled on the way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "telnet.h"

using namespace std::string_literals;

namespace {

// The data bytes that the raw bytes give, received in the pieces given.
std::string decoded(const std::vector<std::string> &pieces)
{
    // One decoder serves all the pieces, because it has to remember a half-received command or a
    // CR at the end of one piece until the next arrives.
    telnetrx t;
    tn_init(&t);
    std::string data;
    for (const std::string &p : pieces) {
        tn_receive(&t, reinterpret_cast<const uint8_t *>(p.data()), static_cast<uint16_t>(p.size()));
        // Emptying the decoder after each piece keeps room for the next one. tn_take gives -1 when
        // nothing is left, while a data byte 0xFF comes as 255, so the sign alone ends the loop.
        for (int16_t b = tn_take(&t); b >= 0; b = tn_take(&t))
            data += static_cast<char>(b);
    }
    return data;
}

struct Case {
    const char *name;
    std::string raw;
    std::string data;
};

// Cases with a NUL use the s suffix, which keeps the bytes behind it. In the window size case FF
// FA opens a subnegotiation, the doubled FF within it is a value and not its end, and FF F0 closes
// it, so k is the first data byte.
const Case cases[] = {
    {"plain", "yes", "yes"},
    {"IAC IAC is one 0xFF", "a\xFF\xFF" "b", "a\xFF" "b"},
    {"two-byte commands", "a\xFF\xF1" "b\xFF\xF6" "c\xFF\xF9", "abc"},  // NOP, AYT, GA
    {"WILL WONT DO DONT and their option", "\xFF\xFB\x01" "a\xFF\xFC\x03\xFF\xFD\x18\xFF\xFE\x22" "b", "ab"},
    {"an option byte that is IAC or CR", "\xFF\xFD\xFF" "a\xFF\xFB\r" "b", "ab"},
    {"subnegotiation", "a\xFF\xFA\x18\x00xterm\xFF\xF0" "b"s, "ab"},
    {"window size with IAC IAC inside", "\xFF\xFA\x1F\x00\xFF\xFF\x00\x19\xFF\xF0" "k"s, "k"},
    {"SE without IAC stays inside", "\xFF\xFA\x18\xF0" "x\xFF\xF0" "k", "k"},
    {"CR NUL", "y\r\0n"s, "y\rn"},
    {"CR LF", "y\r\nn", "y\rn"},
    {"CR alone", "\rn", "\rn"},
    {"CR CR NUL", "\r\r\0"s, "\r\r"},
    {"LF and NUL alone are keys", "\n\0"s, "\n\0"s},
    {"IAC IAC after CR", "\r\xFF\xFF", "\r\xFF"},
    {"the negotiation a client answers WWIV's with", "\xFF\xFD\x01\xFF\xFC\x01\xFF\xFD\x03\xFF\xFC\x22" "Y", "Y"},
};

TEST(Telnet, DecodesEveryCaseWholeByteByByteAndSplitAnywhere)
{
    for (const Case &c : cases) {
        EXPECT_EQ(decoded({c.raw}), c.data) << c.name;
        std::vector<std::string> bytes;
        for (char b : c.raw)
            bytes.push_back(std::string(1, b));
        EXPECT_EQ(decoded(bytes), c.data) << c.name << ", byte by byte";
        // Each cut between two bytes is tried, so a command of three bytes is parted once after
        // its IAC and once before its option.
        for (size_t at = 1; at < c.raw.size(); at++)
            EXPECT_EQ(decoded({c.raw.substr(0, at), c.raw.substr(at)}), c.data)
                << c.name << ", split after byte " << at;
    }
}

TEST(Telnet, KeepsWhatIsNotTakenUpToItsRoom)
{
    telnetrx t;
    tn_init(&t);
    std::string raw(TN_KEPT_MAX, 'k');
    ASSERT_EQ(tn_room(&t), TN_KEPT_MAX);
    // Plain letters decode one for one, so tn_room bytes fill the decoder exactly and its room
    // drops to 0.
    tn_receive(&t, reinterpret_cast<const uint8_t *>(raw.data()), tn_room(&t));
    EXPECT_EQ(tn_room(&t), 0);
    EXPECT_EQ(tn_take(&t), 'k');
    EXPECT_EQ(tn_room(&t), 1);
    tn_receive(&t, reinterpret_cast<const uint8_t *>("z"), 1);
    // The count starts at 1 because one k has already been taken. The z used the place that became
    // free but must still come out last, in the order received.
    for (int i = 1; i < TN_KEPT_MAX; i++)
        ASSERT_EQ(tn_take(&t), 'k') << i;
    EXPECT_EQ(tn_take(&t), 'z');
    EXPECT_EQ(tn_take(&t), -1);
}

TEST(Telnet, EscapesEveryIacOnTheWayOut)
{
    const struct {
        std::string data, wire;
    } cases[] = {
        {"", ""}, {"abc", "abc"}, {"\xFF", "\xFF\xFF"}, {"a\xFF\xFF" "b", "a\xFF\xFF\xFF\xFF" "b"},
        {"\r\n\0\xFE"s, "\r\n\0\xFE"s},
    };
    for (const auto &c : cases) {
        // Escaping can at worst double the data, so twice its size is enough. The extra byte keeps
        // the vector from being empty in the first case.
        std::vector<uint8_t> out(2 * c.data.size() + 1);
        uint16_t n = tn_escape(reinterpret_cast<const uint8_t *>(c.data.data()),
                               static_cast<uint16_t>(c.data.size()), out.data());
        EXPECT_EQ(std::string(out.begin(), out.begin() + n), c.wire);
    }
}

// Every piece is whole on the wire: an IAC is never parted from its double.
TEST(Telnet, SendsInPiecesOfAtMostTwiceTheirData)
{
    // The lambda below captures nothing, so it can reach this list just because it is static.
    // Being static, the list outlives the test and is cleared for a repeated run.
    static std::vector<std::string> pieces;
    pieces.clear();
    // One byte more than a piece takes. The first piece carries TN_PIECE_MAX bytes, all doubled,
    // and the second the last 0xFF and "ab", which makes four bytes on the wire.
    std::string data = std::string(TN_PIECE_MAX + 1, '\xFF') + "ab";
    tn_send(reinterpret_cast<const uint8_t *>(data.data()), static_cast<uint16_t>(data.size()),
            [](const uint8_t *wire, uint16_t len) { pieces.emplace_back(wire, wire + len); });
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], std::string(2 * TN_PIECE_MAX, '\xFF'));
    EXPECT_EQ(pieces[1], "\xFF\xFF" "ab");
}

}  // namespace
