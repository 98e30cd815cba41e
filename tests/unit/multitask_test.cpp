// Multitasker detection and time-slice release against scripted interrupt
// replies: the bits found and every request made.
#include <gtest/gtest.h>

#include "case_name.h"
#include "doorkit.h"
#include "fake_platform.h"

namespace {

// A machine as its interrupt services answer.
struct Machine {
    // Goes into AX whole, so the major version lands in AL and AH, the minor version, is zero.
    uint8_t dos_major;
    bool int2f_vector;   // an INT 2Fh handler is installed
    // Wider than AX so that -1 cannot be mistaken for a reply: FFFFh is 65535 here.
    int32_t win_reply;   // AX after INT 2Fh AX=1600h; -1: left as it was
    bool dv;             // DESQview takes the set-date call
    uint16_t dv_bx;      // DESQview's version word
};

// One request as the tests compare it: interrupt, AX on entry and the virtual time. The other
// registers are not kept, so a test that cares about them reads fake::requests().
struct Call {
    uint8_t number;
    uint16_t ax;
    uint32_t time;
    // Comparing whole vectors of calls in EXPECT_EQ rests on this, so a wrong order, an extra call
    // or a shifted time all fail.
    bool operator==(const Call &o) const
    {
        return number == o.number && ax == o.ax && time == o.time;
    }
};

std::ostream &operator<<(std::ostream &os, const Call &c)
{
    // The unary plus makes the byte an int, which would otherwise print as a character; std::dec
    // undoes std::hex, which stays set on a stream.
    return os << std::hex << "INT " << +c.number << " AX=" << c.ax << std::dec << " at " << c.time;
}

// Shared by the tests: the reply handler appends to it, and script() empties it.
std::vector<Call> calls;

// Call it before the code under test. It does not touch multitasker, so each test sets that
// itself.
void script(const Machine &m)
{
    fake::reset();
    calls.clear();
    // The machine is captured by value, as callers pass temporaries. A request that matches no
    // branch keeps its registers. Without DESQview, AL becomes FFh and BX gets 5555h, so code that
    // takes BX for a version without testing AL is caught.
    fake::set_reply([m](uint8_t number, pl_regs &r) {
        // Recorded before a branch below puts the answer in AX, which would hide what was asked.
        calls.push_back({number, r.ax, fake::now()});
        if (number == 0x21 && r.ax == 0x3000)
            r.ax = m.dos_major;
        else if (number == 0x21 && r.ax == 0x352F)
            r.es = 0, r.bx = m.int2f_vector ? 0x1234 : 0;
        else if (number == 0x2F && r.ax == 0x1600 && m.win_reply >= 0)
            r.ax = static_cast<uint16_t>(m.win_reply);
        else if (number == 0x21 && r.ax == 0x2B01 && r.cx == 0x4445 && r.dx == 0x5351)
            r.ax = m.dv ? 0x2B00 : 0x2BFF, r.bx = m.dv ? m.dv_bx : 0x5555;
    });
}

// The detection requests in the order they are made, all at time 0: detection must not spend any
// time.
const Call dos{0x21, 0x3000, 0}, vector{0x21, 0x352F, 0}, win{0x2F, 0x1600, 0},
    dv{0x21, 0x2B01, 0};

/* ---- Detection ---- */

struct DetectCase {
    const char *name;
    Machine machine;
    int16_t bits;
    std::vector<Call> requests;
};

// The bits add up: in "all three", DOS 10 gives 4, Windows 3 gives 2 and DESQview gives 1, so 7.
// With a null vector the INT 2Fh request must be missing from the list.
const DetectCase detect_cases[] = {
    {"plain DOS", {6, true, -1, false, 0}, 0, {dos, vector, win, dv}},
    {"null 2Fh vector skips the Windows check", {6, false, 0x0003, false, 0}, 0, {dos, vector, dv}},
    {"OS2", {20, true, -1, false, 0}, 4, {dos, vector, win, dv}},
    {"Windows", {7, true, 0x0A03, false, 0}, 2, {dos, vector, win, dv}},
    {"DESQview", {5, true, -1, true, 0x0209}, 1, {dos, vector, win, dv}},
    {"all three", {10, true, 0x0003, true, 0x0200}, 7, {dos, vector, win, dv}},
    {"native system", {0, false, -1, false, 0}, 0, {dos, vector, dv}},
};

class Detect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(Detect, FindsTheBitsWithTheseRequests)
{
    script(GetParam().machine);
    // Detection adds to the bits already there, so each case has to start from zero.
    multitasker = 0;
    detect_multitask();
    EXPECT_EQ(multitasker, GetParam().bits);
    EXPECT_EQ(calls, GetParam().requests);
    out_flush();
    EXPECT_EQ(fake::out(), "");

    detect_multitask();  // a second run finds the same
    // The requests are not compared again, since calls now holds those of both runs.
    EXPECT_EQ(multitasker, GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(Machines, Detect, ::testing::ValuesIn(detect_cases), CaseName());

TEST(Detect, AddsToBitsAlreadySetAndSendsTheDesqviewSignature)
{
    script({6, true, -1, false, 0});
    // The scripted machine reports no multitasker, so the bit can remain only if detection leaves
    // it alone.
    multitasker = 0x02;
    detect_multitask();
    EXPECT_EQ(multitasker, 0x02);
    // The DESQview check comes last, so back() is its request, with CX and DX as they were on
    // entry.
    const fake::Request &r = fake::requests().back();
    EXPECT_EQ(r.in.cx, 0x4445);
    EXPECT_EQ(r.in.dx, 0x5351);
}

struct DosCase {
    uint8_t major;
    int16_t bits;
};

TEST(GetDosVersion, OS2FromMajorVersionTenUp)
{
    // 9 and 10 are the two sides of the OS/2 limit; 255 shows that the major version is read as an
    // unsigned byte.
    const DosCase cases[] = {{0, 0}, {5, 0}, {9, 0}, {10, 4}, {20, 4}, {255, 4}};
    for (const DosCase &c : cases) {
        script({c.major, true, -1, false, 0});
        multitasker = 0;
        EXPECT_EQ(get_dos_version(), c.major);
        EXPECT_EQ(multitasker, c.bits) << +c.major;
    }
}

struct WinCase {
    uint16_t reply;
    int16_t result;
};

TEST(GetWinVersion, PresentWhenTheHighByteIsBelow80hAndTheLowByteAtLeast2)
{
    // Each byte is tested by itself and the word is returned unswapped: 0A03h passes with AL 3 and
    // AH 0Ah, 0A01h fails on AL, and 8003h fails on AH although its AL is good.
    const WinCase cases[] = {
        {0x0003, 0x0003}, {0x0A03, 0x0A03}, {0x0002, 0x0002}, {0x0080, 0x0080},
        {0x00FF, 0x00FF}, {0x7FFF, 0x7FFF}, {0x0000, 0},      {0x0001, 0},
        {0x0A01, 0},      {0x1600, 0},      {0x8003, 0},      {0xFF05, 0},
        {0x80FF, 0},
    };
    for (const WinCase &c : cases) {
        script({5, true, c.reply, false, 0});
        multitasker = 0;
        EXPECT_EQ(get_win_version(), c.result) << std::hex << c.reply;
        EXPECT_EQ(multitasker, c.result ? 2 : 0) << std::hex << c.reply;
    }
}

TEST(GetWinVersion, NoHandlerLeftAtItsOwnValueIsAbsent)
{
    // AX comes back as 1600h, whose low byte of 0 means absent.
    script({5, true, -1, false, 0});
    multitasker = 0;
    EXPECT_EQ(get_win_version(), 0);
    EXPECT_EQ(multitasker, 0);
}

TEST(GetDvVersion, VersionWordWhenDesqviewAnswers)
{
    script({5, true, -1, true, 0x0209});
    multitasker = 0;
    EXPECT_EQ(get_dv_version(), 0x0209);
    EXPECT_EQ(multitasker, 1);

    // A version of 0 still sets the bit: AL decides presence, not BX.
    script({5, true, -1, true, 0});
    multitasker = 0;
    EXPECT_EQ(get_dv_version(), 0);
    EXPECT_EQ(multitasker, 1);

    // BX holds 5555h here, which must not come back as a version.
    script({5, true, -1, false, 0});
    multitasker = 0;
    EXPECT_EQ(get_dv_version(), 0);
    EXPECT_EQ(multitasker, 0);
}

/* ---- Release ---- */

const Call release{0x2F, 0x1680, 0}, release_late{0x2F, 0x1680, 17};
// DESQview's pause is wrapped: the switch to its stack comes before it and the switch back after
// it.
const Call dv_stack{0x15, 0x101A, 0}, dv_pause_call{0x15, 0x1000, 0}, dv_back{0x15, 0x1025, 0};

struct GiveupCase {
    const char *name;
    int16_t value;
    std::vector<Call> requests;
    uint32_t time;
    std::string out;
};

// A release through INT 2Fh wins over DESQview's own pause, as 3 shows. OS/2 together with another
// bit first waits until the clock reads 17; 4 alone releases at once. Values outside 0 to 7 make
// no request and print the message.
const GiveupCase giveup_cases[] = {
    {"0 nothing", 0, {}, 0, ""},
    {"1 DESQview", 1, {dv_stack, dv_pause_call, dv_back}, 0, ""},
    {"2 Windows", 2, {release}, 0, ""},
    {"3 DESQview and Windows", 3, {release}, 0, ""},
    {"4 OS2 without a wait", 4, {release}, 0, ""},
    {"5 OS2 and DESQview", 5, {release_late}, 17, ""},
    {"6 OS2 and Windows", 6, {release_late}, 17, ""},
    {"7 all three", 7, {release_late}, 17, ""},
    {"8", 8, {}, 0, "Unrecognized multitasker\r\n"},
    {"minus 1", -1, {}, 0, "Unrecognized multitasker\r\n"},
    {"large", 0x7FFF, {}, 0, "Unrecognized multitasker\r\n"},
};

class Giveup : public ::testing::TestWithParam<GiveupCase> {};

TEST_P(Giveup, ReleasesAsTheValueSays)
{
    script({5, true, -1, false, 0});
    multitasker = GetParam().value;
    giveup_timeslice();
    EXPECT_EQ(calls, GetParam().requests);
    EXPECT_EQ(fake::now(), GetParam().time);
    out_flush();
    EXPECT_EQ(fake::out(), GetParam().out);
    EXPECT_EQ(multitasker, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, Giveup, ::testing::ValuesIn(giveup_cases), CaseName());

TEST(Giveup, TheWaitFlushesTextWrittenBefore)
{
    script({5, true, -1, false, 0});
    multitasker = 6;
    // Still buffered at this point. The test calls no out_flush(), so the byte can arrive only
    // through giveup_timeslice(), and its time of 0 puts it before the wait.
    out_str("x");
    giveup_timeslice();
    ASSERT_EQ(fake::bytes().size(), 1u);
    EXPECT_EQ(fake::bytes()[0].time, 0u);
}

}  // namespace
