// doorrun.cpp - see doorrun.h. For the run the caller's line is a pipe
// holding one key and a temporary file that keeps what the door writes.
#include "doorrun.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "doorkit.h"
#include "logon.h"
#include "platform.h"

namespace {

std::string read_whole(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the door wrote to fd since offset from.
std::string written_since(int fd, off_t &from)
{
    out_flush();
    off_t end = lseek(fd, 0, SEEK_CUR);
    std::string bytes(static_cast<size_t>(end - from), '\0');
    if (pread(fd, &bytes[0], bytes.size(), from) != static_cast<ssize_t>(bytes.size()))
        bytes.clear();
    from = end;
    return bytes;
}

// Runs the screen with its output in a temporary file; 1 or 0.
int run_screen(door_output &out, std::string &error)
{
    int keys[2];
    std::FILE *capture = std::tmpfile();
    if (capture == nullptr || pipe(keys) != 0 || write(keys[1], " ", 1) != 1) {
        error = "cannot make the temporary file or pipe";
        return 0;
    }
    close(keys[1]);
    int fd = fileno(capture);
    pl_line(PL_LINE_STREAMS, keys[0], fd);
    off_t at = 0;
    CLS();
    out.clear = written_since(fd, at);
    int shown = exist("VOSKLAR.ANS") && display_file("VOSKLAR.ANS");
    out.art = written_since(fd, at);
    if (shown) {
        sysop_available();
        display();
        out.overlay = written_since(fd, at);
    }
    pl_line(PL_LINE_STREAMS, 0, 1);
    close(keys[0]);
    std::fclose(capture);
    if (!shown)
        error = "cannot display VOSKLAR.ANS";
    return shown;
}

}  // namespace

int run_door(const std::string &dir, door_output &out, std::string &error)
{
    if (chdir(dir.c_str()) != 0) {
        error = "cannot enter " + dir;
        return 0;
    }
    const char *chain = access("chain.txt", F_OK) == 0 ? "chain.txt" : "CHAIN.TXT";
    if (!read_chainfile(chain))
        error = std::string("cannot read the chain file ") + chain;
    else if (!read_config())
        error = "cannot open CONFIG.DAT";
    else if (!read_user())
        error = "cannot open USER.LST in the data directory CONFIG.DAT names";
    else if (!read_status())
        error = "cannot open STATUS.DAT";
    if (!error.empty())
        return 0;
    char sysop[sizeof syscfg.sysopname + 1];
    out.sysop = field_text(sysop, syscfg.sysopname, sizeof syscfg.sysopname);
    out.template_file = read_whole("VOSKLAR.ANS");
    return run_screen(out, error);
}
