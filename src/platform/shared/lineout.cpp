// lineout.cpp - pl_write of a platform that speaks to a terminal: standard
// output's bytes go to the caller's line, passing the colour tracker that the
// local console puts back after each of its own characters.
#include "localcon.h"
#include "platform.h"
#include "termsys.h"

sgrtracker stdout_colours;

void pl_write(const void *buf, uint16_t count)
{
    sgr_feed(&stdout_colours, (const char *)buf, count);
    term_write(buf, count);
}
