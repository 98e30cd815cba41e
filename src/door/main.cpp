// main.cpp - the door's command line (help and version first), then the run
// flow (run.cpp). The first failure ends the run with the banner, one error
// line and status 1.
#include "door.h"
#include "doorkit.h"
#include "platform.h"
#include "reports.h"
#include "version.h"

const char error_tag[] = "\xC4[##]\xC4 ";

void initial_info(void)
{
    out_str("\nVosklar v" VOSKLAR_VERSION " - User Statistics Door for WWIV, (c) 1994 Vosklar Software\n");
    out_str("Freeware: copy it freely, but do not change it or charge for it.\n");
    out_str("For Help: Type \"VOSKLAR\" by itself\n");
}

// The caller's help: the event lines each build's BBS takes. WWIV 4.x under
// DOS passes chain.txt as %1; WWIV 5 passes door32.sys as %E in its default
// exec mode, DOOR32, and chain.txt as %1 in STDIO.
void help_me(void)
{
    initial_info();
#ifdef VOSKLAR_CONFIG_JSON
    out_str("\nSyntax : vosklar %E                  \xC4"
            "From Logon Event or Chain (DOOR32)\xC4\n");
    out_str("       : vosklar %1                  \xC4"
            "The Same In Exec Mode STDIO\xC4\n");
    out_printf("       : vosklar e%c1%ctemp%cchain.txt  \xC4"
               "From Commandline\xC4\n", pl_separator, pl_separator, pl_separator);
    out_str("       : vosklar %E /NOASK           -Doesn't Prompt User To View Stats\xC4\n\n");
#else
    out_str("\nSyntax : VOSKLAR %1                  \xC4"
            "From Logon Event or Chain\xC4\n");
    out_str("       : VOSKLAR C:\\WWIV\\CHAIN.TXT   \xC4"
            "From Commandline\xC4\n");
    out_str("       : VOSKLAR %1 /NOASK           -Doesn't Prompt User To View Stats\xC4\n\n");
#endif
    out_str("\xC4\xCD\xC4 Configurable ANSIS using PipeCodes since version 1.0! \xC4\xCD\xC4\n");
}

// The forms a Linux or DOS user tries first for help end with success.
static int16_t asks_for_help(const char *arg)
{
    return str_eq(arg, "--help") || str_eq(arg, "-h") || str_eq(arg, "/?");
}

// --help and -h print the usage where a shell reads it (Linux, Windows); /?
// and the DOS door print what no argument prints.
static void help_asked(const char *arg)
{
#ifdef VOSKLAR_USAGE
    if (!str_eq(arg, "/?")) {
        out_plain();
        shell_usage();
        return;
    }
#endif
    (void)arg;
    help_me();
}

// The banner and the step's error line to the caller; where the sysop has
// a log apart from the caller's line, the same words there, with the files
// and reasons behind them, on one line.
// The drop file's report also says what a word that opened no file was
// meant as (more words follow it at rest).
[[noreturn]] static void report(run_step step, const char *arg, int16_t more, char **rest)
{
    initial_info();
    if (step == STEP_CHAIN && readers.shape != SHAPE_CHAIN)
        out_printf(no_drop_file_report, error_tag, arg, shape_name(readers.shape));
    else
        out_printf(stop_reports[step], error_tag, arg);
    if (step == STEP_CHAIN && readers.shape == SHAPE_CHAIN)
        drop_advice(arg, more, rest);
#ifdef VOSKLAR_SYSOP_LOG
    if (pl_has_log()) {
        char words[48];  // the report without the blank line before it and its LF
        str_copy(words, stop_reports[step] + 1);
        words[str_len(words) - 1] = '\0';
        out_to_log(1);
        out_printf(words, "vosklar: ", arg);
        out_str(": ");
        explain_stop(step);
        out_to_log(0);
    }
#endif
    door_exit(1);
}

// A user number for --user: digits only, 0 to 32767; -1 when it is none.
static int32_t user_argument(const char *arg)
{
    int32_t n = 0;
    for (const char *p = arg; *p != '\0'; p++) {
        if (*p < '0' || *p > '9' || n > 32767)
            return -1;
        n = n * 10 + (*p - '0');
    }
    return *arg != '\0' && n <= 32767 ? n : -1;
}

// vosklar --check [DROPFILE | --user N] [OPTIONS]: the diagnosis of the run
// the door would make with the same words; without a drop file, the first
// the BBS writes. The event line may be pasted whole: the door's own
// program first is passed over. Status 2 when there is nothing to check.
static int16_t check_command(int16_t count, char **args)
{
    out_plain();
    const char *drop = 0;
    int16_t words = count > 0 ? drop_words(count, args, &drop) : 0;
    if (words > 0 && is_own_program(drop)) {
        out_printf("chain file: %s is the door's own program, passed over\n", drop);
        args += words;
        count = (int16_t)(count - words);
        words = count > 0 ? drop_words(count, args, &drop) : 0;
    }
    if (count > 0 && str_eq(args[0], "--user")) {
        int32_t n = count > 1 ? user_argument(args[1]) : -1;
        if (n < 0) {
            out_str(check_usage);
            return 2;
        }
        usernum = (int16_t)n;
        return diagnose(0, (int16_t)(count - 2), args + 2);
    }
    if (words == 0)
        drop = find_drop_file();
    if (drop == 0)
        return 2;
    return diagnose(drop, (int16_t)(count - words), args + words);
}

int main(int argc, char **argv)
{
    pl_init();
    if (argc < 2) {
        help_me();
        door_exit(1);
    }
    if (asks_for_help(argv[1])) {
        help_asked(argv[1]);
        door_exit(0);
    }
    if (str_eq(argv[1], "--version")) {
        out_str("Vosklar v" VOSKLAR_VERSION "\n");
        door_exit(0);
    }
    beside_program = 1;
    if (str_eq(argv[1], "--check"))
        door_exit(check_command((int16_t)(argc - 2), argv + 2));
    const char *chain;
    int16_t words = drop_words((int16_t)(argc - 1), argv + 1, &chain);
    int16_t more = (int16_t)(argc - 1 - words);
    idle_limit(read_options(more, argv + 1 + words));
    run_step step = run_door(chain, RUN_SHOW, 0);
    if (step > STEP_ANSI)
        ansi_caller();  // the caller reads ANSI: the end resets it, and may ask it
    if (step == STEP_QUESTION) {
        out_str("\n");
        door_exit(1);
    }
    if (step != STEP_DONE)
        report(step, chain, more, argv + 1 + words);
    door_exit(0);
}
