// posix.h - what the POSIX platform's own files share.
#ifndef VOSKLAR_POSIX_H
#define VOSKLAR_POSIX_H

// Exit status when the caller has gone: end of input, a hang-up signal, or
// standard output closed.
enum { HANGUP_STATUS = 3 };

// Restores the terminal and ends the process at once, writing nothing more.
[[noreturn]] void posix_hangup(void);

#include <stddef.h>
#include <stdint.h>

// Writes to standard output as pl_write does, without counting the bytes as
// standard output's own: the local console's writes.
void posix_write(const void *buf, uint16_t count);

// Puts the sequences that give standard output its current colours into out
// (at least 132 bytes) and returns their length.
size_t posix_stdout_colours(char *out);
enum { POSIX_COLOURS_MAX = 132 };

#endif
