// posix.h - what the POSIX platform's own files share.
#ifndef VOSKLAR_POSIX_H
#define VOSKLAR_POSIX_H

// Exit status when the caller has gone: end of input, a hang-up signal, or
// standard output closed.
enum { HANGUP_STATUS = 3 };

// Restores the terminal and ends the process at once, writing nothing more.
[[noreturn]] void posix_hangup(void);

#endif
