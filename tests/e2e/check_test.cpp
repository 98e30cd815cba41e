// The door's diagnosis, vosklar --check: a table of broken BBSes, each to
// the exact line that names its fault and the exit status; the whole report
// of a sound WWIV 5 BBS; the usage error.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "harness.h"
#include "../fake/sauce.h"

namespace {

using e2e::TempDir;

// Relative to the BBS's folder, so the same string serves twice: as the door's argument, since
// check() runs it in that folder, and after "bbs /" wherever a setup or test reads, writes or
// removes the file.
const std::string chain = "e/1/temp/chain.txt";

// Read anew on each call. The case table below works out its expected byte counts from this size
// while it is being initialised, so a change to the shipped template needs no change to the
// numbers there.
std::string sample() { return e2e::read_file(e2e::source("share/VOSKLAR.ANS")); }

// The start of nearly each setup here: a complete BBS, which the setup then spoils in one place.
// It has to run first, since what follows overwrites, renames or removes files that it made.
void make_wwiv5(const TempDir &bbs, const std::vector<std::string> &options = {})
{
    // The layout words come first and the caller's options follow them, so a setup names only what
    // differs, as {"--ansi", "0"} does.
    std::vector<std::string> all = {"--layout", "wwiv5"};
    all.insert(all.end(), options.begin(), options.end());
    e2e::make_bbs(bbs.path, all);
}

// One line with no spaces, so a fault's column can be counted. The text before config is 23 bytes,
// so config starts at column 24. With datadir (16 bytes, columns 24 to 39) and ",," after it, the
// first comma is at column 40 and the second, the one at fault, at column 41. config goes in
// unescaped, which lets a case pass broken JSON.
std::string json(const std::string &config)
{
    return "{\"version\":1,\"config\":{" + config + "}}";
}

// The door's report for the BBS, Scroll Lock off, for the words after
// --check, run in its folder below the BBS; unprivileged, as nobody where
// the tests run as root (whom file permissions do not bind).
e2e::Result check(const TempDir &bbs, const std::vector<std::string> &words,
                  const std::string &below = "", bool unprivileged = false)
{
    std::vector<std::string> args;
    // Root can open a file of mode 0, so the permission cases would find no fault under it. Where
    // the tests already run as an ordinary user there is nothing to drop, and the door runs as
    // that user.
    if (unprivileged && geteuid() == 0) {
        // The door as nobody must be able to pass through the BBS's own folder. Were that closed
        // to it, each open would fail there and not at the one file or folder the case has spoilt.
        chmod(bbs.path.c_str(), 0755);
        // setpriv wants to be told what becomes of the supplementary groups when it changes the
        // group. Clearing them also keeps a group of root's from granting the access that the case
        // means to deny.
        args = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    // The order matters: setpriv, if present, runs env, and env runs the door. The Scroll Lock
    // setting therefore stands before the door's path, and the words of the case come after
    // --check. With no words the door gets --check alone, which the tests without a drop file rely
    // on.
    args.insert(args.end(), {"/usr/bin/env", e2e::leds(bbs, false), e2e::bin("vosklar"), "--check"});
    args.insert(args.end(), words.begin(), words.end());
    // The working folder decides what the door finds, because it looks for config.json, CONFIG.DAT
    // and a relative drop file there. Running below the BBS, as in e/1/temp, is thus a fault of
    // its own: chain.txt opens and config.json does not.
    return e2e::run(args, below.empty() ? bbs.path : bbs / below);
}

// The short form for a lone drop file. With both overloads in place a bare {} as the second
// argument could mean an empty string or an empty vector, so tests that pass no words spell out
// std::vector<std::string>{}.
e2e::Result check(const TempDir &bbs, const std::string &chain_file)
{
    return check(bbs, std::vector<std::string>{chain_file});
}

// One row of the table, filled in by position, so the order of these members is part of each row.
// The last three have defaults, and rows that need no further words, folder or change of user stop
// after status. To give unprivileged, a row must also write out more and below, as in {}, "",
// true.
struct Case {
    // Also the last part of the test's name in GoogleTest, so it has to be unique in the table and
    // made of letters and digits.
    const char *name;
    std::function<void(const TempDir &)> setup;  // makes and spoils the BBS
    std::string chain;                           // the chain file's path, or --user; {dir}: the BBS's
    std::string line;                            // the line that must be there; {dir} as above
    // The rows use 0 for a screen that comes out right and 1 for a fault. A line can be a mere
    // notice with status 0, as when systemphone is cut to 12 bytes, so the status is checked apart
    // from the line.
    int status;
    std::vector<std::string> more = {};          // the words after it: options, a user number
    std::string below = "";                      // the folder below the BBS it runs in
    bool unprivileged = false;                   // run as nobody
};

// text with each {dir} replaced by dir, and {door} by the door's folder.
std::string in_dir(std::string text, const std::string &dir)
{
    // Each search starts again at the front of the text, which ends because the replacement does
    // not itself hold the mark. The 5 is the length of "{dir}", and the 6 below that of "{door}";
    // a text with neither mark comes back as it was.
    for (size_t at; (at = text.find("{dir}")) != std::string::npos;)
        text.replace(at, 5, dir);
    // The door's own folder is the second place where it looks for VOSKLAR.ANS, so the lines for a
    // template that is missing name a path in both folders.
    for (size_t at; (at = text.find("{door}")) != std::string::npos;)
        text.replace(at, 6, e2e::door_folder());
    return text;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing row would be printed as a dump of the struct's raw bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// Takes a std::string, so the bytes may hold a NUL, provided the caller gives the length, as
// std::string("{\0}", 3) does. Within this namespace the name hides the system call of unistd.h.
void write(const TempDir &bbs, const std::string &name, const std::string &bytes)
{
    e2e::write_file(bbs / name, bytes);
}

// door32.sys as WWIV 5 on Linux writes it, up to its emulation line.
const std::string door32_sys = "0\n5\n38400\nWWIV 5.9.0\n7\nBob Smith\nBOB\n50\n3480\n";

// A setup: WWIV 5's BBS with a door32.sys of that comm type, handle and user
// number (ANSI, node 1).
std::function<void(const TempDir &)> door32_with(const std::string &type, const std::string &handle,
                                                 const std::string &user = "7")
{
    // Captures by value because the function outlives this call: the table keeps it, and type,
    // handle and user are temporaries that are gone by the time a test runs it.
    return [=](const TempDir &b) {
        make_wwiv5(b);
        write(b, "e/1/temp/door32.sys",
              type + "\n" + handle + "\n38400\nWWIV 5.9.0\n" + user +
                  "\nBob Smith\nBOB\n50\n3480\n1\n1\n");
    };
}

// A node folder whose path, with chain.txt, is longer than a tried path's room.
const std::string long_folder = "e/" + std::string(90, 'n');

// A setup: WWIV 5's BBS with a door32.sys in folder whose line 5 is user, and
// beside it a chain.txt of those bytes ("": none).
std::function<void(const TempDir &)> door32_in(const std::string &folder, const std::string &user,
                                               const std::string &chain_txt)
{
    // By value again, since the table keeps the function after its arguments are gone. The new
    // folder starts out empty, so unlike door32_with there is no chain.txt beside the drop file
    // unless one is asked for.
    return [=](const TempDir &b) {
        make_wwiv5(b);
        // mkdir makes a single level, so the folder's parent must be there already. The long
        // folder's parent is e, which make_wwiv5 has made. That folder's path is 92 bytes, and 102
        // with "/chain.txt".
        mkdir((b / folder).c_str(), 0755);
        write(b, folder + "/door32.sys", "0\n5\n38400\nWWIV 5.0\n" + user +
                                             "\nBob Smith\nBOB\n50\n3480\n1\n1\n");
        if (!chain_txt.empty())
            write(b, folder + "/chain.txt", chain_txt);
    };
}

// A setup: WWIV 5's BBS with that line 1 on the chain file.
std::function<void(const TempDir &)> line1(const std::string &text)
{
    return [=](const TempDir &b) { make_wwiv5(b, {"--chain-line1", text}); };
}

// A setup: WWIV 5's BBS (with those options) with bytes put into user n's
// record, each at its offset.
using Puts = std::vector<std::pair<size_t, std::string>>;
// Later puts win over earlier ones, so a record can be cleared and then marked: {0, 1024 zeros}
// followed by {576, "\x01"} leaves a blank record flagged as deleted. In the other order the zeros
// would wipe out the flag.
std::function<void(const TempDir &)> user_bytes(int n, const Puts &puts,
                                                const std::vector<std::string> &options = {})
{
    return [=](const TempDir &b) {
        make_wwiv5(b, options);
        // The file is read whole, patched in memory and written back after the BBS is made, so the
        // options given to make_wwiv5 are already in it.
        std::string all = e2e::read_file(b / "data/user.lst");
        // Records are 1024 bytes and record 0 belongs to no caller, so user n starts at n * 1024:
        // the byte at offset 575 of user 7 is byte 7743 of the file. As many bytes go out as come
        // in, which keeps the file's length and the place of the other records. An offset past the
        // end of the file throws std::out_of_range.
        for (const auto &p : puts)
            all.replace(n * 1024 + p.first, p.second.size(), p.second);
        write(b, "data/user.lst", all);
    };
}

// A setup: WWIV 5's BBS with that template.
std::function<void(const TempDir &)> art(const std::string &bytes)
{
    // The write follows make_wwiv5 so that it replaces the template that one put there. The bytes
    // are stored as given, with line ends unchanged: a lone LF is counted as two bytes sent, so
    // 1000000 letters and 100 LFs are reported as 1000200.
    return [=](const TempDir &b) { make_wwiv5(b), write(b, "VOSKLAR.ANS", bytes); };
}

// The sample's first lines as an editor on Linux saves them: UTF-8.
const std::string utf8_art = "\x1b[0m\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 Caf\xc3\xa9 "
                             "\xe2\x96\x88\xe2\x96\x93\xe2\x96\x91\r\n";
// Its three bytes count in the offsets the door reports. In utf8_art the first character beyond
// ASCII follows the four bytes of ESC[0m, so it is at byte 4, and at byte 7 with the mark.
// utf8_art is 31 bytes long, so a character put after both is at byte 34.
const std::string mark = "\xef\xbb\xbf";  // UTF-8's byte-order mark, as Notepad saves it

// Makes templates large enough to be slow. At 16 us a byte, 625000 bytes take exactly 10 s and
// still pass. 700000 characters of three UTF-8 bytes make a file of 2100000 bytes, but as CP437
// they are 700000 bytes sent, 11.2 s, reported as 11: the bytes sent are what counts, not the
// file's size.
std::string repeat(const std::string &text, int times)
{
    std::string out;
    for (int i = 0; i < times; i++)
        out += text;
    return out;
}

// These three are bare members without the braces, to be joined with commas inside json(). The
// lengths of datadir (16 bytes) and sysop (24 bytes) are built into the columns that some rows
// expect, so a change to either moves those columns.
const std::string datadir = "\"datadir\":\"data\"";
const std::string sysop = "\"sysopname\":\"Json Sysop\"";
// The number is exactly 12 bytes, the most the door keeps of systemphone. The row PhoneCut gives
// 14 bytes, "555-867-530900", and is told of the cut.
const std::string phone = "\"systemphone\":\"555-867-5309\"";

// config.json as WWIV 5 writes it, a value to a line; datadir on line 4.
std::string json_lines(const std::string &datadir_value)
{
    return "{\n  \"version\": 1,\n  \"config\": {\n    \"datadir\": " + datadir_value +
           ",\n    \"sysopname\": \"Json Sysop\"\n  }\n}\n";
}

// Both have to go for a BBS without a configuration. With config.json alone missing or unusable
// the door goes on to config.dat, and the check would get further than these cases want.
void remove_configs(const TempDir &b)
{
    unlink((b / "config.json").c_str());
    unlink((b / "config.dat").c_str());
}

// Mode 0 stops an ordinary user but not root, so a row that uses this also sets unprivileged. The
// file must exist already, hence after make_wwiv5.
void unreadable(const TempDir &b, const std::string &name) { chmod((b / name).c_str(), 0); }

void folder_instead(const TempDir &b, const std::string &name)
{
    // The file has to go first, as mkdir fails on a name that is taken. The result opens
    // differently from a missing file, and the report says "is a folder" where it would say "not
    // found".
    unlink((b / name).c_str());
    mkdir((b / name).c_str(), 0755);
}

// name, a file or a folder, replaced by a symbolic link to target.
void link_instead(const TempDir &b, const std::string &name, const std::string &target)
{
    // -r lets the same call remove a file or a whole folder such as data; symlink would fail if
    // the name were still there.
    e2e::run({"/bin/rm", "-r", b / name}, b.path);
    // The target is written into the link without the BBS's path, and the system resolves it from
    // the folder the link lies in. So "gone" points at nothing, and VOSKLAR.ANS pointing at
    // "VOSKLAR.ANS" is a link to itself, the loop that one row needs.
    symlink(target.c_str(), (b / name).c_str());
}

// The sample BBS with its data folder and files renamed in mixed case.
void renamed(const TempDir &b)
{
    make_wwiv5(b);
    // The folder is renamed first, so the two files in it are reached through "Data" from here on.
    // On a file system that tells cases apart, the old path no longer exists.
    rename((b / "data").c_str(), (b / "Data").c_str());
    rename((b / "Data/user.lst").c_str(), (b / "Data/User.Lst").c_str());
    rename((b / "Data/status.dat").c_str(), (b / "Data/Status.Dat").c_str());
    rename((b / "VOSKLAR.ANS").c_str(), (b / "Vosklar.Ans").c_str());
    rename((b / "config.json").c_str(), (b / "Config.Json").c_str());
}

// Each row gets a BBS of its own, so rows do not affect each other and may stand in any order. A
// report has many lines and a row names one, so the same spoilt BBS appears again where a second
// line, such as the result, matters too. Sizes are added up in place: 1 + 69 + 128 for a template
// with SAUCE is the end-of-file mark, a comment block of 5 + 64 bytes and the record.
const Case cases[] = {
    {"SoundWwiv5", [](const TempDir &b) { make_wwiv5(b); }, chain,
     "result: the door shows the screen", 0},
    {"ChainFileMissing", [](const TempDir &b) { make_wwiv5(b); }, "e/1/temp/chain.dat",
     "chain file: cannot open e/1/temp/chain.dat (not found) in {dir}", 1},
    {"ChainFileOfANodeWithNoFolder", [](const TempDir &b) { make_wwiv5(b); }, "e/2/temp/chain.txt",
     "chain file: cannot open e/2/temp/chain.txt (no such folder) in {dir}", 1},
    {"ChainFileByItsFullPath", [](const TempDir &b) { make_wwiv5(b); }, "{dir}/e/2/chain.txt",
     "chain file: cannot open {dir}/e/2/chain.txt (no such folder)", 1},
    {"ChainFileUnreadable",
     [](const TempDir &b) { make_wwiv5(b), unreadable(b, "e/1/temp/chain.txt"); }, chain,
     "chain file: cannot open e/1/temp/chain.txt (permission denied) in {dir}", 1, {}, "", true},
    {"ChainFileInAnotherCase", [](const TempDir &b) { make_wwiv5(b); }, "E/1/TEMP/Chain.Txt",
     "chain file: e/1/temp/chain.txt: user 7, ANSI, age 33 on line 5", 0},
    {"Door32Sys",
     [](const TempDir &b) { make_wwiv5(b), write(b, "e/1/temp/door32.sys", door32_sys + "1\n1\n"); },
     "e/1/temp/door32.sys", "chain file: e/1/temp/door32.sys: user 7, comm type 0, handle 5, ANSI", 0},
    {"Door32SysAge",
     [](const TempDir &b) { make_wwiv5(b), write(b, "e/1/temp/door32.sys", door32_sys + "1\n1\n"); },
     "e/1/temp/door32.sys", "age: 33, from line 5 of the chain.txt beside door32.sys", 0},
    {"Door32SysAgeWithNoChainTxtBesideIt",
     [](const TempDir &b) {
         make_wwiv5(b), write(b, "e/1/temp/door32.sys", door32_sys + "1\n1\n");
         unlink((b / chain).c_str());
     },
     "e/1/temp/door32.sys", "age: 33, from the birthday in the user record", 0},
    {"Door32SysNoAnsi",
     [](const TempDir &b) { make_wwiv5(b), write(b, "e/1/temp/door32.sys", door32_sys + "0\n1\n"); },
     "e/1/temp/door32.sys", "chain file: e/1/temp/door32.sys: user 7, comm type 0, handle 5, no ANSI (line 10 is 0)", 1},
    // WWIV 5 on Windows writes comm type 1 with handle 0 for a local logon:
    // the caller is at the console. With a handle it is a serial port, which
    // the door does not drive ("Can't Use The Comm Type"), and the check
    // stops there as the door does.
    {"Door32SysLocalLogonOnWindows",
     [](const TempDir &b) {
         make_wwiv5(b), write(b, "e/1/temp/door32.sys", "1\n0\n" + door32_sys.substr(4) + "1\n1\n");
     },
     "e/1/temp/door32.sys", "chain file: e/1/temp/door32.sys: user 7, comm type 1, handle 0, ANSI", 0},
    {"Door32SysCommTypeTheDoorCannotServe",
     [](const TempDir &b) {
         // As above but with a handle that is not 0. That alone turns a local logon, which the
         // door serves, into a serial port, at which it stops.
         make_wwiv5(b), write(b, "e/1/temp/door32.sys", "1\n3\n" + door32_sys.substr(4) + "1\n1\n");
     },
     "e/1/temp/door32.sys",
     "chain file: e/1/temp/door32.sys: user 7, comm type 1, handle 3, which the door cannot serve",
     1},
    {"NoAnsi", [](const TempDir &b) { make_wwiv5(b, {"--ansi", "0"}); }, chain,
     "chain file: e/1/temp/chain.txt: user 7, no ANSI (line 14 is not 1)", 1},
    {"ConfigJsonNotJson",
     [](const TempDir &b) { make_wwiv5(b), write(b, "config.json", "{\"config\": x}"); }, chain,
     "config.json: not JSON at line 1 column 12: JSON allows no such character here, passed over",
     1},
    {"ConfigJsonStringNotClosedOnItsLine",
     [](const TempDir &b) { make_wwiv5(b), write(b, "config.json", json_lines("\"data")); }, chain,
     "config.json: not JSON at line 4 column 16: a string not closed on its line (its closing \" "
     "missing), passed over",
     1},
    {"ConfigJsonStringTheFileEndsIn",
     [](const TempDir &b) { make_wwiv5(b), write(b, "config.json", "{\"config\": \"data"); },
     chain,
     "config.json: not JSON at line 1 column 12: a string the file ends in (its closing \" "
     "missing), passed over",
     1},
    {"ConfigJsonObjectNotClosed",
     [](const TempDir &b) {
         make_wwiv5(b), write(b, "config.json", "{\"version\": 1,\n \"config\": {\"datadir\": \"data\"}");
     },
     chain,
     "config.json: not JSON at line 1 column 1: an object never closed (its } missing), passed over",
     1},
    {"ConfigJsonOpeningQuoteMissing",
     [](const TempDir &b) { make_wwiv5(b), write(b, "config.json", json_lines("data\"")); }, chain,
     "config.json: not JSON at line 4 column 16: JSON allows no such character here, passed over",
     1},
    {"ConfigJsonUnreadable", [](const TempDir &b) { make_wwiv5(b), unreadable(b, "config.json"); },
     chain, "config.json: cannot open config.json (permission denied) in {dir}", 1, {}, "", true},
    {"StaleConfigDatInItsPlace",
     [](const TempDir &b) { make_wwiv5(b), write(b, "config.json", "{\"config\": x}"); }, chain,
     "CONFIG.DAT: config.dat, used in place of config.json, which the BBS reads", 1},
    {"ConfigJsonWithoutDatadir",
     [](const TempDir &b) { make_wwiv5(b), write(b, "config.json", json(sysop + "," + phone)); },
     chain, "config.json: no config.datadir, passed over", 1},
    {"ConfigJsonDatadirTooLong",
     [](const TempDir &b) {
         make_wwiv5(b);
         // Sound JSON, so the length is the fault: 90 bytes where at most 80 fit. The file is
         // passed over as a whole and the folder's name is not cut, unlike systemphone, which is.
         write(b, "config.json", json("\"datadir\":\"" + std::string(90, 'd') + "\""));
     },
     chain, "config.json: datadir is 90 bytes, at most 80 fit, passed over", 1},
    {"ConfigJsonHoldsANul",
     [](const TempDir &b) { make_wwiv5(b), write(b, "config.json", std::string("{\0}", 3)); },
     chain, "config.json: a NUL at byte 1, passed over", 1},
    {"ConfigJsonAnArray", [](const TempDir &b) { make_wwiv5(b), write(b, "config.json", "[1]"); },
     chain, "config.json: not one JSON object, passed over", 1},
    {"ConfigJsonWithAByteOrderMark",
     [](const TempDir &b) {
         // What follows the mark is a configuration the door would accept, so the three bytes in
         // front are the one reason for passing the file over.
         make_wwiv5(b), write(b, "config.json", "\xEF\xBB\xBF" + json(datadir + "," + sysop));
     },
     chain,
     "config.json: not JSON at line 1 column 1: a byte-order mark, which WWIV's parser refuses "
     "(save the file without it), passed over",
     1},
    {"ConfigJsonCommaMissing",
     [](const TempDir &b) {
         make_wwiv5(b);
         write(b, "config.json", "{\n  \"version\": 1\n  \"config\": {" + datadir + "}\n}\n");
     },
     chain,
     "config.json: not JSON at line 3 column 3: a comma missing before this, passed over", 1},
    {"ConfigJsonTrailingComma",
     [](const TempDir &b) {
         // The comma itself is named, not the bracket after it: 23 bytes before the members, 16
         // for datadir, one comma and 24 for sysop make 64, so the last comma is at column 65.
         make_wwiv5(b), write(b, "config.json", json(datadir + "," + sysop + ","));
     },
     chain,
     "config.json: not JSON at line 1 column 65: a comma before the closing bracket, with no "
     "value after it, passed over",
     1},
    {"ConfigJsonTwoCommas",
     [](const TempDir &b) { make_wwiv5(b), write(b, "config.json", json(datadir + ",," + sysop)); },
     chain,
     "config.json: not JSON at line 1 column 41: a comma with no value before it, passed over", 1},
    {"ConfigJsonComment",
     [](const TempDir &b) { make_wwiv5(b), write(b, "config.json", "// WWIV\n" + json(datadir)); },
     chain,
     "config.json: not JSON at line 1 column 1: a comment, which JSON allows nowhere, passed over",
     1},
    {"ConfigJsonWithNanAsWwivReadsIt",
     [](const TempDir &b) {
         // Strict JSON has neither NaN nor -Infinity. The row holds the door to what WWIV accepts:
         // refusing them would mean passing over a file that the BBS itself reads.
         make_wwiv5(b), write(b, "config.json", json(datadir + ",\"ratio\":-Infinity,\"x\":NaN"));
     },
     chain, "config.json: used", 0},
    {"SysopNameInUtf8",
     [](const TempDir &b) {
         // The name is "Ad", then C3 A9, then "la", so the character is at byte 2 of the value.
         // Offsets are counted within the name and not within the file.
         make_wwiv5(b), write(b, "config.json", json(datadir + ",\"sysopname\":\"Ad\xC3\xA9la\""));
     },
     chain,
     "config.json: sysopname holds UTF-8 (U+00E9 at byte 2): WWIV sends its bytes as they are, and "
     "callers' terminals read CP437 and show each such character as two to four others; spell it "
     "in ASCII",
     1},
    {"SystemNameEscapedBeyondAscii",
     [](const TempDir &b) {
         // The file is plain ASCII here and the name is not, so the check has to look at the
         // decoded value. The pair d83d de00 gives 0x10000 + (0x3d << 10) + 0x200, which is
         // U+1F600.
         make_wwiv5(b), write(b, "config.json",
                              json(datadir + ",\"systemname\":\"\\ud83d\\ude00 BBS\""));
     },
     chain,
     "config.json: systemname holds UTF-8 (U+1F600 at byte 0): WWIV sends its bytes as they are, "
     "and callers' terminals read CP437 and show each such character as two to four others; "
     "spell it in ASCII",
     1},
    {"SystemNameEscapedAsTheLastCodePoint",
     [](const TempDir &b) {
         // The upper end of the range: dbff dfff gives 0x10000 + (0x3ff << 10) + 0x3ff, U+10FFFF,
         // the largest value that a surrogate pair can make.
         make_wwiv5(b), write(b, "config.json",
                              json(datadir + ",\"systemname\":\"\\udbff\\udfff BBS\""));
     },
     chain,
     "config.json: systemname holds UTF-8 (U+10FFFF at byte 0): WWIV sends its bytes as they are, "
     "and callers' terminals read CP437 and show each such character as two to four others; "
     "spell it in ASCII",
     1},
    {"SysopNameInUtf8InConfigDat",
     [](const TempDir &b) {
         // config.json is removed so that the name is read from config.dat. The report then names
         // CONFIG.DAT as the file to mend.
         make_wwiv5(b, {"--sysop", "Ad\xC3\xA9la"}), unlink((b / "config.json").c_str());
     },
     chain,
     "CONFIG.DAT: sysopname holds UTF-8 (U+00E9 at byte 2): WWIV sends its bytes as they are, and "
     "callers' terminals read CP437 and show each such character as two to four others; spell it "
     "in ASCII",
     1},
    // Bytes that are no UTF-8 (beyond U+10FFFF, an overlong form) before the
    // character that is.
    {"SysopNameInUtf8AfterBytesBeyondUnicode",
     [](const TempDir &b) {
         // F4 90 80 80 would decode to U+110000, one past the last code point, so it is no
         // character. The search must step over these four bytes and still find C3 A9, at byte 4.
         make_wwiv5(b, {"--sysop", "\xF4\x90\x80\x80\xC3\xA9"}), unlink((b / "config.json").c_str());
     },
     chain,
     "CONFIG.DAT: sysopname holds UTF-8 (U+00E9 at byte 4): WWIV sends its bytes as they are, and "
     "callers' terminals read CP437 and show each such character as two to four others; spell it "
     "in ASCII",
     1},
    {"SysopNameInUtf8AfterAnOverlongForm",
     [](const TempDir &b) {
         // E0 80 80 spends three bytes on the value 0, which UTF-8 forbids. Taken for a character
         // it would be reported at byte 0; the right answer is C3 A9 at byte 3.
         make_wwiv5(b, {"--sysop", "\xE0\x80\x80\xC3\xA9"}), unlink((b / "config.json").c_str());
     },
     chain,
     "CONFIG.DAT: sysopname holds UTF-8 (U+00E9 at byte 3): WWIV sends its bytes as they are, and "
     "callers' terminals read CP437 and show each such character as two to four others; spell it "
     "in ASCII",
     1},
    {"SysopNameLeftEmpty",
     [](const TempDir &b) { make_wwiv5(b), write(b, "config.json", json(datadir + "," + phone)); },
     chain, "config.json: no sysopname, left empty", 0},
    {"PhoneCut",
     [](const TempDir &b) {
         make_wwiv5(b), write(b, "config.json",
                              json(datadir + "," + sysop + ",\"systemphone\":\"555-867-530900\""));
     },
     chain, "config.json: systemphone cut to 12 bytes", 0},
    {"SystemNameLeftEmpty",
     [](const TempDir &b) { make_wwiv5(b), write(b, "config.json", json(datadir)); }, chain,
     "config.json: no systemname, left empty", 0},
    {"NoConfigAtAll", [](const TempDir &b) { make_wwiv5(b), remove_configs(b); }, chain,
     "CONFIG.DAT: cannot open CONFIG.DAT (not found) in {dir}", 1},
    {"NoConfigJson", [](const TempDir &b) { make_wwiv5(b), remove_configs(b); }, chain,
     "config.json: cannot open config.json (not found) in {dir}", 1},
    {"RunInTheNodesFolderNoConfigJson", [](const TempDir &b) { make_wwiv5(b); }, "chain.txt",
     "config.json: cannot open config.json (not found) in {dir}/e/1/temp", 1, {}, "e/1/temp"},
    {"RunInTheNodesFolderNoConfigDat", [](const TempDir &b) { make_wwiv5(b); }, "chain.txt",
     "CONFIG.DAT: cannot open CONFIG.DAT (not found) in {dir}/e/1/temp", 1, {}, "e/1/temp"},
    {"DatadirWrong",
     [](const TempDir &b) { make_wwiv5(b), write(b, "config.json", json("\"datadir\":\"dta\"")); },
     chain, "USER.LST: cannot open dtaUSER.LST (not found), dta/USER.LST (no such folder) in {dir}",
     1},
    {"DatadirFull",
     [](const TempDir &b) {
         // With a full path in datadir the tried names are full as well, so the expected line has
         // no " in {dir}" at its end, as the row above with the relative "dta" has.
         make_wwiv5(b), write(b, "config.json", json("\"datadir\":\"" + b.path + "/dta\""));
     },
     chain, "USER.LST: cannot open {dir}/dtaUSER.LST (not found), {dir}/dta/USER.LST (no such folder)",
     1},
    {"UserListUnreadable", [](const TempDir &b) { make_wwiv5(b), unreadable(b, "data/user.lst"); },
     chain,
     "USER.LST: cannot open dataUSER.LST (not found), data/user.lst (permission denied) in {dir}", 1,
     {}, "", true},
    {"UserListAFolder", [](const TempDir &b) { make_wwiv5(b), folder_instead(b, "data/user.lst"); },
     chain, "USER.LST: cannot open dataUSER.LST (not found), data/user.lst (is a folder) in {dir}", 1},
    {"DataFolderALinkToNothing", [](const TempDir &b) { make_wwiv5(b), link_instead(b, "data", "gone"); },
     chain,
     "USER.LST: cannot open dataUSER.LST (not found), data/USER.LST (data: a link to nothing) in "
     "{dir}",
     1},
    {"DataFolderNotSearchable", [](const TempDir &b) { make_wwiv5(b), chmod((b / "data").c_str(), 0644); },
     chain,
     "USER.LST: cannot open dataUSER.LST (not found), data/USER.LST (data: a folder that may not "
     "be searched) in {dir}",
     1, {}, "", true},
    {"DataFolderNotListable", [](const TempDir &b) { make_wwiv5(b), chmod((b / "data").c_str(), 0711); },
     chain,
     "USER.LST: cannot open dataUSER.LST (not found), data/USER.LST (data: a folder that may not "
     "be listed) in {dir}",
     1, {}, "", true},
    {"RenamedUserList", renamed, chain, "USER.LST: Data/User.Lst, 10 records, user 7", 0},
    {"RenamedStatus", renamed, chain, "STATUS.DAT: Data/Status.Dat", 0},
    {"RenamedTemplate", renamed, chain,
     "VOSKLAR.ANS: Vosklar.Ans, " + std::to_string(sample().size()) + " bytes, all sent", 0},
    {"RenamedConfigJson", renamed, chain, "config.json: Config.Json, used", 0},
    {"DatadirWithControlBytes",
     [](const TempDir &b) {
         // The JSON escape decodes to a real ESC byte in the folder's name. The report has to
         // print it as the four characters \x1B, or the sysop's own terminal would obey the
         // sequence and clear its screen.
         make_wwiv5(b), write(b, "config.json", json("\"datadir\":\"d\\u001b[2J\""));
     },
     chain, "data directory: \"d\\x1B[2J\"", 1},
    {"UserPastTheEnd", [](const TempDir &b) { make_wwiv5(b, {"--chain-line1", "12"}); }, chain,
     "USER.LST: data/user.lst, 10 records, user 12 past the end: the screen shows an empty record",
     1},
    {"StatusMissing",
     [](const TempDir &b) { make_wwiv5(b), unlink((b / "data/status.dat").c_str()); },
     chain,
     "STATUS.DAT: cannot open dataSTATUS.DAT (not found), data/STATUS.DAT (not found) in {dir}", 1},
    {"NoTemplate", [](const TempDir &b) { make_wwiv5(b), unlink((b / "VOSKLAR.ANS").c_str()); },
     chain,
     "VOSKLAR.ANS: cannot open VOSKLAR.ANS (not found) in {dir}, {door}/VOSKLAR.ANS (not found)",
     1},
    {"TemplateUnreadable", [](const TempDir &b) { make_wwiv5(b), unreadable(b, "VOSKLAR.ANS"); },
     chain, "VOSKLAR.ANS: cannot open VOSKLAR.ANS (permission denied) in {dir}", 1, {}, "", true},
    {"TemplateAFolder", [](const TempDir &b) { make_wwiv5(b), folder_instead(b, "VOSKLAR.ANS"); },
     chain,
     "VOSKLAR.ANS: cannot open VOSKLAR.ANS (is a folder) in {dir}, {door}/VOSKLAR.ANS (not found)",
     1},
    {"TemplateALinkToNothing",
     [](const TempDir &b) { make_wwiv5(b), link_instead(b, "VOSKLAR.ANS", "art/stats.ans"); },
     chain,
     "VOSKLAR.ANS: cannot open VOSKLAR.ANS (a link to nothing) in {dir}, {door}/VOSKLAR.ANS (not found)",
     1},
    {"TemplateALoopOfLinks",
     [](const TempDir &b) { make_wwiv5(b), link_instead(b, "VOSKLAR.ANS", "VOSKLAR.ANS"); },
     chain,
     "VOSKLAR.ANS: cannot open VOSKLAR.ANS (a loop of links) in {dir}, {door}/VOSKLAR.ANS (not found)",
     1},
    {"TemplateWithSauce",
     [](const TempDir &b) { make_wwiv5(b), write(b, "VOSKLAR.ANS", with_sauce(sample(), 1)); },
     chain,
     "VOSKLAR.ANS: " + std::to_string(sample().size() + 1 + 69 + 128) + " bytes, " +
         std::to_string(sample().size()) + " sent: the SAUCE record after them is cut",
     0},
    {"TemplateWithSauceShown",
     [](const TempDir &b) { make_wwiv5(b), write(b, "VOSKLAR.ANS", sample() + sauce_record(0)); },
     chain,
     "VOSKLAR.ANS: " + std::to_string(sample().size() + 128) +
         " bytes, all sent: callers see its SAUCE record (no end-of-file mark before it)",
     1},
    {"PipeTemplateWithSauce",
     [](const TempDir &b) { make_wwiv5(b), write(b, "VOSKLAR.ANS", "|@N\x1a" + sauce_record(0)); },
     chain,
     "VOSKLAR.ANS: 132 bytes, a pipe template: its codes place the figures; shown up to its "
     "first Ctrl-Z",
     0},
    // The user number: what the door reads from the drop file's line.
    {"UserNumberNone", line1("abc"), chain,
     "chain file: line 1: no user number: read as user 0, a blank record", 1},
    {"UserNumberZero", line1("0"), chain,
     "chain file: line 1: user 0 is no caller: the screen shows a blank record", 1},
    {"UserNumberNegative", line1("-3"), chain,
     "chain file: line 1: user -3 is no caller: the screen shows a blank record", 1},
    {"UserNumberWrapsToAnotherCaller", line1("65543"), chain,
     "chain file: line 1: 65543 is read as user 7: another caller's figures", 1},
    {"UserNumberWrapsBelowZero", line1("99999"), chain,
     "chain file: line 1: 99999 is read as user -31073: no caller's, a blank record", 1},
    {"UserNumberCutToFiveCharacters", line1("    12"), chain,
     "chain file: line 1: 12 is read as user 1: another caller's figures", 1},
    {"UserNumberWrapsResult", line1("65543"), chain,
     "result: the screen would be wrong at the chain file", 1},
    {"ChainFileEmpty", [](const TempDir &b) { make_wwiv5(b), write(b, chain, ""); }, chain,
     "chain file: line 1: no user number: read as user 0, a blank record", 1},
    // door32.sys's line 5 naming no record: the chain.txt beside it, else a stop.
    {"Door32SysUserZero", door32_with("0", "5", "0"), "e/1/temp/door32.sys",
     "door32.sys: line 5 is 0, no user's record: user 7 is read from e/1/temp/chain.txt beside "
     "it", 0},
    {"Door32SysUserPastTheLastNumber", door32_with("0", "5", "65543"), "e/1/temp/door32.sys",
     "door32.sys: line 5 is 65543, no user's record: user 7 is read from e/1/temp/chain.txt "
     "beside it", 0},
    {"Door32SysWwiv50", door32_with("0", "5", "999999"), "e/1/temp/door32.sys",
     "door32.sys: line 5 is 999999, no user's record: user 7 is read from e/1/temp/chain.txt "
     "beside it", 0},
    {"Door32SysWwiv50ChainTxtWrong",
     [](const TempDir &b) {
         // door32_with returns a function, so the second pair of brackets runs it on this BBS at
         // once. The next step can then overwrite the chain.txt which that setup has just made.
         door32_with("0", "5", "999999")(b);
         write(b, "e/1/temp/chain.txt", "0\n");
     },
     "e/1/temp/door32.sys",
     "e/1/temp/chain.txt: line 1: user 0 is no caller: the screen shows a blank record", 1},
    {"Door32SysWwiv50NoChainTxt",
     [](const TempDir &b) {
         door32_with("0", "5", "999999")(b);
         // Without this file there is nothing left to read the number from. The door then stops,
         // where a chain.txt with a wrong number would still bring up a blank record.
         unlink((b / "e/1/temp/chain.txt").c_str());
     },
     "e/1/temp/door32.sys",
     "door32.sys: line 5 is 999999, no user's record, and there is no chain.txt beside it to "
     "read the number from: cannot open e/1/temp/chain.txt (not found) in {dir}; give the door "
     "%1 (chain.txt) in place of %E", 1},
    // The same in a node folder whose path is longer than a tried path's room.
    {"Door32SysWwiv50LongFolder", door32_in(long_folder, "999999", "7\n"),
     long_folder + "/door32.sys",
     "door32.sys: line 5 is 999999, no user's record: user 7 is read from " + long_folder +
         "/chain.txt beside it", 0},
    {"Door32SysWwiv50LongFolderChainTxtWrong", door32_in(long_folder, "999999", "0\n"),
     long_folder + "/door32.sys",
     long_folder + "/chain.txt: line 1: user 0 is no caller: the screen shows a blank record", 1},
    {"Door32SysWwiv50LongFolderNoChainTxt", door32_in(long_folder, "999999", ""),
     long_folder + "/door32.sys",
     "door32.sys: line 5 is 999999, no user's record, and there is no chain.txt beside it to "
     "read the number from: cannot open " + long_folder + "/chain.txt (not found) in {dir}; "
     "give the door %1 (chain.txt) in place of %E", 1},
    {"Door32SysWwiv50NoChainTxtResult",
     [](const TempDir &b) {
         // The same BBS as in Door32SysWwiv50NoChainTxt, here for the last line of the report: the
         // result must name the user number as the step where the door stops.
         door32_with("0", "5", "999999")(b);
         unlink((b / "e/1/temp/chain.txt").c_str());
     },
     "e/1/temp/door32.sys", "result: the door stops at the user number", 1},
    // A comm type or handle the door refuses on this build.
    {"Door32SysTelnetHandleZero", door32_with("2", "0"), "e/1/temp/door32.sys",
     "door32.sys: comm type 2 with handle 0: that can be no caller's socket here", 1},
    {"Door32SysTelnetHandleMinusOne", door32_with("2", "-1"), "e/1/temp/door32.sys",
     "chain file: e/1/temp/door32.sys: user 7, comm type 2, handle -1, which the door cannot "
     "serve",
     1},
    {"Door32SysTelnetOnASocketsHandle", door32_with("2", "5"), "e/1/temp/door32.sys",
     "result: the door shows the screen", 0},
    {"Door32SysSerialPort", door32_with("1", "3"), "e/1/temp/door32.sys",
     "door32.sys: comm type 1 with a handle is a serial port, which the door does not drive", 1},
    {"Door32SysUnknownCommType", door32_with("7", "5"), "e/1/temp/door32.sys",
     "door32.sys: comm type 7 is none the door knows (0 local, 1 serial, 2 telnet)", 1},
    // The event line's options, in any order after the drop file.
    {"EventLineOptions", [](const TempDir &b) { make_wwiv5(b); }, chain,
     "result: the door shows the screen", 0, {"/IDLE:5", "/noask"}},
    {"OptionNoAsk", [](const TempDir &b) { make_wwiv5(b); }, chain,
     "option /noask: the question is not asked", 0, {"/IDLE:5", "/noask"}},
    {"OptionIdle", [](const TempDir &b) { make_wwiv5(b); }, chain,
     "option /IDLE:5: an idle limit of 5 s", 0, {"/NOASK", "/IDLE:5"}},
    {"OptionIdleOff", [](const TempDir &b) { make_wwiv5(b); }, chain,
     "option /idle:0: no idle limit", 0, {"/idle:0"}},
    {"OptionIdleTooLong", [](const TempDir &b) { make_wwiv5(b); }, chain,
     "option /IDLE:70000: more than the longest idle limit, 65535 s, which it gets", 1,
     {"/IDLE:70000"}},
    {"OptionIdleNotANumber", [](const TempDir &b) { make_wwiv5(b); }, chain,
     "option /IDLE:5m: no number of seconds, ignored: the idle limit is 300 s", 1, {"/IDLE:5m"}},
    {"OptionMistyped", [](const TempDir &b) { make_wwiv5(b); }, chain,
     "option /NOSAK: not one the door knows (/NOASK, /IDLE:SECONDS), ignored", 1, {"/NOSAK"}},
    {"OptionMistypedResult", [](const TempDir &b) { make_wwiv5(b); }, chain,
     "result: the door shows the screen, but not as its options ask", 1, {"/IDLE=5"}},
    {"OtherWordIgnored", [](const TempDir &b) { make_wwiv5(b); }, chain, "option 3: ignored", 0,
     {"3"}},
    // No drop file: the caller named by number.
    {"UserGiven", [](const TempDir &b) { make_wwiv5(b); }, "--user",
     "chain file: none: user 7 given, ANSI taken as on", 0, {"7"}},
    {"UserGivenAgeFromTheBirthday", [](const TempDir &b) { make_wwiv5(b); }, "--user",
     "age: 33, from the birthday in the user record", 0, {"7", "/NOASK"}},
    {"UserGivenWithNoBirthday", [](const TempDir &b) { make_wwiv5(b); }, "--user",
     "age: none on a chain file's line 5, as a birthday or in the user record: 0 is shown", 0,
     {"1"}},
    {"UserGivenWithOnlyTheAgeByte", user_bytes(1, {{575, "\x77"}}), "--user",
     "age: 119, from the user record: no chain file's line 5 gives one, nor a birthday", 0, {"1"}},
    // The age WWIV gives on line 5 before the byte, which nothing writes from
    // 5.5 on: a board upgraded from 5.4 keeps what its nightly event wrote.
    {"AgeByteLeftByAnUpgrade", user_bytes(7, {{575, "\x1c"}}, {"--age", "36"}), chain,
     "age: 36, from the chain file's line 5", 0},
    {"AgeByteLeftByAnUpgradeNoBirthday", user_bytes(7, {{575, "\x77"}, {630, std::string(3, '\0')}}, {"--age", "0"}),
     chain, "age: 0, from the chain file's line 5", 0},
    {"AgeByteLeftByAnUpgradeDoor32",
     [](const TempDir &b) {
         user_bytes(7, {{575, "\x1c"}}, {"--age", "36"})(b);
         write(b, "e/1/temp/door32.sys", door32_sys + "1\n1\n");
     },
     "e/1/temp/door32.sys", "age: 36, from line 5 of the chain.txt beside door32.sys", 0},
    // A record that holds no caller: what wwivconfig --initialize leaves as
    // user 1 until the sysop's first logon (zeros, flagged deleted), or a
    // deleted user's.
    {"UserRecordEmpty", user_bytes(1, {{0, std::string(1024, '\0')}}), "--user",
     "USER.LST: data/user.lst, 10 records, user 1 holds no caller: the screen shows a blank "
     "record; on a new BBS log on once as the sysop (user 1), or give another user",
     1, {"1"}},
    {"UserRecordAsANewBbsLeavesIt", user_bytes(1, {{0, std::string(1024, '\0')}, {576, "\x01"}}),
     "--user", "result: the screen would be wrong at USER.LST", 1, {"1"}},
    {"UserRecordEmptyOnTheChainFile",
     user_bytes(1, {{0, std::string(1024, '\0')}}, {"--chain-line1", "1"}), chain,
     "USER.LST: data/user.lst, 10 records, user 1 holds no caller: the screen shows a blank "
     "record; on a new BBS log on once as the sysop (user 1), or give another user",
     1},
    {"UserRecordDeleted", user_bytes(3, {{576, "\x01"}}), "--user",
     "USER.LST: data/user.lst, 10 records, user 3 was deleted: the screen shows a deleted user's "
     "record; give another user",
     1, {"3"}},
    {"UserRecordInactiveIsACaller", user_bytes(3, {{576, "\x02"}}), "--user",
     "result: the door shows the screen", 0, {"3"}},
    {"UserGivenPastTheEnd", [](const TempDir &b) { make_wwiv5(b); }, "--user",
     "USER.LST: data/user.lst, 10 records, user 12 past the end: the screen shows an empty record",
     1, {"12"}},
    {"UserZeroGiven", [](const TempDir &b) { make_wwiv5(b); }, "--user",
     "USER.LST: data/user.lst, 10 records, user 0: no caller's record; the users are 1 to 9, the "
     "last record",
     1, {"0"}},
    // The template as the caller would see it.
    {"PipeColoursWithoutAFigureCode", art("\x1b[0m|09Hello |15|20there\r\n"), chain,
     "VOSKLAR.ANS: WWIV pipe colours reach callers as text (|09 first, 3 in all): it names no "
     "figure by a pipe code; one such code (|@N, the alias) makes it a pipe template",
     1},
    {"PipeColoursInAPipeTemplate", art("|09|@N |15|20there\r\n"), chain,
     "result: the door shows the screen", 0},
    {"TemplateSavedAsUtf8", art(utf8_art), chain,
     "VOSKLAR.ANS: saved as UTF-8 (U+2554 at byte 4): sent to callers as CP437, which their "
     "terminals read",
     0},
    {"TemplateSavedAsUtf8WithItsMark", art(mark + utf8_art), chain,
     "VOSKLAR.ANS: saved as UTF-8 with a byte-order mark (U+2554 at byte 7): sent to callers as "
     "CP437, which their terminals read, without the mark",
     0},
    {"AsciiAfterTheMark", art(mark + "\x1b[0mHello\r\n"), chain,
     "VOSKLAR.ANS: saved as UTF-8 with a byte-order mark, all else ASCII: sent to callers "
     "without the mark",
     0},
    {"PipeTemplateSavedAsUtf8", art("|@N \xe2\x95\x90\r\n"), chain,
     "VOSKLAR.ANS: saved as UTF-8 (U+2550 at byte 4): sent to callers as CP437, which their "
     "terminals read",
     0},
    {"Utf8WithACharacterCp437Lacks", art(mark + utf8_art + "\xf0\x9f\x98\x80"), chain,
     "VOSKLAR.ANS: saved as UTF-8 with a byte-order mark, and U+1F600 at byte 34 is none of "
     "CP437's characters: callers' terminals read CP437 and show each character beyond ASCII as "
     "two to four others; put one of CP437's in its place, and the door sends the template as "
     "CP437",
     1},
    {"Utf8TooSlowForAStdioPumpCountedAsSent", art(repeat("\xe2\x95\x90", 700000)), chain,
     "VOSKLAR.ANS: 700000 bytes sent take 11 s through WWIV 5's STDIO pump (16 us a byte); at "
     "most 625000 take 10 s",
     1},
    {"TemplateOfCp437ThatDecodesAsUtf8Elsewhere", art("\x1b[0m\xc9\xcd\xbb\xc3\xa9"), chain,
     "result: the door shows the screen", 0},
    {"TemplateTooSlowForAStdioPump", art(std::string(1000000, 'x') + std::string(100, '\n')),
     chain,
     "VOSKLAR.ANS: 1000200 bytes sent take 16 s through WWIV 5's STDIO pump (16 us a byte); at "
     "most 625000 take 10 s",
     1},
    {"TemplateJustFastEnough", art(std::string(625000, 'x')), chain,
     "result: the door shows the screen", 0},
    {"Wwiv4", [](const TempDir &b) { e2e::make_bbs(b.path); }, "CHAIN.TXT",
     "data directory: \"data/\", each name put right after it", 0},
    {"Wwiv4AgeFromTheRecord", [](const TempDir &b) { e2e::make_bbs(b.path); }, "CHAIN.TXT",
     "age: 33, from the user record", 0},
};

class DoorCheck : public ::testing::TestWithParam<Case> {};

// Compares one line and the exit status, not the whole report, so a row does not break when the
// wording of some other step changes.
TEST_P(DoorCheck, NamesTheFaultAndEndsWithItsStatus)
{
    const Case &c = GetParam();
    TempDir bbs;
    // The BBS has to be spoilt before the words are built and the door is run, as the setup also
    // makes the drop file that those words name.
    c.setup(bbs);
    // The marks are filled in only now, because the temporary folder's path is not known when the
    // table is built. The words in more are passed on as they stand, so a mark in them would reach
    // the door unreplaced.
    std::vector<std::string> words = {in_dir(c.chain, bbs.path)};
    words.insert(words.end(), c.more.begin(), c.more.end());
    e2e::Result r = check(bbs, words, c.below, c.unprivileged);
    std::vector<std::string> found = e2e::lines(r.out);
    // Matches a line from end to end, not a part of it. An added " in {dir}" or a missing "passed
    // over" therefore fails the row, and the full report is printed to compare.
    EXPECT_NE(std::find(found.begin(), found.end(), in_dir(c.line, bbs.path)), found.end())
        << r.out;
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_EQ(r.out.find('\r'), std::string::npos);  // lines end in LF alone
}

// The generator replaces GoogleTest's running numbers with the row's name, so a single row can be
// picked as Bbses/DoorCheck.NamesTheFaultAndEndsWithItsStatus/NoAnsi, and adding a row does not
// rename the others.
INSTANTIATE_TEST_SUITE_P(Bbses, DoorCheck, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DoorCheckReport, SoundWwiv5BbsOneLineAStep)
{
    TempDir bbs;
    make_wwiv5(bbs, {"--age", "47"});
    e2e::Result r = check(bbs, chain);
    // The report is compared as one string, so this is the test that fixes the order of the steps
    // and notices a line too many. Step lines added to the door have to be added here and in the
    // guides' sample.
    EXPECT_EQ(r.out, "chain file: e/1/temp/chain.txt: user 7, ANSI, age 47 on line 5\n"
                     "config.json: used\n"
                     "data directory: \"data\", a / put before each name\n"
                     "USER.LST: data/user.lst, 10 records, user 7\n"
                     "STATUS.DAT: data/status.dat\n"
                     "age: 47, from the chain file's line 5\n"
                     "VOSKLAR.ANS: " + std::to_string(sample().size()) + " bytes, all sent\n"
                     "sysop line: \"The Sysop is Not Here To Bug You\" (Scroll Lock off)\n"
                     "result: the door shows the screen\n");
    EXPECT_EQ(r.status, 0);
}

// The sample report the guides print (docs/parts/check.txt, as the Linux
// guides have it) is the door's own, line for line.
TEST(DoorCheckReport, IsTheGuidesSample)
{
    // Gathers the printed report from the guide's text, leaving out what is marked for other
    // systems. Inside this test the name hides the function sample().
    std::vector<std::string> sample;
    bool skipping = false;
    for (const std::string &line : e2e::lines(e2e::read_file(e2e::source("docs/parts/check.txt")))) {
        // An @only line opens a part for the systems it names, and the part counts here if "linux"
        // is among them. @end closes it. The flag is set before the line is judged below, so the
        // marker lines themselves are never gathered.
        if (line.rfind("@only", 0) == 0)
            skipping = line.find("linux") == std::string::npos;
        else if (line == "@end")
            skipping = false;
        // An empty line is no trouble: index 0 of an empty std::string is a NUL, which is not '@',
        // so it goes on to the tests below and can end the block there.
        if (line[0] == '@' || skipping)
            continue;
        // The block starts at the first line indented by four spaces whose text begins with "chain
        // file: ", so earlier indented examples are passed by. Once it has started, each further
        // indented line belongs to it, and the first line that is not indented ends it. If no
        // start is found the sample stays empty and the comparison fails.
        if (line.rfind("    ", 0) == 0 && (!sample.empty() || line.find("chain file: ") == 4))
            sample.push_back(line.substr(4));
        else if (!sample.empty())
            break;
    }
    TempDir bbs;
    // The age must be the one printed in the guide, 47, since the BBS is made with 33 unless told
    // otherwise.
    make_wwiv5(bbs, {"--age", "47"});
    EXPECT_EQ(e2e::lines(check(bbs, chain).out), sample);
}

TEST(DoorCheckReport, StopsAtTheFirstStepThatFails)
{
    TempDir bbs;
    make_wwiv5(bbs);
    unlink((bbs / "data/user.lst").c_str());
    e2e::Result r = check(bbs, chain);
    std::vector<std::string> found = e2e::lines(r.out);
    // Five lines: chain file, config.json, data directory, USER.LST and the result. The count
    // shows that STATUS.DAT, the age and the template were not tried after the failure. It is an
    // ASSERT because the lines below index into the list.
    ASSERT_EQ(found.size(), 5u) << r.out;
    EXPECT_EQ(found[3], "USER.LST: cannot open dataUSER.LST (not found), data/USER.LST (not found) "
                        "in " + bbs.path);
    EXPECT_EQ(found[4], "result: the door stops at USER.LST");
    EXPECT_EQ(r.status, 1);
}

// A config.json fault: its line and column, then the line's text within
// the screen's 79 columns with a mark under the fault.
TEST(DoorCheckReport, JsonFaultShowsItsLineWithinTheScreen)
{
    // Long enough that the whole line cannot fit in 79 columns, so the door has to cut it, on the
    // left in one case below and on the right in the other.
    const std::string x150(150, 'x');
    const struct {
        std::string json;
        std::vector<std::string> lines;
    } faults[] = {
        {json_lines("\"data"),
         {"config.json: not JSON at line 4 column 16: a string not closed on its line (its closing "
          "\" missing), passed over",
          "config.json line 4:     \"datadir\": \"data,",
          "                                   ^"}},
        {"{\"config\": {\"systemname\": \"" + x150 + "\", \"datadir\": data}}\n",
         {"config.json: not JSON at line 1 column 192: JSON allows no such character here, passed "
          "over",
          "config.json line 1: ..." + std::string(15, 'x') + "\", \"datadir\": data}}",
          std::string(52, ' ') + "^"}},
        {"{\"config\": {\"datadir\": data, \"systemname\": \"" + x150 + "\"}}\n",
         {"config.json: not JSON at line 1 column 24: JSON allows no such character here, passed "
          "over",
          "config.json line 1: {\"config\": {\"datadir\": data, \"systemname\": \"" +
              std::string(15, 'x'),
          std::string(43, ' ') + "^"}},
    };
    for (const auto &f : faults) {
        TempDir bbs;
        make_wwiv5(bbs);
        write(bbs, "config.json", f.json);
        std::vector<std::string> found = e2e::lines(check(bbs, chain).out);
        ASSERT_GE(found.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(found.begin() + 1, found.begin() + 4), f.lines);
        EXPECT_LE(found[2].size(), 79u);
    }
}

// Without a drop file the check takes the first the BBS writes; where there
// is none (nobody online), it names every path it tried.
TEST(DoorCheckReport, WithoutADropFileTheBbssOwnIsTaken)
{
    TempDir bbs;
    make_wwiv5(bbs);
    e2e::Result r = check(bbs, std::vector<std::string>{});
    EXPECT_EQ(e2e::lines(r.out).at(0),
              "chain file: e/1/temp/chain.txt: user 7, ANSI, age 33 on line 5")
        << r.out;
    EXPECT_EQ(r.status, 0);
    // With chain.txt gone the search has to go on to the next place, the door32.sys written below
    // it in the same folder.
    unlink((bbs / chain).c_str());
    write(bbs, "e/1/temp/door32.sys", door32_sys + "1\n1\n");
    // An option does not count as a missing drop file: the first word is taken as the file's name
    // whatever it looks like. The report then says that /NOASK cannot be opened, and the
    // door32.sys that is there is not used in its place.
    r = check(bbs, std::vector<std::string>{"/NOASK"});
    EXPECT_EQ(e2e::lines(r.out).at(0), "chain file: cannot open /NOASK (not found)") << r.out;
    r = check(bbs, std::vector<std::string>{});
    EXPECT_EQ(e2e::lines(r.out).at(0),
              "chain file: e/1/temp/door32.sys: user 7, comm type 0, handle 5, ANSI")
        << r.out;
}

TEST(DoorCheckReport, NoDropFileAnywhereNamesThePathsTried)
{
    TempDir bbs;
    make_wwiv5(bbs);
    unlink((bbs / chain).c_str());
    // The made BBS has neither door32.sys nor CHAIN.TXT, so removing chain.txt leaves all three
    // places empty. The message lists them in the order they are tried.
    e2e::Result r = check(bbs, std::vector<std::string>{});
    EXPECT_EQ(r.out, "chain file: none given, and none at e/1/temp/chain.txt (not found), "
                     "e/1/temp/door32.sys (not found), CHAIN.TXT (not found) in " + bbs.path +
                     " (the BBS writes it when it runs a door for a caller online): give "
                     "one (node N's is e/N/temp/chain.txt), or --user N\n");
    // 2 is for a call that gives the check nothing to examine, as with the usage error; a BBS that
    // was examined and found at fault ends with 1.
    EXPECT_EQ(r.status, 2);
}

// A record file that another program keeps locked (a process that
// inherited the lock) is read without the lock after a short wait, and the
// check says so; the screen is shown.
TEST(DoorCheckReport, FileKeptLockedIsReadUnlockedAndSaid)
{
    const struct {
        const char *file, *line;
    } locked[] = {
        {"data/user.lst", "USER.LST: data/user.lst, 10 records, user 7, kept locked by another "
                          "program: read unlocked after 0.1 s"},
        {"data/status.dat", "STATUS.DAT: data/status.dat, kept locked by another program: read "
                            "unlocked after 0.1 s"},
    };
    for (const auto &l : locked) {
        TempDir bbs;
        make_wwiv5(bbs);
        // The descriptor is closed on exec, so the door does not inherit it and the lock stays
        // with the test. A flock lock belongs to the open file it was taken on, so the door, which
        // opens the file for itself, meets it as another program's.
        int holder = open((bbs / l.file).c_str(), O_RDONLY | O_CLOEXEC);
        // Also catches a failed open, as flock refuses -1. Without the lock in place the run would
        // prove nothing, so the test stops here.
        ASSERT_EQ(flock(holder, LOCK_EX), 0) << l.file;
        e2e::Result r = check(bbs, chain);
        // Closing gives up the lock, so it must come after the door has run. The door has to
        // finish while the lock is still held, which shows that it does not wait for it without
        // end.
        close(holder);
        std::vector<std::string> found = e2e::lines(r.out);
        EXPECT_NE(std::find(found.begin(), found.end(), l.line), found.end()) << r.out;
        EXPECT_EQ(found.back(), "result: the door shows the screen") << r.out;
        EXPECT_EQ(r.status, 0);
    }
}

TEST(DoorCheckReport, UserThatIsNoNumberIsAUsageError)
{
    TempDir bbs;
    make_wwiv5(bbs);
    // The first list names its type because the loop takes the element type from it; the others
    // are bare braces that convert to it. The values are a missing one, one with a letter, an
    // empty one, one above 32767, the largest signed 16-bit number, and a negative one. 0 is not
    // among them: it is accepted and reported as no caller's record.
    for (const std::vector<std::string> &words :
         {std::vector<std::string>{"--user"}, {"--user", "x7"}, {"--user", ""},
          {"--user", "32768"}, {"--user", "-1"}}) {
        e2e::Result r = check(bbs, words);
        // The usage line must be the whole output: the words are judged before a file of the BBS
        // is looked at, so no step of the report may come before it.
        EXPECT_EQ(r.out, "usage: vosklar --check [DROPFILE | --user N] [/NOASK] [/IDLE:SECONDS]\n")
            << words.back();
        EXPECT_EQ(r.status, 2);
    }
}

}  // namespace
