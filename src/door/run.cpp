// run.cpp - the run flow: the readers in their fixed order, the view-stats
// question, the screen template and the stats overlay. Each step leaves what
// it found in readers or screen, and the step it stopped at in run; the door,
// the preview tool and the door's diagnosis all run it and report from there.
#include "door.h"
#include "doorkit.h"
#include "platform.h"
#include "version.h"

runrec run;
int16_t noask;
int16_t beside_program;

static const char template_name[] = "VOSKLAR.ANS";
static char beside_path[FOLDER_ROOM];  // the template's path beside the door's program

// That path for the running program into buf (room bytes), where its folder
// is not the current folder; 1, or 0 where there is none.
static int16_t program_template(char *buf, uint16_t room)
{
    char here[FOLDER_ROOM];
    if (!pl_program(buf, room))
        return 0;
    char *end = buf;
    for (char *p = buf; *p != '\0'; p++)
        if (is_separator(*p))
            end = p;
    *end = '\0';
    if (end == buf || end + sizeof template_name >= buf + room ||
        (pl_folder(here, sizeof here) && str_ieq(here, buf)))
        return 0;
    *end = pl_separator;
    str_copy(end + 1, template_name);
    return 1;
}

// The readers: the first that fails is the step the run stops at. The
// caller's run moves to the caller's connection as soon as the drop file is
// read, so that every report after it reaches the caller; the check has no
// connection to take, but a comm type the door never serves stops it all the same.
static run_step read_drop_file(const char *chain, run_mode mode)
{
    int16_t opened = read_chainfile(chain);
    note_try(&readers.chain_file, chain, opened);
    if (!opened)
        return STEP_CHAIN;
    readers.shape = door32 ? (uint8_t)SHAPE_CHAIN : drop_shape(chain);
    if (readers.shape != SHAPE_CHAIN)
        return STEP_CHAIN;  // another BBS file: its line 1 is no caller's number
    if (mode == RUN_SHOW ? !open_caller_line(chain) : door32 && !serves_commtype())
        return STEP_LINE;
    if (door32 && readers.number == NUMBER_NONE)
        return STEP_NUMBER;
    if (!check_for_ansi(chain))
        return STEP_ANSI;
    return STEP_DONE;
}

static run_step read_bbs(const char *chain, run_mode mode)
{
    readers.chain = chain;
    chainage = -1;  // the drop file's reader keeps what line 5 holds
    run_step step = chain ? read_drop_file(chain, mode) : STEP_DONE;
    if (step != STEP_DONE)
        return step;
    if (!read_config())
        return STEP_CONFIG;
    if (!read_user())
        return STEP_USER;
    if (!read_status())
        return STEP_STATUS;
    return STEP_DONE;
}

static int16_t view_stats(void)
{
    if (noask)
        return 1;
    out_str("\x1b[1;30;40m");
    out_str("\nVosklar v" VOSKLAR_VERSION " : Would you like to view your stats? ");
    return yes_no();
}

// What the figures over the template depend on, taken once before it is
// drawn: whether it places them itself (a pipe template, which shows the
// figures it reads), the multitaskers (probed for the door's run only) and
// the sysop's availability.
static void read_setting(run_mode mode, const char *art)
{
    screen.pipes = (uint8_t)is_pipe_template(art);
    if (mode == RUN_SHOW)
        detect_multitask();
    sysop_available();
}

// The template's path: in the current folder, else beside the door's
// program when it is there; 0, with why each was not found kept, when
// neither is.
static const char *template_path(void)
{
    run.beside = 0;
    if (exist(template_name))
        return template_name;
    note_try(&screen.art, template_name, 0);
    if (!beside_program || !program_template(beside_path, sizeof beside_path))
        return 0;
    run.beside = beside_path;
    run.beside_why = 0;
    if (exist(beside_path))
        return beside_path;
    run.beside_why = (uint8_t)pl_why();
    run.beside_at = (uint8_t)pl_why_at();
    return 0;
}

// The template found and opened, as its step opens it; the reason kept when
// it is not.
static int16_t find_template(const char *art)
{
    int16_t found = exist(art) && measure_file(art);
    if (art == template_name) {
        note_try(&screen.art, template_name, found);
    } else if (found) {
        pl_disk_name(beside_path, sizeof beside_path);
    } else {
        run.beside_why = (uint8_t)pl_why();
        run.beside_at = (uint8_t)pl_why_at();
    }
    return found;
}

static int16_t draw_template(const char *art)
{
    read_setting(RUN_SHOW, art);
    return screen.pipes ? draw_pipes(art) : display_file(art);
}

static run_step show_screen(step_hook after)
{
    CLS();
    goxy(1, 1);  // ANSI.SYS homes the cursor on the clear, xterm and its kin do not
    if (!view_stats())
        return STEP_QUESTION;
    if (after)
        after(STEP_QUESTION);
    const char *art = template_path();
    if (!(art && draw_template(art))) {
        if (art)
            find_template(art);  // why not: not opened, or a read that failed
        return STEP_TEMPLATE;
    }
    if (after)
        after(STEP_TEMPLATE);
    if (screen.pipes)
        pipe_pause();  // where the template put it
    else
        display();
    if (after)
        after(STEP_OVERLAY);
    return STEP_DONE;
}

// RUN_CHECK: the template found and measured, and what the door makes of it.
static run_step check_template(void)
{
    const char *art = template_path();
    if (!(art && find_template(art)))
        return STEP_TEMPLATE;
    read_setting(RUN_CHECK, art);
    scan_template(art, screen.pipes);
    return STEP_DONE;
}

run_step run_door(const char *chain, run_mode mode, step_hook after)
{
    mem_set(&readers, 0, sizeof readers);
    mem_set(&screen, 0, sizeof screen);
    run.beside = 0;
    readers.user.opened = readers.stat.opened = -1;
    readers.user.size = readers.stat.size = screen.template_size = -1;
    run.step = read_bbs(chain, mode);
    if (run.step != STEP_DONE)
        return run.step;
    run.step = mode == RUN_SHOW ? show_screen(after) : check_template();
    return run.step;
}
