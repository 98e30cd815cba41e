// Text effects and the 15-bit generator, timed on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "case_name.h"
#include "doorkit.h"
#include "fake_platform.h"

namespace {

// Checks what spin and slow print, when they print it and how they draw random numbers, against
// values worked out here. A typical test resets the fake platform, runs one effect, flushes the
// output, then compares the bytes written, their times and the point where the virtual clock
// stopped. The generator's position is not assumed after a reset: tests that depend on it find it
// by drawing three numbers and predict the coming draws from sequence().
const std::string magenta = "\x1b[1;35;40m";
const std::string back = "\x1b[1D";

// The generator's whole sequence from the start of a run, worked out apart
// from the door's code.
const std::vector<int16_t> &sequence()
{
    // Built once, on the first call, and then shared by reference. The state must stay unsigned:
    // the recurrence relies on wrapping modulo 2^32, and signed overflow would be undefined.
    static std::vector<int16_t> seq = [] {
        std::vector<int16_t> s;
        uint32_t state = 1;
        for (int i = 0; i < 200000; i++) {
            state = state * 22695477u + 1u;
            s.push_back(static_cast<int16_t>((state >> 16) & 0x7FFF));
        }
        return s;
    }();
    return seq;
}

// Other tests in the process may have drawn numbers already: draws three and
// finds them in the sequence. Returns the index of the next value.
size_t where_is_the_generator()
{
    // The declarators are evaluated from left to right, so these are three consecutive draws.
    // Single values recur in the sequence, hence the match on three. A match at i means the next
    // draw is s[i + 3], which holds only while nothing else draws before the code under test.
    int16_t a = rand15(), b = rand15(), c = rand15();
    const std::vector<int16_t> &s = sequence();
    for (size_t i = 0; i + 2 < s.size(); i++)
        if (s[i] == a && s[i + 1] == b && s[i + 2] == c)
            return i + 3;
    ADD_FAILURE() << "rand15 left the sequence: " << a << " " << b << " " << c;
    return 0;
}

// Times at which each byte of standard output was written.
std::vector<uint32_t> times()
{
    std::vector<uint32_t> t;
    for (const fake::Byte &b : fake::bytes())
        t.push_back(b.time);
    return t;
}

/* ---- Generator ---- */

TEST(Rand15, IsTheClassicCompilerSequenceFromStateOne)
{
    const std::vector<int16_t> &s = sequence();
    // Pins the helper itself before rand15 is compared with it. From state 1 the first step gives
    // 22695478, and 22695478 >> 16 is 346.
    EXPECT_EQ(std::vector<int16_t>(s.begin(), s.begin() + 6),
              (std::vector<int16_t>{346, 130, 10982, 1090, 11656, 7117}));
    size_t next = where_is_the_generator();
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(rand15(), s[next + i]);
}

TEST(Random, ScalesIn32BitArithmetic)
{
    size_t next = where_is_the_generator();
    const std::vector<int16_t> &s = sequence();
    // 120, 2 and 100 are the ranges the slow tests use; 1 must give 0 for every draw, and 32767 is
    // the largest int16_t.
    const int16_t ranges[] = {120, 2, 100, 1, 32767};
    for (int i = 0; i < 100; i++) {
        int16_t n = ranges[i % 5];
        int16_t r = s[next + i];
        int16_t v = random(n);
        // The product needs 32 bits: r = 346 with n = 120 gives 41520, more than an int16_t holds,
        // and 41520 / 32768 is 1. As r is at most 32767, the quotient stays below n.
        EXPECT_EQ(v, static_cast<int16_t>(static_cast<int32_t>(r) * n / 32768)) << "r=" << r;
        EXPECT_TRUE(v >= 0 && v < n);
    }
}

/* ---- spin ---- */

// The first n glyphs of the spinner, each followed by its step back.
std::string glyphs(size_t n)
{
    std::string s;
    // The step back puts the cursor on the glyph just printed, so the next glyph, or the letter
    // itself, overwrites it. substr clips at the eight glyphs there are.
    for (char g : std::string("OO((II))").substr(0, n))
        s += std::string(1, g) + back;
    return s;
}

std::string one_letter(char c) { return glyphs(8) + c; }

TEST(Spin, EmptyTextPrintsOnlyTheColour)
{
    fake::reset();
    EXPECT_EQ(spin(""), 0);
    out_flush();
    EXPECT_EQ(fake::out(), magenta);
    EXPECT_EQ(fake::now(), 0u);
}

TEST(Spin, SevenLettersTake1400MsAndEndRightOfTheText)
{
    fake::reset();
    EXPECT_EQ(spin("\xC4PAUSE\xC4"), 0);
    out_flush();
    std::string expected = magenta;
    for (char c : std::string("\xC4PAUSE\xC4"))
        expected += one_letter(c);
    EXPECT_EQ(fake::out(), expected);
    // Seven bytes at 200 ms each: the two \xC4 bytes are animated like the letters.
    EXPECT_EQ(fake::now(), 1400u);
}

TEST(Spin, EachGlyphAndLetterGoesOutOnItsBeat)
{
    fake::reset();
    spin("ab");
    out_flush();
    std::vector<uint32_t> t = times();
    std::vector<uint32_t> expected(magenta.size(), 0);
    // A letter takes ten beats of 20 ms. For 'b' (letter = 1) the glyphs carry the times 220 to
    // 360, the letter 380, and the text ends at 400. A glyph and the four bytes of its step back
    // share one time.
    for (uint32_t letter = 0; letter < 2; letter++) {
        for (uint32_t glyph = 0; glyph < 8; glyph++)
            expected.insert(expected.end(), 1 + back.size(), letter * 200 + 20 * (glyph + 1));
        expected.push_back(letter * 200 + 180);
    }
    EXPECT_EQ(t, expected);
}

struct SpinKeyCase {
    const char *name;
    uint32_t key_time;
    uint32_t end_time;
    std::string tail;  // what was written last
};

class SpinKey : public ::testing::TestWithParam<SpinKeyCase> {};

// The step the key arrives in ends with it; the step's output still goes
// out, in order, before the look that finds the key.
TEST_P(SpinKey, StopsWhenTheKeyArrivesAndLeavesIt)
{
    fake::reset();
    fake::key_at(GetParam().key_time, "x");
    // A result of 1 says that a key cut the text short. The key is only noticed, not read, so it
    // must still be queued afterwards.
    EXPECT_EQ(spin("PAUSE"), 1);
    EXPECT_EQ(fake::now(), GetParam().end_time);
    EXPECT_EQ(fake::keys_left(), 1u);
    out_flush();
    std::string out = fake::out();
    const std::string &tail = GetParam().tail;
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

// In PAUSE the U starts at 400 ms. A key at 450 falls in the step of its third glyph, so three are
// out; one at 440 is found by the look that ends the second step, so the third never starts. At
// 565 and 590 the U has already been written. The tails use magenta and back, which must stay
// defined above this array to be initialised first.
const SpinKeyCase spin_key_cases[] = {
    {"already waiting: one glyph", 0, 0, magenta + "O" + back},
    {"mid sweep of the third letter", 450, 450, one_letter('A') + glyphs(3)},
    {"before a letter: it goes out", 565, 565, one_letter('A') + one_letter('U')},
    {"during the last wait of a letter", 590, 590, one_letter('A') + one_letter('U')},
    {"right on a look", 440, 440, one_letter('A') + glyphs(2)},
};

INSTANTIATE_TEST_SUITE_P(Keys, SpinKey, ::testing::ValuesIn(spin_key_cases),
                         CaseName());

TEST(Spin, KeyAtTheVeryEndIsLeftForTheCaller)
{
    fake::reset();
    // Two letters are done at 400 ms, so this key is still to come when spin returns 0, and the
    // clock must not run on to it.
    fake::key_at(1000, "x");
    EXPECT_EQ(spin("ab"), 0);
    EXPECT_EQ(fake::now(), 400u);
}

/* ---- slow ---- */

TEST(Slow, EmptyTextPrintsNothingAndDrawsNothing)
{
    fake::reset();
    size_t next = where_is_the_generator();
    slow("");
    out_flush();
    EXPECT_EQ(fake::out(), "");
    EXPECT_EQ(fake::now(), 0u);
    // Had slow drawn even one number, this draw would be further along the sequence.
    EXPECT_EQ(rand15(), sequence()[next]);
}

TEST(Slow, PausesFollowTheGenerator)
{
    fake::reset();
    size_t i = where_is_the_generator();
    const std::vector<int16_t> &s = sequence();
    // Reads the table instead of calling rand15, so the generator still stands at the first
    // predicted value when slow runs.
    auto rnd = [&](int32_t n) { return static_cast<uint32_t>(s[i++] * n / 32768); };
    std::vector<uint32_t> expected;
    uint32_t t = 0;
    for (char c : std::string("hi  you")) {
        expected.push_back(t);
        // The order of the draws matters: one for each character, a second only for a space, and a
        // third only if the second scales to 0. One draw too many or too few would shift all later
        // pauses.
        t += 100 + rnd(120);
        if (c == ' ' && rnd(2) == 0)
            t += 250 + rnd(100);
    }
    slow("hi  you");
    out_flush();
    EXPECT_EQ(fake::out(), "hi  you");
    EXPECT_EQ(times(), expected);
    EXPECT_EQ(fake::now(), t);
}

TEST(Slow, LettersPause100To219MsAndHalfTheSpacesAddMore)
{
    fake::reset();
    std::string text(300, 'x');
    std::string spaces(300, ' ');
    slow((text + spaces).c_str());
    out_flush();
    std::vector<uint32_t> t = times();
    // The end time closes the last gap, so 600 characters give 600 gaps.
    t.push_back(fake::now());
    std::vector<uint32_t> letter, space;
    for (size_t i = 0; i + 1 < t.size(); i++)
        (i < 300 ? letter : space).push_back(t[i + 1] - t[i]);
    EXPECT_EQ(*std::min_element(letter.begin(), letter.end()), 100u);
    EXPECT_EQ(*std::max_element(letter.begin(), letter.end()), 219u);
    size_t long_ones = 0;
    for (uint32_t gap : space) {
        bool plain = gap >= 100 && gap <= 219;
        // The longer pause adds 250 to 349 ms to the plain 100 to 219, giving 350 to 568; nothing
        // may fall between the two ranges.
        bool longer = gap >= 350 && gap <= 568;
        EXPECT_TRUE(plain || longer) << gap;
        long_ones += longer;
    }
    // An even choice makes about 150 of the 300 spaces long; the bounds leave room for chance.
    EXPECT_GT(long_ones, 100u);
    EXPECT_LT(long_ones, 200u);
}

TEST(Slow, IgnoresKeys)
{
    fake::reset();
    fake::keys("x");
    slow("abc");
    EXPECT_EQ(fake::keys_left(), 1u);
}

}  // namespace
