// filewhy.cpp - pl_why of the systems whose file services set file_why.
#include "platform.h"
#include "termsys.h"

int16_t file_why;

int16_t pl_why(void)
{
    return file_why;
}
