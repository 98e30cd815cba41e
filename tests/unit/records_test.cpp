// The three record readers, checked against literal byte offsets written
// into files, never against the structures that are read.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bbs_fixture.h"
#include "bbsfiles.h"

namespace {

// Files with known bytes are written, read through read_config, read_user and read_status, and
// compared with the globals syscfg, thisuser and status. read_config has to come first, because
// its datadir decides where USER.LST and STATUS.DAT are looked for, and usernum then selects the
// user record. A file that exists but is too short still counts as read and leaves the remainder
// zero; a missing file returns 0.
class Records : public BbsFiles {
protected:
    // A CONFIG.DAT of 5660 bytes whose datadir holds text.
    void config_with_datadir(const std::string &datadir)
    {
        std::string c(5660, '\0');
        // datadir starts at byte 204. The zeros around the text end it, and an empty text makes
        // the readers look beside CONFIG.DAT.
        c.replace(204, datadir.size(), datadir);
        write("CONFIG.DAT", c);
        ASSERT_EQ(read_config(), 1);
    }
    // Copies raw memory with its length, so NUL bytes take part in the comparison instead of
    // ending it.
    static std::string bytes_of(const void *p, size_t n)
    {
        return std::string(static_cast<const char *>(p), n);
    }
};

/* ---- CONFIG.DAT ---- */

TEST_F(Records, ConfigArrivesByteForByte)
{
    write("CONFIG.DAT", pattern(5660));
    ASSERT_EQ(read_config(), 1);
    EXPECT_EQ(bytes_of(&syscfg, 5660), pattern(5660));  // 13 and 26 included
}

TEST_F(Records, ConfigFieldsTheDoorReadsStandAtTheirOffsets)
{
    std::string c(5660, '\0');
    c.replace(204, 9, "C:\\DATA\\");
    c.replace(823, 12, "555-555-0199");
    c.replace(836, 9, "Sysop Sam");
    write("CONFIG.DAT", c);
    ASSERT_EQ(read_config(), 1);
    EXPECT_STREQ(reinterpret_cast<const char *>(syscfg.datadir), "C:\\DATA\\");
    EXPECT_STREQ(reinterpret_cast<const char *>(syscfg.systemphone), "555-555-0199");
    EXPECT_STREQ(reinterpret_cast<const char *>(syscfg.sysopname), "Sysop Sam");
}

TEST_F(Records, ShortConfigLeavesTheRestZeroAndLongConfigIsCut)
{
    write("CONFIG.DAT", pattern(300));
    ASSERT_EQ(read_config(), 1);
    EXPECT_EQ(bytes_of(&syscfg, 300), pattern(300));
    // The 300 bytes read and these 5360 make up the full 5660 of the structure.
    EXPECT_EQ(bytes_of(reinterpret_cast<const char *>(&syscfg) + 300, 5360), std::string(5360, '\0'));

    write("CONFIG.DAT", pattern(9000));
    ASSERT_EQ(read_config(), 1);
    // The file is longer than the structure, so its first 5660 bytes must arrive and the others be
    // dropped. This relies on pattern(5660) being the start of pattern(9000).
    EXPECT_EQ(bytes_of(&syscfg, 5660), pattern(5660));
}

TEST_F(Records, SecondReadOfAShorterFileKeepsNothingOfTheFirst)
{
    write("CONFIG.DAT", pattern(5660));
    ASSERT_EQ(read_config(), 1);
    write("CONFIG.DAT", "AB");
    ASSERT_EQ(read_config(), 1);
    // Two bytes and 5658 zeros fill the structure. Without clearing before the second read, the
    // old pattern would still stand from the third byte on.
    EXPECT_EQ(bytes_of(&syscfg, 5660), "AB" + std::string(5658, '\0'));
}

TEST_F(Records, EmptyConfigIsAllZeroAndMissingConfigFails)
{
    write("CONFIG.DAT", "");
    // An empty file is a success with an all-zero result; it must not be confused with the missing
    // file below, which returns 0.
    EXPECT_EQ(read_config(), 1);
    EXPECT_EQ(bytes_of(&syscfg, 5660), std::string(5660, '\0'));
    unlink("CONFIG.DAT");
    EXPECT_EQ(read_config(), 0);
}

/* ---- USER.LST ---- */

TEST_F(Records, UserRecordIsPickedByUserNumber)
{
    config_with_datadir("");
    write("USER.LST", pattern(3 * 1024));
    for (int16_t n : {0, 1, 2}) {
        usernum = n;
        ASSERT_EQ(read_user(), 1);
        // Record n starts at n * 1024 with no header before it, so user 2 is bytes 2048 to 3071
        // and user 0 is the very first record.
        EXPECT_EQ(bytes_of(&thisuser, 1024), pattern(3 * 1024).substr(n * 1024u, 1024)) << n;
    }
}

TEST_F(Records, UserFieldsStandAtTheirOffsets)
{
    config_with_datadir("");
    std::string u(8 * 1024, '\0');
    // User 7 is the eighth and last record, starting at byte 7168. The offsets below are relative
    // to it.
    size_t r = 7 * 1024;
    u.replace(r + 0, 3, "BOB");
    u.replace(r + 31, 9, "Bob Smith");
    u.replace(r + 174, 8, "12/20/94");
    u.replace(r + 192, 5, "hello");
    u[r + 496] = 'M';
    // 200 and 255 do not fit a signed byte, where they would read as -56 and -1, so these values
    // also check that the fields are unsigned.
    u[r + 575] = static_cast<char>(200);
    u[r + 584] = static_cast<char>(255);
    u[r + 585] = 30;
    u[r + 628] = 2;
    u.replace(r + 688, 4, "\xff\xff\x0c\x00", 4);
    // Numbers are 16 bits with the low byte first: 43 00 is 67, 40 9C is 0x9C40 or 40000, and 05
    // 00 is 5. The explicit length keeps the zero bytes, at which a plain literal would stop.
    u.replace(r + 694, 6, "\x43\x00\x40\x9c\x05\x00", 6);
    u.replace(r + 722, 4, "\x04\x00\x08\x00", 4);
    write("USER.LST", u);
    usernum = 7;
    ASSERT_EQ(read_user(), 1);
    EXPECT_STREQ(reinterpret_cast<const char *>(thisuser.name), "BOB");
    EXPECT_STREQ(reinterpret_cast<const char *>(thisuser.realname), "Bob Smith");
    EXPECT_STREQ(reinterpret_cast<const char *>(thisuser.laston), "12/20/94");
    EXPECT_STREQ(reinterpret_cast<const char *>(thisuser.note), "hello");
    EXPECT_EQ(thisuser.sex, 'M');
    EXPECT_EQ(thisuser.age, 200);
    EXPECT_EQ(thisuser.sl, 255);
    EXPECT_EQ(thisuser.dsl, 30);
    EXPECT_EQ(thisuser.waiting, 2);
    EXPECT_EQ(thisuser.forwardusr, 65535);
    EXPECT_EQ(thisuser.forwardsys, 12);
    EXPECT_EQ(thisuser.msgpost, 67);
    EXPECT_EQ(thisuser.emailsent, 40000);
    EXPECT_EQ(thisuser.feedbacksent, 5);
    EXPECT_EQ(thisuser.emailnet, 4);
    EXPECT_EQ(thisuser.postnet, 8);
}

TEST_F(Records, RecordBeyondTheEndLeavesTheUserZero)
{
    config_with_datadir("");
    write("USER.LST", pattern(10 * 1024));
    // Record 10 would begin at byte 10240, exactly where the ten-record file ends. Nothing can be
    // read, yet the call succeeds with a zero user.
    usernum = 10;
    EXPECT_EQ(read_user(), 1);
    EXPECT_EQ(bytes_of(&thisuser, 1024), std::string(1024, '\0'));
}

TEST_F(Records, FileEndingInsideTheRecordFillsItsStart)
{
    config_with_datadir("");
    // Record 1 begins at 1024, so just 100 of its bytes exist; the other 924 have to be zero.
    write("USER.LST", pattern(1024 + 100));
    usernum = 1;
    EXPECT_EQ(read_user(), 1);
    EXPECT_EQ(bytes_of(&thisuser, 100), pattern(1124).substr(1024));
    EXPECT_EQ(bytes_of(reinterpret_cast<const char *>(&thisuser) + 100, 924), std::string(924, '\0'));
}

TEST_F(Records, NegativeUserNumberReadsNoOnesRecord)
{
    config_with_datadir("");
    write("USER.LST", pattern(4 * 1024));
    // Multiplied out, this number would give the offset -1024. The file is filled with the
    // pattern, so a record taken from it would differ from the expected zeros.
    usernum = -1;
    EXPECT_EQ(read_user(), 1);
    EXPECT_EQ(bytes_of(&thisuser, 1024), std::string(1024, '\0'));
}

TEST_F(Records, LargestUserNumberSeeksWithoutOverflow)
{
    config_with_datadir("");
    // The offset needs more than 16 bits. Cut to 16 bits, 33553408 would become 64512, which lies
    // in the hole of the sparse file and would give an empty name instead of LAST.
    int fd = open("USER.LST", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, "LAST", 4, 33553408), 4);  // 1024 * 32767, a sparse file
    close(fd);
    usernum = 32767;
    EXPECT_EQ(read_user(), 1);
    EXPECT_STREQ(reinterpret_cast<const char *>(thisuser.name), "LAST");
}

TEST_F(Records, MissingUserFileFails)
{
    config_with_datadir("");
    EXPECT_EQ(read_user(), 0);
}

struct PathCase {
    std::string datadir;
    std::string folder;  // where the files are then looked for, "" for here
    std::string prefix;  // and the start of their names
};

TEST_F(Records, DataDirectoryTextIsPrefixedWithNoSeparatorAdded)
{
    const PathCase cases[] = {
        {"", "", ""},
        {"data/", "data/", ""},
        {"data", "", "data"},  // no closing separator: dataUSER.LST
        {std::string(79, 'd') + "/", std::string(79, 'd') + "/", ""},  // 80 characters
        {std::string(80, 'e') + "/", std::string(80, 'e') + "/", ""},  // 81, no NUL
    };
    for (const PathCase &c : cases) {
        std::string user = c.folder + c.prefix + "USER.LST";
        std::string stat = c.folder + c.prefix + "STATUS.DAT";
        write(user, "PATH");
        // Bytes 69 and 70 hold localposts, low byte first: 34 12 is 0x1234, or 4660.
        write(stat, std::string(69, '\0') + "\x34\x12");
        std::string cfg(5660, '\0');
        cfg.replace(204, c.datadir.size(), c.datadir);  // 81 bytes overwrite datadir's NUL
        // datadir occupies bytes 204 to 284. With 81 characters it has no NUL, so a reader that
        // ran on past its width would pick up this X and look for a file that does not exist.
        if (c.datadir.size() == 81)
            cfg[285] = 'X';  // and the next field begins right after it
        write("CONFIG.DAT", cfg);
        ASSERT_EQ(read_config(), 1);
        usernum = 0;
        // Both globals are cleared so that values left by the previous case cannot pass for a
        // successful read.
        memset(&thisuser, 0, sizeof thisuser);
        memset(&status, 0, sizeof status);
        EXPECT_EQ(read_user(), 1) << c.datadir;
        EXPECT_STREQ(reinterpret_cast<const char *>(thisuser.name), "PATH") << c.datadir;
        EXPECT_EQ(read_status(), 1) << c.datadir;
        EXPECT_EQ(status.localposts, 4660) << c.datadir;
        // Both files go before the next case, which must find its own and not these.
        unlink(user.c_str());
        unlink(stat.c_str());
    }
}

struct SeparatorCase {
    std::string datadir;
    std::vector<std::string> folders;  // where a USER.LST and a STATUS.DAT lie, each saying so
    const char *found;                 // the one read, or nullptr for none
};

TEST_F(Records, DataDirectoryWithoutClosingSeparatorGetsOneWhenTheFileIsNotThere)
{
    // The text is first used as a plain prefix. If no file is found and the text is neither empty
    // nor ends in '/', '\' or ':', a '/' is put after it for a second try. "data" with both files
    // present therefore reads dataUSER.LST, and data/USER.LST is reached when that one is absent.
    const SeparatorCase cases[] = {
        {"data", {"data/"}, "data/"},              // WWIV 5: data/USER.LST
        {"data", {"data", "data/"}, "data"},       // dataUSER.LST first, as before
        {"bbs/data", {"bbs/data/"}, "bbs/data/"},
        {"data/", {"data/"}, "data/"},
        {"data\\", {"data\\/"}, nullptr},            // a closing separator: nothing added
        {"C:", {"C:/"}, nullptr},
        {"", {"/"}, nullptr},                      // never the root folder
        {"data", {}, nullptr},
    };
    for (const SeparatorCase &c : cases) {
        for (const std::string &f : c.folders) {
            // Each file contains its own path prefix, so the text that arrives tells which of the
            // candidates was opened.
            write(f + "USER.LST", f);
            write(f + "STATUS.DAT", std::string(69, '\0') + f);
        }
        std::string cfg(5660, '\0');
        cfg.replace(204, c.datadir.size(), c.datadir);
        write("CONFIG.DAT", cfg);
        ASSERT_EQ(read_config(), 1);
        memset(&thisuser, 0, sizeof thisuser);
        memset(&status, 0, sizeof status);
        usernum = 0;
        EXPECT_EQ(read_user(), c.found != nullptr) << c.datadir;
        EXPECT_EQ(read_status(), c.found != nullptr) << c.datadir;
        if (c.found != nullptr) {
            EXPECT_STREQ(reinterpret_cast<const char *>(thisuser.name), c.found) << c.datadir;
            // The prefix was written from byte 69 of STATUS.DAT and is read back as text from
            // there. The zeros that a short file leaves behind it end the string.
            EXPECT_STREQ(reinterpret_cast<const char *>(&status) + 69, c.found) << c.datadir;
        }
        for (const std::string &f : c.folders) {
            unlink((f + "USER.LST").c_str());
            unlink((f + "STATUS.DAT").c_str());
        }
    }
}

/* ---- STATUS.DAT ---- */

TEST_F(Records, StatusFiguresComeFromOddOffsets)
{
    config_with_datadir("");
    std::string s(151, '\0');
    // The figures start at 69, 77 and 83. A structure with its 16-bit fields aligned to even
    // addresses would shift them, so these checks fail if the layout gains padding.
    s.replace(69, 2, "\x34\x12");
    s.replace(77, 2, "\x0c\x00", 2);
    s.replace(83, 2, "\xff\xff");
    write("STATUS.DAT", s);
    ASSERT_EQ(read_status(), 1);
    EXPECT_EQ(status.localposts, 4660);
    EXPECT_EQ(status.msgposttoday, 12);
    EXPECT_EQ(status.uptoday, 65535);
}

TEST_F(Records, StatusArrivesByteForByteAndShortFilesLeaveZero)
{
    config_with_datadir("");
    write("STATUS.DAT", pattern(400));
    ASSERT_EQ(read_status(), 1);
    // Of the 400 bytes in the file the first 151 are kept.
    EXPECT_EQ(bytes_of(&status, 151), pattern(151));

    memset(&status, 0, sizeof status);
    // Eighty bytes end between the figures: localposts at 69 and msgposttoday at 77 are inside,
    // uptoday at 83 is beyond the end and must stay zero.
    std::string s = pattern(80);
    write("STATUS.DAT", s);
    ASSERT_EQ(read_status(), 1);
    EXPECT_EQ(status.localposts, static_cast<uint8_t>(s[69]) | static_cast<uint8_t>(s[70]) << 8);
    EXPECT_NE(status.msgposttoday, 0);
    EXPECT_EQ(status.uptoday, 0);
}

TEST_F(Records, MissingStatusFileFails)
{
    config_with_datadir("");
    EXPECT_EQ(read_status(), 0);
}

/* ---- Text fields ---- */

TEST(FieldText, FieldWithoutNulYieldsExactlyItsWidth)
{
    const char field[5] = {'A', 'B', 'C', 'D', 'E'};
    // One byte more than the field is wide, for the NUL that field_text adds when the field itself
    // has none.
    char out[6];
    EXPECT_STREQ(field_text(out, field, 5), "ABCDE");
    // The text stops at the first NUL; the D and E behind it are leftovers that must not appear.
    const char shorter[5] = {'A', 'B', 0, 'D', 'E'};
    EXPECT_STREQ(field_text(out, shorter, 5), "AB");
}

}  // namespace
