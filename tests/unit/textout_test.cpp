// The standard output text stream and its formatter.
#include <gtest/gtest.h>

#include "doorkit.h"
#include "fake_platform.h"

namespace {

// Collects what one print function sends, from a fresh fake platform up to the final flush. The
// parameter is a plain function pointer, so only lambdas that capture nothing can be passed.
std::string printed(void (*print)())
{
    fake::reset();
    print();
    out_flush();
    return fake::out();
}

TEST(TextStream, LineFeedGoesOutAsCarriageReturnLineFeed)
{
    // A CR already there is kept and each line feed still gains its own: "\r\n" becomes "\r\r\n",
    // and the bare "\n" after it "\r\n".
    EXPECT_EQ(printed([] { out_str("a\nb\r\n\n"); }), "a\r\nb\r\r\n\r\n");
}

TEST(TextStream, NothingGoesOutBeforeAWaitThenAllInOneWrite)
{
    fake::reset();
    out_str("hello ");
    out_printf("%u", 7);
    EXPECT_EQ(fake::writes(), 0u);
    // The wait is what sends the text: both pieces were held until here and leave together.
    delay(20);
    EXPECT_EQ(fake::writes(), 1u);
    EXPECT_EQ(fake::out(), "hello 7");
}

TEST(TextStream, RedirectedOutputIsWrittenIn512ByteBlocks)
{
    fake::reset();
    fake::set_device(false);
    // 1300 is two blocks of 512 and 276 over; the 276 bytes stay behind until the flush.
    std::string text(1300, 'x');
    out_write(text.data(), static_cast<uint16_t>(text.size()));
    EXPECT_EQ(fake::writes(), 2u);
    EXPECT_EQ(fake::out().size(), 1024u);
    out_flush();
    EXPECT_EQ(fake::out(), text);
}

// A block longer than 16 bits can count goes out whole, in the order given.
TEST(TextStream, BlockOfMoreThan64KiBGoesOutWhole)
{
    fake::reset();
    fake::set_device(false);
    std::string text;
    // A length cut to 16 bits would send only 70000 - 65536 = 4464 bytes. The 26-letter cycle does
    // not divide 65536 evenly, so text restarted at that point would differ as well.
    for (int i = 0; i < 70000; i++)
        text += static_cast<char>('a' + i % 26);
    out_write(text.data(), text.size());
    out_flush();
    EXPECT_EQ(fake::out(), text);
}

TEST(TextStream, DoorExitFlushesAndEndsWithItsStatus)
{
    fake::reset();
    out_str("bye\n");
    try {
        // The fake platform ends the program by throwing fake::Exit, so the line after this one is
        // reached only if door_exit comes back.
        door_exit(2);
        FAIL() << "door_exit returned";
    } catch (const fake::Exit &e) {
        EXPECT_EQ(e.status, 2);
    }
    EXPECT_EQ(fake::out(), "bye\r\n");
}

struct FormatCase {
    const char *name;
    void (*print)();
    const char *expected;
};

// Plain %u takes its argument as 16 bits: -1 prints as 65535, and -31072 as 65536 - 31072 = 34464.
// Values of 32 bits need %lu and the cast to uint32_t.
const FormatCase format_cases[] = {
    {"text", [] { out_printf("[%s]", "BOB"); }, "[BOB]"},
    {"char", [] { out_printf("%c%c", 'M', 0xDB); }, "M\xDB"},
    {"signed", [] { out_printf("%d %d %d", 0, -7, 32767); }, "0 -7 32767"},
    {"unsigned16", [] { out_printf("%u %u", 65535, 12); }, "65535 12"},
    {"negative as unsigned16", [] { out_printf("%u", (int16_t)-1); }, "65535"},
    {"negative usernum", [] { out_printf("%u", (int16_t)-31072); }, "34464"},
    {"unsigned32", [] { out_printf("%lu", (uint32_t)4294967295u); }, "4294967295"},
    {"widened", [] { out_printf("%lu", (uint32_t)(uint16_t)40000); }, "40000"},
    {"percent", [] { out_printf("100%%"); }, "100%"},
    {"two args", [] { out_printf("%s #%u", "BOB", 7); }, "BOB #7"},
};

class Format : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Format, FillsAsTheCLibraryDoes)
{
    EXPECT_EQ(printed(GetParam().print), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Format, ::testing::ValuesIn(format_cases),
                         [](const auto &info) {
                             // Test names may hold only letters, digits and underscores, so "two
                             // args" becomes "two_args". Two rows whose names differ only in
                             // punctuation would collide.
                             std::string n = info.param.name;
                             for (char &c : n)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

}  // namespace
