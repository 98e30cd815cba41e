// The animated pause prompt on the virtual clock: the dim word, the sweeps,
// the key that ends it, and the closing redraw.
#include <gtest/gtest.h>

#include <vector>

#include "case_name.h"
#include "doorkit.h"
#include "fake_platform.h"
#include "screen.h"

namespace {

const std::string dim = "\x1b[1;30;40m\xC4PAUSE\xC4";
const std::string magenta = "\x1b[1;35;40m";
const std::string back7 = "\x1b[7D";
const std::string redraw = "\x1b[21;36H" + dim;

// Virtual times at which each dim word began.
std::vector<uint32_t> dim_times()
{
    std::string out = fake::out();
    std::vector<uint32_t> t;
    for (size_t at = out.find(dim); at != std::string::npos; at = out.find(dim, at + 1))
        t.push_back(fake::bytes()[at].time);
    return t;
}

class Pause : public ::testing::Test {
protected:
    void SetUp() override { fake::reset(); }
    std::string run(int16_t with_redraw)
    {
        pause_prompt(with_redraw);
        out_flush();
        return fake::out();
    }
};

TEST_F(Pause, KeyTypedBeforeEndsItAfterTheFirstDimWord)
{
    fake::keys("k");
    EXPECT_EQ(run(0), dim);
    EXPECT_EQ(fake::now(), 0u);
}

TEST_F(Pause, RedrawPutsTheDimWordBackAtItsPlace)
{
    fake::keys("k");
    EXPECT_EQ(run(1), dim + redraw);
}

TEST_F(Pause, OneSweepTakesOnePointFourSeconds)
{
    fake::key_at(5000, "k");
    std::string out = run(0);
    EXPECT_EQ(dim_times(), (std::vector<uint32_t>{0, 1400, 2800, 4200}));
    // dim word, back over it, the reveal, back again, the dim word again
    std::string sweep = dim + back7 + magenta;
    ASSERT_EQ(out.compare(0, sweep.size(), sweep), 0);
    size_t second = out.find(dim, 1);
    EXPECT_EQ(out.substr(second - back7.size(), back7.size()), back7);
}

TEST_F(Pause, ExactlyOneKeyIsTaken)
{
    fake::key_at(300, "ab");
    run(1);
    EXPECT_EQ(fake::keys_left(), 1u);
    EXPECT_EQ(getkey(), 'b');
}

// A quirk kept from the door's forerunner: the scan code is left waiting.
TEST_F(Pause, KeptQuirkOfAnExtendedKeyOnlyTheLeadingZeroIsTaken)
{
    fake::keys(std::string("\0H", 2));
    run(0);
    EXPECT_EQ(fake::keys_left(), 1u);
    EXPECT_EQ(getkey(), 'H');
}

TEST_F(Pause, HalfRevealedWordStaysThenIsRedrawnDim)
{
    fake::key_at(700, "k");
    std::string out = run(1);
    ASSERT_GE(out.size(), redraw.size());
    EXPECT_EQ(out.substr(out.size() - redraw.size()), redraw);
    std::string before = out.substr(0, out.size() - redraw.size());
    EXPECT_EQ(before.find(dim, 1), std::string::npos);  // cut short in the first sweep
    EXPECT_NE(before.find("\xC4PA"), std::string::npos);  // the revealed letters stand
}

struct Arrival {
    const char *name;
    uint32_t ms;
};

void PrintTo(const Arrival &a, std::ostream *os) { *os << a.name; }

const Arrival arrivals[] = {
    {"FirstSpinnerStep", 1},     {"EndOfFirstGlyph", 20},      {"MidFirstLetter", 110},
    {"BetweenLetters", 200},     {"MidSweep", 733},            {"LastLetter", 1390},
    {"EndOfSweep", 1400},        {"SecondSweep", 1401},        {"MuchLater", 60013},
};

class PauseKeyDuringSweep : public Pause, public ::testing::WithParamInterface<Arrival> {};

// Within the two 20 ms steps the prompt may take: in none, the step's wait
// ending with the key.
TEST_P(PauseKeyDuringSweep, EndsWhenTheKeyArrives)
{
    fake::key_at(GetParam().ms, "k");
    run(1);
    EXPECT_EQ(fake::now(), GetParam().ms);
    EXPECT_EQ(fake::keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, PauseKeyDuringSweep, ::testing::ValuesIn(arrivals), CaseName());

}  // namespace
