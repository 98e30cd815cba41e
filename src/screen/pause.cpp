// pause.cpp - the animated pause prompt: "─PAUSE─" dim, with a bright
// spinning reveal sweeping across it until the caller presses a key.
#include "doorkit.h"
#include "figures.h"
#include "screen.h"

static const char dim_word[] = "\x1b[1;30;40m\xC4PAUSE\xC4";  // dark grey on black

// The cursor stands where the word begins. Each step's wait ends when a key
// arrives, so one arriving mid-sweep stops the prompt at once.
void pause_prompt(int16_t redraw)
{
    for (;;) {
        out_str(dim_word);
        if (hit() || left(7) || spin("\xC4PAUSE\xC4") || left(7))
            break;
    }
    getkey();  // the key is swallowed; of an extended key only its leading zero
    if (redraw) {
        goto_figure(FIG_PAUSE);
        out_str(dim_word);
    }
}
