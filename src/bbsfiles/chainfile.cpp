// chainfile.cpp - the values the door takes from the BBS's chain file: the
// caller's user number (line 1), the ANSI flag (line 14) and, read on the
// way to line 14, the age WWIV gives him (line 5). A drop file named
// door32.sys is read as one instead (door32.cpp): its ANSI flag is the first
// character of line 10, and the age is line 5 of the chain.txt that WWIV
// writes beside it.
#include "bbsfiles.h"
#include "doorkit.h"
#include "platform.h"

int16_t usernum;
int16_t chainage = -1;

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
    return line > digits && *line == '\0' && n <= most ? n : -1;
}

/* ---- Files that are no chain.txt ---- */

// "COM" and a port's digits, a colon after them allowed (WWIV writes COM0
// for a local caller, other BBSes "COM1:").
static int16_t is_port(const char *line)
{
    if (to_upper((uint8_t)line[0]) != 'C' || to_upper((uint8_t)line[1]) != 'O' ||
        to_upper((uint8_t)line[2]) != 'M')
        return 0;
    const char *p = line + 3;
    while (*p >= '0' && *p <= '9')
        p++;
    if (p == line + 3)
        return 0;
    p += *p == ':';
    while (is_space((uint8_t)*p))
        p++;
    return *p == '\0';
}

// The start of a file that is a program (an ELF or an MZ executable) or
// PCBOARD.SYS (its first four flags, each "-1" or " 0").
static int16_t binary_start(const uint8_t *head)
{
    int16_t flags = 1;
    for (int16_t i = 0; i < 8; i += 2)
        flags &= (head[i] == '-' && head[i + 1] == '1') || (head[i] == ' ' && head[i + 1] == '0');
    return flags || (head[0] == 'M' && head[1] == 'Z') ||
           (head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F');
}

uint8_t drop_shape(const char *filename)
{
    enum { KEPT = 15, SCANNED = 128, EOF_MARK = 0x1A };
    int16_t h = pl_open(filename, PL_READ);
    if (h < 0)
        return SHAPE_CHAIN;
    char kept[2][KEPT + 1] = {"", ""};  // the starts of lines 1 and 4
    uint8_t chunk[64], head[8] = {0};
    int16_t lines = 0, binary = 0, ended = 0, n, at = 0;
    uint16_t column = 0;
    while (!ended && lines <= 13 && (n = pl_read(h, chunk, sizeof chunk)) > 0)
        for (int16_t i = 0; i < n && !ended && lines <= 13; i++) {
            uint8_t c = chunk[i];
            if (at < 8)
                head[at++] = c;
            ended = c == EOF_MARK;  // a text ends there
            if (ended)
                break;
            if (c == '\n') {
                lines++, column = 0;
                continue;
            }
            if (lines == 0 && column < SCANNED)
                binary |= (c < 0x20 && c != '\t' && c != '\r') || c == 0x7F;
            char *line = lines == 0 ? kept[0] : lines == 3 ? kept[1] : 0;
            if (line != 0 && column < KEPT)
                line[column] = (char)c, line[column + 1] = '\0';
            column++;
        }
    pl_close(h);
    lines += column > 0 && lines <= 13;  // a last line without its LF
    return binary && binary_start(head) ? SHAPE_BINARY
         : is_port(kept[0]) ? SHAPE_DOOR_SYS
         : (lines == 12 || lines == 13) && is_port(kept[1]) ? SHAPE_DORINFO : SHAPE_CHAIN;
}

/* ---- chain.txt ---- */

// The user number line 1's first 5 characters give: the low 16 bits of the
// number they read as.
static int16_t user_number(const char *five)
{
    return (int16_t)(uint16_t)(uint32_t)str_tol(five);
}

// Line 5 of the chain.txt in door32.sys's folder, when its line 1 names the
// same caller; -1 when there is none.
static int16_t beside_age(const char *door32_path)
{
    char path[BESIDE_ROOM];
    textfile f;
    if (!path_beside(path, sizeof path, door32_path, "chain.txt") || !tf_open(&f, path, PL_READ))
        return -1;
    char line[81];
    int16_t age = -1;
    for (int16_t i = 0; i < 5 && tf_gets(line, 80, &f); i++) {
        if (i == 0) {
            line[5] = '\0';  // the user number's 5 characters, as read_chainfile takes them
            if (user_number(line) != usernum)
                break;
        }
        if (i == 4)
            age = (int16_t)line_number(line, 255);
    }
    tf_close(&f);
    return age;
}

int16_t read_chain_number(const char *filename)
{
    textfile f;
    if (!tf_open(&f, filename, PL_READ))
        return 0;
    char line[7] = "";
    tf_gets(line, 6, &f);  // at most the first 5 characters of line 1
    usernum = user_number(line);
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
    chainage = -1;
    int16_t before = door32 ? 9 : 13;  // lines before the flag's
    for (int16_t i = 0; i < before; i++)  // a line of 79 characters or more takes two reads
        if (tf_gets(line, 80, &f) && i == 4 && !door32)
            chainage = (int16_t)line_number(line, 255);
    int16_t c = tf_getc(&f);
    tf_close(&f);
    if (door32)
        chainage = beside_age(filename);
    return c != '0';
}
