// The preview's console font: where it is looked for on the distributions,
// in which order, what is said when none is there, the PSF forms it reads,
// and the font given on the command line.
#include <sys/stat.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "font.h"
#include "harness.h"

namespace {

using e2e::bin;

/* ---- Where the font is found ---- */

struct SearchCase {
    const char *name;
    std::vector<std::string> files;  // in the folders a, b and c
    std::string found;
};

// GoogleTest finds this through the type's namespace; without it a failing case would be shown as
// a dump of the struct's bytes.
void PrintTo(const SearchCase &c, std::ostream *os) { *os << c.name; }

// The name ranks first, then the folder, then .gz before plain: Lat2-Terminus16 in a loses to
// default8x16 in b, yet a plain default8x16.psfu in a beats a gzipped one in b. In TerminusLast,
// lat1-16 is a decoy: it is none of the names looked for, so the file in c is taken.
const SearchCase searches[] = {
    {"ConsoleDataOnDebian", {"a/default8x16.psf.gz"}, "a/default8x16.psf.gz"},
    {"KbdsOnFedoraOrArch", {"c/default8x16.psfu.gz"}, "c/default8x16.psfu.gz"},
    {"ABetterNameInALaterFolder", {"a/Lat2-Terminus16.psfu.gz", "b/default8x16.psf.gz"},
     "b/default8x16.psf.gz"},
    {"AnEarlierFolderForOneName", {"b/default8x16.psfu.gz", "a/default8x16.psfu"},
     "a/default8x16.psfu"},
    {"GzippedBeforePlain", {"a/default8x16.psf", "a/default8x16.psf.gz"}, "a/default8x16.psf.gz"},
    {"PlainAlone", {"b/default8x16.psf"}, "b/default8x16.psf"},
    {"ConsoleSetupsVgaBeforeTerminus", {"a/Lat2-Terminus16.psfu.gz", "a/Uni2-VGA16.psf.gz"},
     "a/Uni2-VGA16.psf.gz"},
    {"TerminusLast", {"c/Lat2-Terminus16.psfu.gz", "a/lat1-16.psf.gz"},
     "c/Lat2-Terminus16.psfu.gz"},
};

class FontSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FontSearch, TakesTheBestNameThenTheFirstFolder)
{
    e2e::TempDir dir;
    for (const char *folder : {"a", "b", "c"})
        ASSERT_EQ(mkdir((dir / folder).c_str(), 0755), 0);
    // The content is no PSF font, so the search has to go by the file being there; reading it is
    // load_font's part.
    for (const std::string &file : GetParam().files)
        e2e::write_file(dir / file, "font");
    std::string path, error;
    ASSERT_EQ(find_font({dir / "a", dir / "b", dir / "c"}, path, error), 1) << error;
    EXPECT_EQ(path, dir / GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Folders, FontSearch, ::testing::ValuesIn(searches), CaseName());

TEST(FontSearchNone, NamesEveryPathTriedAndWhatToDo)
{
    e2e::TempDir dir;
    std::string path, error;
    EXPECT_EQ(find_font({dir / "a", dir / "b"}, path, error), 0);
    std::string tried;
    // Built in the order of the search: four names, two folders and two forms make 16 lines. A
    // name added to find_font, or a changed order, has to be followed here.
    for (const char *name :
         {"default8x16.psf", "default8x16.psfu", "Uni2-VGA16.psf", "Lat2-Terminus16.psfu"})
        for (const char *folder : {"a", "b"})
            tried += "\n  " + dir / folder + "/" + name + ".gz\n  " + dir / folder + "/" + name;
    EXPECT_EQ(error, "no console font found; tried:" + tried +
                         "\ninstall console-data (Debian, Ubuntu) or kbd (Fedora, Arch, "
                         "openSUSE and others), or give a PSF font with --font FILE");
}

/* ---- The forms read ---- */

// A font of 256 glyphs 2 rows high: glyph n is the rows n and 255 - n.
std::string glyphs()
{
    std::string g;
    // One byte a row, so glyph n starts at byte 2n and the whole is 512 bytes. The first row alone
    // tells which glyph was found: 0x41 gives the rows 0x41 and 0xBE.
    for (int n = 0; n < 256; n++) {
        g += static_cast<char>(n);
        g += static_cast<char>(255 - n);
    }
    return g;
}

std::string le32(uint32_t v)
{
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)};
}

// The header fields are magic, version, header size, flags, glyph count, bytes a glyph, height and
// width: eight of 4 bytes, hence the header size 32. Bit 0 of flags announces a table after the
// glyphs; nothing here ties it to the table argument, and the refused cases pass 1 with none.
std::string psf2(uint32_t flags, uint32_t width, const std::string &table)
{
    return "\x72\xb5\x4a\x86" + le32(0) + le32(32) + le32(flags) + le32(256) + le32(2) + le32(2) +
           le32(width) + glyphs() + table;
}

std::string u16(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }

// PSF 1's table: glyph 0x41 is "A" and, through a skipped sequence, nothing
// more; glyph 0xC4 is U+2500; glyph 0x3F is "?"; the others name nothing.
std::string psf1_table()
{
    std::string t;
    for (int n = 0; n < 256; n++) {
        // 0xFFFE opens a sequence: B and the combining accent U+0301 are one character together. A
        // reader taking the parts singly would give U+0301 this glyph, which FontForm would
        // notice.
        if (n == 0x41)
            t += u16('A') + u16(0xFFFE) + u16('B') + u16(0x0301);
        if (n == 0xC4)
            t += u16(0x2500);
        if (n == 0x3F)
            t += u16('?');
        // The table holds no glyph numbers: the end marks are counted, so a glyph that names
        // nothing still needs its own.
        t += u16(0xFFFF);
    }
    return t;
}

// The same in PSF 2's UTF-8.
std::string psf2_table()
{
    std::string t;
    for (int n = 0; n < 256; n++) {
        // 0xFE opens a sequence here. The literal is split because \xFEB would be read as one hex
        // escape, too large for a char.
        if (n == 0x41)
            t += "A\xFE" "B\xCC\x81";
        if (n == 0xC4)
            t += "\xE2\x94\x80";
        if (n == 0x3F)
            t += "?";
        t += "\xFF";
    }
    return t;
}

// A failed ASSERT leaves only this helper; the calling test runs on to load_font.
void write_gzipped(const std::string &path, const std::string &bytes)
{
    gzFile out = gzopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())),
              static_cast<int>(bytes.size()));
    // Closing writes the last compressed data and the trailer; before that the file is not
    // complete.
    gzclose(out);
}

struct FormCase {
    const char *name;
    std::string file;
    bool gzipped;
};

void PrintTo(const FormCase &c, std::ostream *os) { *os << c.name; }

// A PSF 1 header is 36 04, the mode and the height; mode 02 announces a table. Mode 00 needs the
// string with an explicit length, or it would end after two bytes. The cases share one set of
// expectations: without a table a glyph's place is its CP437 code, and U+2500 is 0xC4 there, as in
// the tables.
const FormCase forms[] = {
    {"Psf1WithTable", "\x36\x04\x02\x02" + glyphs() + psf1_table(), true},
    {"Psf1WithTablePlain", "\x36\x04\x02\x02" + glyphs() + psf1_table(), false},
    {"Psf1WithoutTableInCp437Order", std::string("\x36\x04\x00\x02", 4) + glyphs(), true},
    {"Psf2WithTable", psf2(1, 8, psf2_table()), true},
    {"Psf2WithTablePlain", psf2(1, 8, psf2_table()), false},
    {"Psf2NarrowerThanEight", psf2(1, 7, psf2_table()), true},
    {"Psf2WithoutTableInCp437Order", psf2(0, 8, ""), false},
};

class FontForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(FontForm, FindsGlyphsByCharacter)
{
    e2e::TempDir dir;
    std::string path = dir / "font";
    if (GetParam().gzipped)
        write_gzipped(path, GetParam().file);
    else
        e2e::write_file(path, GetParam().file);
    font f;
    std::string error;
    ASSERT_EQ(load_font(path, f, error), 1) << error;
    EXPECT_EQ(f.height, 2);
    EXPECT_EQ(font_glyph(f, 'A')[0], 0x41);
    EXPECT_EQ(font_glyph(f, 'A')[1], 0xBE);
    EXPECT_EQ(font_glyph(f, 0x2500)[0], 0xC4);  // the box line "─"
    EXPECT_EQ(font_glyph(f, 0x0301)[0], 0x3F);  // only in a sequence: lacking, so "?"
    EXPECT_EQ(font_glyph(f, 0x4E00)[0], 0x3F);  // lacking
}

INSTANTIATE_TEST_SUITE_P(Files, FontForm, ::testing::ValuesIn(forms), CaseName());

struct BadFontCase {
    const char *name;
    std::string file;  // "": none
    std::string error;  // after the path
};

void PrintTo(const BadFontCase &c, std::ostream *os) { *os << c.name; }

// Psf1CutShort claims a height of 0x10, so its 256 glyphs need 4096 bytes where 512 follow.
// Psf2CutShort keeps the 32 header bytes and 68 of the 512 glyph bytes.
const BadFontCase bad_fonts[] = {
    {"Missing", "", "cannot read the font "},
    {"NotAFont", "BDF font of another kind", " is not a PSF 1 or PSF 2 console font"},
    {"Psf2WiderThanEight", psf2(1, 9, ""), " is not 8 pixels wide"},
    {"Psf1CutShort", "\x36\x04\x02\x10" + glyphs(), " is cut short or not a console font"},
    {"Psf2CutShort", psf2(1, 8, "").substr(0, 100), " is cut short or not a console font"},
    {"Psf1OfNoHeight", std::string("\x36\x04\x02\x00", 4) + glyphs(),
     " is cut short or not a console font"},
};

class BadFont : public ::testing::TestWithParam<BadFontCase> {};

TEST_P(BadFont, IsRefusedWithWhy)
{
    e2e::TempDir dir;
    std::string path = dir / "font";
    if (!GetParam().file.empty())
        e2e::write_file(path, GetParam().file);
    font f;
    std::string error;
    EXPECT_EQ(load_font(path, f, error), 0);
    // A leading space marks text that follows the path; without one, as in Missing, the path comes
    // last.
    std::string expected = GetParam().error[0] == ' ' ? path + GetParam().error
                                                      : GetParam().error + path;
    EXPECT_EQ(error, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFont, ::testing::ValuesIn(bad_fonts), CaseName());

/* ---- The font given ---- */

// A font given with --font is drawn in, wherever it lies and in whatever
// form: the machine's font, unpacked, under another name.
TEST(FontOption, GivenFontIsDrawnIn)
{
    // Needs a console font on the machine that runs the test; without one it stops here with the
    // paths tried.
    std::string found, error;
    ASSERT_EQ(find_font(font_folders, found, error), 1) << error;
    e2e::TempDir dir;
    e2e::make_bbs(dir.path);
    gzFile in = gzopen(found.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::string bytes;
    char buf[4096];
    // gzread hands over a file that is not gzipped unchanged, so this unpacks either form
    // find_font may pick.
    for (int n; (n = gzread(in, buf, sizeof buf)) > 0;)
        bytes.append(buf, static_cast<size_t>(n));
    gzclose(in);
    e2e::write_file(dir / "my.font", bytes);
    e2e::Result r = e2e::run({bin("preview"), "--font", "my.font", dir.path, "given.png"},
                             dir.path);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(e2e::run({bin("preview"), dir.path, "found.png"}, dir.path).status, 0);
    EXPECT_EQ(e2e::read_file(dir / "given.png"), e2e::read_file(dir / "found.png"));
}

TEST(FontOption, MissingFontIsAnErrorNamingIt)
{
    e2e::TempDir dir;
    e2e::make_bbs(dir.path);
    // The shell joins standard error to the output compared below. The words after the script
    // become $0, $1 and $2, so the paths need no quoting inside it.
    e2e::Result r = e2e::run({"/bin/sh", "-c", "\"$0\" --font \"$1\" \"$2\" out.png 2>&1",
                              bin("preview"), dir / "none.psf", dir.path},
                             dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "preview: cannot read the font " + dir / "none.psf" + "\n");
}

}  // namespace
