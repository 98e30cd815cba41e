// door32.cpp - door32.sys, the drop file of socket doors (WWIV 5's DOOR32
// mode; Mystic, Synchronet and EleBBS write the same eleven lines). Lines
// used:
//
//   1   comm type: 0 local, 1 serial, 2 telnet
//   2   the comm handle: a socket's descriptor or handle
//   5   user number (WWIV 5.0 writes 999999: chain.txt beside it tells)
//   10  emulation: 0 ASCII, 1 ANSI (read by check_for_ansi)
#include "bbsfiles.h"
#include "doorkit.h"
#include "platform.h"

int16_t door32;
int16_t commtype;
int32_t commhandle;

int16_t is_door32(const char *filename)
{
    const char *name = filename;
    for (const char *p = filename; *p != '\0'; p++)
        if (is_separator(*p))
            name = p + 1;
    return str_ieq(name, "door32.sys");
}

// Lines 1, 2 and 5: the comm type, the handle and line 5's text.
static int16_t read_head(const char *filename, int16_t *type, int32_t *handle, char *fifth)
{
    textfile f;
    if (!tf_open(&f, filename, PL_READ))
        return 0;
    for (int16_t i = 1; i <= 5; i++) {
        if (!tf_gets(fifth, 80, &f))
            fifth[0] = '\0';
        if (i == 1)
            *type = (int16_t)str_tol(fifth);
        else if (i == 2)
            *handle = str_tol(fifth);
    }
    tf_close(&f);
    return 1;
}

int16_t path_beside(char *path, uint16_t room, const char *file, const char *name)
{
    uint16_t folder = 0;
    for (uint16_t i = 0; file[i] != '\0'; i++)
        if (is_separator(file[i]))
            folder = (uint16_t)(i + 1);
    if (folder + str_len(name) >= room)
        return 0;
    for (uint16_t i = 0; i < folder; i++)
        path[i] = file[i];
    str_copy(path + folder, name);
    return 1;
}

enum { MOST_USERS = 32767 };

// WWIV 5.0 writes 999999 on line 5, and chain.txt beside door32.sys: the
// caller's number is on its line 1.
static void number_beside(const char *filename)
{
    char path[BESIDE_ROOM] = "";
    int16_t opened = path_beside(path, sizeof path, filename, "chain.txt") && read_chain_number(path);
    note_try(&readers.number_file, path, opened);
    readers.number = opened ? NUMBER_BESIDE : NUMBER_NONE;
    if (!opened)
        usernum = 0;
}

int16_t read_door32(const char *filename)
{
    char fifth[81];
    if (!read_head(filename, &commtype, &commhandle, fifth))
        return 0;
    door32 = 1;
    readers.number = NUMBER_OWN;
    int32_t number = line_number(fifth, MOST_USERS);
    usernum = number > 0 ? (int16_t)number : 0;
    if (usernum == 0)
        number_beside(filename);
    return 1;
}

int32_t door32_beside(const char *chain)
{
    char path[BESIDE_ROOM], fifth[81];
    int16_t type;
    int32_t handle;
    if (!path_beside(path, sizeof path, chain, "door32.sys") || !read_head(path, &type, &handle, fifth))
        return -1;
    return handle;
}
