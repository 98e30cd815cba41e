// overlay.cpp - the stats overlay: the caller's and the system's figures
// printed at fixed places over the screen template, the sysop's
// availability line, then the pause prompt.
#include "doorkit.h"
#include "figures.h"
#include "platform.h"
#include "screen.h"

int16_t scroll;

// Scroll Lock on the local keyboard is the sysop's "I am here" switch.
void sysop_available(void)
{
    if (pl_kbflags() & 0x10)
        scroll = 1;
}

// Each figure at its place, at its natural length.
void display(void)
{
    char text[FIGURE_TEXT_SIZE];
    // Bold on black; 50 selects no colour, so each value keeps the bright
    // form of the foreground the template left.
    out_str("\x1b[1;50;40m");
    for (int16_t fig = 0; fig < FIG_PAUSE; fig++) {
        goto_figure((figure_id)fig);
        out_write(text, figure_text(fig, text));
    }
    goto_figure(FIG_PAUSE);
    pause_prompt(1);
}
