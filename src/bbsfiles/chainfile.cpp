// chainfile.cpp - the values the door takes from the BBS's chain file: the
// caller's user number (line 1), the ANSI flag (line 14) and, read on the
// way to line 14, the age (line 5), which WWIV 5 writes there and no longer
// in the user record. A drop file named door32.sys is read as one instead
// (door32.cpp): its ANSI flag is the first character of line 10.
#include "bbsfiles.h"
#include "doorkit.h"
#include "platform.h"

int16_t usernum;
uint8_t chainage;

// A line holding a number from 1 to 255, blanks around it allowed: that
// number; anything else: 0.
static uint8_t line_age(const char *line)
{
    uint16_t age = 0;
    while (is_space((uint8_t)*line))
        line++;
    const char *digits = line;
    while (*line >= '0' && *line <= '9' && age <= 255)
        age = (uint16_t)(age * 10 + (*line++ - '0'));
    while (is_space((uint8_t)*line))
        line++;
    return line > digits && *line == '\0' && age >= 1 && age <= 255 ? (uint8_t)age : 0;
}

int16_t read_chainfile(const char *filename)
{
    if (is_door32(filename))
        return read_door32(filename);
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
    chainage = 0;
    int16_t before = door32 ? 9 : 13;  // lines before the flag's
    for (int16_t i = 0; i < before; i++)  // a line of 79 characters or more takes two reads
        if (tf_gets(line, 80, &f) && i == 4 && !door32)
            chainage = line_age(line);
    int16_t c = tf_getc(&f);
    tf_close(&f);
    return c != '0';
}
