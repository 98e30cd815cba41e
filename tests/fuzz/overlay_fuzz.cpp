// Fuzz target: the stats overlay over any caller's record, any status record,
// any sysop name and any user number. Every value must be printed at its
// place and no text may run past its field, even one that holds no NUL.
#include <cstddef>
#include <cstring>
#include <string>

#include "doorkit.h"
#include "fake_platform.h"
#include "fuzz_text.h"
#include "screen.h"

namespace {

std::string at(int col, int row)
{
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

std::string num(unsigned v) { return std::to_string(v); }

#define TEXT(f) field_value(f, sizeof f)

std::string forwarding()
{
    if (thisuser.forwardusr == 65535)
        return "<Mailbox Closed>";
    if (thisuser.forwardusr == 0)
        return "<Not Forwarded>";
    return "#" + num(thisuser.forwardusr) + " @" + num(thisuser.forwardsys);
}

// The overlay as the caller must see it, line feeds inside values as CR LF.
std::string expected()
{
    const std::string dim = "\x1b[1;30;40m\xC4PAUSE\xC4";
    std::string s = "\x1b[1;50;40m" + at(16, 4) + TEXT(thisuser.name) + " #" +
                    num(static_cast<uint16_t>(usernum)) + at(20, 5) + TEXT(thisuser.realname) +
                    at(25, 6) + num(thisuser.sl) + at(58, 6) + num(thisuser.dsl) + at(23, 7) +
                    num(thisuser.waiting) + at(23, 8) + num(thisuser.emailsent) + at(49, 8) +
                    num(thisuser.emailnet) + at(67, 8) + num(thisuser.feedbacksent) + at(26, 9) +
                    num(thisuser.msgpost) + at(49, 9) + num(thisuser.postnet) + at(20, 10) +
                    num(thisuser.age) + at(25, 10) + std::string(1, static_cast<char>(thisuser.sex)) +
                    at(22, 11) + TEXT(thisuser.laston) + at(8, 13) + TEXT(syscfg.sysopname) +
                    (scroll ? " is Available To Help" : " is Not Here To Bug You") + at(28, 14) +
                    num(status.localposts) + at(28, 15) + num(status.msgposttoday) + at(24, 16) +
                    num(status.uptoday) + at(24, 17) + forwarding() + at(15, 18) +
                    (thisuser.note[0] == 0 ? std::string("<No Note>") : TEXT(thisuser.note)) +
                    at(36, 21) + dim + at(36, 21) + dim;
    return crlf(s);
}

// Copies as much of a record as the input still holds.
void take(void *record, size_t size, const uint8_t *&data, size_t &left)
{
    size_t n = left < size ? left : size;
    memcpy(record, data, n);
    data += n;
    left -= n;
}

}  // namespace

// Input: user number (2 bytes), keyboard flags (1), then the caller's record,
// the status record, and the sysop's name with the field behind it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    memset(&thisuser, 0, sizeof thisuser);
    memset(&status, 0, sizeof status);
    memset(&syscfg, 0, sizeof syscfg);
    usernum = static_cast<int16_t>(data[0] | data[1] << 8);
    fake::reset();
    fake::set_kbflags(data[2]);
    fake::keys("k");
    scroll = 0;
    const uint8_t *p = data + 3;
    size_t left = size - 3;
    take(&thisuser, sizeof thisuser, p, left);
    take(&status, sizeof status, p, left);
    take(reinterpret_cast<uint8_t *>(&syscfg) + offsetof(configrec, sysopname),
         sizeof syscfg.sysopname + sizeof syscfg.executestr, p, left);

    sysop_available();
    display();
    out_flush();
    if (fake::out() != expected() || fake::keys_left() != 0)
        __builtin_trap();
    return 0;
}
