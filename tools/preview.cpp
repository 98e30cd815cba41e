// preview - shows a sysop what callers will see: the BBS's screen template
// with every figure printed over it by the door's own run, from that BBS's
// files, drawn as a VGA text screen into a PNG; or, with --check, what will
// go wrong with the template, one line per finding.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "door.h"
#include "doorrun.h"
#include "font.h"
#include "picture.h"
#include "terminal.h"

namespace {

const char usage[] =
    "usage: preview [--font FILE] BBSDIR [CHAINFILE | --user N] OUT.png\n"
    "       preview --check BBSDIR [CHAINFILE | --user N]\n"
    "Runs the door's screen for the BBS in BBSDIR as the BBS runs it from there,\n"
    "with /NOASK: the chain file, config.json or CONFIG.DAT, USER.LST and\n"
    "STATUS.DAT in the data directory, VOSKLAR.ANS. Without CHAINFILE the one\n"
    "the BBS writes is taken: e/1/temp/chain.txt or door32.sys (WWIV 5), else\n"
    "CHAIN.TXT in BBSDIR; --user N takes caller N with no drop file, as for a\n"
    "fresh install or with nobody online.\n"
    "  OUT.png        draws the screen a caller sees, 80 x 25 in the DOS colours and\n"
    "                 font, into a 640 x 400 PNG; the pause prompt as it stands dim\n"
    "  --font FILE    draws in this console font (PSF, 8 pixels wide, gzipped or not;\n"
    "                 the picture 25 glyphs high); by default the VGA font, looked for\n"
    "                 where the distributions keep their console fonts\n"
    "  --check        prints what will go wrong with VOSKLAR.ANS, one line each,\n"
    "                 after a line that says so when it is sent converted from UTF-8;\n"
    "                 exit status 0 when nothing, 1 otherwise (2: the BBS unusable)\n";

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

// The drop file the BBS in dir writes, as a path from dir (the door finds
// a name in any case); empty, with every path tried in tried, when none is.
std::string chain_in(const std::string &dir, std::string &tried)
{
    for (uint8_t i = 0; i < drop_file_count; i++) {
        std::string name = drop_file(i);
        std::string lower = name;
        for (char &c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string &path : {name, lower})
            if (access((dir + "/" + path).c_str(), F_OK) == 0)
                return path;
        tried += (i ? ", " : "") + name;
    }
    return "";
}

// The caller the words after BBSDIR name: a drop file's path, "--user N",
// or none (the BBS's own drop file). False when they name none.
bool caller_in(const std::vector<std::string> &args, std::string &chain, std::string &error)
{
    if (args.size() == 3 && args[1] == "--user") {
        char *end;
        long n = std::strtol(args[2].c_str(), &end, 10);
        usernum = static_cast<int16_t>(n);
        return *end == '\0' && n >= 1 && n <= 32767;
    }
    if (args.size() == 2) {
        chain = absolute(args[1]);
        return args[1][0] != '-';
    }
    std::string tried;
    chain = chain_in(args[0], tried);
    if (chain.empty())
        error = "no drop file in " + args[0] + ": none at " + tried +
                " (the BBS writes it when it runs a door for a caller online); give one (node N's "
                "is e/N/temp/chain.txt), or --user N";
    return args.size() == 1;
}

int check(const std::string &dir, const std::string &chain)
{
    door_output door;
    std::string error;
    if (!preview_run(dir, chain, door, error))
        return fail(error);
    for (const std::string &line : template_notes(door))
        std::printf("VOSKLAR.ANS: %s\n", line.c_str());
    std::vector<std::string> found = check_template(door);
    for (const std::string &line : found)
        std::printf("VOSKLAR.ANS: %s\n", line.c_str());
    if (found.empty())
        std::puts("no problems found");
    return found.empty() ? 0 : 1;
}

// font_file: the one given, or "" for the one found.
int draw(const std::string &dir, const std::string &chain, const std::string &png,
         std::string font_file)
{
    font f;
    door_output door;
    std::string error;
    if ((font_file.empty() && !find_font(font_folders, font_file, error)) ||
        !load_font(font_file, f, error) || !preview_run(dir, chain, door, error))
        return fail(error);
    Terminal term;
    term.feed(door.clear + door.art + door.overlay);
    if (!write_png(png, draw_screen(term, f)))
        return fail("cannot write " + png);
    return 0;
}

bool is_png(const std::string &name)
{
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(usage, stdout);
        return 0;
    }
    bool checking = !args.empty() && args[0] == "--check";
    if (checking)
        args.erase(args.begin());
    std::string png, font_file;
    if (!checking && args.size() > 2 && args[0] == "--font") {
        font_file = absolute(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (!checking && !args.empty() && is_png(args.back())) {
        png = absolute(args.back());
        args.pop_back();
    }
    std::string chain, error;
    if ((checking || !png.empty()) && !args.empty() && args[0][0] != '-' &&
        caller_in(args, chain, error)) {
        if (!error.empty())
            return fail(error);
        return checking ? check(args[0], chain) : draw(args[0], chain, png, font_file);
    }
    std::fputs(usage, stderr);
    return 2;
}
