// usage.cpp - the usage text for a sysop at a shell (--help, -h), in plain
// ASCII, which every terminal and code page shows alike. The caller's help
// text (help_me) stays what a BBS shows on a mis-set event line.
#include "door.h"
#include "doorkit.h"

void shell_usage(void)
{
    out_str("Usage: vosklar DROPFILE [/NOASK] [/IDLE:n]\n"
            "       vosklar --check [DROPFILE | --user N] [/NOASK] [/IDLE:n]\n"
            "       vosklar --version | --help\n"
            "\n"
            "Shows the caller online the statistics screen. The BBS runs it in its own\n"
            "directory, where config.json or CONFIG.DAT is.\n"
            "\n"
            "  DROPFILE   the drop file the BBS writes: %1, its chain.txt, with the exec\n"
            "             mode STDIO; %E, its door32.sys, with DOOR32 (WWIV 5's default)\n"
            "  /NOASK     show the screen without asking the caller first\n"
            "  /IDLE:n    end after n seconds without a key (300 unless given; 0: never)\n"
            "  --check    say what the caller would get from this BBS, and what is wrong\n"
            "  --user N   check for user N without a drop file (nobody online)\n"
            "  --version  print the version\n"
            "\n"
            "Exit status: 0 the screen was shown, or the check found it would be;\n"
            "1 a failure was reported, the caller declined, or the door could not tell the\n"
            "caller's line (standard error then says which setting to change); 2 a usage\n"
            "error, or the chain file could not be read again; 3 the caller hung up or\n"
            "stayed idle.\n"
            "\n"
            "Without arguments it prints the help a BBS shows a caller.\n"
            "The guide: man ./vosklar.1 and WWIV5-INSTALL.md (Linux), README.TXT (Windows),\n"
            "VOSKLAR.DOC (every archive).\n");
}
