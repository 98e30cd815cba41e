// diagnose.cpp - the sysop's diagnosis (--check): the run flow's readers and
// template step with no caller, then one line a step of what the door found
// and used, each file by the path it was opened by (or every path tried),
// and a last line with the verdict. Plain text for the sysop; nothing of the
// caller's screen is written.
#include "doorkit.h"
#include "figures.h"
#include "logon.h"
#include "platform.h"

static run_step wrong;  // the first step that leaves the screen wrong; STEP_DONE: none

static void fault(run_step step)
{
    if (wrong == STEP_DONE)
        wrong = step;
}

// Text from a file or the command line, its control bytes shown as \xNN so
// that none acts on the sysop's terminal.
static void text(const char *s)
{
    const char hex[] = "0123456789ABCDEF";
    for (; *s != '\0'; s++) {
        uint8_t c = (uint8_t)*s;
        if (c < 0x20 || c == 0x7F)
            out_printf("\\x%c%c", hex[c >> 4], hex[c & 15]);
        else
            out_char(c);
    }
}

/* ---- One line a step ---- */

static void chain_line(void)
{
    out_str("chain file: ");
    text(run.chain);
    if (run.step == STEP_CHAIN) {
        out_str(": cannot open\n");
        return;
    }
    out_printf(": user %d, ", usernum);
    if (door32)
        out_printf("comm type %d, handle %lu, ", commtype, (uint32_t)commhandle);
    if (run.step == STEP_LINE)
        out_str("which the door cannot serve\n");
    else if (run.step == STEP_ANSI)
        out_str(door32 ? "no ANSI (line 10 is 0)\n" : "no ANSI (line 14 is not 1)\n");
    else if (door32)
        out_str("ANSI\n");
    else if (chainage == 0)
        out_str("ANSI, no age on line 5\n");
    else
        out_printf("ANSI, age %u on line 5\n", chainage);
}

#ifdef VOSKLAR_CONFIG_JSON
static const char *const json_says[] = {
    /* JSON_USED         */ "used",
    /* JSON_ABSENT       */ "none",
    /* JSON_TOO_BIG      */ "more than 1 MiB or 65536 values",
    /* JSON_HOLDS_NUL    */ "a NUL at byte %lu",
    /* JSON_NOT_JSON     */ "not JSON at byte %lu",
    /* JSON_NOT_OBJECT   */ "not one JSON object",
    /* JSON_NO_DATADIR   */ "no config.datadir",
    /* JSON_DATADIR_LONG */ "datadir is %lu bytes, at most 80 fit",
    /* JSON_BAD_TEXT     */ "datadir holds a NUL or a character beyond one byte",
};

// A text config.json lacked or held too long.
static void leniency_line(uint8_t bit, const char *key, uint16_t width)
{
    if (run.json_empty & bit)
        out_printf("config.json: no %s, left empty\n", key);
    if (run.json_cut & bit)
        out_printf("config.json: %s cut to %u bytes\n", key, width - 1);
}

static void json_lines(void)
{
    out_str("config.json: ");
    out_printf(json_says[run.json], (uint32_t)run.json_at);
    out_str(run.json == JSON_USED || run.json == JSON_ABSENT ? "\n" : ", passed over\n");
    leniency_line(JSON_SYSOPNAME, "sysopname", sizeof syscfg.sysopname);
    leniency_line(JSON_SYSTEMPHONE, "systemphone", sizeof syscfg.systemphone);
    leniency_line(JSON_SYSTEMNAME, "systemname", sizeof syscfg.systemname);
}
#endif

static void config_lines(void)
{
#ifdef VOSKLAR_CONFIG_JSON
    json_lines();
    if (run.config == CONFIG_JSON)
        return;
#endif
    out_str(run.step == STEP_CONFIG ? "CONFIG.DAT: cannot open\n" : "CONFIG.DAT: used");
    if (run.config == CONFIG_DAT && run.json != JSON_USED && run.json != JSON_ABSENT) {
        out_str(" in place of config.json, which the BBS reads");
        fault(STEP_CONFIG);
    }
    if (run.config == CONFIG_DAT)
        out_str("\n");
}

static void datadir_line(void)
{
    char dir[sizeof syscfg.datadir + 1];
    out_str("data directory: \"");
    text(field_text(dir, syscfg.datadir, sizeof syscfg.datadir));
    if (run.user.opened == 1)
        out_printf("\", a %c put before each name\n", pl_separator);
    else
        out_str(run.user.opened == 0 ? "\", each name put right after it\n" : "\"\n");
}

// "NAME: the path it opened by", or every path tried; 1 when it opened.
static int16_t file_line(const char *name, const file_tries *t)
{
    out_printf("%s: ", name);
    if (t->opened >= 0) {
        text(t->path[t->opened]);
        return 1;
    }
    out_str("cannot open ");
    text(t->path[0]);
    if (t->path[1][0] != '\0') {
        out_str(", ");
        text(t->path[1]);
    }
    out_str("\n");
    return 0;
}

static void user_line(void)
{
    if (!file_line("USER.LST", &run.user))
        return;
    int32_t size = run.user.size < 0 ? 0 : run.user.size;
    out_printf(", %lu records, user %d", (uint32_t)((size + 1023) / 1024), usernum);
    if (usernum < 0 || (int32_t)1024 * usernum >= size) {
        out_str(" past the end: the screen shows an empty record");
        fault(STEP_USER);
    }
    out_str("\n");
}

static void age_line(void)
{
    if (run.age == AGE_RECORD)
        out_printf("age: %u, from the user record\n", thisuser.age);
    else if (run.age == AGE_CHAIN)
        out_printf("age: %u, from the chain file's line 5\n", chainage);
    else if (run.age == AGE_BIRTHDAY)
        out_printf("age: %u, from the birthday in the user record\n", birthday_age());
    else
        out_str("age: none in the user record or on the chain file's line 5: 0 is shown\n");
}

static void template_line(void)
{
    if (run.step == STEP_TEMPLATE) {
        out_str("VOSKLAR.ANS: not found\n");
        return;
    }
    out_printf("VOSKLAR.ANS: %lu bytes, ", (uint32_t)run.template_size);
    if (run.pipes) {  // read as text: nothing behind its first Ctrl-Z is shown
        out_str("a pipe template: its codes place the figures; shown up to its first Ctrl-Z\n");
        return;
    }
    if (run.sauce == SAUCE_CUT)
        out_printf("%lu sent: the SAUCE record after them is cut\n", (uint32_t)run.art_size);
    else if (run.sauce == SAUCE_NONE)
        out_str("all sent\n");
    else
        out_printf("all sent: callers see its SAUCE record (%s)\n",
                   run.sauce == SAUCE_NO_MARK ? "no end-of-file mark before it"
                                              : "its comment count does not match a COMNT block");
    if (run.sauce > SAUCE_CUT)
        fault(STEP_TEMPLATE);
}

static void sysop_line(void)
{
    char line[FIGURE_TEXT_SIZE];
    figure_text(FIG_SYSOP, line);
    out_str("sysop line: \"");
    text(line);
    out_printf("\" (Scroll Lock %s)\n", scroll ? "on" : "off");
}

/* ---- The verdict ---- */

static const char *const step_names[] = {
    "the chain file", "the caller's line", "the chain file's ANSI flag", "the configuration", "USER.LST",
    "STATUS.DAT", "", "VOSKLAR.ANS",
};

int16_t diagnose(const char *chain)
{
    out_plain();
    wrong = STEP_DONE;
    run_door(chain, RUN_CHECK, 0);
    chain_line();
    if (run.step > STEP_ANSI)
        config_lines();
    if (run.step > STEP_CONFIG) {
        datadir_line();
        user_line();
    }
    if (run.step > STEP_USER && file_line("STATUS.DAT", &run.stat)) {
        out_str("\n");
        age_line();
    }
    if (run.step > STEP_STATUS)
        template_line();
    if (run.step == STEP_DONE)
        sysop_line();
    if (run.step != STEP_DONE)
        out_printf("result: the door stops at %s\n", step_names[run.step]);
    else if (wrong != STEP_DONE)
        out_printf("result: the screen would be wrong at %s\n", step_names[wrong]);
    else
        out_str("result: the door shows the screen\n");
    return run.step != STEP_DONE || wrong != STEP_DONE;
}
