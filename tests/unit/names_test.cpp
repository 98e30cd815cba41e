// File names on POSIX are found whatever their case, as DOS finds them: the
// exact name first, then a match of each component ignoring case (exact, all
// upper case, all lower case, any other mix), never a folder as the file, and
// nothing is ever created. A name not found gets its own reason, with the
// part of it at fault, and is spelt as far as the disk holds it.
#include <dirent.h>
#include <sys/stat.h>

#include <limits.h>
#include <string.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bbs_fixture.h"
#include "case_name.h"
#include "platform.h"

namespace {

struct NameCase {
    const char *name;
    std::vector<std::string> present;  // each file holds its own path; "x/" is a folder,
                                       // "x@y" a symbolic link to y
    const char *asked;
    const char *found;                 // the file opened (as written), or nullptr
    int16_t why = 0;                   // none found: the reason pl_why gives
    const char *spelt = nullptr;       // the name as on disk, where it is not found's or asked
    uint16_t at = 0;                   // none found: the part at fault, as pl_why_at gives it
};

const NameCase cases[] = {
    {"exact", {"USER.LST", "user.lst"}, "USER.LST", "USER.LST"},
    {"exact lower", {"USER.LST", "user.lst"}, "user.lst", "user.lst"},
    {"lower on disk", {"config.dat"}, "CONFIG.DAT", "config.dat"},
    {"upper on disk", {"CONFIG.DAT"}, "config.dat", "CONFIG.DAT"},
    {"upper before lower", {"user.lst", "USER.LST", "User.Lst"}, "User.lst", "USER.LST"},
    {"lower before mixed", {"User.Lst", "user.lst"}, "USER.lst", "user.lst"},
    {"mixed only", {"User.Lst"}, "USER.LST", "User.Lst"},
    {"mixes in byte order", {"uSER.LST", "User.Lst"}, "USER.lst", "User.Lst"},
    {"each folder", {"data/", "data/user.lst"}, "DATA/USER.LST", "data/user.lst"},
    {"deep path", {"e/", "e/1/", "e/1/temp/", "e/1/temp/chain.txt"}, "E/1/TEMP/CHAIN.TXT",
     "e/1/temp/chain.txt"},
    {"dot components", {"data/", "data/status.dat"}, "./DATA/../data/STATUS.DAT",
     "data/status.dat", 0, "./data/../data/status.dat"},
    {"folder is no file", {"vosklar.ans/"}, "VOSKLAR.ANS", nullptr, PL_FOLDER, "vosklar.ans"},
    {"folder of the exact name", {"VOSKLAR.ANS/"}, "VOSKLAR.ANS", nullptr, PL_FOLDER},
    {"folder skipped for the file", {"Vosklar.ans/", "vosklar.ans"}, "VOSKLAR.ANS", "vosklar.ans"},
    {"folder of the exact name skipped", {"VOSKLAR.ANS/", "vosklar.ans"}, "VOSKLAR.ANS",
     "vosklar.ans"},
    {"folder of the exact path skipped", {"data/", "data/USER.LST/", "data/user.lst"},
     "data/USER.LST", "data/user.lst"},
    {"file is no folder", {"DATA", "data/", "data/user.lst"}, "DATA/USER.LST", "data/user.lst"},
    {"no such name", {"user.lst"}, "USERS.LST", nullptr, PL_NOT_FOUND},
    {"different length", {"user.lst"}, "USER.LS", nullptr, PL_NOT_FOUND},
    {"no such folder", {"data/", "data/user.lst"}, "DAT/USER.LST", nullptr, PL_NO_PATH, nullptr, 3},
    {"a file for a folder", {"data"}, "DATA/USER.LST", nullptr, PL_NO_PATH, "data/USER.LST", 4},
    {"trailing slash", {"user.lst"}, "USER.LST/", nullptr, PL_NO_PATH, "user.lst/", 8},
    {"folder found, file not", {"data/"}, "DATA/USER.LST", nullptr, PL_NOT_FOUND, "data/USER.LST"},
    {"link to nothing", {"VOSKLAR.ANS@gone.ans"}, "VOSKLAR.ANS", nullptr, PL_NO_TARGET},
    {"link to nothing in another case", {"vosklar.ans@gone.ans"}, "VOSKLAR.ANS", nullptr,
     PL_NO_TARGET, "vosklar.ans"},
    {"link to nothing skipped for the file", {"VOSKLAR.ANS@gone.ans", "vosklar.ans"}, "VOSKLAR.ANS",
     "vosklar.ans"},
    {"link to a file", {"vosklar.ans", "VOSKLAR.ANS@vosklar.ans"}, "VOSKLAR.ANS", "vosklar.ans",
     0, "VOSKLAR.ANS"},
    {"folder link to nothing", {"data@gone"}, "DATA/USER.LST", nullptr, PL_NO_TARGET,
     "data/USER.LST", 4},
    {"loop of links", {"VOSKLAR.ANS@VOSKLAR.ANS"}, "VOSKLAR.ANS", nullptr, PL_LINK_LOOP},
    {"loop of two links", {"vosklar.ans@a", "a@vosklar.ans"}, "VOSKLAR.ANS", nullptr, PL_LINK_LOOP,
     "vosklar.ans"},
    {"folder in a loop", {"data@data"}, "data/user.lst", nullptr, PL_LINK_LOOP, nullptr, 4},
    {"empty", {"user.lst"}, "", nullptr, PL_NOT_FOUND},
    {"longer than any name", {"data/"}, "DATA/AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", nullptr, PL_NOT_FOUND,
     "data/AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
};

// gtest finds this by its name and argument type, and prints the case's name on failure in place
// of the struct's bytes.
void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

std::set<std::string> listing(const std::string &dir)
{
    std::set<std::string> names;
    DIR *d = opendir(dir.c_str());
    while (struct dirent *e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..")
            continue;
        struct stat st;
        std::string path = dir + "/" + n;
        EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;  // a link is an entry, not followed
        names.insert(path);
        if (S_ISDIR(st.st_mode))
            for (const std::string &inner : listing(path))
                names.insert(inner);
    }
    closedir(d);
    return names;
}

// WithParamInterface and not TestWithParam, because BbsFiles already brings in the gtest base
// class and a second one would be ambiguous.
class Names : public BbsFiles, public ::testing::WithParamInterface<NameCase> {};

TEST_P(Names, OpensTheBestMatchAndCreatesNothing)
{
    const NameCase &c = GetParam();
    for (const std::string &p : c.present) {
        size_t at = p.find('@');
        if (at != std::string::npos)
            ASSERT_EQ(symlink(p.substr(at + 1).c_str(), p.substr(0, at).c_str()), 0) << p;
        else if (p.back() == '/')
            ASSERT_EQ(mkdir(p.c_str(), 0755), 0) << p;
        else
            write(p, p);
    }
    std::set<std::string> before = listing(".");
    for (int16_t mode : {PL_READ, PL_UPDATE}) {
        int16_t h = pl_open(c.asked, mode);
        if (c.found == nullptr) {
            EXPECT_EQ(h, -1) << c.asked;
            EXPECT_EQ(pl_why(), c.why) << c.asked;
            EXPECT_EQ(pl_why_at(), c.at) << c.asked;
        } else {
            ASSERT_GE(h, 0) << c.asked;
            char buf[64] = {};
            pl_read(h, buf, sizeof buf - 1);
            pl_close(h);
            EXPECT_EQ(std::string(buf), c.found) << c.asked;
        }
    }
    EXPECT_EQ(pl_find(c.asked), c.found != nullptr) << c.asked;
    if (c.found == nullptr) {
        EXPECT_EQ(pl_why(), c.why) << c.asked;
        EXPECT_EQ(pl_why_at(), c.at) << c.asked;
    }
    char name[PATH_MAX] = {};
    strncpy(name, c.asked, sizeof name - 1);
    pl_disk_name(name, sizeof name);
    EXPECT_STREQ(name, c.spelt ? c.spelt : c.found ? c.found : c.asked);
    EXPECT_EQ(listing("."), before);
}

// A name as on disk that would not fit the room given is left as asked.
TEST_F(BbsFiles, DiskNameThatDoesNotFitIsLeftAsAsked)
{
    write("user.lst", "x");
    char name[] = "USER.LST";
    // One byte short: the name takes 8 characters and its NUL, 9 in all, and only 8 are offered.
    // The full size below then corrects it.
    pl_disk_name(name, sizeof name - 1);
    EXPECT_STREQ(name, "USER.LST");
    pl_disk_name(name, sizeof name);
    EXPECT_STREQ(name, "user.lst");
}

// gtest stops the run on two cases with the same name, so a new case needs one of its own.
INSTANTIATE_TEST_SUITE_P(Cases, Names, ::testing::ValuesIn(cases), CaseName());

}  // namespace
