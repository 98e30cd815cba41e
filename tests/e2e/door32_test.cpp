// The door on WWIV 5's default exec mode, DOOR32: the caller on the socket
// that door32.sys names, telnet on the wire, the door's own standard streams
// the BBS's (/dev/null and its log file), which must get nothing.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "door_texts.h"
#include "harness.h"
#include "platform.h"

namespace {

using e2e::Door;
using e2e::Door32Host;
using e2e::TempDir;

const std::string door32 = "e/1/temp/door32.sys";

// A WWIV 5 system with the sample template; the host's files in it.
struct Bbs {
    TempDir dir;
    Bbs(const std::string &template_bytes = "")
    {
        e2e::make_bbs(dir.path, {"--layout", "wwiv5"}, false);
        e2e::write_file(dir / "VOSKLAR.ANS", template_bytes.empty()
                                                 ? e2e::read_file(e2e::source("share/VOSKLAR.ANS"))
                                                 : template_bytes);
    }
    Door32Host host(int commtype = 0) const
    {
        Door32Host h;
        h.door32 = dir / door32;
        h.log = dir / "bbs.log";
        h.commtype = commtype;
        return h;
    }
    std::string log() const { return e2e::read_file(dir / "bbs.log"); }
};

// The chain editor's B Filename: the door's absolute path, %E.
std::string command(const Bbs &bbs, const std::string &args = "")
{
    return "'" + e2e::bin("vosklar") + "' '" + (bbs.dir / door32) + "'" + args;
}

using e2e::now_ms;

bool at_pause(const Door &door) { return door.text(36, 21, 7) == "\u2500PAUSE\u2500"; }

void expect_figures(const Door &door)
{
    for (const auto &f : e2e::sample_figures) {
        int n = 0;
        for (unsigned char c : f.second)
            n += (c & 0xC0) != 0x80;
        EXPECT_EQ(door.text(f.first.first, f.first.second, n), f.second)
            << "at column " << f.first.first << ", row " << f.first.second << "\n" << door.screen();
    }
}

// The BBS goes on with the call: what it sends reaches the caller and what the
// caller types reaches it, the socket as blocking as before.
void expect_socket_usable(Door &door)
{
    EXPECT_EQ(fcntl(door.bbs_socket(), F_GETFL) & O_NONBLOCK, 0);
    ASSERT_EQ(send(door.bbs_socket(), "back at the BBS", 15, 0), 15);
    EXPECT_TRUE(door.wait_text("back at the BBS")) << door.screen();
    door.type("m");
    char c = 0;
    EXPECT_EQ(recv(door.bbs_socket(), &c, 1, 0), 1);
    EXPECT_EQ(c, 'm');
}

/* ---- The screen reaches the caller ---- */

class Door32CallerScreen : public ::testing::TestWithParam<int> {};

TEST_P(Door32CallerScreen, EveryFigureAtItsCellAndNothingInTheLog)
{
    Bbs bbs;
    Door door(bbs.host(GetParam()), command(bbs), bbs.dir.path, {e2e::leds(bbs.dir, false)});
    ASSERT_TRUE(door.wait_text("Would you like to view your stats?")) << door.screen();
    door.type("y");
    ASSERT_TRUE(door.wait_until([&] { return at_pause(door); })) << door.screen();
    door.pump(200);
    expect_figures(door);  // the age from the birthday: door32.sys has no age line
    door.type("k");
    EXPECT_EQ(door.wait_exit(), 0) << door.screen();
    EXPECT_EQ(bbs.log(), "");
    expect_socket_usable(door);
}

INSTANTIATE_TEST_SUITE_P(CommTypes, Door32CallerScreen, ::testing::Values(0, 2),
                         [](const auto &info) { return "CommType" + std::to_string(info.param); });

TEST(Door32Caller, TemplateIacBytesTravelDoubled)
{
    std::string art = "\x1b[2J\xFF" "A\xFF\xFF" "B";
    Bbs bbs(art);
    Door door(bbs.host(), command(bbs, " /NOASK"), bbs.dir.path, {e2e::leds(bbs.dir, false)});
    ASSERT_TRUE(door.wait_until([&] { return at_pause(door); })) << door.screen();
    door.type("k");
    EXPECT_EQ(door.wait_exit(), 0);
    EXPECT_NE(door.raw().find(art), std::string::npos) << "decoded as the template holds it";
    EXPECT_NE(door.wire().find("\xFF\xFF" "A\xFF\xFF\xFF\xFF" "B"), std::string::npos);
    EXPECT_EQ(bbs.log(), "");
}

TEST(Door32Caller, TypedAheadKeysAreKept)
{
    Bbs bbs;
    Door32Host host = bbs.host();
    host.typed_ahead = "yk";  // the question's answer and the pause's key
    Door door(host, command(bbs), bbs.dir.path, {e2e::leds(bbs.dir, false)});
    EXPECT_EQ(door.wait_exit(), 0) << door.screen();
    door.pump(200);
    expect_figures(door);
    EXPECT_NE(door.raw().find(e2e::dim_pause), std::string::npos);
    EXPECT_EQ(bbs.log(), "");
}

// Telnet commands and the NUL of CR NUL are no keys: neither answers the
// question nor ends the pause.
TEST(Door32Caller, TelnetCommandsTypedAreNoKeys)
{
    const std::string commands[] = {
        "\xFF\xF1",                                  // NOP
        "\xFF\xFD" "y",                              // DO with an option that looks like an answer
        std::string("\xFF\xFA\x1F\x00\x50\x00\x19\xFF\xF0", 9),  // window size
        "\xFF\xFB",                                  // WILL, its option in the next read
        "\x18",
        "\xFF\xFA\x18\x01\xFF\xF0",                  // terminal type asked
        "\r", std::string(1, '\0'),                  // CR NUL split between reads
        "\xFF\xFF",                                  // a 0xFF key: no answer either
    };
    Bbs bbs;
    Door door(bbs.host(), command(bbs), bbs.dir.path, {e2e::leds(bbs.dir, false)});
    ASSERT_TRUE(door.wait_text("view your stats?")) << door.screen();
    for (const std::string &c : commands) {
        door.type(c);
        door.pump(30);
    }
    door.pump(200);
    EXPECT_FALSE(door.exited());
    EXPECT_EQ(door.text(1, 5, 5), "     ") << "the screen moved on\n" << door.screen();
    door.type("y");
    ASSERT_TRUE(door.wait_until([&] { return at_pause(door); })) << door.screen();
    for (const std::string &c : commands)
        if (c != "\r") {
            door.type(c);
            door.pump(30);
        }
    door.pump(300);
    EXPECT_FALSE(door.exited()) << "a telnet command ended the pause";
    door.type(std::string("\r\0", 2));
    EXPECT_EQ(door.wait_exit(), 0) << door.screen();
    EXPECT_EQ(bbs.log(), "");
}

/* ---- The end of a call ---- */

struct Wait {
    const char *name;
    const char *args;
    const char *ready;  // on the screen once the door waits there
};

void PrintTo(const Wait &w, std::ostream *os) { *os << w.name; }

const Wait waits[] = {
    {"Question", "", "view your stats?"},
    {"Pause", " /NOASK", "PAUSE"},
};

class Door32CallerHangUp : public ::testing::TestWithParam<Wait> {};

TEST_P(Door32CallerHangUp, EndsTheDoorAtOnceWithTheHangUpStatus)
{
    Bbs bbs;
    Door door(bbs.host(), command(bbs, GetParam().args), bbs.dir.path, {e2e::leds(bbs.dir, false)});
    ASSERT_TRUE(door.wait_text(GetParam().ready)) << door.screen();
    door.pump(100);
    door.close_terminal();
    int64_t start = now_ms();
    EXPECT_EQ(door.wait_exit(1000), PL_HANGUP);
    RecordProperty("ended_after_ms", std::to_string(now_ms() - start));
    EXPECT_EQ(bbs.log(), "");
}

TEST_P(Door32CallerHangUp, IdleLimitHoldsAsOnATerminal)
{
    Bbs bbs;
    Door door(bbs.host(), command(bbs, std::string(GetParam().args) + " /IDLE:1"), bbs.dir.path,
              {e2e::leds(bbs.dir, false)});
    ASSERT_TRUE(door.wait_text(GetParam().ready)) << door.screen();
    EXPECT_EQ(door.wait_exit(3000), PL_HANGUP);
    EXPECT_EQ(bbs.log(), "");
    expect_socket_usable(door);
}

INSTANTIATE_TEST_SUITE_P(Waits, Door32CallerHangUp, ::testing::ValuesIn(waits),
                         [](const auto &info) { return std::string(info.param.name); });

// The caller stopped reading and then hung up while the door was blocked
// writing to it: the reset ends the blocked write, and the door.
TEST(Door32Caller, HangUpWhileBlockedWritingEndsTheDoor)
{
    Bbs bbs(std::string(16 << 20, 'x'));  // far more than the socket's buffers hold
    Door door(bbs.host(), command(bbs, " /NOASK /IDLE:0"), bbs.dir.path);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_FALSE(door.exited());
    door.close_terminal();  // with bytes unread: a reset
    EXPECT_EQ(door.wait_exit(2000), PL_HANGUP);
    EXPECT_EQ(bbs.log(), "");
}

/* ---- WWIV 5.0's door32.sys: 999999 on line 5 ---- */

// The caller's number comes from the chain.txt WWIV writes beside it.
TEST(Door32Wwiv50, UserNumberFromTheChainTxtBesideIt)
{
    Bbs bbs;
    Door32Host host = bbs.host();
    host.user_line = "999999";
    Door door(host, command(bbs, " /NOASK"), bbs.dir.path, {e2e::leds(bbs.dir, false)});
    ASSERT_TRUE(door.wait_until([&] { return at_pause(door); })) << door.screen();
    door.pump(200);
    expect_figures(door);
    door.type("k");
    EXPECT_EQ(door.wait_exit(), 0) << door.screen();
    EXPECT_EQ(bbs.log(), "");
}

// With no chain.txt beside it the caller is shown no blank record: the
// report reaches him on the socket and the sysop's log says why.
TEST(Door32Wwiv50, NoChainTxtBesideItIsReported)
{
    Bbs bbs;
    unlink((bbs.dir / "e/1/temp/chain.txt").c_str());
    Door32Host host = bbs.host();
    host.user_line = "999999";
    Door door(host, command(bbs, " /NOASK"), bbs.dir.path, {e2e::leds(bbs.dir, false)});
    EXPECT_EQ(door.wait_exit(), 1) << door.screen();
    door.pump(200);
    const std::string path = bbs.dir / door32;
    EXPECT_EQ(door.raw(), e2e::report("No User Number In " + path + ": Give %1"));
    EXPECT_EQ(bbs.log(), "vosklar: No User Number In " + path +
                             ": Give %1: line 5 names no user's record, and no chain.txt is "
                             "beside it: cannot open " + bbs.dir.path +
                             "/e/1/temp/chain.txt (not found)\n");
}

/* ---- When the socket is not the caller ---- */

// Line 2 names an open pipe: the caller is the standard streams, here the
// BBS's /dev/null and log, as for a door run by hand with a copied door32.sys.
TEST(Door32Caller, HandleThatIsNoSocketLeavesTheStandardStreams)
{
    Bbs bbs;
    Door32Host host = bbs.host();
    host.socket_handle = false;
    Door door(host, command(bbs), bbs.dir.path, {e2e::leds(bbs.dir, false)});
    EXPECT_EQ(door.wait_exit(), PL_HANGUP);  // end of input at the question
    EXPECT_NE(bbs.log().find("view your stats?"), std::string::npos) << bbs.log();
    EXPECT_EQ(door.raw(), "");
}

// Comm type 2 promises a socket: without one the door says so where it can,
// on its standard output, and ends with status 1.
TEST(Door32Caller, CommType2WithoutASocketIsReported)
{
    Bbs bbs;
    Door32Host host = bbs.host(2);
    host.socket_handle = false;
    Door door(host, command(bbs), bbs.dir.path);
    EXPECT_EQ(door.wait_exit(), 1);
    EXPECT_EQ(bbs.log(), e2e::report("Can't Use The Comm Type In " + (bbs.dir / door32)));
    EXPECT_EQ(door.raw(), "");
}

// A caller who reset the call while WWIV started the door has hung up: the
// socket is still the line, and the door ends as at any hang-up, writing
// nothing into the BBS's log.
class Door32CallerResetAhead : public ::testing::TestWithParam<int> {};

TEST_P(Door32CallerResetAhead, IsAHangUp)
{
    Bbs bbs;
    Door32Host host = bbs.host(GetParam());
    host.reset_ahead = true;
    Door door(host, command(bbs), bbs.dir.path);
    EXPECT_EQ(door.wait_exit(), PL_HANGUP);
    EXPECT_EQ(bbs.log(), "");
}

INSTANTIATE_TEST_SUITE_P(CommTypes, Door32CallerResetAhead, ::testing::Values(0, 2),
                         [](const auto &info) { return "CommType" + std::to_string(info.param); });

// Once the caller's line is known, the reports go to the caller; the BBS's
// log (the door's standard error) gets the same report as one line, with
// the files behind it by their paths and the system's reasons ({dir}: the
// BBS's folder, which the door runs in; {door}: the door's own).
struct StopCase {
    const char *name;
    std::function<void(const Bbs &)> spoil;
    std::string caller;  // the error line the caller gets
    std::string log;     // the BBS's log, every byte
    bool cleared = false;  // the screen cleared first, as for the template
};

void PrintTo(const StopCase &c, std::ostream *os) { *os << c.name; }

void remove_configs(const Bbs &bbs)
{
    unlink((bbs.dir / "config.json").c_str());
    unlink((bbs.dir / "config.dat").c_str());
}

const StopCase stops[] = {
    {"NoConfiguration", remove_configs, "Can't Open CONFIG.DAT",
     "vosklar: Can't Open CONFIG.DAT: config.json: cannot open config.json (not found) in {dir}; "
     "CONFIG.DAT: cannot open CONFIG.DAT (not found) in {dir}; the door was not started in the "
     "BBS root, where config.json is: start it there (the chain's Launch From: BBS Root)\n"},
    {"ConfigJsonBroken",
     [](const Bbs &b) {
         remove_configs(b);
         e2e::write_file(b.dir / "config.json",
                         "{\n  \"config\": {\n    \"systemname\": \"Vosklar BBS\",\n"
                         "    \"datadir\": \"data,\n    \"sysopname\": \"Sysop\"\n  }\n}\n");
     },
     "Can't Open CONFIG.DAT",
     "vosklar: Can't Open CONFIG.DAT: config.json line 4 column 16: a string not closed on its "
     "line (its closing \" missing); CONFIG.DAT: cannot open CONFIG.DAT (not found) in {dir}\n"},
    {"UserListMissing", [](const Bbs &b) { unlink((b.dir / "data/user.lst").c_str()); },
     "Can't Open USER.LST",
     "vosklar: Can't Open USER.LST: cannot open dataUSER.LST (not found), data/USER.LST (not "
     "found) in {dir}\n"},
    {"TemplateAFolder",
     [](const Bbs &b) {
         unlink((b.dir / "VOSKLAR.ANS").c_str());
         mkdir((b.dir / "VOSKLAR.ANS").c_str(), 0755);
     },
     "Can't Display VOSKLAR.ANS",
     "vosklar: Can't Display VOSKLAR.ANS: cannot open VOSKLAR.ANS (is a folder) in {dir}, "
     "{door}/VOSKLAR.ANS (not found)\n",
     true},
};

class Door32Stop : public ::testing::TestWithParam<StopCase> {};

TEST_P(Door32Stop, ReachesTheCallerAndOneLineTheLog)
{
    const StopCase &c = GetParam();
    Bbs bbs;
    c.spoil(bbs);
    Door door(bbs.host(), command(bbs, " /NOASK"), bbs.dir.path);
    EXPECT_EQ(door.wait_exit(), 1);
    door.pump(100);
    EXPECT_EQ(door.raw(), (c.cleared ? e2e::cls : "") + e2e::report(c.caller) + e2e::attr_reset);
    std::string log = c.log;
    for (size_t at; (at = log.find("{dir}")) != std::string::npos;)
        log.replace(at, 5, bbs.dir.path);
    for (size_t at; (at = log.find("{door}")) != std::string::npos;)
        log.replace(at, 6, e2e::door_folder());
    EXPECT_EQ(bbs.log(), log);
}

INSTANTIATE_TEST_SUITE_P(Stops, Door32Stop, ::testing::ValuesIn(stops),
                         [](const auto &info) { return std::string(info.param.name); });

// A socket loses nothing when the door ends: the end asks nothing, and the
// keys after the pause's key, typed with it or ahead of the screen, stay on
// the socket for the BBS.
struct LeftKeys {
    const char *name;
    const char *typed_ahead;
    const char *typed_at_pause;  // in one segment
};

void PrintTo(const LeftKeys &k, std::ostream *os) { *os << k.name; }

class Door32CallerLeftKeys : public ::testing::TestWithParam<LeftKeys> {};

TEST_P(Door32CallerLeftKeys, AreReadByTheBbs)
{
    Bbs bbs;
    Door32Host host = bbs.host();
    host.typed_ahead = GetParam().typed_ahead;
    Door door(host, command(bbs, " /NOASK"), bbs.dir.path, {e2e::leds(bbs.dir, false)});
    if (*GetParam().typed_at_pause != '\0') {
        ASSERT_TRUE(door.wait_until([&] { return at_pause(door); })) << door.screen();
        door.type(GetParam().typed_at_pause);
    }
    EXPECT_EQ(door.wait_exit(), 0) << door.screen();
    door.pump(200);
    const std::string tail = e2e::dim_pause + e2e::attr_reset;
    ASSERT_GE(door.raw().size(), tail.size());
    EXPECT_EQ(door.raw().substr(door.raw().size() - tail.size()), tail);
    char left[16];
    ssize_t n = recv(door.bbs_socket(), left, sizeof left, MSG_DONTWAIT);
    EXPECT_EQ(std::string(left, n > 0 ? n : 0), "zq");
    expect_socket_usable(door);
}

const LeftKeys left_keys[] = {
    {"TypedAhead", "kzq", ""},
    {"TypedWithThePausesKey", "", "kzq"},
};

INSTANTIATE_TEST_SUITE_P(Typed, Door32CallerLeftKeys, ::testing::ValuesIn(left_keys),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
