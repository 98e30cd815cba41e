// Fuzz target: the pipe-code renderer on any template, with an alias and a
// phone number that may fill their fields with no NUL. The output must be the
// template's text with each code replaced by a value no longer than its
// field, then the pause prompt; the scripted key must be the one key taken.
#include <cstring>
#include <string>

#include "doorkit.h"
#include "fake_platform.h"
#include "fuzz_files.h"
#include "fuzz_text.h"
#include "logon.h"

namespace {

// What the renderer shows: a text-mode copy (CR dropped, byte 26 ends it, a
// NUL prints nothing) with "|" and its code letter replaced by the value of
// the last code recognised.
std::string rendered(const uint8_t *data, size_t size)
{
    std::string text;
    for (size_t i = 0; i < size && data[i] != 26; i++)
        if (data[i] != '\r')
            text += static_cast<char>(data[i]);
    std::string out;
    char last = 0;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != '|') {
            if (text[i] != 0)
                out += text[i];
            continue;
        }
        char code = ++i < text.size() ? text[i] : 0;
        if (code == 'N' || code == 'n')
            last = 'N';
        else if (code == 'P' || code == 'p')
            last = 'P';
        if (last == 'N')
            out += field_value(thisuser.name, sizeof thisuser.name);
        else if (last == 'P')
            out += field_value(syscfg.systemphone, sizeof syscfg.systemphone);
    }
    return crlf(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const size_t head = sizeof thisuser.name + sizeof syscfg.systemphone;
    if (size < head)
        return 0;
    fuzz_enter_folder();
    memset(&thisuser, 0, sizeof thisuser);
    memset(&syscfg, 0, sizeof syscfg);
    memcpy(thisuser.name, data, sizeof thisuser.name);
    memcpy(syscfg.systemphone, data + sizeof thisuser.name, sizeof syscfg.systemphone);
    // The fields behind them: a value that ran past its field would show these.
    memcpy(thisuser.realname, "RRRR", 4);
    memcpy(syscfg.sysopname, "SSSS", 4);
    fuzz_write("PIPE.ANS", data + head, size - head);

    fake::reset();
    fake::keys("k");
    if (display_ansi("PIPE.ANS") != 1)
        __builtin_trap();
    out_flush();
    std::string expected =
        rendered(data + head, size - head) + "\x1b[21;36H\x1b[1;30;40m\xC4PAUSE\xC4";
    if (fake::out() != expected || fake::keys_left() != 0)
        __builtin_trap();
    return 0;
}
