// Keys typed ahead on a terminal: a long burst, plain keys and escape
// sequences mixed, reaches the program whole and in order, through many
// rounds of the queue of decoded key codes.
#include <gtest/gtest.h>

#include "harness.h"

namespace {

TEST(TypeAhead, LongBurstArrivesInOrder)
{
    e2e::TempDir dir;
    e2e::Door d({e2e::bin("keydump")}, dir.path);
    const std::string banner = "Press keys to see their DOS codes; Ctrl-C ends.\r\n";
    ASSERT_TRUE(d.wait_until([&] { return d.raw() == banner; })) << d.raw();

    std::string typed, shown;
    for (int i = 0; i < 400; i++) {
        char c = (char)('a' + i % 26);
        typed += c;
        shown += std::to_string(c) + " '" + c + "'\r\n";
        if (i % 7 == 0) {  // Left: two codes, so the codes straddle the queue's wrap too
            typed += "\x1b[D";
            shown += "0,75 Left\r\n";
        }
    }
    d.type(typed + "\x03");
    EXPECT_EQ(d.wait_exit(), 0);
    EXPECT_EQ(d.raw(), banner + shown);
}

}  // namespace
