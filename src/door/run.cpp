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

static const char template_name[] = "VOSKLAR.ANS";

// The readers: the first that fails is the step the run stops at. The
// caller's run moves to the caller's line as soon as the drop file is read,
// so that every report after it reaches the caller; the check has no line
// to take, but a comm type the door never serves stops it all the same.
static run_step read_drop_file(const char *chain, run_mode mode)
{
    int16_t opened = read_chainfile(chain);
    note_try(&readers.chain_file, chain, opened);
    if (!opened)
        return STEP_CHAIN;
    if (mode == RUN_SHOW ? !open_caller_line() : door32 && !serves_commtype())
        return STEP_LINE;
    if (!check_for_ansi(chain))
        return STEP_ANSI;
    return STEP_DONE;
}

static run_step read_bbs(const char *chain, run_mode mode)
{
    readers.chain = chain;
    run_step step = chain ? read_drop_file(chain, mode) : STEP_DONE;
    if (step != STEP_DONE)
        return step;
    if (!read_config())
        return STEP_CONFIG;
    if (!read_user())
        return STEP_USER;
    if (!chain)  // WWIV writes the age it reckons from the birthday on line 5
        chainage = birthday_age();
    readers.age = thisuser.age != 0 ? AGE_RECORD
                  : door32 || !chain ? AGE_BIRTHDAY
                  : chainage != 0 ? AGE_CHAIN : AGE_NONE;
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
static void read_setting(run_mode mode)
{
    screen.pipes = (uint8_t)is_pipe_template(template_name);
    if (mode == RUN_SHOW)
        detect_multitask();
    sysop_available();
}

// The template found and opened, as its step opens it; the reason kept when
// it is not.
static int16_t find_template(void)
{
    int16_t found = exist(template_name) && measure_file(template_name);
    note_try(&screen.art, template_name, found);
    return found;
}

static int16_t draw_template(void)
{
    read_setting(RUN_SHOW);
    return screen.pipes ? draw_pipes(template_name) : display_file(template_name);
}

static run_step show_screen(step_hook after)
{
    CLS();
    if (!view_stats())
        return STEP_QUESTION;
    if (after)
        after(STEP_QUESTION);
    if (!(exist(template_name) && draw_template())) {
        find_template();  // why not: not found, not opened, or a read that failed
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
    if (!find_template())
        return STEP_TEMPLATE;
    read_setting(RUN_CHECK);
    scan_template(template_name, screen.pipes);
    return STEP_DONE;
}

run_step run_door(const char *chain, run_mode mode, step_hook after)
{
    mem_set(&readers, 0, sizeof readers);
    mem_set(&screen, 0, sizeof screen);
    readers.user.opened = readers.stat.opened = -1;
    readers.user.size = readers.stat.size = screen.template_size = -1;
    run.step = read_bbs(chain, mode);
    if (run.step != STEP_DONE)
        return run.step;
    run.step = mode == RUN_SHOW ? show_screen(after) : check_template();
    return run.step;
}
