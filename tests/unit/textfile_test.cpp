// Text-mode reading: tf_gets behaves as the C library's fgets, carriage
// returns are dropped and byte 26 ends the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "bbs_fixture.h"
#include "doorkit.h"
#include "platform.h"

namespace {

// The same file is read through tf_gets and through the C library's fgets, and the two logs of
// lines and end-of-file flags have to match. That comparison uses files without carriage returns
// or byte 26, where the two readers differ by design. Separate tests cover those bytes and a long
// file.
class TextFile : public BbsFiles {
protected:
    // Every line that repeated reads with this limit give, and whether each
    // read gave one at all, then the end-of-file flag.
    std::vector<std::string> door_reads(int limit)
    {
        textfile f;
        EXPECT_EQ(tf_open(&f, "T.TXT", PL_READ), 1);
        std::vector<std::string> got;
        // Short files are read on well past their end, so the log also shows that null and the
        // end-of-file flag repeat.
        for (int i = 0; i < 12; i++) {
            char buf[128] = "untouched";
            char *r = tf_gets(buf, static_cast<int16_t>(limit), &f);
            // After a null the buffer is logged as well. At the end of the file it must still say
            // "untouched", while a version that stored an empty string first would log "<null:>".
            got.push_back(r ? std::string(buf) : "<null:" + std::string(buf) + ">");
            // The moment the flag rises matters: with "ab\n" and limit 80 the first read stops at
            // the newline and the flag is still down; the second read finds the end.
            got.push_back(tf_eof(&f) ? "eof" : "-");
        }
        tf_close(&f);
        return got;
    }
    std::vector<std::string> libc_reads(int limit)
    {
        FILE *f = fopen("T.TXT", "rb");
        std::vector<std::string> got;
        for (int i = 0; i < 12; i++) {
            char buf[128] = "untouched";
            char *r = fgets(buf, limit, f);
            got.push_back(r ? std::string(buf) : "<null:" + std::string(buf) + ">");
            got.push_back(feof(f) ? "eof" : "-");
        }
        fclose(f);
        return got;
    }
};

TEST_F(TextFile, LineReadsBehaveAsFgets)
{
    const char *files[] = {"", "a", "ab\n", "abcdef\nxy\n\nlast", "\n\n\n", "12345\n6789"};
    for (const char *file : files) {
        write("T.TXT", file);
        // The limit counts the closing NUL, so 1 leaves no room for text. With 6, "12345\n" comes
        // as "12345" and then a lone newline.
        for (int limit : {1, 2, 3, 5, 6, 80}) {
            EXPECT_EQ(door_reads(limit), libc_reads(limit)) << '"' << file << "\" limit " << limit;
        }
    }
}

TEST_F(TextFile, CarriageReturnsAreDroppedAndCtrlZEndsTheFile)
{
    write("T.TXT", std::string("a\r\nb\rc\r\n\x1a" "hidden\n", 15));
    textfile f;
    ASSERT_EQ(tf_open(&f, "T.TXT", PL_READ), 1);
    std::string got;
    for (int16_t c; (c = tf_getc(&f)) != TF_EOF;)
        got += static_cast<char>(c);
    // The CR between b and c vanishes without ending the line, and nothing from byte 26 on
    // arrives.
    EXPECT_EQ(got, "a\nbc\n");
    EXPECT_EQ(tf_eof(&f), 1);
    EXPECT_EQ(tf_getc(&f), TF_EOF);  // nothing behind the Ctrl-Z, ever
    tf_close(&f);
}

TEST_F(TextFile, ReadsAcrossTheReadAheadBuffer)
{
    std::string big;
    // The lines are 3 to 5 bytes long and make 4890 bytes in all, so refills of the buffer fall
    // inside lines. A byte lost or read twice there would change a number.
    for (int i = 0; i < 1000; i++)
        big += std::to_string(i) + "\r\n";
    write("T.TXT", big);
    textfile f;
    ASSERT_EQ(tf_open(&f, "T.TXT", PL_READ), 1);
    char line[16];
    for (int i = 0; i < 1000; i++) {
        ASSERT_NE(tf_gets(line, sizeof line, &f), nullptr);
        ASSERT_EQ(std::string(line), std::to_string(i) + "\n");
    }
    // After the thousandth line the file is used up; a further line here would mean that buffered
    // data was given twice.
    EXPECT_EQ(tf_gets(line, sizeof line, &f), nullptr);
    tf_close(&f);
}

}  // namespace
