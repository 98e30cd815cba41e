// filewhy.cpp - pl_why and pl_why_at of the systems whose file services set
// file_why and file_why_at.
#include "platform.h"
#include "termsys.h"

int16_t file_why;
uint16_t file_why_at;

int16_t pl_why(void)
{
    return file_why;
}

uint16_t pl_why_at(void)
{
    return file_why_at;
}
