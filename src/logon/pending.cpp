// pending.cpp - stand-ins for routines still being written. Each is deleted
// here when its real form lands; this file goes when it is empty.
#include "doorkit.h"
#include "logon.h"

