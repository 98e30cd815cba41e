// The readers of the BBS's files may not see the screen: this must fail to compile.
#include "screen.h"
