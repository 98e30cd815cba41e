// pending.cpp - stand-ins for routines still being written. Each is deleted
// here when its real form lands; this file goes when it is empty.
#include "doorkit.h"
#include "logon.h"

int16_t exist(const char *) { return 0; }
int16_t display_file(const char *) { return 0; }
void sysop_available(void) {}
void display(void) {}
