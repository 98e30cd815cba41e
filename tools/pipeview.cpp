// pipeview - shows any file as a pipe-code template, as the door renders one
// for a caller: WWIV's colour, cursor and figure codes replaced, then the
// pause prompt waits for a key. Run it in the BBS's directory, where
// config.json or CONFIG.DAT is, with the chain file the BBS wrote.
#include "doorkit.h"
#include "platform.h"
#include "screen.h"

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
             "Renders TEMPLATE with its pipe codes (|15 colours, |@N and |{user.name}\n"
             "figures, |[10;5H cursor moves) for the caller named in CHAINFILE;\n"
             "config.json or CONFIG.DAT is read from the current directory.\n",
             "");
    if (!read_chainfile(argv[1]))
        fail("pipeview: cannot read the chain file %s\n", argv[1]);
    if (!read_config())
        fail("pipeview: cannot open CONFIG.DAT in the current directory%s\n", "");
    if (!read_user())
        fail("pipeview: cannot open USER.LST in the data directory CONFIG.DAT names%s\n", "");
    if (!read_status())
        fail("pipeview: cannot open STATUS.DAT in the data directory CONFIG.DAT names%s\n", "");
    sysop_available();
    if (!display_ansi(argv[2]))
        fail("pipeview: cannot open %s\n", argv[2]);
    door_exit(0);
}
