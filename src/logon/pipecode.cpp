// pipecode.cpp - the pipe-code template renderer: a text template copied
// character by character, with "|N" standing for the caller's alias and "|P"
// for the system's phone number, then the pause prompt.
#include "doorkit.h"
#include "figures.h"
#include "logon.h"
#include "platform.h"

// Prints the value of a recognised code ('N' or 'P'); 0 is none yet.
static void print_code(char code)
{
    char text[sizeof thisuser.name + 1];
    if (code == 'N')
        out_str(field_text(text, thisuser.name, sizeof thisuser.name));
    else if (code == 'P')
        out_str(field_text(text, syscfg.systemphone, sizeof syscfg.systemphone));
}

// One character in text mode into a cleared buffer: empty at the end of the file.
static char *read_one(char *buf, uint16_t size, textfile *f)
{
    mem_set(buf, 0, size);
    tf_gets(buf, 2, f);
    return buf;
}

// The file is opened for reading and updating, so a read-only template is
// refused; nothing is ever written to it.
int16_t display_ansi(const char *filename)
{
    textfile f;
    if (!tf_open(&f, filename, PL_UPDATE))
        return 0;
    char last = 0;  // the last recognised code; an unknown one repeats it
    char buf[4];
    while (!tf_eof(&f)) {
        if (read_one(buf, sizeof buf, &f)[0] != '|') {
            out_str(buf);
            continue;
        }
        char code = read_one(buf, sizeof buf, &f)[0];
        if (code == 'N' || code == 'n')
            last = 'N';
        else if (code == 'P' || code == 'p')
            last = 'P';
        print_code(last);
    }
    goto_figure(FIG_PAUSE);
    pause_prompt(0);
    tf_close(&f);
    return 1;
}
