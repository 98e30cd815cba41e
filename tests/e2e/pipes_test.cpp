// A pipe template on a terminal: the sample share/PIPES.ANS as VOSKLAR.ANS,
// every figure where its code stands, padded to its mask, no fixed overlay
// over it, the pause prompt at the template's place; then a key and status 0.
#include <gtest/gtest.h>

#include "door_texts.h"
#include "harness.h"

namespace {

using e2e::Door;
using e2e::Figures;
using e2e::Place;
using e2e::TempDir;

struct Case {
    const char *name;
    std::vector<std::string> options;  // for mkbbs
    Figures changed;                   // cells that differ from the sample caller's
    bool utf8 = false;                 // the sample saved as UTF-8, with its byte-order mark
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// mkbbs's sample caller on the sample pipe template, by cell.
const Figures pipe_figures = {
    {{25, 1}, "        Vosklar Test BBS        "},  // centred in 32
    {{19, 4}, "BOB                           \u2502"},  // 30 wide, the divider kept at 49
    {{19, 5}, "7    "},
    {{19, 6}, "Bob Smith           "},
    {{19, 7}, " 33 / M"},
    {{19, 8}, " 50 / 30 "},
    {{19, 9}, "12/20/94"},
    {{19, 10}, "<Not Forwarded> "},
    {{72, 4}, "    2  \u2551"},  // right-aligned in 5, the frame kept at 79
    {{72, 5}, "  123"},
    {{72, 6}, "    4"},
    {{72, 7}, "    5"},
    {{72, 8}, "   67"},
    {{72, 9}, "    8"},
    {{19, 12}, " 4660"},
    {{44, 12}, "   12"},
    {{72, 12}, "    3"},
    {{19, 13}, "555-555-0199"},
    {{4, 14}, "The Sysop is Not Here To Bug You"},
    {{4, 16}, "<No Note>"},
};

const std::string alias30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";

const Case cases[] = {
    {"SampleCaller", {}, {}},
    {"WidestValuesFillTheirBoxes",
     {"--alias", alias30, "--realname", "Bartholomew Q. Smith", "--usernum", "999", "--users",
      "1000", "--emailsent", "65535", "--forwardusr", "65535", "--systemname",
      "A Board Whose Name Is Far Longer Than Its Box"},
     {{{25, 1}, "A Board Whose Name Is Far Longer"},  // cut to 32
      {{19, 4}, alias30 + "\u2502"},
      {{19, 5}, "999  "},
      {{19, 6}, "Bartholomew Q. Smith"},
      {{72, 5}, "65535"},
      {{19, 10}, "<Mailbox Closed>"}}},
    // Read as the CP437 it was drawn in: its frames and masks as in the CP437 file.
    {"SavedAsUtf8", {}, {}, true},
};

using e2e::cells;

class PipeTemplate : public ::testing::TestWithParam<Case> {};

TEST_P(PipeTemplate, ShowsEveryFigureWhereItsCodeStands)
{
    const Case &c = GetParam();
    TempDir bbs;
    e2e::make_bbs(bbs.path, c.options, false);
    std::string art = e2e::read_file(e2e::source("share/PIPES.ANS"));
    e2e::write_file(bbs / "VOSKLAR.ANS", c.utf8 ? "\xEF\xBB\xBF" + e2e::as_utf8(art) : art);
    Figures figures = pipe_figures;
    for (const auto &f : c.changed)
        figures[f.first] = f.second;

    Door door({e2e::bin("vosklar"), "CHAIN.TXT", "/NOASK"}, bbs.path, {e2e::leds(bbs, false)});
    ASSERT_TRUE(door.wait_until([&] {
        return door.raw().find("\xC4PAUSE\xC4") != std::string::npos;
    })) << door.screen();
    door.pump(300);
    for (const auto &f : figures)
        EXPECT_EQ(door.text(f.first.first, f.first.second, cells(f.second)), f.second)
            << "at column " << f.first.first << ", row " << f.first.second << "\n"
            << door.screen();
    EXPECT_NE(door.raw().find("\x1b[19;37H\x1b[1;30;40m\xC4PAUSE\xC4"), std::string::npos);
    EXPECT_EQ(door.text(16, 4, 3), ".. ");  // no fixed overlay: the art's own cells
    door.type("k");
    ASSERT_EQ(door.wait_exit(), 0) << door.screen();
    EXPECT_EQ(door.raw().find("\x1b[1;50;40m"), std::string::npos);
    EXPECT_TRUE(e2e::same_modes(door.modes(), door.initial_modes()));
}

INSTANTIATE_TEST_SUITE_P(Cases, PipeTemplate, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

// A line that fills all 80 columns: an xterm-style terminal wraps only at the
// next character, so after its line end the rows below are where the
// terminal, not an ANSI.SYS count, puts them; the pause prompt keeps its place.
TEST(PipeTemplateFullLine, PausePromptStaysWhereTheTemplatePutsIt)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path, {}, false);
    e2e::write_file(bbs / "VOSKLAR.ANS",
                    "|[J" + std::string(80, 'A') + "\nXY|@!\n|{user.name}");
    Door door({e2e::bin("vosklar"), "CHAIN.TXT", "/NOASK"}, bbs.path, {e2e::leds(bbs, false)});
    ASSERT_TRUE(door.wait_text("\u2500PAUSE\u2500")) << door.screen();
    door.pump(100);
    EXPECT_EQ(door.row(1), std::string(80, 'A')) << door.screen();
    EXPECT_EQ(door.text(1, 2, 2), "XY") << door.screen();
    EXPECT_EQ(door.text(4, 2, 5), "PAUSE") << door.screen();  // its first cell animates
    EXPECT_EQ(door.row(3), "BOB") << door.screen();
    door.type("k");
    EXPECT_EQ(door.wait_exit(), 0) << door.screen();
}

}  // namespace
