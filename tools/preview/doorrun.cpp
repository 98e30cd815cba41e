// doorrun.cpp - see doorrun.h. For the run the caller's line is a pipe
// holding one key and a temporary file that keeps what the door writes; the
// run flow's step hook cuts what it keeps into its parts.
#include "doorrun.h"

#include <unistd.h>

#include <cstdio>

#include "door.h"
#include "doorkit.h"
#include "platform.h"

namespace {

// The template as the door opens it: through the platform, which finds
// the name in any case (WWIV 5 sysops keep vosklar.ans).
std::string read_template()
{
    std::string bytes;
    int16_t h = pl_open("VOSKLAR.ANS", PL_READ);
    if (h < 0)
        return bytes;
    char buf[4096];
    int16_t n;
    while ((n = pl_read(h, buf, sizeof buf)) > 0)
        bytes.append(buf, static_cast<size_t>(n));
    pl_close(h);
    return bytes;
}

door_output *capture_to;
int capture_fd;
off_t captured;

// What the door wrote to its line since the last step.
std::string written_since_last()
{
    out_flush();
    off_t end = lseek(capture_fd, 0, SEEK_CUR);
    std::string bytes(static_cast<size_t>(end - captured), '\0');
    if (pread(capture_fd, &bytes[0], bytes.size(), captured) !=
        static_cast<ssize_t>(bytes.size()))
        bytes.clear();
    captured = end;
    return bytes;
}

void cut_capture(run_step done)
{
    std::string bytes = written_since_last();
    if (done == STEP_QUESTION)
        capture_to->clear = bytes;
    else if (done == STEP_TEMPLATE)
        capture_to->art = bytes;
    else
        capture_to->overlay = bytes;
}

// Runs the door with its output in a temporary file: the step it stopped at.
run_step run_captured(const std::string &chain, door_output &out, std::string &error)
{
    int keys[2] = {-1, -1};
    std::FILE *capture = std::tmpfile();
    if (capture == nullptr || pipe(keys) != 0 || write(keys[1], " ", 1) != 1) {
        error = "cannot make the temporary file or pipe";
        for (int fd : keys)
            if (fd >= 0)
                close(fd);
        if (capture != nullptr)
            std::fclose(capture);
        return STEP_CHAIN;
    }
    close(keys[1]);
    capture_fd = fileno(capture);
    pl_line(PL_LINE_STREAMS, keys[0], capture_fd);
    capture_to = &out;
    captured = 0;
    noask = 1;
    run_step step = run_door(chain.empty() ? nullptr : chain.c_str(), RUN_SHOW, cut_capture);
    out_flush();
    pl_line(PL_LINE_STREAMS, 0, 1);
    close(keys[0]);
    std::fclose(capture);
    return step;
}

}  // namespace

int preview_run(const std::string &dir, const std::string &chain, door_output &out,
                std::string &error)
{
    if (chdir(dir.c_str()) != 0) {
        error = "cannot enter " + dir;
        return 0;
    }
    out.template_file = read_template();
    run_step step = run_captured(chain, out, error);
    if (!error.empty())
        return 0;
    if (step < STEP_OVERLAY) {
        // The door's own diagnosis names the file and every path tried.
        pl_line(PL_LINE_STREAMS, 0, STDERR_FILENO);
        diagnose(chain.empty() ? nullptr : chain.c_str(), 0, nullptr);
        out_flush();
        pl_line(PL_LINE_STREAMS, 0, STDOUT_FILENO);
        error = "the door would not show its screen (above: what it found)";
        return 0;
    }
    char sysop[sizeof syscfg.sysopname + 1];
    out.sysop = field_text(sysop, syscfg.sysopname, sizeof syscfg.sysopname);
    out.sauce = screen.sauce;
    out.pipes = screen.pipes != 0;
    measure_file("VOSKLAR.ANS");  // what the door's check finds in it
    scan_template("VOSKLAR.ANS", screen.pipes);
    out.sent = screen.sent;
    out.colours = screen.colours;
    out.first_colour = screen.first_colour;
    out.utf8 = screen.utf8;
    out.utf8_mark = screen.utf8_mark != 0;
    out.utf8_at = screen.utf8_at;
    out.utf8_char = screen.utf8_char;
    return 1;
}
