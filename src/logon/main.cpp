// main.cpp - the door's command line (help and version first), then the run
// flow (run.cpp). The first failure ends the run with the banner, one error
// line and status 1.
#include "doorkit.h"
#include "logon.h"
#include "platform.h"
#include "version.h"

const char error_tag[] = "\xC4[##]\xC4 ";

void initial_info(void)
{
    out_str("\nVosklar v" VOSKLAR_VERSION " - User Statistics Door for WWIV, (c) 1994 Vosklar Software\n");
    out_str("Freeware: copy it freely, but do not change it or charge for it.\n");
    out_str("For Help: Type \"VOSKLAR\" by itself\n");
}

void help_me(void)
{
    initial_info();
    out_str("\nSyntax : VOSKLAR %1                  \xC4"
            "From Logon Event or Chain\xC4\n");
    out_str("       : VOSKLAR C:\\WWIV\\CHAIN.TXT   \xC4"
            "From Commandline\xC4\n");
    out_str("       : VOSKLAR %1 /NOASK           -Doesn't Prompt User To View Stats\xC4\n\n");
    out_str("\xC4\xCD\xC4 Watch For Configurable ANSIS using PipeCodes in version 1.1! \xC4\xCD\xC4\n");
}

// The forms a Linux or DOS user tries first for help print what no
// argument prints, but end with success.
static int16_t asks_for_help(const char *arg)
{
    return str_eq(arg, "--help") || str_eq(arg, "-h") || str_eq(arg, "/?");
}

[[noreturn]] static void report(const char *format, const char *arg)
{
    initial_info();
    out_printf(format, error_tag, arg);
    door_exit(1);
}

// The error line of each step the run can stop at before the screen.
static const char *const stops[] = {
    /* STEP_CHAIN    */ "\n%sCan't Read From %s\n",
    /* STEP_LINE     */ "\n%sCan't Use The Comm Type In %s\n",
    /* STEP_ANSI     */ "\n%sANSI is REQUIRED\n",
    /* STEP_CONFIG   */ "\n%sCan't Open CONFIG.DAT\n",
    /* STEP_USER     */ "\n%sCan't Open USER.LST\n",
    /* STEP_STATUS   */ "\n%sCan't Open STATUS.DAT\n",
    /* STEP_QUESTION */ 0,
    /* STEP_TEMPLATE */ "\n%sCan't Display VOSKLAR.ANS\n",
};

enum { DEFAULT_IDLE_SECONDS = 300, LONGEST_IDLE_SECONDS = 65535 };

// "/IDLE:SECONDS" (any case) sets *seconds; any other arg leaves it. More
// seconds than the longest limit give the longest.
static void idle_option(const char *arg, uint16_t *seconds)
{
    const char *name = "/IDLE:";
    for (; *name != '\0'; name++, arg++)
        if (to_upper((uint8_t)*arg) != (uint8_t)*name)
            return;
    if (*arg == '\0')
        return;
    uint32_t value = 0;
    for (; *arg != '\0'; arg++) {
        if (*arg < '0' || *arg > '9')
            return;
        value = value * 10 + (uint32_t)(*arg - '0');
        if (value > LONGEST_IDLE_SECONDS)
            value = LONGEST_IDLE_SECONDS;
    }
    *seconds = (uint16_t)value;
}

// The options after the chain file, in any order; others are ignored.
static void read_options(int argc, char **argv)
{
    uint16_t idle = DEFAULT_IDLE_SECONDS;
    for (int i = 2; i < argc; i++) {
        if (str_ieq(argv[i], "/NOASK"))
            noask = 1;
        else
            idle_option(argv[i], &idle);
    }
    idle_limit(idle);
}

int main(int argc, char **argv)
{
    pl_init();
    read_options(argc, argv);
    if (argc < 2 || asks_for_help(argv[1])) {
        help_me();
        door_exit(argc < 2 ? 1 : 0);
    }
    if (str_eq(argv[1], "--version")) {
        out_str("Vosklar v" VOSKLAR_VERSION "\n");
        door_exit(0);
    }
    if (str_eq(argv[1], "--check")) {
        if (argc != 3) {
            out_plain();
            out_str("usage: vosklar --check CHAINFILE\n");
            door_exit(2);
        }
        door_exit(diagnose(argv[2]));
    }
    const char *chain = argv[1];
    run_step step = run_door(chain, RUN_SHOW, 0);
    if (step > STEP_ANSI)
        ansi_caller();  // the caller reads ANSI: the end resets it, and may ask it
    if (step == STEP_QUESTION) {
        out_str("\n");
        door_exit(1);
    }
    if (step != STEP_DONE)
        report(stops[step], chain);
    door_exit(0);
}
