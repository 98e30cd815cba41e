// Bad input: spoiled chain files, record files, data directories and screen
// templates, each row a real run of the door in its own sample BBS. Every row
// ends with its own output and exit status, never a crash, and leaves every
// file of the BBS as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "door_texts.h"
#include "harness.h"

namespace {

using e2e::TempDir;

using e2e::cls;
using e2e::report;
// Runs the door once for each row of a table, in a fresh sample BBS that the row's setup has
// spoiled, and checks output, exit status and files against the row. rows() builds the table from
// small helpers that write, cut or replace files; the setups are only stored there and run later,
// inside the test. The test makes the BBS, spoils it, takes a snapshot, runs the door and compares
// a second snapshot with the first. That order matters: a snapshot taken before the setup would
// count the spoiling as the door's own change. A separate test holds the pipe-code renderer to the
// same rule.
const std::string overlay = "\x1b[1;50;40m";
// Records are 1024 bytes and counted from 0, so this one starts at byte 7168. The setups add a
// field's offset to it.
const long user7 = 7 * 1024;  // the sample caller's record
using e2e::dim_pause;

// The arguments are column then row, but the terminal sequence wants the row first: at(16, 4)
// gives ESC [4;16H.
std::string at(int col, int row) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H"; }

// With the key already waiting, the pause prompt prints the dim word once,
// takes the key and redraws it.
const std::string ending = at(36, 21) + dim_pause + at(36, 21) + dim_pause + e2e::attr_reset;

/* ---- Spoiling files ---- */

void patch(const std::string &path, long offset, const std::string &bytes)
{
    // Opening for both reading and writing keeps the bytes around the patch and fails if the file
    // is missing. Stream errors stick, so the one check after the write also catches a failed open
    // or seek.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f)
        throw std::runtime_error("cannot patch " + path);
}

// Cuts a file or makes it longer; bytes added this way read as zeros.
void resize(const std::string &path, off_t size)
{
    if (truncate(path.c_str(), size) != 0)
        throw std::runtime_error("cannot resize " + path);
}

void append(const std::string &path, const std::string &bytes)
{
    e2e::write_file(path, e2e::read_file(path) + bytes);
}

// The file has to go first, since mkdir fails on a name that exists.
void make_dir_instead(const std::string &path)
{
    unlink(path.c_str());
    mkdir(path.c_str(), 0755);
}

// Mode 0 does not stop root, so each row that uses this also sets unprivileged.
void unreadable(const std::string &path) { chmod(path.c_str(), 0); }

// A name in record 0 of the user file: a run that shows it read record 0.
void name_record0(const TempDir &d) { patch(d / "data/USER.LST", 0, std::string("ZERO\0", 5)); }

std::string chain_with_line1(const std::string &line1)
{
    // Fourteen lines in all: the first is the user number under test, 2 to 13 are filler, and the
    // last is a "1", because a 0 there makes the door refuse to run.
    std::string s = line1 + "\r\n";
    for (int i = 2; i <= 13; i++)
        s += "x\r\n";
    return s + "1\r\n";
}

// Bytes of every value, line feeds and carriage returns among them.
std::string random_bytes(size_t n)
{
    // The length is the seed, so a given size yields the same bytes in every run and a failure can
    // be repeated.
    std::mt19937 gen(static_cast<unsigned>(n));
    std::string s(n, '\0');
    for (char &c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

/* ---- The table ---- */

struct Row {
    // Also becomes part of the test's name in gtest, so it must be unique and hold only letters,
    // digits and underscores.
    const char *name;
    std::vector<std::string> options;             // for mkbbs
    // Null leaves the sample BBS as it was made.
    std::function<void(const TempDir &)> setup;  // spoils the sample BBS
    // Any value but 0 also switches the output check from a beginning to an exact match, and drops
    // the check for the pause prompt.
    int status;
    std::string starts;              // the output begins with it (failure: is exactly it)
    // Each is searched for on its own, so their order here is not checked.
    std::vector<std::string> shows;  // pieces of the output
    bool unprivileged = false;       // run where permissions bind (root ignores them)
};

// gtest calls this to show the parameter of a failing test.
void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

// The template that the rows without a template of their own use.
std::string sample_template() { return e2e::read_file(e2e::source("share/VOSKLAR.ANS")); }

Row template_row(const char *name, const std::string &bytes)
{
    // The whole template has to appear between the clear-screen and the overlay's first color, so
    // a byte lost, added or changed anywhere in it breaks the match at the start. The lambda holds
    // its own copy of bytes because it runs long after this function has returned.
    return {name, {},
            [bytes](const TempDir &d) { e2e::write_file(d / "VOSKLAR.ANS", bytes); },
            0, cls + crlf(bytes) + overlay, {at(16, 4) + "BOB #7" + at(20, 5)}};
}

std::vector<Row> rows()
{
    // Each piece runs on into the cursor move for the next field. That pins the end of a value as
    // well as its start: "BOB #7" followed by anything but at(20, 5) does not match.
    const std::string bob = at(16, 4) + "BOB #7" + at(20, 5) + "Bob Smith" + at(25, 6);
    const std::string sysop = at(8, 13) + "The Sysop is Not Here To Bug You" + at(28, 14);
    // 4660 is 0x1234, two different bytes, so a record cut between them shows up as another
    // number.
    const std::string figures = at(28, 14) + "4660" + at(28, 15) + "12" + at(24, 16) + "3" + at(24, 17);
    const std::string no_figures = at(28, 14) + "0" + at(28, 15) + "0" + at(24, 16) + "0" + at(24, 17);
    // What a record that could not be read looks like: the texts are empty and the numbers 0, but
    // the user number from the chain file is still shown.
    const std::string empty_user7 = at(16, 4) + " #7" + at(20, 5) + at(25, 6) + "0" + at(58, 6) + "0";
    const std::string chain = "CHAIN.TXT", config = "CONFIG.DAT";
    const std::string users = "data/USER.LST", status = "data/STATUS.DAT";
    // Makes a setup out of the bytes of a chain file. The inner lambda copies them, since it
    // outlives this call.
    auto with_chain = [](const std::string &bytes) {
        return [bytes](const TempDir &d) { e2e::write_file(d / "CHAIN.TXT", bytes); };
    };
    auto line1 = [](const std::string &l) {
        return [l](const TempDir &d) {
            // Naming record 0 lets a row tell "read record 0", which shows ZERO, from "read
            // nothing", which shows an empty name.
            name_record0(d);
            e2e::write_file(d / "CHAIN.TXT", chain_with_line1(l));
        };
    };
    // Takes a plain function pointer, so the named helpers above and the lambdas below, which
    // capture nothing, both fit.
    auto file_op = [](void (*op)(const std::string &), const std::string &name) {
        return [op, name](const TempDir &d) { op(d / name); };
    };
    auto remove = [](const std::string &p) { unlink(p.c_str()); };
    auto empty = [](const std::string &p) { resize(p, 0); };
    auto one_byte = [](const std::string &p) { e2e::write_file(p, "X"); };
    auto long_file = [](const std::string &p) { append(p, std::string(100000, '\xFF')); };

    std::vector<Row> r = {
        {"SampleBbs", {}, nullptr, 0, cls + crlf(sample_template()) + overlay, {bob, sysop, figures}},

        /* Chain file */
        {"ChainEmpty", {}, [](const TempDir &d) {
             // No line gives a user number, and the row expects that to count as 0, hence the name
             // in record 0.
             name_record0(d);
             e2e::write_file(d / "CHAIN.TXT", "");
         },
         0, cls, {at(16, 4) + "ZERO #0" + at(20, 5)}},
        // Byte 26 ends the file in text mode: the "0" on line 14 is never seen.
        {"ChainBinary", {},
         with_chain(std::string("7\0\xFF\x1a\r\n", 6) + std::string(12, '\n') + "0\r\n"), 0, cls,
         {bob}},
        {"ChainNulsFirst", {}, [](const TempDir &d) {
             // The line starts with NULs, so it is expected to read as an empty number, 0,
             // although a "7" (0x37) follows them.
             name_record0(d);
             e2e::write_file(d / "CHAIN.TXT", std::string("\0\0\x37\xFF\n", 5));
         },
         0, cls, {at(16, 4) + "ZERO #0" + at(20, 5)}},
        {"ChainIsADirectory", {}, file_op(make_dir_instead, chain), 1,
         report("Can't Read From CHAIN.TXT"), {}},
        {"ChainUnreadable", {}, file_op(unreadable, chain), 1, report("Can't Read From CHAIN.TXT"),
         {}, true},
        // A quirk kept from the door's forerunner: each line read takes at most
        // 79 characters, so the 14th read is still in line 1.
        {"KeptQuirkChainLinesOf10000Zeros", {}, with_chain([] {
             std::string s;
             for (int i = 0; i < 14; i++)
                 s += std::string(10000, '0') + "\r\n";
             return s;
         }()),
         1, report("ANSI is REQUIRED"), {}},
        // 77777 keeps its low 16 bits, 12241: a record far beyond the file's end.
        {"ChainLinesOf10000Sevens", {}, with_chain([] {
             std::string s;
             for (int i = 0; i < 14; i++)
                 s += std::string(10000, '7') + "\r\n";
             return s;
         }()),
         0, cls, {at(16, 4) + " #12241" + at(20, 5) + at(25, 6) + "0"}},
        {"ChainWithoutLine14", {}, with_chain([] {
             std::string c = chain_with_line1("7");
             return c.substr(0, c.size() - 3);
         }()),
         0, cls, {bob}},
        // A negative user number reads nothing: no record stands in for the caller's.
        {"ChainFirstLineMinus1", {}, line1("-1"), 0, cls,
         {at(16, 4) + " #65535" + at(20, 5) + at(25, 6) + "0"}},
        {"ChainFirstLine99999", {}, line1("99999"), 0, cls,
         {at(16, 4) + " #34463" + at(20, 5) + at(25, 6) + "0"}},
        {"ChainFirstLineAbc", {}, line1("abc"), 0, cls, {at(16, 4) + "ZERO #0" + at(20, 5)}},

        /* CONFIG.DAT */
        {"ConfigMissing", {}, file_op(remove, config), 1,
         report("Can't Open CONFIG.DAT") + e2e::attr_reset, {}},
        // An empty datadir: the data files are looked for in the current directory.
        {"ConfigEmpty", {}, [](const TempDir &d) {
             // The sysop's name goes with the rest of the file, so the expected line has nothing
             // before " is Not Here".
             resize(d / "CONFIG.DAT", 0);
             e2e::write_file(d / "USER.LST", e2e::read_file(d / "data/USER.LST"));
             e2e::write_file(d / "STATUS.DAT", e2e::read_file(d / "data/STATUS.DAT"));
         },
         0, cls, {bob, at(8, 13) + " is Not Here To Bug You" + at(28, 14), figures}},
        {"ConfigOneByte", {}, file_op(one_byte, config), 1,
         report("Can't Open USER.LST") + e2e::attr_reset, {}},
        {"ConfigEndsInsideSysopName", {}, [](const TempDir &d) { resize(d / "CONFIG.DAT", 840); },
         0, cls, {bob, at(8, 13) + "The  is Not Here To Bug You" + at(28, 14)}},
        {"ConfigEndsInsideDatadir", {}, [](const TempDir &d) { resize(d / "CONFIG.DAT", 207); }, 1,
         report("Can't Open USER.LST") + e2e::attr_reset, {}},
        {"ConfigLongerThanItsRecord", {}, file_op(long_file, config), 0, cls, {bob, sysop}},
        {"ConfigIsADirectory", {}, file_op(make_dir_instead, config), 1,
         report("Can't Open CONFIG.DAT") + e2e::attr_reset, {}},
        {"ConfigUnreadable", {}, file_op(unreadable, config), 1,
         report("Can't Open CONFIG.DAT") + e2e::attr_reset, {}, true},

        /* USER.LST */
        {"UserFileMissing", {}, file_op(remove, users), 1,
         report("Can't Open USER.LST") + e2e::attr_reset, {}},
        {"UserFileEmpty", {}, file_op(empty, users), 0, cls,
         {empty_user7, at(25, 10) + std::string(1, '\0') + at(22, 11) + at(8, 13),
          at(24, 17) + "<Not Forwarded>" + at(15, 18) + "<No Note>" + at(36, 21)}},
        {"UserFileOneByte", {}, file_op(one_byte, users), 0, cls, {empty_user7}},
        {"UserFileEndsInsideName", {},
         [](const TempDir &d) { resize(d / "data/USER.LST", user7 + 2); }, 0, cls,
         {at(16, 4) + "BO #7" + at(20, 5) + at(25, 6) + "0"}},
        {"UserFileLongerThanItsRecords", {}, file_op(long_file, users), 0, cls, {bob}},
        {"UserFileIsADirectory", {}, file_op(make_dir_instead, users), 1,
         report("Can't Open USER.LST") + e2e::attr_reset, {}},
        {"UserFileUnreadable", {}, file_op(unreadable, users), 1,
         report("Can't Open USER.LST") + e2e::attr_reset, {}, true},

        /* STATUS.DAT */
        {"StatusFileMissing", {}, file_op(remove, status), 1,
         report("Can't Open STATUS.DAT") + e2e::attr_reset, {}},
        {"StatusFileEmpty", {}, file_op(empty, status), 0, cls, {bob, no_figures}},
        {"StatusFileOneByte", {}, file_op(one_byte, status), 0, cls, {bob, no_figures}},
        // 70 bytes hold the low byte of localposts (0x1234) only.
        {"StatusFileEndsInsideLocalposts", {},
         [](const TempDir &d) { resize(d / "data/STATUS.DAT", 70); }, 0, cls,
         {at(28, 14) + "52" + at(28, 15) + "0" + at(24, 16) + "0" + at(24, 17)}},
        {"StatusFileLongerThanItsRecord", {}, file_op(long_file, status), 0, cls, {bob, figures}},
        {"StatusFileIsADirectory", {}, file_op(make_dir_instead, status), 1,
         report("Can't Open STATUS.DAT") + e2e::attr_reset, {}},
        {"StatusFileUnreadable", {}, file_op(unreadable, status), 1,
         report("Can't Open STATUS.DAT") + e2e::attr_reset, {}, true},

        /* Data directory */
        {"Datadir80Characters", {"--datadir", std::string(79, 'd') + "/"}, nullptr, 0, cls,
         {bob, figures}},
        // 81 characters fill the field with no NUL; the next field must not join them.
        {"Datadir81CharactersWithoutNul", {}, [](const TempDir &d) {
             // With the slash this makes 81 characters, the full field.
             std::string dir(80, 'd');
             mkdir((d / dir).c_str(), 0755);
             rename((d / "data/USER.LST").c_str(), (d / dir + "/USER.LST").c_str());
             rename((d / "data/STATUS.DAT").c_str(), (d / dir + "/STATUS.DAT").c_str());
             // The field runs from byte 204 to 284, so JUNK starts at 285, in the next field. A
             // reader that ran on would look for the data files under a wrong path, where there
             // are none.
             patch(d / "CONFIG.DAT", 204, dir + "/JUNK");
         },
         0, cls, {bob, figures}},

        /* Text fields that fill their width, with no NUL */
        {"AliasOf31CharactersWithoutNul", {},
         [](const TempDir &d) { patch(d / "data/USER.LST", user7, std::string(31, 'A')); },
         0, cls, {at(16, 4) + std::string(31, 'A') + " #7" + at(20, 5) + "Bob Smith" + at(25, 6)}},
        {"TextFieldsWithoutNul", {}, [](const TempDir &d) {
             // JUNK lies right behind the 21 characters of the field, and the expected piece goes
             // straight from the last R to the next cursor move. The patches below work the same
             // way with fields of 9, 61 and 51 characters.
             patch(d / "data/USER.LST", user7 + 31, std::string(21, 'R') + "JUNK");
             patch(d / "data/USER.LST", user7 + 174, std::string(9, '9') + "JUNK");
             patch(d / "data/USER.LST", user7 + 192, std::string(61, 'N') + "JUNK");
             // The sysop's name starts at byte 836, which is why the row above that cuts the file
             // at 840 still shows its first four characters, "The ".
             patch(d / "CONFIG.DAT", 836, std::string(51, 'S') + "JUNK");
         },
         0, cls,
         {at(20, 5) + std::string(21, 'R') + at(25, 6), at(22, 11) + std::string(9, '9') + at(8, 13),
          at(8, 13) + std::string(51, 'S') + " is Not Here To Bug You" + at(28, 14),
          at(15, 18) + std::string(61, 'N') + at(36, 21)}},

        /* User numbers */
        {"Usernum0", {}, line1("0"), 0, cls, {at(16, 4) + "ZERO #0" + at(20, 5)}},
        {"Usernum32767InFileOf32768Records", {}, [](const TempDir &d) {
             // 32768 records of 1024 bytes make 32 MiB, numbered 0 to 32767, so the highest signed
             // 16-bit number has a complete record, the last in the file.
             resize(d / "data/USER.LST", 32768L * 1024);  // sparse
             patch(d / "data/USER.LST", 32767L * 1024, std::string("LAST\0", 5));
             e2e::write_file(d / "CHAIN.TXT", chain_with_line1("32767"));
         },
         0, cls, {at(16, 4) + "LAST #32767" + at(20, 5)}},
        {"Usernum32767BeyondTheEnd", {}, line1("32767"), 0, cls,
         {at(16, 4) + " #32767" + at(20, 5) + at(25, 6) + "0"}},
        {"UsernumJustBeyondTheEnd", {}, line1("10"), 0, cls,
         {at(16, 4) + " #10" + at(20, 5) + at(25, 6) + "0"}},

        /* Screen templates: shown whole, byte for byte, each LF as CR LF */
        template_row("TemplateEmpty", ""),
        template_row("TemplateOneByte", "A"),
        template_row("Template64511Bytes", random_bytes(64511)),
        template_row("Template64512Bytes", random_bytes(64512)),
        template_row("Template1MiB", random_bytes(1 << 20)),
        template_row("TemplateBinary", std::string("\0\x1a\xff\0\r\n\x1a\x1b[0m\n\x1a", 13)),
        {"TemplateIsADirectory", {}, file_op(make_dir_instead, "VOSKLAR.ANS"), 1,
         cls + report("Can't Display VOSKLAR.ANS") + e2e::attr_reset, {}},
        {"TemplateUnreadable", {}, file_op(unreadable, "VOSKLAR.ANS"), 1,
         cls + report("Can't Display VOSKLAR.ANS") + e2e::attr_reset, {}, true},
    };
    return r;
}

/* ---- Every file of the BBS, to prove that nothing changed ---- */

struct Entry {
    std::filesystem::file_type type;
    mode_t mode;
    off_t size;
    // Catches a file rewritten with the same bytes, which the hash cannot show. Access time is not
    // kept, as merely reading a file may change it.
    int64_t mtime_ns;
    // Stays 0 for anything but a regular file.
    size_t bytes_hash;
    bool operator==(const Entry &o) const
    {
        return type == o.type && mode == o.mode && size == o.size && mtime_ns == o.mtime_ns &&
               bytes_hash == o.bytes_hash;
    }
};

std::map<std::string, Entry> snapshot(const std::string &dir)
{
    namespace fs = std::filesystem;
    std::map<std::string, Entry> all;
    // Goes into subdirectories but does not follow links to directories. The top directory itself
    // gets no entry.
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(dir)) {
        struct stat st;
        // Describes a link itself and not its target, so a file replaced by a link to an equal one
        // still counts as changed.
        if (lstat(e.path().c_str(), &st) != 0)
            throw std::runtime_error("lstat " + e.path().string());
        Entry entry{e.symlink_status().type(), st.st_mode, st.st_size,
                    int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec, 0};
        if (S_ISREG(st.st_mode))
            entry.bytes_hash = std::hash<std::string>{}(e2e::read_file(e.path()));
        // Relative names keep the reported differences short and free of the temporary directory's
        // path.
        all[fs::relative(e.path(), dir)] = entry;
    }
    return all;
}

std::vector<std::string> differences(const std::map<std::string, Entry> &before,
                                     const std::map<std::string, Entry> &after)
{
    std::vector<std::string> diff;
    // This pass finds what was removed or changed, and the next one what is new. A renamed file is
    // thus reported twice, as removed and as created.
    for (const auto &b : before) {
        auto a = after.find(b.first);
        if (a == after.end())
            diff.push_back("removed " + b.first);
        else if (!(a->second == b.second))
            diff.push_back("changed " + b.first);
    }
    for (const auto &a : after)
        if (!before.count(a.first))
            diff.push_back("created " + a.first);
    return diff;
}

// Permissions do not bind root: there the door runs as nobody.
std::vector<std::string> door_command(const TempDir &bbs, bool unprivileged)
{
    std::vector<std::string> cmd;
    if (unprivileged && geteuid() == 0) {
        // Lets the other user enter the directory and read its listing.
        chmod(bbs.path.c_str(), 0755);
        // setpriv takes on the user and group, drops root's extra groups, which could still grant
        // access, and then becomes the command that follows. The exit status is thus the door's
        // own.
        cmd = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    cmd.push_back(e2e::bin("vosklar"));
    cmd.push_back("CHAIN.TXT");
    cmd.push_back("/NOASK");
    return cmd;
}

class BadInput : public ::testing::TestWithParam<Row> {};

TEST_P(BadInput, EndsWithItsOutputAndStatusAndWritesNothing)
{
    const Row &row = GetParam();
    TempDir bbs;
    e2e::make_bbs(bbs.path, row.options);
    if (row.setup)
        row.setup(bbs);
    // Built before the snapshot because it may change the mode of the directory.
    std::vector<std::string> cmd = door_command(bbs, row.unprivileged);
    auto before = snapshot(bbs.path);

    // The "x" is the key that the pause prompt takes; it is waiting from the start, which is what
    // the fixed ending relies on.
    e2e::Result r = e2e::run(cmd, bbs.path, "x");

    EXPECT_EQ(r.status, row.status);
    if (row.status != 0) {
        // A failing run must print its message and nothing else, so the whole output is compared.
        EXPECT_EQ(r.out, row.starts);
    } else {
        // Output shorter than the expected start gives a shorter piece here and a plain mismatch,
        // not an exception.
        EXPECT_EQ(r.out.substr(0, row.starts.size()), row.starts);
        // The size test has to come first: with shorter output the subtraction would wrap round
        // and compare would throw.
        EXPECT_TRUE(r.out.size() >= ending.size() &&
                    r.out.compare(r.out.size() - ending.size(), ending.size(), ending) == 0)
            << "the run does not end in the pause prompt";
    }
    for (const std::string &piece : row.shows)
        EXPECT_NE(r.out.find(piece), std::string::npos) << "missing: " << piece;
    // Comparing with an empty list, not just testing for one, makes gtest print the paths that
    // differ.
    EXPECT_EQ(differences(before, snapshot(bbs.path)), std::vector<std::string>{});
}

// The pipe-code renderer only reads its template: it writes nothing, and a
// read-only template is shown to a user who may not write it.
TEST(PipeCodeRenderer, WritesNothing)
{
    TempDir bbs;
    e2e::make_bbs(bbs.path);
    e2e::write_file(bbs / "PIPE.ANS", "Hello |N, call |P\n");
    auto before = snapshot(bbs.path);
    e2e::Result r = e2e::run({e2e::bin("pipeview"), "CHAIN.TXT", "PIPE.ANS"}, bbs.path, "x");
    EXPECT_EQ(r.status, 0);
    // The expected line is 30 characters long with its CR LF, though the template holds only a LF.
    EXPECT_EQ(r.out.substr(0, 30), "Hello BOB, call 555-555-0199\r\n");
    EXPECT_EQ(differences(before, snapshot(bbs.path)), std::vector<std::string>{});

    // Read-only for everybody, the owner included.
    chmod((bbs / "PIPE.ANS").c_str(), 0444);
    std::vector<std::string> cmd = {e2e::bin("pipeview"), "CHAIN.TXT", "PIPE.ANS"};
    if (geteuid() == 0) {  // root may write a read-only file: try as nobody
        chmod(bbs.path.c_str(), 0755);
        cmd.insert(cmd.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                 "--clear-groups"});
    }
    // Taken anew because the mode is part of an entry: against the first snapshot, the chmod above
    // would show PIPE.ANS as changed.
    before = snapshot(bbs.path);
    r = e2e::run(cmd, bbs.path, "x");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(0, 30), "Hello BOB, call 555-555-0199\r\n");
    EXPECT_EQ(differences(before, snapshot(bbs.path)), std::vector<std::string>{});
}

// The row's name ends the test's name, so a single row can be picked with a gtest filter such as
// *ChainEmpty.
INSTANTIATE_TEST_SUITE_P(Rows, BadInput, ::testing::ValuesIn(rows()),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
