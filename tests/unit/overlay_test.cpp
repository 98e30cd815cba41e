// The stats overlay: every figure at its place with its format, the sysop
// line from the Scroll Lock sample, then the pause prompt with its redraw.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "bbs_fixture.h"
#include "case_name.h"
#include "doorkit.h"
#include "fake_platform.h"
#include "screen.h"

namespace {

// The colour comes before the word, so a search for this string finds only a dim word drawn with
// its colour set. 0xC4 is the CP437 horizontal line at each end; the hex escape may stand right
// before PAUSE because P is no hex digit.
const std::string dim = "\x1b[1;30;40m\xC4PAUSE\xC4";


// Gives each test the same sample caller, so that a test need change only the field it is about
// and every other figure keeps its known value.
class Overlay : public BbsFiles {
protected:
    void SetUp() override
    {
        // An override hides the base's SetUp, so it is called by hand, and first: whatever the
        // base resets cannot then undo the sample figures.
        BbsFiles::SetUp();
        sample_caller();
    }

    // The overlay's output, the caller's key already waiting.
    std::string shown()
    {
        // The key must be queued before display() runs: the prompt then ends after its first dim
        // word, and no animation frames get into the text compared.
        fake::keys("k");
        display();
        // Output may still be buffered when display() returns, so fake::out() is read only after
        // this flush.
        out_flush();
        // An empty queue shows that the pause prompt was reached and took the key.
        EXPECT_EQ(fake::keys_left(), 0u);
        return fake::out();
    }
};

TEST_F(Overlay, PrintsEveryFigureAtItsPlaceThenPauses)
{
    // The whole output is compared, so a changed order, a stray colour code or padding after a
    // figure fails too. Moves are row first, then column. The dim word stands twice at the end:
    // once from the prompt itself and once from its closing redraw.
    EXPECT_EQ(shown(), "\x1b[1;50;40m"
                       "\x1b[4;16HBOB #7"
                       "\x1b[5;20HBob Smith"
                       "\x1b[6;25H50"
                       "\x1b[6;58H30"
                       "\x1b[7;23H2"
                       "\x1b[8;23H123"
                       "\x1b[8;49H4"
                       "\x1b[8;67H5"
                       "\x1b[9;26H67"
                       "\x1b[9;49H8"
                       "\x1b[10;20H33"
                       "\x1b[10;25HM"
                       "\x1b[11;22H12/20/94"
                       "\x1b[13;8HThe Sysop is Not Here To Bug You"
                       "\x1b[14;28H4660"
                       "\x1b[15;28H12"
                       "\x1b[16;24H3"
                       "\x1b[17;24H<Not Forwarded>"
                       "\x1b[18;15H<No Note>"
                       "\x1b[21;36H" + dim + "\x1b[21;36H" + dim);
}

struct Case {
    const char *name;
    // Runs over the sample caller, before anything is drawn, and changes the globals the overlay
    // prints from.
    std::function<void()> setup;
    // The first match in the output is used, so the move must be the one that belongs to the
    // figure.
    std::string at;     // the cursor move before the value
    std::string value;  // up to the next cursor move
};

// GoogleTest finds this by argument type and prints the name in a failure, in place of the
// struct's raw bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// Counts are 16 bits wide and print unsigned, so a usernum of -1 gives 65535. Flag 0x10 alone
// makes the sysop available; 0xFFEF sets every other bit and does not. A birthday in 1980 gives
// 2026 - 1980 = 46 on 15 June, but 45 if it falls on 16 June, still a day away. Year 127 is 2027,
// in the future, so the age byte's 33 is printed. The WithoutNul rows fill the terminator's place
// too, and the text must stop at the array's size, such as 31 for the name.
const Case cases[] = {
    {"SysopAvailableWithScrollLock", [] { fake::set_kbflags(0x10); sysop_available(); },
     "\x1b[13;8H", "The Sysop is Available To Help"},
    {"OtherShiftKeysLeaveTheSysopAway", [] { fake::set_kbflags(0xFFEF); sysop_available(); },
     "\x1b[13;8H", "The Sysop is Not Here To Bug You"},
    {"ScrollIsNeverCleared", [] { scroll = 1; fake::set_kbflags(0); sysop_available(); },
     "\x1b[13;8H", "The Sysop is Available To Help"},
    {"MailboxClosed", [] { thisuser.forwardusr = 65535; }, "\x1b[17;24H", "<Mailbox Closed>"},
    {"ForwardedToUserAtSystem", [] { thisuser.forwardusr = 5; thisuser.forwardsys = 12; },
     "\x1b[17;24H", "#5 @12"},
    {"HighestForwardUser", [] { thisuser.forwardusr = 65534; thisuser.forwardsys = 65535; },
     "\x1b[17;24H", "#65534 @65535"},
    {"NoteAsStored", [] { set_text(thisuser.note, "Likes  ANSI "); }, "\x1b[18;15H", "Likes  ANSI "},
    {"MailCountsAbove32767AreUnsigned", [] { thisuser.emailsent = 65535; }, "\x1b[8;23H", "65535"},
    {"NetMailUnsigned", [] { thisuser.emailnet = 40000; }, "\x1b[8;49H", "40000"},
    {"FeedbackUnsigned", [] { thisuser.feedbacksent = 32768; }, "\x1b[8;67H", "32768"},
    {"PostsUnsigned", [] { thisuser.msgpost = 65535; }, "\x1b[9;26H", "65535"},
    {"OneByteLevelsUnsigned", [] { thisuser.sl = 255; }, "\x1b[6;25H", "255"},
    {"AgeUnsigned", [] { thisuser.age = 200; }, "\x1b[10;20H", "200"},
    // The age WWIV wrote on the chain file's line 5, else the birthday (month,
    // day, year - 1900; today is 2026-06-15 on the fake platform), else the
    // byte; on WWIV 4.2x's files (a CONFIG.DAT of 5660 bytes) the byte.
    {"ChainAgeBeforeAStaleByte", [] { thisuser.age = 28; chainage = 36; }, "\x1b[10;20H", "36"},
    {"ChainAgeZeroBeforeAStaleByte", [] { thisuser.age = 119; chainage = 0; }, "\x1b[10;20H", "0"},
    {"ChainAgeBeforeTheBirthday", [] { chainage = 36; thisuser.month = 3; thisuser.day = 9; thisuser.year = 80; },
     "\x1b[10;20H", "36"},
    {"BirthdayBeforeTheByte", [] { thisuser.age = 28; thisuser.month = 3; thisuser.day = 9; thisuser.year = 80; },
     "\x1b[10;20H", "46"},
    {"BirthdayTomorrow", [] { thisuser.age = 0; thisuser.month = 6; thisuser.day = 16; thisuser.year = 80; },
     "\x1b[10;20H", "45"},
    {"BirthdayToday", [] { thisuser.age = 0; thisuser.month = 6; thisuser.day = 15; thisuser.year = 80; },
     "\x1b[10;20H", "46"},
    {"BirthdayAheadGivesNone", [] { thisuser.month = 1; thisuser.day = 1; thisuser.year = 127; },
     "\x1b[10;20H", "33"},
    {"ByteWhenNothingElseGivesOne", [] {}, "\x1b[10;20H", "33"},
    {"ZeroWhenNoneHoldsOne", [] { thisuser.age = 0; }, "\x1b[10;20H", "0"},
    {"Wwiv42xByteBeforeEverything",
     [] {
         // The other sources are filled in as well: the chain file says 36 and the birthday would
         // give 46, so a printed 33 can only have come from the age byte.
         readers.config = CONFIG_DAT, readers.config_size = 5660, chainage = 36;
         thisuser.month = 3, thisuser.day = 9, thisuser.year = 80;
     },
     "\x1b[10;20H", "33"},
    {"Wwiv431ChainAge", [] { readers.config = CONFIG_DAT, readers.config_size = 6228, chainage = 36; },
     "\x1b[10;20H", "36"},
    {"UserNumberUnsigned", [] { usernum = -1; }, "\x1b[4;16H", "BOB #65535"},
    {"SystemFiguresUnsigned", [] { status.uptoday = 65535; }, "\x1b[16;24H", "65535"},
    {"AliasWithoutNulStopsAtItsWidth", [] { memset(thisuser.name, 'A', sizeof thisuser.name); },
     "\x1b[4;16H", std::string(31, 'A') + " #7"},
    {"RealNameWithoutNul", [] { memset(thisuser.realname, 'R', sizeof thisuser.realname); },
     "\x1b[5;20H", std::string(21, 'R')},
    {"LastCallWithoutNul", [] { memset(thisuser.laston, '9', sizeof thisuser.laston); },
     "\x1b[11;22H", std::string(9, '9')},
    {"SysopNameWithoutNul", [] { memset(syscfg.sysopname, 'S', sizeof syscfg.sysopname); },
     "\x1b[13;8H", std::string(51, 'S') + " is Not Here To Bug You"},
    {"NoteWithoutNul", [] { memset(thisuser.note, 'N', sizeof thisuser.note); },
     "\x1b[18;15H", std::string(61, 'N')},
};

// WithParamInterface is used because the fixture is already a Test through BbsFiles; TestWithParam
// would bring in that base a second time.
class OverlayFigure : public Overlay, public ::testing::WithParamInterface<Case> {};

TEST_P(OverlayFigure, PrintsTheValueAtItsNaturalLength)
{
    // SetUp has loaded the sample caller by now, so the change made here is the last word before
    // display() reads it.
    GetParam().setup();
    std::string out = shown();
    size_t at = out.find(GetParam().at);
    // Must stop the test: npos plus the length of an eight-character move would wrap round to 7,
    // and unrelated text would be compared below.
    ASSERT_NE(at, std::string::npos);
    size_t from = at + GetParam().at.size();
    // The value runs to the next escape character, so trailing blanks count: the note "Likes  ANSI
    // " must keep its last one, and a number padded to a fixed width would fail.
    EXPECT_EQ(out.substr(from, out.find('\x1b', from) - from), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Figures, OverlayFigure, ::testing::ValuesIn(cases), CaseName());

}  // namespace
