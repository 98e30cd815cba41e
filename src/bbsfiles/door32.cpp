// door32.cpp - door32.sys, the drop file of socket doors (WWIV 5's DOOR32
// mode; Mystic, Synchronet and EleBBS write the same eleven lines). Lines
// used:
//
//   1   comm type: 0 local, 1 serial, 2 telnet
//   2   the comm handle: a socket's descriptor or handle
//   5   user number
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

int16_t read_door32(const char *filename)
{
    textfile f;
    if (!tf_open(&f, filename, PL_READ))
        return 0;
    char line[81];
    for (int16_t i = 1; i <= 5; i++) {
        if (!tf_gets(line, i == 5 ? 6 : 80, &f))
            line[0] = '\0';
        if (i == 1)
            commtype = (int16_t)str_tol(line);
        else if (i == 2)
            commhandle = str_tol(line);
    }
    usernum = (int16_t)(uint16_t)(uint32_t)str_tol(line);  // at most 5 characters, as a chain file's
    tf_close(&f);
    door32 = 1;
    return 1;
}

uint8_t birthday_age(void)
{
    if (thisuser.month == 0 || thisuser.day == 0)
        return 0;
    pl_date today;
    pl_today(&today);
    int16_t age = (int16_t)(today.year - 1900 - thisuser.year);
    if (today.month < thisuser.month || (today.month == thisuser.month && today.day < thisuser.day))
        age--;
    return age > 0 && age <= 255 ? (uint8_t)age : 0;
}
