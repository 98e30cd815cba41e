// The whole run on a terminal: the question, y, the sample template with every
// figure at its cell and the template's own cells intact around them, the
// pause prompt, a key, status 0 and the terminal as it was.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "door_texts.h"
#include "harness.h"

namespace {

using e2e::Door;
using e2e::TempDir;
using e2e::Figures;
using e2e::Place;

// Seven cells but eleven bytes, as each line character takes three bytes in UTF-8. Positions below
// therefore count cells.
const std::string pause_word = "\u2500PAUSE\u2500";

// How the sysop's editor saved the sample template.
enum Saved { CP437, UTF8, UTF8_WITH_MARK };

struct Case {
    const char *name;
    std::vector<std::string> options;  // for mkbbs
    bool scroll_lock;
    Figures changed;                   // figures that differ from the sample
    Saved saved = CP437;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const std::string alias30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";

const Case cases[] = {
    {"SampleCaller", {}, false, {}},
    {"SysopAvailableWithScrollLock", {}, true, {{{8, 13}, "The Sysop is Available To Help"}}},
    {"MailboxClosed", {"--forwardusr", "65535"}, false, {{{24, 17}, "<Mailbox Closed>"}}},
    {"ForwardedToUserAtSystem", {"--forwardusr", "5", "--forwardsys", "12"}, false,
     {{{24, 17}, "#5 @12"}}},
    {"NoteAsStored", {"--note", "Calls every night at 3"}, false,
     {{{15, 18}, "Calls every night at 3"}}},
    {"LongAndLargeValues",
     {"--alias", alias30, "--usernum", "999", "--users", "1000", "--sl", "255", "--emailsent",
      "65535", "--feedback", "40000", "--sysop", "Sysop With A Rather Long Name", "--age", "100"},
     false,
     {{{16, 4}, alias30 + " #999"},
      {{25, 6}, "255"},
      {{23, 8}, "65535"},
      {{67, 8}, "40000"},
      {{20, 10}, "100"},
      {{8, 13}, "Sysop With A Rather Long Name is Not Here To Bug You"}}},
    // Sent as the CP437 the terminal reads: each cell as in the CP437 file.
    {"TemplateSavedAsUtf8", {}, false, {}, UTF8},
    {"TemplateSavedAsUtf8WithItsMark", {}, false, {}, UTF8_WITH_MARK},
};

using e2e::cells;

class StatsScreen : public ::testing::TestWithParam<Case> {};

TEST_P(StatsScreen, ShowsEveryFigureOverTheTemplateUntilAKey)
{
    const Case &c = GetParam();
    TempDir bbs;
    e2e::make_bbs(bbs.path, c.options);
    Figures figures = e2e::sample_figures;
    for (const auto &f : c.changed)
        figures[f.first] = f.second;

    // The template on its own, as a terminal shows it.
    std::string cp437 = e2e::read_file(bbs / "VOSKLAR.ANS");
    e2e::write_file(bbs / "CP437.ANS", cp437);
    if (c.saved != CP437)
        e2e::write_file(bbs / "VOSKLAR.ANS",
                        (c.saved == UTF8_WITH_MARK ? "\xEF\xBB\xBF" : "") + e2e::as_utf8(cp437));
    Door plain({"/bin/cat", "CP437.ANS"}, bbs.path);
    ASSERT_EQ(plain.wait_exit(), 0);

    Door door({e2e::bin("vosklar"), "CHAIN.TXT"}, bbs.path,
              {e2e::leds(bbs, c.scroll_lock)});
    ASSERT_TRUE(door.wait_text("Would you like to view your stats?")) << door.screen();
    door.type("y");
    ASSERT_TRUE(door.wait_until([&] {
        return door.raw().find(e2e::dim_pause) != std::string::npos;
    })) << door.screen();
    door.pump(300);
    door.type("k");
    ASSERT_EQ(door.wait_exit(), 0) << door.screen();
    EXPECT_TRUE(e2e::same_modes(door.modes(), door.initial_modes()));

    std::map<Place, bool> overlay;
    for (const auto &f : figures) {
        EXPECT_EQ(door.text(f.first.first, f.first.second, cells(f.second)), f.second)
            << "at column " << f.first.first << ", row " << f.first.second << "\n" << door.screen();
        EXPECT_TRUE(door.cell(f.first.first, f.first.second).bold);
        for (int i = 0; i < cells(f.second); i++)
            overlay[{f.first.first + i, f.first.second}] = true;
    }
    EXPECT_EQ(door.text(36, 21, 7), pause_word);
    EXPECT_EQ(door.cell(36, 21).fg, 0);  // redrawn dim: dark grey is bold black
    EXPECT_EQ(door.cursor(), Place(43, 21));
    for (int i = 0; i < 7; i++)
        overlay[{36 + i, 21}] = true;

    for (int row = 1; row <= 25; row++)
        for (int col = 1; col <= 80; col++) {
            if (overlay.count({col, row}))
                continue;
            e2e::Cell want = plain.cell(col, row), got = door.cell(col, row);
            EXPECT_TRUE(got.ch == want.ch && got.fg == want.fg && got.bg == want.bg &&
                        got.bold == want.bold)
                << "template cell at column " << col << ", row " << row << ": \"" << got.ch
                << "\" instead of \"" << want.ch << "\"";
        }
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StatsScreen, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
