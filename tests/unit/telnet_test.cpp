// The telnet framing of a socket caller: commands dropped whole, IAC IAC one
// 0xFF, CR NUL and CR LF one CR, however the bytes are split between reads;
// 0xFF doubled on the way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casefile.h"
#include "telnet.h"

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

const std::vector<test_case> cases =
    read_cases(SOURCE_DIR "/tests/cases/telnet.cases", {"RECEIVE", "DATA", "SEND", "WIRE"});

// Whether a case is one received (or one sent); it must be one of the two.
bool received(const test_case &c)
{
    bool receive = has_step(c, "RECEIVE");
    if (receive == has_step(c, "SEND"))
        case_fault(c.where, "a case either RECEIVEs or SENDs");
    return receive;
}

TEST(Telnet, DecodesEveryCaseWholeByteByByteAndSplitAnywhere)
{
    for (const test_case &c : cases) {
        if (!received(c))
            continue;
        std::string raw = only_step(c, "RECEIVE").bytes(), data = only_step(c, "DATA").bytes();
        EXPECT_EQ(decoded({raw}), data) << c.where << " " << c.name;
        std::vector<std::string> bytes;
        for (char b : raw)
            bytes.push_back(std::string(1, b));
        EXPECT_EQ(decoded(bytes), data) << c.where << " " << c.name << ", byte by byte";
        for (size_t at = 1; at < raw.size(); at++)
            EXPECT_EQ(decoded({raw.substr(0, at), raw.substr(at)}), data)
                << c.where << " " << c.name << ", split after byte " << at;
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
    for (const test_case &c : cases) {
        if (received(c))
            continue;
        std::string data = only_step(c, "SEND").bytes();
        std::vector<uint8_t> out(2 * data.size() + 1);
        uint16_t n = tn_escape(reinterpret_cast<const uint8_t *>(data.data()),
                               static_cast<uint16_t>(data.size()), out.data());
        EXPECT_EQ(std::string(out.begin(), out.begin() + n), only_step(c, "WIRE").bytes())
            << c.where << " " << c.name;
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
