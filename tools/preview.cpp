// preview - shows a sysop what callers will see: the BBS's screen template
// with every figure printed over it by the door's own code, from that BBS's
// files, drawn as a VGA text screen into a PNG; or, with --check, what will
// go wrong with the template, one line per finding.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "check.h"
#include "doorrun.h"
#include "font.h"
#include "picture.h"
#include "terminal.h"

namespace {

const char usage[] =
    "usage: preview DIR OUT.png\n"
    "       preview --check DIR\n"
    "Runs the door's screen for the BBS in DIR (CHAIN.TXT, CONFIG.DAT and VOSKLAR.ANS\n"
    "there, USER.LST and STATUS.DAT in its data directory) as with /NOASK.\n"
    "  DIR OUT.png    draws the screen a caller sees, 80 x 25 in the DOS colours and\n"
    "                 font, into a 640 x 400 PNG; the pause prompt as it stands dim\n"
    "  --check DIR    prints what will go wrong with VOSKLAR.ANS, one line each;\n"
    "                 exit status 0 when nothing, 1 otherwise (2: DIR unusable)\n";

int fail(const std::string &message)
{
    std::fprintf(stderr, "preview: %s\n", message.c_str());
    return 2;
}

// A path that still means the same after the door's run changes directory.
std::string absolute(const std::string &path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

int check(const std::string &dir)
{
    door_output door;
    std::string error;
    if (!run_door(dir, door, error))
        return fail(error);
    std::vector<std::string> found = check_template(door);
    for (const std::string &line : found)
        std::printf("VOSKLAR.ANS: %s\n", line.c_str());
    return found.empty() ? 0 : 1;
}

int draw(const std::string &dir, const std::string &png)
{
    font f;
    door_output door;
    std::string error;
    if (!load_font(PREVIEW_FONT, f, error) || !run_door(dir, door, error))
        return fail(error);
    Terminal term;
    term.feed(door.clear + door.art + door.overlay);
    if (!write_png(png, draw_screen(term, f)))
        return fail("cannot write " + png);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 3 && !std::strcmp(argv[1], "--check"))
        return check(argv[2]);
    if (argc == 3 && argv[1][0] != '-')
        return draw(argv[1], absolute(argv[2]));
    std::fputs(usage, stderr);
    return 2;
}
