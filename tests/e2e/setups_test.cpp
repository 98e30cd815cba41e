// The door as sysops set it up on WWIV 5, started by the hosts as WWIV
// starts it: in a folder of its own below the BBS root, under a BBS root
// whose path holds a space, given a drop file that is not WWIV's, and the
// sysop's own slips on the command line, each with the words that say what
// to do.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "door_texts.h"
#include "harness.h"

namespace {

using e2e::Door;
using e2e::Door32Host;
using e2e::TempDir;

const std::string door32 = "e/1/temp/door32.sys";
const std::string chain = "e/1/temp/chain.txt";
const std::string own = "doors/vosklar";  // the door's own folder below the BBS root

std::string sample() { return e2e::read_file(e2e::source("share/VOSKLAR.ANS")); }

// WWIV 5's files in dir, no template in it.
void make_wwiv5(const std::string &dir) { e2e::make_bbs(dir, {"--layout", "wwiv5"}, false); }

// The door's program copied into folder (below dir), with the template
// beside it unless art is empty.
void install_door(const std::string &dir, const std::string &folder, const std::string &art)
{
    std::string to = dir + "/" + folder;
    ASSERT_EQ(system(("mkdir -p '" + to + "'").c_str()), 0);
    e2e::write_file(to + "/vosklar", e2e::read_file(e2e::bin("vosklar")));
    ASSERT_EQ(chmod((to + "/vosklar").c_str(), 0755), 0);
    if (!art.empty())
        e2e::write_file(to + "/VOSKLAR.ANS", art);
}

Door32Host host(const std::string &dir)
{
    Door32Host h;
    h.door32 = dir + "/" + door32;
    h.log = dir + "/bbs.log";
    return h;
}

bool at_pause(const Door &door) { return door.text(36, 21, 7) == "\u2500PAUSE\u2500"; }

// text with each {dir} replaced by dir.
std::string in_dir(std::string text, const std::string &dir)
{
    for (size_t at; (at = text.find("{dir}")) != std::string::npos;)
        text.replace(at, 5, dir);
    return text;
}

bool has_line(const std::string &out, const std::string &line)
{
    std::vector<std::string> found = e2e::lines(out);
    return std::find(found.begin(), found.end(), line) != found.end();
}

/* ---- A door in its own folder ---- */

// B Filename doors/vosklar/vosklar %E, Launch From the BBS root: the BBS's
// files from there, the template from beside the program.
TEST(OwnFolder, TemplateBesideTheProgramReachesTheCaller)
{
    TempDir bbs;
    make_wwiv5(bbs.path);
    install_door(bbs.path, own, sample());
    Door door(host(bbs.path), own + "/vosklar " + door32 + " /NOASK", bbs.path,
              {e2e::leds(bbs, false)});
    ASSERT_TRUE(door.wait_until([&] { return at_pause(door); })) << door.screen();
    door.pump(200);
    EXPECT_EQ(e2e::figures_amiss(door, e2e::sample_figures), "");
    door.type("k");
    EXPECT_EQ(door.wait_exit(), 0) << door.screen();
    EXPECT_EQ(e2e::read_file(bbs / "bbs.log"), "");
}

// With no template in either place the sysop's log names both.
TEST(OwnFolder, NoTemplateAnywhereTheLogNamesBothPlaces)
{
    TempDir bbs;
    make_wwiv5(bbs.path);
    install_door(bbs.path, own, "");
    Door door(host(bbs.path), own + "/vosklar " + door32 + " /NOASK", bbs.path,
              {e2e::leds(bbs, false)});
    EXPECT_EQ(door.wait_exit(), 1) << door.screen();
    EXPECT_EQ(e2e::read_file(bbs / "bbs.log"),
              in_dir("vosklar: Can't Display VOSKLAR.ANS: cannot open VOSKLAR.ANS (not found) in "
                     "{dir}, {dir}/doors/vosklar/VOSKLAR.ANS (not found)\n",
                     bbs.path));
}

struct FolderCase {
    const char *name;
    const char *root_art;    // the template in the BBS root, or nullptr
    const char *beside_art;  // beside the door's program, or nullptr
    std::string line;        // the check's template line; {dir} the BBS root
    int status;
};

void PrintTo(const FolderCase &c, std::ostream *os) { *os << c.name; }

const FolderCase folder_cases[] = {
    {"BesideTheProgram", nullptr, "beside",
     "VOSKLAR.ANS: {dir}/doors/vosklar/VOSKLAR.ANS (none in the current folder), 6 bytes, all sent",
     0},
    {"TheRootsFirst", "in the root", "beside", "VOSKLAR.ANS: 11 bytes, all sent", 0},
    {"Neither", nullptr, nullptr,
     "VOSKLAR.ANS: cannot open VOSKLAR.ANS (not found) in {dir}, "
     "{dir}/doors/vosklar/VOSKLAR.ANS (not found)",
     1},
};

class OwnFolderCheck : public ::testing::TestWithParam<FolderCase> {};

TEST_P(OwnFolderCheck, NamesWhereTheTemplateWasFound)
{
    const FolderCase &c = GetParam();
    TempDir bbs;
    make_wwiv5(bbs.path);
    install_door(bbs.path, own, c.beside_art ? c.beside_art : "");
    if (c.root_art != nullptr)
        e2e::write_file(bbs / "VOSKLAR.ANS", c.root_art);
    e2e::Result r = e2e::run({"/usr/bin/env", e2e::leds(bbs, false), bbs / (own + "/vosklar"),
                              "--check", chain},
                             bbs.path);
    EXPECT_TRUE(has_line(r.out, in_dir(c.line, bbs.path))) << r.out;
    EXPECT_EQ(r.status, c.status) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Templates, OwnFolderCheck, ::testing::ValuesIn(folder_cases),
                         [](const auto &info) { return std::string(info.param.name); });

/* ---- A BBS root whose path holds a space ---- */

// WWIV puts %E in unquoted: the door gets the path as two words, and joins
// them again.
TEST(SpacedRoot, TheDropFilesWordsAreJoinedAndTheCallerGetsTheScreen)
{
    TempDir base;
    std::string root = base / "my bbs";
    ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
    make_wwiv5(root);
    e2e::write_file(root + "/VOSKLAR.ANS", sample());
    Door door(host(root), "'" + e2e::bin("vosklar") + "' " + root + "/" + door32 + " /NOASK", root,
              {e2e::leds(base, false)});
    ASSERT_TRUE(door.wait_until([&] { return at_pause(door); })) << door.screen();
    door.pump(200);
    EXPECT_EQ(e2e::figures_amiss(door, e2e::sample_figures), "");
    door.type("k");
    EXPECT_EQ(door.wait_exit(), 0) << door.screen();
    EXPECT_EQ(e2e::read_file(root + "/bbs.log"), "");
}

/* ---- The door's run on what is no drop file, and the sysop's slips ---- */

// DOOR.SYS as WWIV writes it (%R), its first lines; DORINFO1.DEF (%D), all
// 12 (other BBSes add a 13th); PCBOARD.SYS (%O), its first bytes.
const std::string door_sys = "COM0\n38400\n8\n1\n38400\nY\nN\nN\nN\nBob Smith\n, \n";
const std::string dorinfo = "Vosklar BBS\nThe Sysop\n\nCOM0\n0 BAUD,N,8,1\n0\nBOB\n\n\n1\n50\n58\n";
const std::string pcboard = std::string("-1 0 0 0\0-1Y 38400Local\x07\0BOB", 28);

// WWIV 5's BBS with the sample template and the case's file, if any (the
// chain file's bytes where it gives none).
void make_slip_bbs(const TempDir &bbs, const std::string &file, const std::string &bytes)
{
    make_wwiv5(bbs.path);
    e2e::write_file(bbs / "VOSKLAR.ANS", sample());
    if (file.find('/') != std::string::npos) {
        ASSERT_EQ(system(("mkdir -p '" + bbs / file.substr(0, file.rfind('/')) + "'").c_str()), 0);
    }
    if (!file.empty())
        e2e::write_file(bbs / file, bytes.empty() ? e2e::read_file(bbs / chain) : bytes);
}

// text with each {door} replaced by the door's path.
std::string with_door(std::string text)
{
    for (size_t at; (at = text.find("{door}")) != std::string::npos;)
        text.replace(at, 6, e2e::bin("vosklar"));
    return text;
}

struct SlipCase {
    const char *name;
    std::vector<std::string> args;  // after the door's path; {door}: that path
    std::string file, bytes;        // a file the case writes in the BBS first, or none
    std::string line;               // a line of the output, every CR dropped
    int status;
};

void PrintTo(const SlipCase &c, std::ostream *os) { *os << c.name; }

const std::string tag = "\xC4[##]\xC4 ";

const SlipCase slips[] = {
    {"DoorSys", {"e/1/temp/door.sys"}, "e/1/temp/door.sys", door_sys,
     tag + "Not A WWIV Drop File: e/1/temp/door.sys is a DOOR.SYS: give %1 (chain.txt) or %E "
           "(door32.sys)",
     1},
    {"DoorSysOfAnotherBbs", {"DOOR.SYS"}, "DOOR.SYS", "COM1:\r\n19200\r\n",
     tag + "Not A WWIV Drop File: DOOR.SYS is a DOOR.SYS: give %1 (chain.txt) or %E (door32.sys)",
     1},
    {"DorInfo", {"e/1/temp/dorinfo1.def"}, "e/1/temp/dorinfo1.def", dorinfo,
     tag + "Not A WWIV Drop File: e/1/temp/dorinfo1.def is a DORINFO1.DEF: give %1 (chain.txt) or "
           "%E (door32.sys)",
     1},
    {"PcboardSys", {"e/1/temp/pcboard.sys"}, "e/1/temp/pcboard.sys", pcboard,
     tag + "Not A WWIV Drop File: e/1/temp/pcboard.sys is a program or PCBOARD.SYS, no text: give "
           "%1 (chain.txt) or %E (door32.sys)",
     1},
    {"TheDoorsOwnProgram", {"{door}"}, "", "",
     tag + "Not A WWIV Drop File: {door} is a program or PCBOARD.SYS, no text: give %1 "
           "(chain.txt) or %E (door32.sys)",
     1},
    {"DorInfoOfAnotherBbs", {"DORINFO1.DEF"}, "DORINFO1.DEF", dorinfo + "-1\n",
     tag + "Not A WWIV Drop File: DORINFO1.DEF is a DORINFO1.DEF: give %1 (chain.txt) or %E "
           "(door32.sys)",
     1},
    // Lines 1 and 4 alike, but 14 lines: a chain file, user 0's screen.
    {"FourteenLinesAreAChainFile", {"c.txt", "/NOASK"}, "c.txt", dorinfo + "-1\n1\n", "", 0},
    {"TokenOfDoor32Sys", {"%E", "/NOASK"}, "", "",
     "A WWIV token, not a path: WWIV puts the path of the node's door32.sys in place of %E; give "
     "that file, such as e/1/temp/door32.sys",
     1},
    {"TokenOfChainTxt", {"%1"}, "", "",
     "A WWIV token, not a path: WWIV puts the path of the node's chain.txt in place of %1; give "
     "that file, such as e/1/temp/chain.txt",
     1},
    // %H or %N in place of %E: WWIV gives the door a number.
    {"NumberOfASocket", {"5", "/NOASK"}, "", "",
     "A number, not a path: WWIV puts one in place of %H (the socket's handle), %N (the node) and "
     "other tokens; give %E (door32.sys) or %1 (chain.txt)",
     1},
    {"CheckInCapitals", {"--Check"}, "", "",
     "Not an option of the door: --Check (its own are --check, --check --user N, --help, -h "
     "and --version)",
     1},
    {"CheckWithOneDash", {"-check", "--user", "1"}, "", "",
     "Not an option of the door: -check (its own are --check, --check --user N, --help, -h "
     "and --version)",
     1},
    {"CheckAsDosWrites", {"/CHECK"}, "", "",
     "Not an option of the door: /CHECK (its own are --check, --check --user N, --help, -h "
     "and --version)",
     1},
    {"CheckMisspelt", {"--chek", "--user", "1"}, "", "",
     "Not an option of the door: --chek (its own are --check, --check --user N, --help, -h "
     "and --version)",
     1},
    {"SpacedPathOfNoFile", {"/srv/my", "bbs/e/1/temp/door32.sys", "/NOASK"}, "", "",
     "The path may hold a space: WWIV passes %1 and %E unquoted, and joined with the words after "
     "it the path names no file either",
     1},
    {"SpacedPathJoined", {"my", "bbs/chain.txt", "/NOASK"}, "my bbs/chain.txt", "", "", 0},
};

class Slips : public ::testing::TestWithParam<SlipCase> {};

TEST_P(Slips, TheReportSaysWhatToGive)
{
    const SlipCase &c = GetParam();
    TempDir bbs;
    make_slip_bbs(bbs, c.file, c.bytes);
    std::vector<std::string> args = {e2e::bin("vosklar")};
    for (const std::string &a : c.args)
        args.push_back(with_door(a));
    e2e::Result r = e2e::run(args, bbs.path, " ");
    std::string out;
    for (char ch : r.out)
        if (ch != '\r')
            out += ch;
    EXPECT_TRUE(c.line.empty() || has_line(out, with_door(c.line))) << out;
    EXPECT_EQ(r.status, c.status) << out;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, Slips, ::testing::ValuesIn(slips),
                         [](const auto &info) { return std::string(info.param.name); });

/* ---- The check of the same ---- */

struct CheckCase {
    const char *name;
    std::vector<std::string> words;  // after --check; {door}: the door's path
    std::string file, bytes;         // as for the slips
    std::string line;                // {dir}: the BBS root; {door}: the door's path
    int status;
    std::string below = "";          // the folder below the root it runs in
};

void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

const CheckCase checks[] = {
    {"EventLinePastedWhole", {"{door}", chain, "/NOASK"}, "", "",
     "chain file: {door} is the door's own program, passed over", 0},
    {"EventLinePastedWholeChecksTheRest", {"{door}", chain, "/NOASK"}, "", "",
     "option /NOASK: the question is not asked", 0},
    {"SpacedPathJoined", {"my", "bbs/chain.txt"}, "my bbs/chain.txt", "",
     "chain file: 2 words of the command line joined, its path holds a space (WWIV passes it "
     "unquoted): my bbs/chain.txt: user 7, ANSI, age 33 on line 5",
     0},
    {"SpacedPathOfNoFile", {"my", "bbs/chain.dat", "/NOASK"}, "my bbs/chain.txt", "",
     "The path may hold a space: WWIV passes %1 and %E unquoted, and joined with the words after "
     "it the path names no file either",
     1},
    {"TokenAsTheChainHoldsIt", {"%E", "/NOASK"}, "", "",
     "A WWIV token, not a path: WWIV puts the path of the node's door32.sys in place of %E; give "
     "that file, such as e/1/temp/door32.sys",
     1},
    {"NumberOfANode", {"1"}, "", "",
     "A number, not a path: WWIV puts one in place of %H (the socket's handle), %N (the node) and "
     "other tokens; give %E (door32.sys) or %1 (chain.txt)",
     1},
    {"DoorSys", {"e/1/temp/door.sys"}, "e/1/temp/door.sys", door_sys,
     "chain file: e/1/temp/door.sys: a DOOR.SYS, no WWIV drop file: give %1 (chain.txt) or %E "
     "(door32.sys) in its place",
     1},
    {"LaunchFromTemp", {"{dir}/e/1/temp/chain.txt"}, "", "",
     "configuration: none in the current folder: the door runs in the drop file's own folder (the "
     "chain's Launch From is Temp): set Launch From to BBS Root",
     1, "e/1/temp"},
    {"StartedElsewhere", {"{dir}/e/1/temp/chain.txt"}, "", "",
     "configuration: none in the current folder: the door was not started in the BBS root, where "
     "config.json is: start it there (the chain's Launch From: BBS Root)",
     1, "data"},
};

class SlipsChecked : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SlipsChecked, NamesWhatToGive)
{
    const CheckCase &c = GetParam();
    TempDir bbs;
    make_slip_bbs(bbs, c.file, c.bytes);
    std::vector<std::string> args = {"/usr/bin/env", e2e::leds(bbs, false), e2e::bin("vosklar"),
                                     "--check"};
    for (const std::string &w : c.words)
        args.push_back(with_door(in_dir(w, bbs.path)));
    e2e::Result r = e2e::run(args, c.below.empty() ? bbs.path : bbs / c.below);
    EXPECT_TRUE(has_line(r.out, with_door(in_dir(c.line, bbs.path)))) << r.out;
    EXPECT_EQ(r.status, c.status) << r.out;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, SlipsChecked, ::testing::ValuesIn(checks),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
