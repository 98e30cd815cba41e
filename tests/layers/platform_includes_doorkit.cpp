// A platform implementation may not see the toolkit: this must fail to compile.
#include "doorkit.h"
