// The idle limit on the virtual clock, at each place the door waits: it ends
// the wait as a hang-up does once no key has come for the limit, and every
// key, one the wait ignores included, starts the count again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "case_name.h"
#include "doorkit.h"
#include "fake_platform.h"
#include "screen.h"

namespace {

struct Key {
    uint32_t at;  // virtual milliseconds
    std::string codes;
};

struct IdleCase {
    const char *name;
    std::function<void()> wait;
    uint16_t limit;         // seconds
    std::vector<Key> keys;
    int64_t ends_idle_at;   // virtual ms when the limit ends the wait; -1: the wait returns
};

void question() { yes_no(); }
void pause() { pause_prompt(0); }
void editor()
{
    char line[11];
    input(line, 10);
}

const IdleCase cases[] = {
    {"question without a key", question, 300, {}, 300000},
    {"question, an ignored key starts the count again", question, 300, {{200000, "x"}}, 500000},
    {"question, an ignored extended key too", question, 300, {{200000, std::string("\0H", 2)}},
     500000},
    {"question, a key just before the limit", question, 300, {{299999, "q"}}, 599999},
    {"question, the answer in time", question, 300, {{299999, "y"}}, -1},
    {"question, the answer too late", question, 300, {{300000, "y"}}, 300000},
    {"question, a limit of 0 waits for ever", question, 0, {{4000000000u, "n"}}, -1},
    {"pause prompt without a key", pause, 300, {}, 300000},
    {"pause prompt, a key in time ends it", pause, 300, {{299900, " "}}, -1},
    {"pause prompt, a limit of one second", pause, 1, {}, 1000},
    {"line editor without a key", editor, 300, {}, 300000},
    {"line editor, each key starts the count again", editor, 60,
     {{50000, "a"}, {100000, "b"}, {150000, "\x08"}}, 210000},
    {"line editor, Enter in time", editor, 60, {{50000, "a"}, {100000, "\r"}}, -1},
};

class Idle : public ::testing::TestWithParam<IdleCase> {};

TEST_P(Idle, EndsTheWaitAsAHangUp)
{
    const IdleCase &c = GetParam();
    fake::reset();
    for (const Key &k : c.keys)
        fake::key_at(k.at, k.codes);
    idle_limit(c.limit);
    int16_t status = -1;
    try {
        c.wait();
    } catch (const fake::Exit &e) {
        status = e.status;
    }
    if (c.ends_idle_at < 0) {
        EXPECT_EQ(status, -1) << "ended at " << fake::now();
    } else {
        EXPECT_EQ(status, PL_HANGUP);
        EXPECT_EQ(fake::now(), static_cast<uint32_t>(c.ends_idle_at));
    }
}

INSTANTIATE_TEST_SUITE_P(Waits, Idle, ::testing::ValuesIn(cases), CaseName());

// The count runs on from one wait to the next: it restarts at keys, not waits.
TEST(IdleAcrossWaits, TheCountRunsOnFromTheQuestionToThePausePrompt)
{
    fake::reset();
    fake::key_at(100000, "y");
    idle_limit(300);
    ASSERT_EQ(yes_no(), 1);
    pl_delay(50000);  // the time the template takes to show counts too
    fake::key_at(420000, " ");
    try {
        pause_prompt(0);
        FAIL() << "the pause prompt took its key";
    } catch (const fake::Exit &e) {
        EXPECT_EQ(e.status, PL_HANGUP);
    }
    EXPECT_EQ(fake::now(), 400000u);
}

}  // namespace
