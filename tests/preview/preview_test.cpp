// The template preview: its picture decoded and compared cell by cell with
// the font's CP437 glyphs in the DOS colours, and the checker's findings for
// a table of bad templates, the sample giving none.
#include <fcntl.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case_name.h"
#include "doorrun.h"
#include "font.h"
#include "harness.h"
#include "picture.h"
#include "sauce.h"

namespace {

using e2e::bin;

// Reads the file anew at each call. The table of bad templates calls this while the program's
// statics are set up, before main runs, so it may rely on nothing that a test prepares.
std::string sample() { return e2e::read_file(e2e::source("share/VOSKLAR.ANS")); }
std::string pipes() { return e2e::read_file(e2e::source("share/PIPES.ANS")); }

/* ---- The picture ---- */

picture read_png(const std::string &path)
{
    picture p;
    // libpng's simplified reader wants the struct zeroed and its version set before the first
    // call.
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return p;
    // The format is chosen after the header is read and before the buffer is sized, as
    // PNG_IMAGE_SIZE counts with both: RGB is 3 bytes a pixel, so 640 by 400 pixels take 768000
    // bytes.
    image.format = PNG_FORMAT_RGB;
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 packs the rows without gaps, which the index in shows() counts on. The
    // size is set only once the pixels are decoded, so a failed read does not pass on the file's
    // width.
    if (png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) {
        p.width = static_cast<int>(image.width);
        p.height = static_cast<int>(image.height);
    }
    return p;
}

// The cell at (col, row) shows CP437 character code (the font holds its
// glyphs in CP437 order) in DOS colour fg on bg, pixel for pixel.
::testing::AssertionResult shows(const picture &p, const font &f, int col, int row, uint8_t code,
                                 int fg, int bg)
{
    // A glyph is one byte a row, so the glyph of a code starts code * height bytes in: 'B' (66) of
    // a 16-row font at byte 1056.
    const uint8_t *glyph = f.glyphs.data() + code * f.height;
    // The cell is fixed at 8 by 16 pixels, so the font must be 16 rows high; with a lower one,
    // rows of the next glyph would be read as this one's.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 8; x++) {
            // The highest bit is the leftmost pixel.
            const uint8_t *want = dos_palette[glyph[y] & (0x80 >> x) ? fg : bg];
            const uint8_t *got = &p.rgb[(static_cast<size_t>((row - 1) * 16 + y) * 640 +
                                         static_cast<size_t>((col - 1) * 8 + x)) * 3];
            if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2])
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " of the cell is " << int(got[0]) << ","
                       << int(got[1]) << "," << int(got[2]);
        }
    return ::testing::AssertionSuccess();
}

// The font preview finds on this machine, as it draws in it.
::testing::AssertionResult machine_font(font &f)
{
    std::string path, error;
    if (find_font(font_folders, path, error) && load_font(path, f, error))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
}

// Indexes into dos_palette, in the order of ANSI colour numbers rather than of DOS attributes: the
// last digit of 30-37, plus 8 when bright. Bright 33 is 3 + 8 = 11, yellow; bright 34 is 4 + 8 =
// 12, light blue.
enum { BLACK = 0, LIGHT_GREY = 7, LIGHT_BLUE = 12, DARK_GREY = 8, YELLOW = 11 };

// Draws the sample through the built program and looks at cells of different origin: figures, the
// art's frame, the dim prompt and the last row. The font's height and the picture's size are
// asserted first, since shows() relies on them unchecked.
TEST(PreviewPicture, ShowsTheSampleScreenInTheDosFontAndColours)
{
    e2e::TempDir dir;
    e2e::make_bbs(dir.path);
    ASSERT_EQ(e2e::run({bin("preview"), dir.path, "screen.png"}, dir.path).status, 0);
    font f;
    ASSERT_TRUE(machine_font(f));
    ASSERT_EQ(f.height, 16);
    picture p = read_png(dir / "screen.png");
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 400);
    EXPECT_TRUE(shows(p, f, 16, 4, 'B', YELLOW, BLACK));          // the alias, bright yellow
    EXPECT_TRUE(shows(p, f, 20, 5, 'B', YELLOW, BLACK));          // the real name
    EXPECT_TRUE(shows(p, f, 1, 1, 0xC9, LIGHT_BLUE, BLACK));      // the frame's corner
    EXPECT_TRUE(shows(p, f, 1, 4, 0xBA, LIGHT_BLUE, BLACK));      // its left side
    EXPECT_TRUE(shows(p, f, 36, 21, 0xC4, DARK_GREY, BLACK));     // "─PAUSE─" stands dim
    EXPECT_TRUE(shows(p, f, 37, 21, 'P', DARK_GREY, BLACK));
    EXPECT_TRUE(shows(p, f, 42, 21, 0xC4, DARK_GREY, BLACK));
    // With black on black the glyph does not matter: each pixel of the cell must be black.
    EXPECT_TRUE(shows(p, f, 40, 25, ' ', BLACK, BLACK));          // nothing scrolled up
}

// On WWIV 5's layout the chain file is found in the node's temp folder, and
// the age comes from its line 5, as the door shows it (the record's byte is 0).
TEST(PreviewPicture, Wwiv5LayoutShowsTheAgeFromTheChainFile)
{
    e2e::TempDir dir;
    e2e::make_bbs(dir.path, {"--layout", "wwiv5", "--age", "47"});
    font f;
    ASSERT_TRUE(machine_font(f));
    // One run leaves preview to find the chain file, the other names it; both must show the same
    // age. The picture's name comes last in each, so that args.back() serves as file name and as
    // label.
    const std::vector<std::vector<std::string>> forms = {
        {bin("preview"), dir.path, "found.png"},
        {bin("preview"), dir.path, dir / "e/1/temp/chain.txt", "given.png"},
    };
    for (const auto &args : forms) {
        ASSERT_EQ(e2e::run(args, dir.path).status, 0) << args.back();
        picture p = read_png(dir / args.back());
        EXPECT_TRUE(shows(p, f, 20, 10, '4', YELLOW, BLACK)) << args.back();
        EXPECT_TRUE(shows(p, f, 21, 10, '7', YELLOW, BLACK)) << args.back();
    }
}

// The control codes a DOS screen draws come out as their CP437 glyphs, one
// cell each, so the art after them keeps its place; BEL takes no cell.
TEST(PreviewPicture, ControlCodesDrawnAsTheirGlyphs)
{
    // The codes left out move the cursor or begin an escape sequence. BEL stays in, to show that
    // it takes no cell: 26 codes go in and 25 glyphs come out.
    std::string codes;
    for (int c = 0x01; c <= 0x1F; c++)
        if (c != 0x08 && c != 0x09 && c != 0x0A && c != 0x0D && c != 0x1B)
            codes += static_cast<char>(c);
    e2e::TempDir dir;
    e2e::make_bbs(dir.path, {}, false);
    // The X after the codes shows that they changed neither the place nor the colour of what
    // follows. The last sequence sets the colour that the figures take over from the art.
    e2e::write_file(dir / "VOSKLAR.ANS", "\x1b[0;37m" + codes + "X\x1b[0;33m");
    ASSERT_EQ(e2e::run({bin("preview"), dir.path, "glyphs.png"}, dir.path).status, 0);
    font f;
    ASSERT_TRUE(machine_font(f));
    picture p = read_png(dir / "glyphs.png");
    int col = 1;
    for (char c : codes) {
        if (c == 0x07)
            continue;
        EXPECT_TRUE(shows(p, f, col++, 1, static_cast<uint8_t>(c), LIGHT_GREY, BLACK))
            << "code " << int(c);
    }
    EXPECT_EQ(col, 26);  // 25 glyphs: the 31 codes but BEL, BS, TAB, LF, CR and ESC
    EXPECT_TRUE(shows(p, f, col, 1, 'X', LIGHT_GREY, BLACK));
}

// The README shows the sample screen: the picture drawn now, pixel for pixel.
TEST(PreviewPicture, ReadmePictureIsTheSampleScreenAsDrawnNow)
{
    e2e::TempDir dir;
    e2e::make_bbs(dir.path);
    ASSERT_EQ(e2e::run({bin("preview"), dir.path, "screen.png"}, dir.path).status, 0);
    picture committed = read_png(e2e::source("docs/sample-screen.png"));
    // Without this check two pictures that both failed to open would compare equal, as two empty
    // buffers.
    EXPECT_EQ(committed.width, 640);
    EXPECT_TRUE(committed.rgb == read_png(dir / "screen.png").rgb)
        << "docs/sample-screen.png is stale: draw it again with build/preview";
}

// The README shows the pipe sample too, from a BBS of mkbbs.
TEST(PreviewPicture, ReadmePipePictureIsThePipeSampleAsDrawnNow)
{
    e2e::TempDir dir;
    e2e::make_bbs(dir.path, {}, false);
    e2e::write_file(dir / "VOSKLAR.ANS", pipes());
    ASSERT_EQ(e2e::run({bin("preview"), dir.path, "screen.png"}, dir.path).status, 0);
    picture committed = read_png(e2e::source("docs/pipes-screen.png"));
    EXPECT_EQ(committed.width, 640);
    EXPECT_TRUE(committed.rgb == read_png(dir / "screen.png").rgb)
        << "docs/pipes-screen.png is stale: draw it again with build/preview";
}

// The folder holds nothing of a BBS. Status 2 stands for a run that could not be done, apart from
// the 1 that --check gives for findings and the 0 for none.
TEST(PreviewPicture, UnreadableBbsIsAnErrorAndWritesNoPicture)
{
    e2e::TempDir dir;
    e2e::Result r = e2e::run({bin("preview"), dir.path, "screen.png"}, dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(access((dir / "screen.png").c_str(), F_OK), -1);
}

// Where the door would stop, the door's diagnosis names the file and the
// paths tried, on standard error.
TEST(PreviewPicture, BbsTheDoorStopsOnIsNamedByFileAndPath)
{
    e2e::TempDir dir;
    e2e::make_bbs(dir.path, {"--layout", "wwiv5"});
    // The data folder is written without a closing slash. The door tries it as a bare prefix,
    // giving dtaUSER.LST, and as a folder, giving dta/USER.LST, and the diagnosis must name both,
    // each with its reason.
    e2e::write_file(dir / "config.json", "{\"config\":{\"datadir\":\"dta\"}}");
    // The shell folds standard error into the output that run() hands back. The paths go in as
    // quoted $0 and $1, so no character in them is read as shell syntax.
    e2e::Result r = e2e::run({"/bin/sh", "-c", "\"$0\" \"$1\" screen.png 2>&1", bin("preview"),
                              dir.path},
                             dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("\nUSER.LST: cannot open dtaUSER.LST (not found), dta/USER.LST (no such "
                         "folder) in " + dir.path + "\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\nresult: the door stops at USER.LST\n"), std::string::npos) << r.out;
}

// The descriptors open in this process.
int open_descriptors()
{
    int n = 0;
    // F_GETFD fails on a number that is not open, so each success counts one. Numbers from 1024 up
    // are not looked at.
    for (int fd = 0; fd < 1024; fd++)
        n += fcntl(fd, F_GETFD) != -1;
    return n;
}

// The limit of open files under which exactly one more can be opened.
rlim_t room_for_one()
{
    // A new descriptor takes the lowest free number, and the limit is one above the highest number
    // allowed, so the second free number is the limit that leaves just the first. With 0 to 2
    // open, 3 and 4 are free, the loop leaves fd at 5 and the result is 4: 3 can be opened, 4
    // cannot.
    int fd = 0;
    for (int free = 0; free < 2; fd++)
        free += fcntl(fd, F_GETFD) == -1;
    return static_cast<rlim_t>(fd - 1);
}

// The temporary file is made, the pipe is not: the run fails, and what it
// made is closed again.
TEST(PreviewRun, NoPipeForTheKeyIsAnErrorThatLeavesNothingOpen)
{
    e2e::TempDir dir;
    // preview_run is called in this process, not through the built program, so that the lowered
    // limit and the count of descriptors apply to it. The limit and the working folder must
    // therefore be put back for the tests that follow.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    int before = open_descriptors();
    struct rlimit saved;
    getrlimit(RLIMIT_NOFILE, &saved);
    struct rlimit one = saved;
    // Only the soft limit is lowered; the hard one stays, so the process may raise the soft one
    // again without privilege. The room is counted right before use, as a file opened in between
    // would take it.
    one.rlim_cur = room_for_one();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &one), 0);
    door_output out;
    std::string error;
    int made = preview_run(dir.path, "", out, error);
    // The limit goes back before the results are checked, so that neither a failing check nor a
    // later test runs short of descriptors.
    setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(error, "cannot make the temporary file or pipe");
    // The temporary file took the one free number; the count is back at its old value only if that
    // file was closed when the pipe failed.
    EXPECT_EQ(open_descriptors(), before);
}

/* ---- The checker ---- */

struct Case {
    const char *name;
    std::string file;                  // VOSKLAR.ANS
    std::vector<std::string> options;  // mkbbs's
    // Written without the "VOSKLAR.ANS: " before it, which the test adds; together they must equal
    // a whole line.
    std::string finding;               // the line it must give
};

// gtest finds this by its name and the argument's type. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const std::string LONGEST_NAME(50, 'S');

// Bytes in the findings count from 0; rows, columns and lines from 1. After ESC[2J (4 bytes) and
// ESC[25;1H (7 bytes) the line feed is byte 11. A record behind the mark 1A and a one-line comment
// block (5 + 64 bytes) begins 70 bytes past the art. 700000 spaces and 11 bytes of sequences, at
// 16 us each, take about 11.2 s. The last colour matters too: figures take it over in its bright
// form, so ESC[0;30m gives dark grey, while ESC[0;33m leaves yellow.
const Case bad[] = {
    {"LabelOverTheAlias", sample() + "\x1b[4;20HXX", {},
     "row 4, columns 20-21: the art covers cells of the alias and user number (columns 16-52)"},
    {"ColouredBlankUnderTheAge", sample() + "\x1b[44m\x1b[10;22H \x1b[0;33m", {},
     "row 10, column 22: the art covers cells of the age (columns 20-22)"},
    {"ArtOverThePausePrompt", sample() + "\x1b[21;40H*", {},
     "row 21, column 40: the art covers cells of the pause prompt (columns 36-42)"},
    {"LongestSysopNameMeetsTheFrame", sample(), {"--sysop", LONGEST_NAME},
     "row 13, column 80: the art covers cells of the sysop line (columns 8-80)"},
    {"LineFeedOnRow25", "\x1b[2J\x1b[25;1H\n\x1b[0;33m", {},
     "byte 11: the art scrolls the screen (1 line in all): every figure lands off its place"},
    {"WriteToColumn80OfRow25", "\x1b[2J\x1b[25;80HX\x1b[0;33m", {},
     "byte 12: writes to column 80 of row 25, which scrolls the screen on DOS terminals"},
    {"EndsInBlack", sample() + "\x1b[0;30m", {},
     "the art ends in a colour the figures cannot be read in: dark grey on black"},
    {"TwentyFourBitColour", "\x1b[2J\x1b[0;40m\x1b[1;255;0;0tX\x1b[0;33m", {},
     "byte 11: ESC[1;255;0;0t is not known to DOS terminals (24-bit colour)"},
    {"IndexedColourTwice", "\x1b[2J\x1b[38;5;100mX\x1b[38;5;100mY\x1b[0;33m", {},
     "byte 4: ESC[38;5;100m is not known to DOS terminals (256 or 24-bit colour), 2 times"},
    {"SauceOf160Columns", with_sauce(sample(), 0, 160), {},
     "the SAUCE record says the art is 160 columns wide, not 80"},
    {"SauceWithAWrongCommentCount", sample() + "\x1a" + sauce_comments(1) + sauce_record(2), {},
     "byte " + std::to_string(sample().size() + 70) +
         ": callers will see this SAUCE record: its comment count (2) asks for a COMNT block "
         "of as many 64-byte lines right before it, which is not there"},
    {"ControlCodesActedOn", sample() + "\x1b[23;1H\a\a\x1b[0;33m", {},
     "byte " + std::to_string(sample().size() + 7) +
         ": \\x07 (BEL) is acted on by DOS terminals, not drawn, 2 times"},
    {"UnknownSequencesGroupedByKind",
     "\x1b[2J\x1b[38;5;100mX\x1b[38;5;101mY\x1b[48;2;1;2;3mZ\x1b[0;33m", {},
     "byte 4: ESC[38;5;100m (and 2 other forms) is not known to DOS terminals "
     "(256 or 24-bit colour), 3 times"},
    {"BytesOfASequenceEscaped", "\x1b[2J\x1b[1\x80z\x1b[0;33m", {},
     "byte 4: ESC[1\\x80z is not known to DOS terminals (not an ANSI.SYS sequence)"},
    {"LongSequenceCut", "\x1b[2J\x1b[" + std::string(60, '1') + "z\x1b[0;33m", {},
     "byte 4: ESC[" + std::string(38, '1') + "... is not known to DOS terminals "
     "(not an ANSI.SYS sequence)"},
    {"IceBlink", "\x1b[2J\x1b[0;5;44mX\x1b[5mY\x1b[0;33m", {},
     "byte 4: ESC[0;5;44m (and 1 other forms) blinks on DOS terminals (iCE colours, a bright "
     "background, are not theirs), 2 times"},
    {"SauceAsksForIce", [] {
         std::string file = with_sauce(sample());
         // The SAUCE record is the last 128 bytes of the file. Its byte 105 holds the flags, of
         // which the lowest bit asks for iCE colours.
         file[file.size() - 128 + 105] = 1;
         return file;
     }(), {},
     "the SAUCE record asks for iCE colours: DOS terminals blink where the art has bright "
     "backgrounds"},
    {"ByteFF", sample() + "\x1b[23;1H\xff\x1b[0;33m", {},
     "byte " + std::to_string(sample().size() + 7) +
         ": \\xFF reaches the caller unescaped on WWIV 5's STDIO pump, and telnet clients take "
         "it as a command (IAC) and eat it"},
    {"SauceWithoutTheMark", sample() + std::string(3, '\0') + sauce_record(0), {},
     "byte " + std::to_string(sample().size() + 3) +
         ": callers will see this SAUCE record: no end-of-file mark (1A) stands before it "
         "with only NUL bytes between"},
    // From row 24, the comment block and the record fill two rows (their NULs
    // take no cell, their other control codes one each) and scroll the screen.
    // Pipe templates: their codes, and the screen as rendered.
    {"PipeCodeUnknown", "|[J|@N\n\n|{user.city, \"<9\"} ok", {},
     "line 3: |{user.city, is no code the door knows: callers see it as it stands"},
    {"PipeMaskNarrowerThanTheValue", "|[J\n|{user.real_name, \">12\"}", {},
     "line 2: user.real_name may be 20 characters wide, more than its mask of 12: a longer "
     "value is cut"},
    {"PipeMaskNarrowerThanTheSysopLine", "|[J|{bbs.sysop_line, \"<40\"}", {"--sysop", LONGEST_NAME},
     "line 1: bbs.sysop_line may be 73 characters wide, more than its mask of 40: a longer "
     "value is cut"},
    {"PipeFigureInItsBackground", "|[J|14|22|@N|06|@S", {},
     "line 1: user.sl is drawn in brown on brown, which hides it"},
    {"PipeFigureDarkOnBlack", "|[J|08|@N", {},
     "line 1: user.name is drawn in dark grey on black, which hides it"},
    {"PipeArtScrolls", "|[J|[1;25H|@N\n", {},
     "byte sent 21: the art scrolls the screen (1 line in all): every figure lands off its place"},
    {"PipePausePromptOverAFigure", "|[J|[3;1H|@!|[1;1H|@N", {},
     "row 1, column 3: the pause prompt (columns 3-9) is drawn over the art or a figure"},
    {"PipePausePromptAtASavedPlace", "|[J\x1b[1;1H|@!|@N", {},
     "row 1, columns 1-3: the pause prompt (columns 1-7) is drawn over the art or a figure"},
    // A line end right after column 80: DOS terminals have wrapped already.
    {"FullLineThenLineEnd", "\x1b[2J" + std::string(80, 'X') + "\r\n\x1b[0;33m", {},
     "byte 84: \\x0D right after a character in column 80 lands a row lower on DOS "
     "terminals, which wrap at once, than on xterm-style ones, which wrap at the next "
     "character: write no line end after a full line"},
    {"FullLineInColourThenLineFeeds", "\x1b[2J" + std::string(80, 'X') + "\x1b[0m\n\x1b[0;33m" +
     std::string(80, 'Y') + "\n\x1b[0;33m", {},
     "byte 88: \\x0A right after a character in column 80 lands a row lower on DOS "
     "terminals, which wrap at once, than on xterm-style ones, which wrap at the next "
     "character: write no line end after a full line, 2 times"},
    {"FullLineThenMoveUp", "\x1b[2J\x1b[5;1H" + std::string(80, 'X') + "\x1b[2A.\x1b[0;33m", {},
     "byte 90: ESC[2A right after a character in column 80 lands a row lower on DOS "
     "terminals, which wrap at once, than on xterm-style ones, which wrap at the next "
     "character: write no line end after a full line"},
    {"PipeFullLineThenLineEnd", "|[J" + std::string(80, 'A') + "\nXY|@!\n|{user.name}", {},
     "byte sent 90: \\x0D right after a character in column 80 lands a row lower on DOS "
     "terminals, which wrap at once, than on xterm-style ones, which wrap at the next "
     "character: write no line end after a full line"},
    {"SauceShownScrollsTheScreen", sample() + "\x1a" + sauce_comments(1) + sauce_record(2), {},
     "byte " + std::to_string(sample().size() + 164) +
         ": the art scrolls the screen (1 line in all): every figure lands off its place"},
    // What the door's own check finds in the bytes.
    {"PipeColoursWithoutAFigureCode", "\x1b[2J|09Hello |15|20there\x1b[0;33m", {},
     "WWIV pipe colours reach callers as text (|09 first, 3 in all): it names no figure by a "
     "pipe code; one such code (|@N, the alias) makes it a pipe template"},
    {"SavedAsUtf8WithACharacterCp437Lacks",
     "\x1b[2J\xe2\x95\x94\xe2\x95\x90\xc3\x80\x1b[0;33m", {},
     "byte 10: saved as UTF-8, and U+00C0 is none of CP437's characters: callers' terminals "
     "read CP437 and show each character beyond ASCII as two to four others; put one of CP437's "
     "in its place, and the door sends the template as CP437"},
    {"TooSlowForAStdioPump", "\x1b[2J" + std::string(700000, ' ') + "\x1b[0;33m", {},
     "700011 bytes sent take 11 s through WWIV 5's STDIO pump (16 us a byte); at most 625000 "
     "take 10 s"},
};

class TemplateCheck : public ::testing::TestWithParam<Case> {};

TEST_P(TemplateCheck, GivesItsFinding)
{
    e2e::TempDir dir;
    e2e::make_bbs(dir.path, GetParam().options, false);
    e2e::write_file(dir / "VOSKLAR.ANS", GetParam().file);
    e2e::Result r = e2e::run({bin("preview"), "--check", dir.path}, dir.path);
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> found = e2e::lines(r.out);
    // The finding may stand among others, so the lines are searched, not compared as a whole: the
    // wrong comment count and the scroll it causes are two cases of the table with one and the
    // same file.
    EXPECT_NE(std::find(found.begin(), found.end(), "VOSKLAR.ANS: " + GetParam().finding),
              found.end())
        << r.out;
}

// The last argument makes the names of the tests; gtest wants them unique and of letters, digits
// and underscores, so new entries of the table must keep to that.
INSTANTIATE_TEST_SUITE_P(BadTemplates, TemplateCheck, ::testing::ValuesIn(bad), CaseName());

// A shown SAUCE record is named first, before what its bytes cause.
TEST(TemplateCheckOrder, ShownSauceRecordComesFirst)
{
    e2e::TempDir dir;
    e2e::make_bbs(dir.path, {}, false);
    // The record asks for two comment lines and only one stands there, so callers see the record,
    // and its bytes scroll the screen: two findings whose order can be checked.
    e2e::write_file(dir / "VOSKLAR.ANS", sample() + "\x1a" + sauce_comments(1) + sauce_record(2));
    e2e::Result r = e2e::run({bin("preview"), "--check", dir.path}, dir.path);
    std::vector<std::string> found = e2e::lines(r.out);
    ASSERT_GE(found.size(), 2u) << r.out;
    EXPECT_EQ(found[0].find("VOSKLAR.ANS: byte " + std::to_string(sample().size() + 70) +
                            ": callers will see this SAUCE record: "),
              0u)
        << r.out;
}

// With nobody online there is no drop file: a user number stands in for
// it, and without one every path tried is named.
TEST(TemplateCheckCaller, UserNumberInPlaceOfTheDropFile)
{
    e2e::TempDir dir;
    e2e::make_bbs(dir.path, {"--layout", "wwiv5"});
    // With the chain file gone the BBS looks as it does when nobody is online.
    unlink((dir / "e/1/temp/chain.txt").c_str());
    e2e::Result r = e2e::run({bin("preview"), "--check", dir.path, "--user", "7"}, dir.path);
    EXPECT_EQ(r.out, "no problems found\n");
    EXPECT_EQ(r.status, 0);
    r = e2e::run({"/bin/sh", "-c", "\"$0\" --check \"$1\" 2>&1", bin("preview"), dir.path},
                 dir.path);
    EXPECT_EQ(r.out, "preview: no drop file in " + dir.path +
                         ": none at e/1/temp/chain.txt, e/1/temp/door32.sys, CHAIN.TXT (the BBS "
                         "writes it when it runs a door for a caller online); give one (node "
                         "N's is e/N/temp/chain.txt), or --user N\n");
    EXPECT_EQ(r.status, 2);
    // Refused alike: zero, a word that is no number, and 32768, one more than a signed 16-bit
    // number holds.
    for (const char *user : {"0", "x", "32768"})
        EXPECT_EQ(e2e::run({bin("preview"), "--check", dir.path, "--user", user}, dir.path).status,
                  2)
            << user;
}

// WWIV 5 sysops keep their files in lower case; the door finds the
// template in any case, and so must the checker.
TEST(TemplateCheckName, LowerCaseTemplateIsChecked)
{
    e2e::TempDir dir;
    e2e::make_bbs(dir.path, {}, false);
    // The art is that of the LabelOverTheAlias case, so the finding is known. It names the
    // template in upper case though the file's name is lower case.
    e2e::write_file(dir / "vosklar.ans", sample() + "\x1b[4;20HXX");
    e2e::Result r = e2e::run({bin("preview"), "--check", dir.path}, dir.path);
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> found = e2e::lines(r.out);
    EXPECT_NE(std::find(found.begin(), found.end(),
                        "VOSKLAR.ANS: row 4, columns 20-21: the art covers cells of the alias "
                        "and user number (columns 16-52)"),
              found.end())
        << r.out;
}

TEST(TemplateCheckSample, PassesOnWwiv5sLayout)
{
    e2e::TempDir dir;
    e2e::make_bbs(dir.path, {"--layout", "wwiv5"});
    e2e::Result r = e2e::run({bin("preview"), "--check", dir.path}, dir.path);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "no problems found\n");
}

// The counterpart of LongestSysopNameMeetsTheFrame: the same name that runs into the ANSI sample's
// frame must pass in the pipe sample.
TEST(TemplateCheckSample, PipeSamplePassesWithTheLongestSysopName)
{
    e2e::TempDir dir;
    e2e::make_bbs(dir.path, {"--sysop", LONGEST_NAME}, false);
    e2e::write_file(dir / "VOSKLAR.ANS", pipes());
    e2e::Result r = e2e::run({bin("preview"), "--check", dir.path}, dir.path);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "no problems found\n");
}

// Full lines that run on into the next row, or move to a place of their
// own, land alike on every terminal.
TEST(TemplateCheckWrap, FullLinesWithoutLineEndsPass)
{
    // After column 80 a DOS terminal is already on the next row, an xterm-style one still on the
    // old. The next character lands in the same cell on both, a colour change moves nothing, and
    // ESC[10;1H names its place outright. A relative move, as in the FullLineThenMoveUp case,
    // would land on different rows.
    const std::string lines = "\x1b[2J\x1b[0;33m" + std::string(80, 'X') + std::string(80, 'Y') +
                              "\x1b[1;37m" + std::string(80, 'Z') + "\x1b[10;1H.";
    for (const std::string &file : {lines, "|[J|[1;1H" + std::string(80, 'A') + "|[1;3H|@N |@!"}) {
        e2e::TempDir dir;
        e2e::make_bbs(dir.path, {}, false);
        e2e::write_file(dir / "VOSKLAR.ANS", file);
        e2e::Result r = e2e::run({bin("preview"), "--check", dir.path}, dir.path);
        EXPECT_EQ(r.status, 0) << file;
        EXPECT_EQ(r.out, "no problems found\n") << file;
    }
}

// The samples saved as UTF-8 are checked as the CP437 callers are sent.
TEST(TemplateCheckSample, PassesSavedAsUtf8AndSaysItIsConverted)
{
    // The byte-order mark, 3 bytes in UTF-8. Positions count in the file as saved, so the sample's
    // first character beyond ASCII, 29 bytes into the art, is reported at byte 32.
    const std::string mark = "\xef\xbb\xbf";
    const std::pair<std::string, std::string> saved[] = {
        {mark + e2e::as_utf8(sample()),
         "byte 32: saved as UTF-8 with a byte-order mark (U+2554): sent to callers as CP437, "
         "which their terminals read, without the mark"},
        {e2e::as_utf8(pipes()),
         "byte 7: saved as UTF-8 (U+2554): sent to callers as CP437, which their terminals read"},
    };
    for (const auto &file : saved) {
        e2e::TempDir dir;
        e2e::make_bbs(dir.path, {}, false);
        e2e::write_file(dir / "VOSKLAR.ANS", file.first);
        e2e::Result r = e2e::run({bin("preview"), "--check", dir.path}, dir.path);
        // The conversion is a note, not a finding: it is printed, yet the status stays 0 and the
        // closing line still reports no problems.
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "VOSKLAR.ANS: " + file.second + "\nno problems found\n");
    }
}

TEST(TemplateCheckSample, PassesAsDrawnAndAsEditorsSaveIt)
{
    // NUL bytes between the mark and the record are allowed. The SauceWithoutTheMark case has the
    // same padding without the 1A, and there callers see the record.
    const std::string padded = sample() + "\x1a" + std::string(3, '\0') + sauce_record(0);
    for (const std::string &file : {sample(), with_sauce(sample(), 2), padded}) {
        e2e::TempDir dir;
        e2e::make_bbs(dir.path, {}, false);
        e2e::write_file(dir / "VOSKLAR.ANS", file);
        e2e::Result r = e2e::run({bin("preview"), "--check", dir.path}, dir.path);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "no problems found\n");
    }
}

}  // namespace
