// hangup_at_modes.cpp - preloaded into the door (LD_PRELOAD) to send it a
// SIGHUP in the instant it changes the terminal's modes, the moment a
// real hang-up can come at: HANGUP_AT_MODES=raw raises it right after a
// tcsetattr that ends canonical mode, =cooked right before one that starts it.
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>

extern "C" int tcsetattr(int fd, int action, const struct termios *modes)
{
    using Real = int (*)(int, int, const struct termios *);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "tcsetattr"));
    const char *when = getenv("HANGUP_AT_MODES");
    bool cooked = (modes->c_lflag & ICANON) != 0;
    if (when && cooked && strcmp(when, "cooked") == 0)
        raise(SIGHUP);
    int r = real(fd, action, modes);
    if (when && !cooked && r == 0 && strcmp(when, "raw") == 0)
        raise(SIGHUP);
    return r;
}
