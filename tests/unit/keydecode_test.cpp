// Terminal key decoding: the bytes real terminals send, read by read, and
// the DOS codes they must give.
#include <gtest/gtest.h>

#include <vector>

#include "case_name.h"
#include "keydecode.h"

namespace {

// Checks that the bytes of terminal keys become DOS key codes however they are split between
// reads. decode() plays a list of reads into a keydecoder, with kd_feed for bytes and kd_timeout
// for silence, and collects the codes that come out. The decoder keeps its state between calls:
// each table case starts with a fresh one, while later tests feed one in stages and look at what
// it still waits for. The last test runs a long pseudo-random stream through it to check its
// output bound and its return to rest.
const std::string quiet;  // a read that found nothing within the time-out

// An extended key is two codes, a NUL and then the scan code, so X(72) is the up arrow. The NUL is
// built by count because a string made from a literal would end at it.
std::string X(uint8_t scan) { return std::string(1, '\0') + static_cast<char>(scan); }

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

struct KeyCase {
    const char *name;
    // Where the bytes are split must not change the result, but a quiet between them may: "\r",
    // "\n" is one Enter, while "\r", quiet, "\n" gives two codes.
    std::vector<std::string> reads;
    std::string codes;
};

// The rows rest on a few rules. A sequence broken off by silence, a control byte or another ESC
// comes out as the plain keys it was made of, while a complete but unknown one vanishes up to its
// final byte. Modifier 5 is Ctrl and has codes of its own for left, right, Home and End;
// elsewhere, and with other modifiers, the plain key's code is given. In new rows, a hex digit
// right after an escape such as \x1b would be read as part of it, so split the literal there.
const KeyCase key_cases[] = {
    /* Plain bytes */
    {"letters", {"abc"}, "abc"},
    {"control keys", {"\x01\x03\t\x1a"}, "\x01\x03\t\x1a"},
    {"high bytes pass", {"\xc3\xa9\x82"}, "\xc3\xa9\x82"},
    {"backspace", {"\b"}, "\b"},
    {"DEL is backspace", {"\x7f"}, "\b"},
    {"NUL is Ctrl-@", {std::string(1, '\0')}, X(3)},

    /* Enter */
    {"CR", {"\r"}, "\r"},
    {"CR LF", {"\r\n"}, "\r"},
    {"CR NUL", {std::string("\r\0", 2)}, "\r"},
    {"CR LF in two reads", {"\r", "\n"}, "\r"},
    {"CR CR", {"\r\r"}, "\r\r"},
    {"CR CR LF", {"\r\r\n"}, "\r\r"},
    {"LF alone", {"\n"}, "\n"},
    {"LF after a pause is a key", {"\r", quiet, "\n"}, "\r\n"},
    {"CR then a letter", {"\ra"}, "\ra"},

    /* Esc */
    {"lone ESC", {"\x1b", quiet}, "\x1b"},
    {"ESC then n together", {"\x1bn"}, "\x1bn"},
    {"ESC ESC", {"\x1b\x1b", quiet}, "\x1b\x1b"},
    {"ESC then an arrow", {"\x1b\x1b[A"}, "\x1b" + X(72)},
    {"ESC then CR LF", {"\x1b\r\n"}, "\x1b\r"},
    {"ESC then DEL", {"\x1b\x7f"}, "\x1b\b"},
    {"Alt-[ is ESC and [", {"\x1b[", quiet}, "\x1b["},
    {"Alt-O is ESC and O", {"\x1bO", quiet}, "\x1bO"},
    {"sequence cut by a control byte", {"\x1b[1\x03"}, "\x1b[1\x03"},
    {"sequence cut by another ESC", {"\x1b[\x1b[B"}, "\x1b[" + X(80)},

    /* Cursor keys */
    {"up", {"\x1b[A"}, X(72)},
    {"down", {"\x1b[B"}, X(80)},
    {"right", {"\x1b[C"}, X(77)},
    {"left", {"\x1b[D"}, X(75)},
    {"up application mode", {"\x1bOA"}, X(72)},
    {"left application mode", {"\x1bOD"}, X(75)},
    {"arrows in a row", {"\x1b[A\x1b[B\x1bOC"}, X(72) + X(80) + X(77)},
    {"shift up is up", {"\x1b[1;2A"}, X(72)},
    {"alt right is right", {"\x1b[1;3C"}, X(77)},

    /* Home, End, Insert, Delete, PgUp, PgDn */
    {"home xterm", {"\x1b[H"}, X(71)},
    {"home xterm application", {"\x1bOH"}, X(71)},
    {"home vt220", {"\x1b[1~"}, X(71)},
    {"home rxvt", {"\x1b[7~"}, X(71)},
    {"end xterm", {"\x1b[F"}, X(79)},
    {"end xterm application", {"\x1bOF"}, X(79)},
    {"end vt220", {"\x1b[4~"}, X(79)},
    {"end rxvt", {"\x1b[8~"}, X(79)},
    {"end BBS client", {"\x1b[K"}, X(79)},
    {"insert", {"\x1b[2~"}, X(82)},
    {"insert BBS client", {"\x1b[@"}, X(82)},
    {"delete", {"\x1b[3~"}, X(83)},
    {"pgup", {"\x1b[5~"}, X(73)},
    {"pgup BBS client", {"\x1b[V"}, X(73)},
    {"pgdn", {"\x1b[6~"}, X(81)},
    {"pgdn BBS client", {"\x1b[U"}, X(81)},
    {"shift delete rxvt", {"\x1b[3$"}, X(83)},
    {"shift insert rxvt then a key", {"\x1b[2$x"}, X(82) + "x"},
    {"ctrl pgup is pgup", {"\x1b[5;5~"}, X(73)},

    /* Ctrl with cursor keys */
    {"ctrl left xterm", {"\x1b[1;5D"}, X(115)},
    {"ctrl left old xterm", {"\x1b[5D"}, X(115)},
    {"ctrl left SS3", {"\x1bO5D"}, X(115)},
    {"ctrl left rxvt", {"\x1bOd"}, X(115)},
    {"ctrl right xterm", {"\x1b[1;5C"}, X(116)},
    {"ctrl right rxvt", {"\x1bOc"}, X(116)},
    {"ctrl end xterm", {"\x1b[1;5F"}, X(117)},
    {"ctrl end vt220", {"\x1b[4;5~"}, X(117)},
    {"ctrl end rxvt tilde", {"\x1b[8;5~"}, X(117)},
    {"ctrl end rxvt caret", {"\x1b[8^"}, X(117)},
    {"ctrl home xterm", {"\x1b[1;5H"}, X(119)},
    {"ctrl home vt220", {"\x1b[1;5~"}, X(119)},
    {"ctrl home rxvt tilde", {"\x1b[7;5~"}, X(119)},
    {"ctrl home rxvt caret", {"\x1b[7^"}, X(119)},

    /* Function keys */
    {"F1 xterm", {"\x1bOP"}, X(59)},
    {"F4 xterm", {"\x1bOS"}, X(62)},
    {"F1 vt220", {"\x1b[11~"}, X(59)},
    {"F5", {"\x1b[15~"}, X(63)},
    {"F6", {"\x1b[17~"}, X(64)},
    {"F10", {"\x1b[21~"}, X(68)},
    {"F1 linux console", {"\x1b[[A"}, X(59)},
    {"F5 linux console", {"\x1b[[E"}, X(63)},
    {"linux prefix cut short", {"\x1b[[", quiet}, "\x1b[["},
    {"shift F5 is F5", {"\x1b[15;2~"}, X(63)},
    {"shift tab", {"\x1b[Z"}, X(15)},
    {"keypad enter", {"\x1bOM"}, "\r"},

    /* Split reads */
    {"arrow in two reads", {"\x1b[", "A"}, X(72)},
    {"arrow split after ESC", {"\x1b", "[A"}, X(72)},
    {"modifier form in three reads", {"\x1b", "[1;5", "D"}, X(115)},
    {"tilde form split before the tilde", {"\x1b[3", "~"}, X(83)},

    /* Unknown sequences are dropped whole, nothing after them */
    {"unknown tilde", {"\x1b[99~x"}, "x"},
    {"unknown tilde then arrow", {"\x1b[99~\x1b[D"}, X(75)},
    {"unknown SS3", {"\x1bOzq"}, "q"},
    {"unknown CSI letter", {"\x1b[1;2;3;4qY"}, "Y"},
    {"unknown linux", {"\x1b[[Zn"}, "n"},
    {"overlong sequence", {"\x1b[" + std::string(40, '1') + "~z"}, "z"},
    {"mode report with intermediate", {"\x1b[?1;2c", "k"}, "k"},

    /* Cursor position reports are no keys */
    {"cursor report", {"\x1b[12;40R"}, ""},
    {"keys around a report", {"a\x1b[3;1Rb"}, "ab"},
};

// The plain TESTs below use the same suite name without this fixture. That works because gtest
// registers the parameterised cases under the prefixed name Terminals/KeyDecode.
class KeyDecode : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDecode, GivesTheDosCodes)
{
    // A decoder per case, so that a CR or a partial sequence left by one row cannot affect the
    // next.
    keydecoder d;
    kd_init(&d);
    EXPECT_EQ(decode(d, GetParam().reads), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyDecode, ::testing::ValuesIn(key_cases), CaseName());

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
