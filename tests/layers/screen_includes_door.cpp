// The screen may not see the run of the door: this must fail to compile.
#include "door.h"
