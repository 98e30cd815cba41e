// pipeview - shows a pipe-code template as the door would render it for a
// caller: |N becomes the caller's alias, |P the system's phone number, then
// the pause prompt waits for a key. Run it in the BBS's directory, where
// CONFIG.DAT is, with the chain file the BBS wrote.
#include "doorkit.h"
#include "logon.h"
#include "platform.h"

[[noreturn]] static void fail(const char *format, const char *arg)
{
    out_printf(format, arg);
    door_exit(1);
}

int main(int argc, char **argv)
{
    pl_init();
    if (argc != 3)
        fail("usage: pipeview CHAINFILE TEMPLATE\n"
             "Renders TEMPLATE with its pipe codes (|N alias, |P system phone) for the\n"
             "caller named in CHAINFILE; CONFIG.DAT is read from the current directory.\n",
             "");
    if (!read_chainfile(argv[1]))
        fail("pipeview: cannot read the chain file %s\n", argv[1]);
    if (!read_config())
        fail("pipeview: cannot open CONFIG.DAT in the current directory%s\n", "");
    if (!read_user())
        fail("pipeview: cannot open USER.LST in the data directory CONFIG.DAT names%s\n", "");
    if (!display_ansi(argv[2]))
        fail("pipeview: cannot open %s for reading and updating (missing or read-only?)\n",
             argv[2]);
    door_exit(0);
}
