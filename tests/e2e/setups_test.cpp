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

}  // namespace
