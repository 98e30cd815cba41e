// The door on WWIV 5 for Linux, as sysops install it: lower-case names,
// config.json beside (or without) the legacy config.dat, datadir "data",
// the age on the chain file's line 5, started the way WWIV 5 starts a STDIO
// door and read through its one-byte pump.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "door_texts.h"
#include "harness.h"
#include "platform.h"

namespace {

using e2e::Door;
using e2e::Figures;
using e2e::TempDir;
using e2e::Wwiv5Host;

const std::string chain = "e/1/temp/chain.txt";

// The door's command line as the chain editor holds it: its absolute path, %1.
std::string command(const std::string &args = "")
{
    return "'" + e2e::bin("vosklar") + "' " + chain + args;
}

void make_wwiv5(const std::string &dir, std::vector<std::string> options = {},
                const std::string &template_name = "VOSKLAR.ANS")
{
    options.insert(options.begin(), {"--layout", "wwiv5"});
    e2e::make_bbs(dir, options, false);
    e2e::write_file(dir + "/" + template_name, e2e::read_file(e2e::source("share/VOSKLAR.ANS")));
}

// Every file below dir with its bytes.
std::map<std::string, std::string> files(const std::string &dir)
{
    std::map<std::string, std::string> all;
    DIR *d = opendir(dir.c_str());
    if (d == nullptr)
        return all;
    while (struct dirent *e = readdir(d)) {
        std::string name = e->d_name, path = dir + "/" + name;
        struct stat st;
        if (name == "." || name == ".." || stat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            all[path + "/"] = "";
            for (const auto &f : files(path))
                all.insert(f);
        } else {
            all[path] = e2e::read_file(path);
        }
    }
    closedir(d);
    return all;
}

std::string json(const std::string &datadir, const std::string &sysop, const std::string &phone)
{
    return "{\"version\":1,\"config\":{\"datadir\":\"" + datadir + "\",\"sysopname\":\"" + sysop +
           "\",\"systemphone\":\"" + phone + "\"}}";
}

// Every figure at its cell; the places that differ say so.
void expect_figures(const Door &door, const Figures &figures)
{
    for (const auto &f : figures) {
        int n = 0;
        for (unsigned char c : f.second)
            n += (c & 0xC0) != 0x80;
        EXPECT_EQ(door.text(f.first.first, f.first.second, n), f.second)
            << "at column " << f.first.first << ", row " << f.first.second << "\n" << door.screen();
    }
}

/* ---- The screen on WWIV 5's files ---- */

struct ScreenCase {
    const char *name;
    std::vector<std::string> options;  // for mkbbs, after --layout wwiv5
    const char *template_name;
    const char *stale_config_dat;      // a config.dat of another system's sysop, or nullptr
    Figures changed;                   // figures that differ from the sample
    uint8_t age_byte = 0;              // the caller's age byte as WWIV 5.4 or older left it
};

void PrintTo(const ScreenCase &c, std::ostream *os) { *os << c.name; }

const ScreenCase screen_cases[] = {
    {"AsInstalled", {}, "VOSKLAR.ANS", nullptr, {}},
    {"ConfigJsonOnly", {"--config-dat", "0"}, "VOSKLAR.ANS", nullptr, {}},
    {"StaleConfigDat", {}, "VOSKLAR.ANS", "Former Sysop", {}},
    {"DatadirWithSeparator", {"--datadir", "data/"}, "VOSKLAR.ANS", nullptr, {}},
    {"LowerCaseTemplate", {}, "vosklar.ans", nullptr, {}},
    {"AgeFromLine5", {"--age", "36", "--sysop", "Ada Q. Sysop", "--phone", "555-867-5309"},
     "vosklar.ans", nullptr,
     {{{20, 10}, "36"}, {{8, 13}, "Ada Q. Sysop is Not Here To Bug You"}}},
    {"AgeByteLeftByAnUpgrade", {"--age", "36"}, "VOSKLAR.ANS", nullptr, {{{20, 10}, "36"}}, 28},
};

class Wwiv5Screen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Wwiv5Screen, EveryFigureAtItsCell)
{
    const ScreenCase &c = GetParam();
    TempDir bbs;
    make_wwiv5(bbs.path, c.options, c.template_name);
    if (c.stale_config_dat != nullptr) {
        TempDir old;
        e2e::make_bbs(old.path, {"--layout", "wwiv5", "--sysop", c.stale_config_dat, "--datadir",
                                 "olddata/"});
        e2e::write_file(bbs / "config.dat", e2e::read_file(old / "config.dat"));
    }
    if (c.age_byte != 0) {
        std::string users = e2e::read_file(bbs / "data/user.lst");
        users[7 * 1024 + 575] = static_cast<char>(c.age_byte);
        e2e::write_file(bbs / "data/user.lst", users);
    }
    Figures figures = e2e::sample_figures;
    for (const auto &f : c.changed)
        figures[f.first] = f.second;

    Door door(Wwiv5Host{}, command(), bbs.path, {e2e::leds(bbs, false)});
    ASSERT_TRUE(door.wait_text("Would you like to view your stats?")) << door.screen();
    door.type("y");
    ASSERT_TRUE(door.wait_until([&] { return door.text(36, 21, 7) == "\u2500PAUSE\u2500"; }))
        << door.screen();
    door.pump(200);
    expect_figures(door, figures);
    door.type("k");
    EXPECT_EQ(door.wait_exit(), 0) << door.screen();
    EXPECT_TRUE(e2e::same_modes(door.modes(), door.initial_modes()));
}

INSTANTIATE_TEST_SUITE_P(Cases, Wwiv5Screen, ::testing::ValuesIn(screen_cases),
                         [](const auto &info) { return std::string(info.param.name); });

/* ---- A config.json that cannot be used ---- */

struct JsonCase {
    const char *name;
    std::string content;  // of config.json; "/" makes it a folder
};

void PrintTo(const JsonCase &c, std::ostream *os) { *os << c.name; }

const std::string good = json("data", "Json Sysop", "555-867-5309");

const JsonCase json_cases[] = {
    {"NotJson", "datadir=data\n"},
    {"Empty", ""},
    {"CutShort", good.substr(0, good.size() - 2)},
    {"ArrayAtTheTop", "[" + good + "]"},
    {"TwoObjects", good + good},
    {"NoConfigObject", "{\"version\":1,\"datadir\":\"data\"}"},
    {"ConfigNotAnObject", "{\"config\":\"data\"}"},
    {"DatadirMissing", "{\"config\":{\"sysopname\":\"Json Sysop\",\"systemphone\":\"5\"}}"},
    {"NumberForText", "{\"config\":{\"datadir\":5,\"sysopname\":\"J\",\"systemphone\":\"5\"}}"},
    {"NullForText", "{\"config\":{\"datadir\":null,\"sysopname\":\"J\",\"systemphone\":\"5\"}}"},
    {"KeyInsideAnotherObject", "{\"config\":{\"sl\":" + good + "}}"},
    {"EscapedNul", json("da\\u0000ta", "Json Sysop", "555")},
    {"RawNul", json(std::string("da\0ta", 5), "Json Sysop", "555")},
    {"NulAfterTheObject", good + std::string(1, '\0')},
    {"BadEscape", json("data\\q", "Json Sysop", "555")},
    {"ByteOrderMark", "\xEF\xBB\xBF" + good},
    {"CommaMissing",
     "{\"version\":1 \"config\":{\"datadir\":\"data\",\"sysopname\":\"Json Sysop\"}}"},
    {"TrailingComma", "{\"config\":{\"datadir\":\"data\",\"sysopname\":\"Json Sysop\",}}"},
    {"TwoCommas", "{\"config\":{\"datadir\":\"data\",,\"sysopname\":\"Json Sysop\"}}"},
    {"Comment", "{\"config\":{\"datadir\":\"data\", // the data\n\"sysopname\":\"Json Sysop\"}}"},
    {"SingleQuotes", "{'config':{'datadir':'data','sysopname':'Json Sysop'}}"},
    {"NameWithoutQuotes", "{config:{\"datadir\":\"data\",\"sysopname\":\"Json Sysop\"}}"},
    {"TabInAString", json("da\tta", "Json Sysop", "555")},
    {"LeadingZero", "{\"version\":01," + good.substr(1)},
    {"NumberTooBig", "{\"ratio\":1e309," + good.substr(1)},
    {"FirstHalfOfAPairAlone", json("data", "Json \\ud83d Sysop", "555")},
    {"WrongClosingBracket", "{\"sl\":[1,2}," + good.substr(1)},
    {"LongerThanItsFieldHolds", json(std::string(81, 'd'), "Json Sysop", "555")},
    {"LargerThanAMebibyte", good + std::string(1024 * 1024, ' ')},
    {"MoreTokensThanTheTable",
     "{\"config\":{\"datadir\":\"data\",\"sysopname\":\"J\",\"systemphone\":\"5\",\"n\":[" +
         [] { std::string s = "0"; for (int i = 0; i < 70000; i++) s += ",0"; return s; }() +
         "]}}"},
    {"Folder", "/"},
};

class UnusableConfigJson : public ::testing::TestWithParam<JsonCase> {};

TEST_P(UnusableConfigJson, IsTreatedAsAbsentAndTheBbsStaysAsItWas)
{
    const JsonCase &c = GetParam();
    TempDir bbs;
    make_wwiv5(bbs.path, {"--sysop", "Legacy Sysop"});
    unlink((bbs / "config.json").c_str());
    if (c.content == "/")
        mkdir((bbs / "config.json").c_str(), 0755);
    else
        e2e::write_file(bbs / "config.json", c.content);

    // With config.dat: its sysop, as when there is no config.json.
    auto before = files(bbs.path);
    e2e::Result r = e2e::run({e2e::bin("vosklar"), chain, "/NOASK"}, bbs.path, "k");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Legacy Sysop is Not Here To Bug You"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Json Sysop"), std::string::npos);
    EXPECT_EQ(files(bbs.path), before);

    // Without: the usual report.
    unlink((bbs / "config.dat").c_str());
    before = files(bbs.path);
    r = e2e::run({e2e::bin("vosklar"), chain, "/NOASK"}, bbs.path, "k");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, e2e::report("Can't Open CONFIG.DAT") + e2e::attr_reset);
    EXPECT_EQ(files(bbs.path), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableConfigJson, ::testing::ValuesIn(json_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// The fields are filled as the record would hold them: a value as long as
// its field holds (its width less the closing NUL), escapes decoded.
TEST(Wwiv5Config, ValuesAsLongAsTheirFieldsHoldAndEscapes)
{
    TempDir bbs;
    make_wwiv5(bbs.path, {"--config-dat", "0", "--datadir", "./data/"});
    std::string sysop(44, 'S');
    e2e::write_file(bbs / "config.json",
                    json(".\\/data", sysop + "\\u0041\\\"\\\\Q\\tZ", "555-867-5309"));
    e2e::Result r = e2e::run({e2e::bin("vosklar"), chain, "/NOASK"}, bbs.path, "k");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\x1b[13;8H" + sysop + "A\"\\Q\tZ is Not Here"), std::string::npos)
        << r.out;
}

// Escapes beyond ASCII decode to UTF-8, as WWIV's parser decodes them: the
// data directory they name is the folder WWIV uses, and the sysop's name
// reaches the caller in the bytes WWIV sends.
TEST(Wwiv5Config, EscapesBeyondAsciiAreReadAsUtf8)
{
    TempDir bbs;
    make_wwiv5(bbs.path, {"--config-dat", "0", "--datadir", "d\xC3\xA9ta"});
    e2e::write_file(bbs / "config.json", json("d\\u00e9ta", "Ad\\u00E9la", "555-867-5309"));
    e2e::Result r = e2e::run({e2e::bin("vosklar"), chain, "/NOASK"}, bbs.path, "k");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\x1b[13;8HAd\xC3\xA9la is Not Here"), std::string::npos) << r.out;
}

/* ---- A config.json used with less ---- */

struct LenientCase {
    const char *name;
    std::string content;  // of config.json
    std::string sysop;    // the sysop line's name as the door shows it
};

void PrintTo(const LenientCase &c, std::ostream *os) { *os << c.name; }

const LenientCase lenient_cases[] = {
    {"NanAndInfinity", "{\"ratio\":NaN,\"gold\":-Infinity," + good.substr(1), "Json Sysop"},
    {"SysopMissing", "{\"config\":{\"datadir\":\"data\",\"systemphone\":\"5\"}}", ""},
    {"SysopNull", "{\"config\":{\"datadir\":\"data\",\"sysopname\":null}}", ""},
    {"PhoneMissing", "{\"config\":{\"datadir\":\"data\",\"sysopname\":\"Json Sysop\"}}",
     "Json Sysop"},
    {"SysopLongerThanItsField", json("data", std::string(60, 'J'), "555"), std::string(50, 'J')},
    {"SysopEscapedBeyondAscii", json("data", "Json \\u20ac Sysop", "555"),
     "Json \xE2\x82\xAC Sysop"},
    {"PhoneLongerThanItsField", json("data", "Json Sysop", "555-867-530900"), "Json Sysop"},
};

class LenientConfigJson : public ::testing::TestWithParam<LenientCase> {};

// Only the data directory must be there whole: the rest is read as far as
// it goes, and the stale config.dat beside it stays unread.
TEST_P(LenientConfigJson, IsUsedWithWhatItHolds)
{
    const LenientCase &c = GetParam();
    TempDir bbs;
    make_wwiv5(bbs.path, {"--sysop", "Legacy Sysop"});
    e2e::write_file(bbs / "config.json", c.content);
    e2e::Result r = e2e::run({e2e::bin("vosklar"), chain, "/NOASK"}, bbs.path, "k");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\x1b[13;8H" + c.sysop + " is Not Here To Bug You"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Legacy Sysop"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, LenientConfigJson, ::testing::ValuesIn(lenient_cases),
                         [](const auto &info) { return std::string(info.param.name); });

/* ---- Names beyond ASCII, as WWIV sends them ---- */

struct NameCase {
    const char *name;
    std::string sysopname;  // as config.json holds it
    std::string seen;       // on the caller's CP437 terminal
};

void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

const NameCase name_cases[] = {
    {"Utf8AsWwivconfigWritesIt", "Ad\xC3\xA9la", "Ad\u251C\u2310la"},
    {"EscapedLetter", "Ad\\u00e9la", "Ad\u251C\u2310la"},
    {"EscapedPair", "\\ud83d\\ude00 Sysop", "\u2261\u0192\u00FF\u00C7 Sysop"},
    {"Cp437Byte", "Ad\x82la", "Ad\u00E9la"},
};

class Wwiv5Names : public ::testing::TestWithParam<NameCase> {};

// WWIV sends a name's bytes as they are: the caller sees what WWIV shows him.
TEST_P(Wwiv5Names, ReachTheCallerAsWwivSendsThem)
{
    const NameCase &c = GetParam();
    TempDir bbs;
    make_wwiv5(bbs.path, {"--config-dat", "0"});
    e2e::write_file(bbs / "config.json", json("data", c.sysopname, "555-867-5309"));
    Door door(Wwiv5Host{}, command(" /NOASK"), bbs.path, {e2e::leds(bbs, false)});
    ASSERT_TRUE(door.wait_until([&] { return door.text(36, 21, 7) == "\u2500PAUSE\u2500"; }))
        << door.screen();
    door.pump(200);
    expect_figures(door, {{{8, 13}, c.seen + " is Not Here To Bug You"}});
    door.type("k");
    EXPECT_EQ(door.wait_exit(), 0) << door.screen();
}

INSTANTIATE_TEST_SUITE_P(Cases, Wwiv5Names, ::testing::ValuesIn(name_cases),
                         [](const auto &info) { return std::string(info.param.name); });

/* ---- Under WWIV 5's pump ---- */

// Runs as the field runs them: beside other work on a busy 2-core machine.

// Whether the screen of a run whose key was typed ahead reached the caller
// whole: the pause prompt redrawn dim last, the attributes reset, then the
// end's question.
bool whole_screen(const Door &door)
{
    const std::string tail = e2e::dim_pause + e2e::attr_reset + e2e::end_query;
    const std::string &raw = door.raw();
    return raw.size() >= tail.size() &&
           raw.compare(raw.size() - tail.size(), std::string::npos, tail) == 0 &&
           door.text(20, 10, 2) == "33" && door.text(15, 18, 9) == "<No Note>";
}

// The caller typed a key before the door started: the door shows its screen
// and ends at once, and the pump stops reading when it has ended.
TEST(Wwiv5Pump, TypedAheadScreenArrivesWholeIn50Runs)
{
    TempDir bbs;
    make_wwiv5(bbs.path);
    e2e::BusyCpus busy;
    int whole = 0;
    std::string last;
    for (int run = 0; run < 50; run++) {
        Door door(Wwiv5Host{}, command(" /NOASK"), bbs.path, {e2e::leds(bbs, false)});
        door.type("k");
        ASSERT_EQ(door.wait_exit(), 0);
        whole += whole_screen(door);
        if (!whole_screen(door))
            last = door.screen();
    }
    EXPECT_EQ(whole, 50) << last;
}

// A terminal that never answers: the door still ends, and only after the
// pump has carried the whole screen.
TEST(Wwiv5Pump, SilentTerminalStillGetsTheWholeScreen)
{
    TempDir bbs;
    make_wwiv5(bbs.path);
    e2e::BusyCpus busy;
    for (int run = 0; run < 3; run++) {
        Door door(Wwiv5Host{}, command(" /NOASK"), bbs.path, {e2e::leds(bbs, false)});
        door.mute();
        door.type("k");
        ASSERT_EQ(door.wait_exit(), 0);
        EXPECT_TRUE(whole_screen(door)) << door.screen();
    }
}

TEST(Wwiv5Pump, FailureReportArrivesWholeIn20Runs)
{
    TempDir bbs;
    make_wwiv5(bbs.path);
    unlink((bbs / "config.json").c_str());
    unlink((bbs / "config.dat").c_str());
    std::string want;
    for (char c : e2e::report("Can't Open CONFIG.DAT") + e2e::attr_reset)
        want += c == '\n' ? "\r\n" : std::string(1, c);  // the pump's LF to CR LF
    want += e2e::end_query;
    e2e::BusyCpus busy;
    int whole = 0;
    std::string last;
    for (int run = 0; run < 20; run++) {
        Door door(Wwiv5Host{}, command(), bbs.path);
        ASSERT_EQ(door.wait_exit(), 1);
        whole += door.raw() == want;
        if (door.raw() != want)
            last = door.raw();
    }
    EXPECT_EQ(whole, 20) << ::testing::PrintToString(last);
}

TEST(Wwiv5Pump, HangUpEndsTheDoor)
{
    TempDir bbs;
    make_wwiv5(bbs.path);
    for (const char *args : {"", " /NOASK"}) {
        Door door(Wwiv5Host{}, command(args), bbs.path, {e2e::leds(bbs, false)});
        ASSERT_TRUE(door.wait_text(*args ? "PAUSE" : "view your stats?")) << door.screen();
        door.close_terminal();
        EXPECT_EQ(door.wait_exit(), PL_HANGUP) << args;
    }
}

}  // namespace
