// Proper-casing of names.
#include <gtest/gtest.h>

#include "case_name.h"
#include "doorkit.h"

namespace {

// Names go through proper and the results are compared with a table, followed by tests of its
// buffer and its input. The result lives in one buffer that the next call overwrites, so proper_of
// copies it into a std::string before returning. Code that keeps the returned pointer sees the
// later name instead.
std::string proper_of(const std::string &s)
{
    return reinterpret_cast<const char *>(proper(reinterpret_cast<const uint8_t *>(s.c_str())));
}

struct ProperCase {
    const char *name;
    std::string in, out;
};

// A capital is due at the start and after a separator, which is a character from space to '/', and
// stays due until a letter takes it. So in "2nd" the digit leaves it pending and the n becomes N,
// while in "r2d2" the r has already used it. Capitals elsewhere are lowered. At most 80 characters
// come out: 79 x's and " yz" end with the space.
const ProperCase proper_cases[] = {
    {"empty", "", ""},
    {"lower", "john smith", "John Smith"},
    {"upper", "JOHN SMITH", "John Smith"},
    {"apostrophe", "o'brien", "O'Brien"},
    {"possessive", "joe's bbs", "Joe'S Bbs"},
    {"hyphen", "mary-jane", "Mary-Jane"},
    {"full stop", "dr. who", "Dr. Who"},
    {"no inner capital", "mcdonald", "Mcdonald"},
    {"underscore is neutral", "the_sysop", "The_sysop"},
    {"digit before letters", "2nd place", "2Nd Place"},
    {"digits inside a word", "r2d2 unit", "R2d2 Unit"},
    {"colon is neutral", "a:b", "A:b"},
    {"tab does not divide", "a\tb", "A\tb"},
    {"high byte is neutral", "\x82ric", "\x82Ric"},
    {"high byte inside a word", "ab\xE9" "cd", "Ab\xE9" "cd"},
    {"every separator", "a!b\"c#d$e%f&g'h(i)j*k+l,m-n.o/p", "A!B\"C#D$E%F&G'H(I)J*K+L,M-N.O/P"},
    {"neighbours of the separators", "a\x1f" "b0c@d[e`f{g", "A\x1f" "b0c@d[e`f{g"},
    {"leading and double spaces", "  ann  lee ", "  Ann  Lee "},
    {"80 characters", std::string(40, 'a') + std::string(40, 'b'),
     "A" + std::string(39, 'a') + std::string(40, 'b')},
    {"longer text is cut at 80", std::string(79, 'x') + " yz", "X" + std::string(78, 'x') + " "},
};

class Proper : public ::testing::TestWithParam<ProperCase> {};

TEST_P(Proper, GivesTheProperCase)
{
    EXPECT_EQ(proper_of(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Texts, Proper, ::testing::ValuesIn(proper_cases), CaseName());

TEST(Proper, OneBufferHoldsOnlyTheLatestResult)
{
    const uint8_t *first = proper(reinterpret_cast<const uint8_t *>("a much longer name"));
    const uint8_t *second = proper(reinterpret_cast<const uint8_t *>("bo"));
    // Equal pointers prove the shared buffer. The text check then shows that nothing of the longer
    // first name remains behind "Bo".
    EXPECT_EQ(first, second);
    EXPECT_STREQ(reinterpret_cast<const char *>(second), "Bo");
}

TEST(Proper, LeavesTheInputAlone)
{
    uint8_t name[] = "jane doe";
    // The name is a writable array, so a change made in place would show up in the comparison
    // below.
    proper(name);
    EXPECT_STREQ(reinterpret_cast<const char *>(name), "jane doe");
}

}  // namespace
