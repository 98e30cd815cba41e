// options.cpp - the door's options, the words after the drop file on its
// command line, in any order; the door ignores what it does not know.
#include "door.h"
#include "doorkit.h"

option_kind door_option(const char *arg, uint16_t *seconds)
{
    if (str_ieq(arg, "/NOASK"))
        return OPTION_NOASK;
    const char *name = "/IDLE:";
    const char *p = arg;
    for (; *name != '\0'; name++, p++)
        if (to_upper((uint8_t)*p) != (uint8_t)*name)
            return *arg == '/' || *arg == '-' ? OPTION_UNKNOWN : OPTION_OTHER;
    uint32_t value = 0;
    option_kind kind = *p != '\0' ? OPTION_IDLE : OPTION_IDLE_BAD;
    for (; *p != '\0'; p++) {
        if (*p < '0' || *p > '9')
            return OPTION_IDLE_BAD;
        value = value * 10 + (uint32_t)(*p - '0');
        if (value > LONGEST_IDLE_SECONDS) {
            value = LONGEST_IDLE_SECONDS;
            kind = OPTION_IDLE_CUT;
        }
    }
    if (kind != OPTION_IDLE_BAD)
        *seconds = (uint16_t)value;
    return kind;
}

uint16_t read_options(int16_t count, char **args)
{
    uint16_t idle = DEFAULT_IDLE_SECONDS;
    for (int16_t i = 0; i < count; i++)
        if (door_option(args[i], &idle) == OPTION_NOASK)
            noask = 1;
    return idle;
}
