// Keyboard prompts: yes or no, one key out of a set.
#include <gtest/gtest.h>

#include "case_name.h"
#include "doorkit.h"
#include "fake_platform.h"

namespace {

// Scripted keys go into yes_no, onekey and hit through the fake platform, and the tests check the
// answer, the number of keys left unread and the bytes sent out. Tables drive the first two
// prompts through parameterised tests, while single tests cover waiting, flushing and an empty
// list. The fake's keys, clock and output are shared state, so each test starts with fake::reset.
// Where output is compared, out_flush runs first, because text may still sit in the output buffer.
struct YesNoCase {
    const char *name;
    std::string keys;
    int16_t answer;
    size_t left;  // keys not read afterwards
};

// "kept quirk": as in the door's forerunner, an extended key's two codes are
// read one by one; the zero is never an answer, the scan code is judged as
// if it were typed.
const YesNoCase yes_no_cases[] = {
    {"upper Y", "Y", 1, 0},
    {"lower y", "y", 1, 0},
    {"upper N", "N", 0, 0},
    {"lower n", "n", 0, 0},
    {"escape then n", "\x1bn", 0, 0},
    {"other keys ignored", "xq 1\rY", 1, 0},
    {"stops at the answer", "nyy", 0, 2},
    {"kept quirk alt 2 is the scan code of y", std::string("\0\x79", 2), 1, 0},
    {"up arrow is ignored", std::string("\0\x48n", 3), 0, 0},
    {"alt n scan code is not an answer", std::string("\0\x31y", 3), 1, 0},
};

class YesNo : public ::testing::TestWithParam<YesNoCase> {};

TEST_P(YesNo, JudgesEachCodeAndPrintsNothing)
{
    fake::reset();
    fake::keys(GetParam().keys + "y");  // a spare answer shows where it stopped
    EXPECT_EQ(yes_no(), GetParam().answer);
    // The extra 1 is the spare y. For "nyy" the fake holds four keys, the n is read and three
    // remain, which is left 2 plus 1.
    EXPECT_EQ(fake::keys_left(), GetParam().left + 1);
    out_flush();
    EXPECT_EQ(fake::out(), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, YesNo, ::testing::ValuesIn(yes_no_cases), CaseName());

TEST(YesNo, WaitsForTheKey)
{
    fake::reset();
    fake::key_at(3000, "n");
    EXPECT_EQ(yes_no(), 0);
    // The fake clock has to stand at the key's arrival time: an earlier time would mean yes_no
    // returned without waiting.
    EXPECT_EQ(fake::now(), 3000u);
}

TEST(YesNo, FlushesThePromptBeforeWaiting)
{
    fake::reset();
    out_str("ask? ");
    fake::key_at(100, "y");
    yes_no();
    ASSERT_EQ(fake::bytes().size(), 5u);
    // The last of the five bytes is sent at time 0, before the key due at 100, so no part of the
    // prompt was held back until the answer.
    EXPECT_EQ(fake::bytes().back().time, 0u);
}

struct OneKeyCase {
    const char *name;
    std::string keys;
    uint8_t answer;
    size_t left;
};

// "kept quirk": as for yes_no.
const OneKeyCase one_key_cases[] = {
    {"lower case accepted as upper", "Xb", 'B', 0},
    {"upper case", "Q", 'Q', 0},
    {"left arrow zero not taken, scan code K not listed", std::string("\0\x4B" "a", 3), 'A', 0},
    {"kept quirk scan code that is listed is taken", std::string("\0\x43", 2), 'C', 0},
    {"kept quirk lower case of the scan code too", std::string("\0\x62", 2), 'B', 0},
    {"stops at the first accepted", "cab", 'C', 2},
};

class OneKey : public ::testing::TestWithParam<OneKeyCase> {};

TEST_P(OneKey, AcceptsOnlyListedKeysAndEchoesThem)
{
    fake::reset();
    fake::keys(GetParam().keys);
    EXPECT_EQ(onekey("ABCQ"), GetParam().answer);
    EXPECT_EQ(fake::keys_left(), GetParam().left);
    out_flush();
    // The echo is the upper-case answer and a line end. For "Xb" that is "B\r\n", with nothing for
    // the refused X.
    EXPECT_EQ(fake::out(), std::string(1, static_cast<char>(GetParam().answer)) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Keys, OneKey, ::testing::ValuesIn(one_key_cases), CaseName());

TEST(OneKey, ZeroIsNeverAcceptedEvenFromAnEmptyList)
{
    fake::reset();
    fake::keys(std::string("\0a\0", 3));
    // With nothing listed, onekey keeps asking until the fake runs out of keys and throws. If a
    // zero key matched the NUL that ends the list, it would return instead.
    EXPECT_THROW(onekey(""), fake::NoMoreKeys);
}

TEST(Hit, LeavesTheKeyWaiting)
{
    fake::reset();
    EXPECT_EQ(hit(), 0);
    fake::keys("k");
    EXPECT_EQ(hit(), 1);
    // Asking twice shows that hit does not consume the key; getkey still receives it afterwards.
    EXPECT_EQ(hit(), 1);
    EXPECT_EQ(getkey(), 'k');
    EXPECT_EQ(hit(), 0);
}

}  // namespace
