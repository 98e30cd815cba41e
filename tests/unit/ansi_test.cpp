// ANSI cursor and screen commands: the exact bytes sent.
#include <gtest/gtest.h>

#include "case_name.h"
#include "doorkit.h"
#include "fake_platform.h"

namespace {

// Checks the exact bytes that the cursor and screen commands send, and what left reports about
// waiting keys. A table row pairs a captureless lambda with its expected sequence; the test resets
// the fake platform, sets the cursor row, runs the lambda and flushes before it compares.
struct AnsiCase {
    const char *name;
    void (*send)();
    const char *expected;
};

// The center columns fit (80 - length) / 2 + 1 with division toward zero: 3 characters give 38 + 1
// = 39, 81 give 0 + 1 = 1, and 84 give -2 + 1 = -1, which is sent unclamped.
const AnsiCase ansi_cases[] = {
    {"left", [] { left(7); }, "\x1b[7D"},
    {"right", [] { right(12); }, "\x1b[12C"},
    {"up", [] { up(3); }, "\x1b[3A"},
    {"down", [] { down(1); }, "\x1b[1B"},
    {"zero count is sent", [] { right(0); }, "\x1b[0C"},
    {"negative count is sent as it is", [] { left(-2); }, "\x1b[-2D"},
    {"goxy sends the row first", [] { goxy(36, 21); }, "\x1b[21;36H"},
    {"cls", [] { CLS(); }, "\x1b[2J"},
    {"center of empty text", [] { center(""); }, "\x1b[5;41H"},
    {"center of ten characters", [] { center("0123456789"); }, "\x1b[5;36H"},
    {"center of odd length truncates", [] { center("abc"); }, "\x1b[5;39H"},
    {"center of 80 characters", [] { center(std::string(80, 'x').c_str()); }, "\x1b[5;1H"},
    {"center of 81 characters", [] { center(std::string(81, 'x').c_str()); }, "\x1b[5;1H"},
    {"center of 82 characters", [] { center(std::string(82, 'x').c_str()); }, "\x1b[5;0H"},
    {"center of 84 characters", [] { center(std::string(84, 'x').c_str()); }, "\x1b[5;-1H"},
};

class Ansi : public ::testing::TestWithParam<AnsiCase> {};

TEST_P(Ansi, SendsExactlyItsSequence)
{
    fake::reset();
    // center takes its row from the cursor, hence the 5 in its sequences.
    fake::set_cursor_row(5);
    GetParam().send();
    out_flush();
    EXPECT_EQ(fake::out(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Commands, Ansi, ::testing::ValuesIn(ansi_cases), CaseName());

TEST(Left, ReportsAKeyWaitingAndLeavesIt)
{
    fake::reset();
    EXPECT_EQ(left(1), 0);
    fake::keys("x");
    EXPECT_EQ(left(7), 1);
    EXPECT_EQ(fake::keys_left(), 1u);
}

TEST(Left, AKeyStillOnItsWayIsNotWaiting)
{
    fake::reset();
    // The key is due at 50, and left does not wait for it.
    fake::key_at(50, "x");
    EXPECT_EQ(left(1), 0);
}

TEST(Center, PrintsNothingButTheMove)
{
    fake::reset();
    fake::set_cursor_row(12);
    center("hello");
    out_flush();
    EXPECT_EQ(fake::out(), "\x1b[12;38H");
}

}  // namespace
