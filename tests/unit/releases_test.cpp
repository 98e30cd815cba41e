// Every WWIV release sysops run, one row each: the files as that release
// writes them (its drop files' shape, CONFIG.DAT or config.json, USER.LST
// and STATUS.DAT, each field at the offset its headers give, written as
// literal bytes), and the 19 figures the door reads from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbs_fixture.h"
#include "case_name.h"
#include "door.h"
#include "figures.h"

namespace {

enum Layout {
    DOS,    // WWIV 4.x: upper-case names, CR LF, CHAIN.TXT of 31 lines in the BBS's folder
    LINUX,  // WWIV 5: lower-case names, datadir "data", e/1/temp/chain.txt of 37 lines
};
enum Config {
    DAT_5660,      // WWIV 4.2x's CONFIG.DAT
    DAT_6228,      // WWIV 4.30 and 4.31: 6228 bytes, the same fields in the first 5660
    DAT_HEADER,    // WWIV 5 to 5.5: 6228 bytes with WWIV 5's header where newuserpw was
    JSON_AND_DAT,  // 5.6 and later: config.json, and a stale legacy config.dat
    JSON_ONLY,     // 5.6 and later, freshly installed: no config.dat
};

struct Release {
    const char *name;
    Layout layout;
    Config config;
    uint8_t age_byte;    // the user record's byte 575
    uint8_t birth_year;  // year - 1900 of a January 1 birthday; 0: none kept
    const char *line5;   // chain.txt's line 5, the age WWIV gives
    const char *door32;  // door32.sys's line 5: the user number from 5.1, 999999 in 5.0; 0: none
    const char *age;     // the age shown, from either drop file
};

// The fake platform's today is 2026-06-15: born 1990-01-01 is 36.
const Release releases[] = {
    {"WWIV 4.2x", DOS, DAT_5660, 36, 90, "36", 0, "36"},
    // 4.2x keeps the age in its record: the byte is shown whatever line 5 says.
    {"WWIV 4.2x byte before line 5", DOS, DAT_5660, 35, 90, "36", 0, "35"},
    {"WWIV 4.31", DOS, DAT_6228, 36, 90, "36", 0, "36"},
    // 5.0 writes 999999 on door32.sys's line 5: the number is chain.txt's beside it.
    {"WWIV 5.0.0", LINUX, DAT_HEADER, 36, 90, "36", "999999", "36"},
    {"WWIV 5.1.0", LINUX, DAT_HEADER, 36, 90, "36", "7", "36"},
    {"WWIV 5.2.0", LINUX, DAT_HEADER, 36, 90, "36", "7", "36"},
    {"WWIV 5.3.1", LINUX, DAT_HEADER, 36, 90, "36", "7", "36"},
    {"WWIV 5.4.0", LINUX, DAT_HEADER, 36, 90, "36", "7", "36"},
    // 5.4's nightly event writes 119 for a user with no birthday.
    {"WWIV 5.4.0 no birthday", LINUX, DAT_HEADER, 119, 0, "119", "7", "119"},
    // From 5.5 nothing writes the byte: line 5 is reckoned from the birthday.
    {"WWIV 5.5.1", LINUX, DAT_HEADER, 0, 90, "36", "7", "36"},
    {"WWIV 5.6.1", LINUX, JSON_AND_DAT, 0, 90, "36", "7", "36"},
    {"WWIV 5.7.2", LINUX, JSON_AND_DAT, 0, 90, "36", "7", "36"},
    {"WWIV 5.8.0", LINUX, JSON_AND_DAT, 0, 90, "36", "7", "36"},
    {"WWIV 5.8.0 fresh install", LINUX, JSON_ONLY, 0, 90, "36", "7", "36"},
    // A board upgraded from 5.4 keeps the byte its nightly event last wrote.
    {"WWIV 5.8.0 upgraded from 5.4", LINUX, JSON_AND_DAT, 28, 90, "36", "7", "36"},
    {"WWIV 5.8.0 upgraded, no birthday", LINUX, JSON_AND_DAT, 119, 0, "0", "7", "0"},
    {"WWIV 5.9 head", LINUX, JSON_AND_DAT, 0, 90, "36", "7", "36"},
};

void PrintTo(const Release &r, std::ostream *os) { *os << r.name; }

void put(std::string &bytes, size_t at, const std::string &field)
{
    bytes.replace(at, field.size(), field);
}

void put16(std::string &bytes, size_t at, unsigned v)
{
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>(v >> 8);
}

class Releases : public BbsFiles, public ::testing::WithParamInterface<Release> {
protected:
    const Release &r = GetParam();

    std::string named(const std::string &dos_name) const
    {
        std::string n = dos_name;
        if (r.layout == LINUX)
            for (char &c : n)
                c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        return n;
    }
    std::string datadir() const { return r.layout == LINUX ? "data" : "DATA/"; }

    // CONFIG.DAT (systemname 772, systemphone 823, sysopname 836, datadir 204),
    // with the sysop's name given.
    void config_dat(const std::string &sysop)
    {
        std::string c(r.config == DAT_5660 ? 5660 : 6228, '\0');
        if (r.config != DAT_5660 && r.config != DAT_6228) {
            put(c, 0, std::string("WWIV\0", 5));
            put16(c, 6, 520);  // version
            c[8] = 1;          // revision
            put16(c, 12, 6228);
        }
        put(c, 204, datadir());
        put(c, 772, "Vosklar Test BBS");
        put(c, 823, "555-555-0199");
        put(c, 836, sysop);
        write(named("CONFIG.DAT"), c);
    }

    void config()
    {
        if (r.config == JSON_AND_DAT || r.config == JSON_ONLY)
            write("config.json", "{\"version\":1,\"config\":{\"datadir\":\"data\",\"systemname\":"
                                 "\"Vosklar Test BBS\",\"systemphone\":\"555-555-0199\","
                                 "\"sysopname\":\"The Sysop\",\"sl\":[{\"posts\":20}]}}\n");
        if (r.config != JSON_ONLY)
            config_dat(r.config == JSON_AND_DAT ? "Stale Sysop" : "The Sysop");
    }

    // USER.LST of 10 records: user 7 is the caller, the others hold other users.
    void users()
    {
        std::string all(10 * 1024, '\0');
        for (int n = 1; n < 10; n++)
            if (n != 7)
                put(all, n * 1024u, "USER " + std::to_string(n));
        size_t u = 7 * 1024;
        put(all, u + 0, "BOB");
        put(all, u + 31, "Bob Smith");
        put(all, u + 174, "12/20/94");
        put(all, u + 192, "Sysop's friend");
        all[u + 496] = 'M';
        all[u + 575] = static_cast<char>(r.age_byte);
        all[u + 584] = 50;   // sl
        all[u + 585] = 30;   // dsl
        all[u + 628] = 2;    // waiting
        if (r.birth_year != 0) {
            all[u + 630] = 1;  // month
            all[u + 631] = 1;  // day
            all[u + 632] = static_cast<char>(r.birth_year);
        }
        put16(all, u + 688, 5);      // forwardusr
        put16(all, u + 690, 12);     // forwardsys
        put16(all, u + 694, 67);     // msgpost
        put16(all, u + 696, 40000);  // emailsent
        put16(all, u + 698, 5);      // feedbacksent
        put16(all, u + 722, 4);      // emailnet
        put16(all, u + 724, 8);      // postnet
        write(datadir() + (r.layout == LINUX ? "/" : "") + named("USER.LST"), all);
    }

    void status_dat()
    {
        std::string s(151, '\0');
        put(s, 0, "06/15/26");
        put16(s, 69, 4660);  // localposts
        put16(s, 77, 12);    // msgposttoday
        put16(s, 83, 3);     // uptoday
        write(datadir() + (r.layout == LINUX ? "/" : "") + named("STATUS.DAT"), s);
    }

    // chain.txt: DOS lines end in CR LF; WWIV 5 on Linux ends each in LF but
    // line 20 (the speed, "KB" for a local caller), which ends in CR LF.
    std::string chain_path() const { return r.layout == LINUX ? "e/1/temp/chain.txt" : "CHAIN.TXT"; }
    void chain()
    {
        std::vector<std::string> lines = {"7", "BOB", "Bob Smith", "", r.line5, "M", "0",
                                          "12/20/94", "80", "25", "50", "0", "0", "1", "1",
                                          "3600"};
        if (r.layout == DOS) {
            for (const char *l : {"C:\\WWIV\\GFILES\\", "C:\\WWIV\\DATA\\", "LOG.DAT", "38400", "1",
                                  "Vosklar Test BBS", "The Sysop", "0", "0", "0", "0", "0", "8N1",
                                  "38400", "1"})
                lines.push_back(l);
        } else {
            for (const char *l : {"/home/wwiv/gfiles", "/home/wwiv/data", "260615.log", "KB", "1",
                                  "Vosklar Test BBS", "The Sysop", "0", "0", "0", "0", "0", "8N1",
                                  "0", "0", "0", "0", "0", "0", "0", "Telnet"})
                lines.push_back(l);
        }
        std::string body;
        for (size_t i = 0; i < lines.size(); i++)
            body += lines[i] + (r.layout == DOS || i == 19 ? "\r\n" : "\n");
        write(chain_path(), body);
    }

    // door32.sys beside chain.txt, 11 lines: comm type 0 and the socket 5.
    void door32_sys()
    {
        write("e/1/temp/door32.sys", std::string("0\n5\n38400\nWWIV 5\n") + r.door32 +
                                         "\nBob Smith\nBOB\n50\n3480\n1\n1\n");
    }

    void SetUp() override
    {
        BbsFiles::SetUp();
        config();
        users();
        status_dat();
        chain();
        if (r.door32)
            door32_sys();
        write("VOSKLAR.ANS", "\x1b[0m\x1b[2J");
    }

    // The 19 figures the door shows, read through the drop file.
    std::vector<std::string> figures_through(const std::string &drop)
    {
        std::vector<std::string> texts;
        if (run_door(drop.c_str(), RUN_CHECK, 0) != STEP_DONE)
            return texts;
        for (int fig = FIG_ALIAS; fig < FIG_PAUSE; fig++) {
            char buf[FIGURE_TEXT_SIZE];
            texts.push_back(std::string(buf, figure_text(fig, buf)));
        }
        return texts;
    }
    std::vector<std::string> expected() const
    {
        return {"BOB #7", "Bob Smith", "50", "30", "2", "40000", "4", "5", "67", "8", r.age, "M",
                "12/20/94", "The Sysop is Not Here To Bug You", "4660", "12", "3", "#5 @12",
                "Sysop's friend"};
    }
};

TEST_P(Releases, EveryFigureThroughEachDropFile)
{
    EXPECT_EQ(figures_through(chain_path()), expected()) << "chain.txt";
    if (r.door32) {
        EXPECT_EQ(figures_through("e/1/temp/door32.sys"), expected()) << "door32.sys";
    }
}

INSTANTIATE_TEST_SUITE_P(Wwiv, Releases, ::testing::ValuesIn(releases), CaseName());

}  // namespace
