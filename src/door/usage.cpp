// usage.cpp - the usage text for a sysop at a shell (--help, -h), in plain
// ASCII, which every terminal and code page shows alike. The caller's help
// text (help_me) stays what a BBS shows on a mis-set event line.
#include "door.h"
#include "doorkit.h"

// Reached from help_asked for --help and -h only, in builds that define VOSKLAR_USAGE; /? and an
// empty command line get help_me instead. The caller runs out_plain first, so that text sent to a
// file or pipe gets the system's own line ends, and main then ends with status 0.
void shell_usage(void)
{
    // The pieces join into one literal that goes through out_str, not out_printf: %1 and %E must
    // print as they stand, and a format would need %% for each. The numbers are typed in by hand,
    // so the 300 has to follow DEFAULT_IDLE_SECONDS, which read_options starts from, and the
    // status list has to follow main and check_command. For instance, --check --user 40000 exceeds
    // 32767, so user_argument gives -1 and the run ends with the 2 listed under --check.
    out_str("Usage: vosklar CHAINFILE [/NOASK] [/IDLE:SECONDS]\n"
            "       vosklar --check [CHAINFILE] [/NOASK] [/IDLE:SECONDS]\n"
            "       vosklar --check --user NUMBER [/NOASK] [/IDLE:SECONDS]\n"
            "       vosklar --help | -h\n"
            "       vosklar [/?]\n"
            "       vosklar --version\n"
            "\n"
            "Shows the caller online the statistics screen. The BBS runs it in its own\n"
            "directory, where config.json or CONFIG.DAT is.\n"
            "\n"
            "  CHAINFILE  the drop file the BBS writes: %1, its chain.txt, with the exec\n"
            "             mode STDIO; %E, its door32.sys, with DOOR32 (WWIV 5's default)\n"
            "  /NOASK     show the screen without asking the caller first\n"
            "  /IDLE:SECONDS  end after that many seconds without a key (300 unless\n"
            "             given; 0: never)\n"
            "  --check    say what the caller would get from this BBS, and what is wrong\n"
            "  --user NUMBER  check for that user without a drop file (nobody online)\n"
            "  --version  print the version\n"
            "\n"
            "Exit status:\n"
            "  0  the screen was shown and the caller pressed a key; or --help, -h, /?\n"
            "     or --version\n"
            "  1  the help text after no argument; a reported failure; the caller\n"
            "     answered N; or, given %1 in DOOR32 mode, the door could not tell\n"
            "     where the caller is (standard error then says which setting to change)\n"
            "  2  the chain file could be read once but not reopened\n"
            "  3  the caller hung up or the host ended the call, or no key came within\n"
            "     the idle limit\n"
            "After --check: 0 when the door would show the screen, 1 when it would stop\n"
            "or show a wrong screen, 2 on a usage error.\n"
            "\n"
            "Without arguments it prints the help a BBS shows a caller.\n"
            "The guide: man ./vosklar.1 and WWIV5-INSTALL.md (Linux), README.TXT (Windows),\n"
            "VOSKLAR.DOC (every archive).\n");
}
