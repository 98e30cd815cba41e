// chainfile.cpp - the two values the door takes from the BBS's chain file:
// the caller's user number (line 1) and the ANSI flag (line 14).
#include "doorkit.h"
#include "logon.h"
#include "platform.h"

int16_t usernum;

int16_t read_chainfile(const char *filename)
{
    textfile f;
    if (!tf_open(&f, filename, PL_READ))
        return 0;
    char line[7] = "";
    tf_gets(line, 6, &f);  // at most the first 5 characters of line 1
    usernum = (int16_t)(uint16_t)(uint32_t)str_tol(line);
    tf_close(&f);
    return 1;
}

int16_t check_for_ansi(const char *filename)
{
    textfile f;
    if (!tf_open(&f, filename, PL_READ))
        door_exit(2);
    char line[81];
    for (int16_t i = 0; i < 13; i++)
        tf_gets(line, 80, &f);  // a line of 79 characters or more takes two reads
    int16_t c = tf_getc(&f);
    tf_close(&f);
    return c != '0';
}
