// The toolkit may not see the readers of the BBS's files: this must fail to compile.
#include "bbsfiles.h"
