// Fuzz target: the pipe-code renderer on any template, with an alias and a
// phone number that may fill their fields with no NUL. It must take exactly
// the one scripted key and end in the pause prompt; a template without "|"
// must come out as its text-mode copy. The detection's quick pass must
// never pass over a template whose codes name a figure.
#include <cstring>
#include <string>

#include "doorkit.h"
#include "fake_platform.h"
#include "fuzz_files.h"
#include "fuzz_text.h"
#include "pipecode.h"
#include "screen.h"

namespace {

// A figure named by a macro or an expression, read code by code.
bool names_a_figure(const char *name)
{
    pipe_reader r;
    pipe_code c;
    bool found = false;
    if (!pipe_open(&r, name))
        return false;
    while (!found && pipe_next(&r, &c))
        found = c.kind == PC_FIGURE && (c.form == '@' || c.form == '{');
    pipe_close(&r);
    return found;
}

// The text-mode copy: CR dropped, byte 26 ends it, a NUL prints nothing.
std::string text_copy(const uint8_t *data, size_t size)
{
    std::string text;
    for (size_t i = 0; i < size && data[i] != 26; i++)
        if (data[i] != '\r' && data[i] != 0)
            text += static_cast<char>(data[i]);
    return text;
}

bool ends_with(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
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
    fuzz_write("PIPE.ANS", data + head, size - head);

    if (is_pipe_template("PIPE.ANS") != names_a_figure("PIPE.ANS"))
        __builtin_trap();
    fake::reset();
    fake::keys("k");
    if (display_ansi("PIPE.ANS") != 1)
        __builtin_trap();
    out_flush();
    const std::string dim = "\x1b[1;30;40m\xC4PAUSE\xC4";
    std::string out = fake::out(), text = text_copy(data + head, size - head);
    if (fake::keys_left() != 0 || !ends_with(out, dim))
        __builtin_trap();
    if (text.find('|') == std::string::npos && out != crlf(text) + "\x1b[21;36H" + dim)
        __builtin_trap();
    return 0;
}
