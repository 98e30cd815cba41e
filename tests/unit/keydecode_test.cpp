// Terminal key decoding: the bytes real terminals send, read by read, and
// the DOS codes they must give.
#include <gtest/gtest.h>

#include <vector>

#include "case_name.h"
#include "casefile.h"
#include "keydecode.h"

namespace {

// Checks that the bytes of terminal keys become DOS key codes however they are split between
// reads. decode() plays a list of reads into a keydecoder, with kd_feed for bytes and kd_timeout
// for silence, and collects the codes that come out. The decoder keeps its state between calls:
// each table case starts with a fresh one, while later tests feed one in stages and look at what
// it still waits for. The last test runs a long pseudo-random stream through it to check its
// output bound and its return to rest.
const std::string quiet;  // a read that found nothing within the time-out

// Feeds each read byte by byte; an empty read is the time-out.
std::string decode(keydecoder &d, const std::vector<std::string> &reads)
{
    // No time-out is added at the end of the list. Whatever the decoder still holds stays in d for
    // the next call, so a case that expects held bytes to come out must end with quiet.
    std::string codes;
    // One call can give several codes: in "\x1b[1\x03" the last byte releases the three held ones
    // and then itself. Codes may be NUL, so they are appended by count and not as a C string.
    uint8_t out[KD_OUT_MAX];
    for (const std::string &r : reads) {
        if (r.empty()) {
            uint8_t n = kd_timeout(&d, out);
            codes.append(reinterpret_cast<char *>(out), n);
        }
        for (unsigned char c : r) {
            uint8_t n = kd_feed(&d, c, out);
            codes.append(reinterpret_cast<char *>(out), n);
        }
    }
    return codes;
}

// A case of tests/cases/keys.cases: its reads fed in order, then the codes
// they gave held to its KEYS.
void run_key_case(const test_case &c)
{
    keydecoder d;
    kd_init(&d);
    std::string codes;
    for (const case_step &s : c.steps) {
        if (s.word == "READ")
            codes += decode(d, {s.bytes()});
        else if (s.word == "QUIET")
            codes += decode(d, {quiet});
    }
    const case_step &keys = only_step(c, "KEYS");
    EXPECT_EQ(codes, keys.bytes()) << keys.where;
}

class KeyDecode : public ::testing::TestWithParam<test_case> {};

TEST_P(KeyDecode, GivesTheDosCodes) { run_key_case(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Terminals, KeyDecode,
                         ::testing::ValuesIn(read_cases(SOURCE_DIR "/tests/cases/keys.cases",
                                                        {"READ", "QUIET", "KEYS"})),
                         CaseName());

// The two questions differ after a CR. kd_started is true only while bytes are held back that may
// turn out to be a key; kd_needs_more is also true when the key is already out but a following LF
// or NUL would have to be swallowed.
TEST(KeyDecode, ReportsWhatTheReaderMustWaitFor)
{
    keydecoder d;
    kd_init(&d);
    EXPECT_FALSE(kd_started(&d));
    EXPECT_FALSE(kd_needs_more(&d));
    decode(d, {"\x1b"});
    EXPECT_TRUE(kd_started(&d));
    EXPECT_TRUE(kd_needs_more(&d));
    decode(d, {"[1;"});
    EXPECT_TRUE(kd_started(&d));
    // Completes "\x1b[1;5D", Ctrl with left, over three calls; with its final byte nothing is
    // pending any more.
    decode(d, {"5D"});
    EXPECT_FALSE(kd_started(&d));
    EXPECT_FALSE(kd_needs_more(&d));
    decode(d, {"\r"});
    EXPECT_FALSE(kd_started(&d));  // Enter is out already; only an LF may follow
    EXPECT_TRUE(kd_needs_more(&d));
    // Silence ends the wait for the LF, so one arriving later counts as a key of its own.
    decode(d, {quiet});
    EXPECT_FALSE(kd_needs_more(&d));
}

TEST(KeyDecode, KeepsTheRowOfACursorReport)
{
    keydecoder d;
    kd_init(&d);
    // The report "\x1b[17;80R" is spread over three reads and gives no key code; only the x before
    // it comes out. Its row is kept in the decoder for the caller to pick up.
    EXPECT_EQ(decode(d, {"x\x1b[", "17;80", "R"}), "x");
    EXPECT_TRUE(d.has_report);
    EXPECT_EQ(d.report_row, 17);
}

TEST(KeyDecode, AnyByteStreamGivesAtMostTheRoomAndEndsInGround)
{
    keydecoder d;
    kd_init(&d);
    uint8_t out[KD_OUT_MAX];
    // A fixed seed makes the stream the same in every run, so a failure can be repeated.
    uint32_t x = 12345;
    for (int i = 0; i < 200000; i++) {
        x = x * 1103515245u + 12345u;
        static const uint8_t pick[] = {27, '[', 'O', ';', '1', '5', '~', 'A', '\r', 0, '$', 0x7f};
        // Bit 20 chooses the source: about half the bytes come from pick, which holds the bytes
        // sequences are built from, and the rest can be any value. With uniform bytes alone, an
        // ESC would turn up only once in 256 and long sequences would hardly ever form.
        uint8_t b = (x >> 20) & 1 ? pick[(x >> 8) % sizeof pick] : static_cast<uint8_t>(x >> 24);
        EXPECT_LE(kd_feed(&d, b, out), KD_OUT_MAX);
        // Time-outs come at irregular points, on average once in 97 bytes, so they also strike in
        // the middle of sequences.
        if ((x >> 4) % 97 == 0)
            kd_timeout(&d, out);
    }
    // The stream may stop inside a sequence or just after a CR; one time-out must be enough to
    // leave either.
    kd_timeout(&d, out);
    EXPECT_FALSE(kd_needs_more(&d));
}

}  // namespace
