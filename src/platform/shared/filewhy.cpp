// filewhy.cpp - pl_why and pl_why_at of the systems whose file services set
// term_file_why and term_file_why_at.
#include "platform.h"
#include "termsys.h"

int16_t term_file_why;
uint16_t term_file_why_at;

int16_t pl_why(void)
{
    return term_file_why;
}

uint16_t pl_why_at(void)
{
    return term_file_why_at;
}
