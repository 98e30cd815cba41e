// The toolkit may not see the door: this must fail to compile.
#include "logon.h"
