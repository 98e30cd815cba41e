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

int32_t line_number(const char *line, int32_t most)
{
    int32_t n = 0;
    while (is_space((uint8_t)*line))
        line++;
    const char *digits = line;
    while (*line >= '0' && *line <= '9' && n <= most)
        n = n * 10 + (*line++ - '0');
    while (is_space((uint8_t)*line))
        line++;
    return line > digits && *line == '\0' && n >= 1 && n <= most ? n : 0;
}

int16_t read_chain_number(const char *filename)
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

int16_t read_chainfile(const char *filename)
{
    return is_door32(filename) ? read_door32(filename) : read_chain_number(filename);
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
            chainage = (uint8_t)line_number(line, 255);
    int16_t c = tf_getc(&f);
    tf_close(&f);
    return c != '0';
}
