// diagnose.cpp - the sysop's diagnosis (--check): the run flow's readers and
// template step with no caller, then one line a step of what the door found
// and used, each file by the path it was opened by (or every path tried),
// one line an option, and a last line with the verdict: status 1 wherever
// the caller would get an error or a wrong screen. Plain text for the
// sysop; nothing of the caller's screen is written.
#include "door.h"
#include "doorkit.h"
#include "figures.h"
#include "platform.h"
#include "reports.h"
#include "screen.h"

static run_step wrong;  // the first step that leaves the screen wrong; STEP_DONE: none

static void fault(run_step step)
{
    if (wrong == STEP_DONE)
        wrong = step;
}

// The hex digit of n's low four bits.
static char hex_digit(uint16_t n)
{
    return "0123456789ABCDEF"[n & 15];
}

// "U+" and the code point, four hex digits or more.
static void code_point(uint32_t u)
{
    out_str("U+");
    int16_t shift = u > 0xFFFFF ? 20 : u > 0xFFFF ? 16 : 12;
    for (; shift >= 0; shift -= 4)
        out_char((uint8_t)hex_digit((uint16_t)(u >> shift)));
}

// Text from a file or the command line, its control bytes shown as \xNN so
// that none acts on the sysop's terminal; at most count bytes of it.
static void text_part(const char *s, mem_size count)
{
    for (; *s != '\0' && count > 0; s++, count--) {
        uint8_t c = (uint8_t)*s;
        if (c < 0x20 || c == 0x7F)
            out_printf("\\x%c%c", hex_digit(c >> 4), hex_digit(c));
        else
            out_char(c);
    }
}

static void text(const char *s)
{
    text_part(s, (mem_size)-1);
}

/* ---- Files by their paths ---- */

static const char *const reasons[] = {
    /* PL_NOT_FOUND  */ "not found",
    /* PL_NO_PATH    */ "no such folder",
    /* PL_NO_HANDLES */ "too many files open",
    /* PL_DENIED     */ "permission denied",
    /* PL_FOLDER     */ "is a folder",
    /* PL_DEVICE     */ "not a file",
    /* PL_IN_USE     */ "in use by another program",
    /* PL_FAILED     */ "refused by the system",
    /* PL_NO_TARGET  */ "a link to nothing",
    /* PL_LINK_LOOP  */ "a loop of links",
    /* PL_NO_SEARCH  */ "a folder that may not be searched",
    /* PL_NO_LIST    */ "a folder that may not be listed",
};

// "PATH (reason)" of a try that did not open, or "PATH (PART: reason)" where
// the reason is a link's or folder's on the way ("." the current folder); 1
// when its path is relative.
static int16_t failed_try(const char *path, uint8_t why, uint8_t at)
{
    text(path);
    if (why < PL_NOT_FOUND || why > PL_NO_LIST)
        why = PL_FAILED;
    out_str(" (");
    if (why >= PL_NO_SEARCH || (why >= PL_NO_TARGET && at > 0)) {
        text_part(at > 0 ? path : ".", at > 0 ? at : 1);
        out_str(": ");
    }
    out_printf("%s)", reasons[why - PL_NOT_FOUND]);
    return !is_separator(path[0]) && !(path[0] != '\0' && path[1] == ':');
}

// " in FOLDER": where relative paths were tried.
static void in_folder(void)
{
    char folder[256];
    if (pl_folder(folder, sizeof folder)) {
        out_str(" in ");
        text(folder);
    }
}

// "cannot open PATH (reason), PATH (reason) in FOLDER": every try made.
static void failed_tries(const file_try *tried, int16_t count)
{
    int16_t relative = 0;
    out_str("cannot open ");
    for (int16_t i = 0; i < count && tried[i].path[0] != '\0'; i++) {
        if (i > 0)
            out_str(", ");
        relative |= failed_try(tried[i].path, tried[i].why, tried[i].at);
    }
    if (relative)
        in_folder();
}

// "LABEL: cannot open PATH (reason) in FOLDER", the line of a file not opened.
static void failed_line(const char *label, const file_try *t)
{
    out_printf("%s: ", label);
    failed_tries(t, 1);
    out_str("\n");
}

// "LABEL: ", then the path it opened by and ", " where that is not the label.
static void opened_as(const char *label, const file_try *t)
{
    out_printf("%s: ", label);
    if (!str_eq(t->path, label)) {
        text(t->path);
        out_str(", ");
    }
}

// The chain file's path as opened, or as given where it is too long to keep.
static const char *chain_path(void)
{
    return readers.chain_file.path[0] != '\0' ? readers.chain_file.path : readers.chain;
}

// "cannot open PATH (reason)", and " in FOLDER" where path is relative.
static void cannot_open(const char *path, const file_try *t)
{
    out_str("cannot open ");
    if (failed_try(path, t->why, t->at))
        in_folder();
}

// The chain.txt beside door32.sys as the disk spells it, in path of
// BESIDE_ROOM bytes where number_file was too short to keep it.
static const char *number_path(char *path)
{
    if (readers.number_file.path[0] != '\0')
        return readers.number_file.path;
    path[0] = '\0';
    if (path_beside(path, BESIDE_ROOM, readers.chain, "chain.txt"))
        pl_disk_name(path, BESIDE_ROOM);
    return path;
}

/* ---- One line a step ---- */

// The user number's line of path as the file holds it: its number, the sign
// and digits after any blanks (cut after them), or "" when it holds none.
static const char *number_text(char *line, const char *path, int16_t number_line)
{
    textfile f;
    line[0] = '\0';
    if (!tf_open(&f, path, PL_READ))
        return line;
    for (int16_t i = 0; i < number_line; i++)
        if (!tf_gets(line, 80, &f))
            line[0] = '\0';
    tf_close(&f);
    char *p = line;
    while (is_space((uint8_t)*p))
        p++;
    char *digits = p + (*p == '-' || *p == '+');
    char *end = digits;
    while (*end >= '0' && *end <= '9')
        end++;
    *end = '\0';
    return end > digits ? p : end;
}

// A user number that is no caller's own: none, 0 or below, or one the
// door reads as another (it keeps 5 characters and 16 bits).
static void number_line(void)
{
    char line[81], path[BESIDE_ROOM];
    int16_t beside = readers.number == NUMBER_BESIDE, at = door32 && !beside ? 5 : 1;
    const char *file = beside ? number_path(path) : readers.chain;
    const char *number = number_text(line, file, at);
    int32_t value = str_tol(number);
    if (*number != '\0' && str_len(number) <= 6 && value == usernum && usernum > 0)
        return;
    if (beside)
        text(file);
    out_printf("%s: line %d: ", beside ? "" : "chain file", at);
    if (*number == '\0')
        out_str("no user number: read as user 0, a blank record\n");
    else if (str_len(number) <= 6 && value == usernum)
        out_printf("user %d is no caller: the screen shows a blank record\n", usernum);
    else
        out_printf("%s is read as user %d: %s\n", number, usernum,
                   usernum > 0 ? "another caller's figures" : "no caller's, a blank record");
    fault(STEP_CHAIN);
}

// Why a door32.sys comm type is not served on this build.
static void commtype_line(void)
{
    out_printf("door32.sys: comm type %d", commtype);
    if (pl_first_socket < 0)
        out_str(": a DOS door has no socket or serial port, only the local caller of comm type "
                "0\n");
    else if (commtype == 2)
        out_printf(" with handle %d: that can be no caller's socket here\n", commhandle);
    else if (commtype == 1)
        out_str(" with a handle is a serial port, which the door does not drive\n");
    else
        out_str(" is none the door knows (0 local, 1 serial, 2 telnet)\n");
}

// door32.sys's line 5 names no record (WWIV 5.0 writes 999999): where the
// number came from instead, or that none is there.
static void beside_line(void)
{
    char line[81], path[BESIDE_ROOM];
    if (readers.number == NUMBER_OWN)
        return;
    const char *number = number_text(line, readers.chain, 5);
    out_str("door32.sys: line 5 ");
    if (*number == '\0')
        out_str("holds no user number");
    else
        out_printf("is %s, no user's record", number);
    if (readers.number == NUMBER_BESIDE) {
        out_printf(": user %d is read from ", usernum);
        text(number_path(path));
        out_str(" beside it\n");
        return;
    }
    out_str(", and there is no chain.txt beside it to read the number from: ");
    cannot_open(number_path(path), &readers.number_file);
    out_str("; give the door %1 (chain.txt) in place of %E\n");
}

// Where the drop file says the caller has no ANSI.
static const char *ansi_flag(void)
{
    return door32 ? "line 10 is 0" : "line 14 is not 1";
}

// The drop file's line; for one that did not open, what its word was meant
// as (more words follow it at rest).
static void chain_line(int16_t more, char **rest)
{
    out_str("chain file: ");
    if (readers.chain == 0) {
        out_printf("none: user %d given, ANSI taken as on\n", usernum);
        return;
    }
    if (run.step == STEP_CHAIN && readers.shape != SHAPE_CHAIN) {
        text(chain_path());
        out_printf(": %s, no WWIV drop file: give %%1 (chain.txt) or %%E (door32.sys) in its place\n",
                   shape_name(readers.shape));
        return;
    }
    if (run.step == STEP_CHAIN) {
        cannot_open(chain_path(), &readers.chain_file);
        out_str("\n");
        drop_advice(readers.chain, more, rest);
        return;
    }
    if (drop_joined > 1)
        out_printf("%d words of the command line joined, its path holds a space (WWIV passes it "
                   "unquoted): ",
                   drop_joined);
    text(chain_path());
    if (run.step == STEP_NUMBER)
        out_str(": no user number, ");
    else
        out_printf(": user %d, ", usernum);
    if (door32)
        out_printf("comm type %d, handle %d, ", commtype, commhandle);
    if (run.step == STEP_LINE)
        out_str("which the door cannot serve\n");
    else if (run.step == STEP_NUMBER)
        out_str("the caller's record unknown\n");
    else if (run.step == STEP_ANSI)
        out_printf("no ANSI (%s)\n", ansi_flag());
    else if (door32)
        out_str("ANSI\n");
    else if (chainage < 0)
        out_str("ANSI, no age on line 5\n");
    else
        out_printf("ANSI, age %u on line 5\n", chainage);
    if (run.step == STEP_LINE)
        commtype_line();
    if (door32)
        beside_line();
    if (run.step != STEP_NUMBER)
        number_line();
}

#ifdef VOSKLAR_CONFIG_JSON
static const char *const json_says[] = {
    /* JSON_USED         */ "used",
    /* JSON_ABSENT       */ "",
    /* JSON_TOO_BIG      */ "more than 1 MiB or 65536 values",
    /* JSON_HOLDS_NUL    */ "a NUL at byte %lu",
    /* JSON_NOT_JSON     */ "",
    /* JSON_NOT_OBJECT   */ "not one JSON object",
    /* JSON_NO_DATADIR   */ "no config.datadir",
    /* JSON_DATADIR_LONG */ "datadir is %lu bytes, at most 80 fit",
    /* JSON_BAD_TEXT     */ "datadir holds a NUL (\\u0000)",
};

// A text config.json lacked or held too long.
static void leniency_line(uint8_t bit, const char *key, uint16_t width)
{
    if (readers.json_empty & bit)
        out_printf("config.json: no %s, left empty\n", key);
    if (readers.json_cut & bit)
        out_printf("config.json: %s cut to %u bytes\n", key, width - 1);
}

static const char *const faults[] = {
    /* FAULT_CHARACTER   */ "JSON allows no such character here",
    /* FAULT_STRING_LINE */ "a string not closed on its line (its closing \" missing)",
    /* FAULT_STRING      */ "a string the file ends in (its closing \" missing)",
    /* FAULT_OBJECT      */ "an object never closed (its } missing)",
    /* FAULT_ARRAY       */ "an array never closed (its ] missing)",
    /* FAULT_COMMA       */ "a comma missing before this",
    /* FAULT_TRAILING_COMMA */ "a comma before the closing bracket, with no value after it",
    /* FAULT_EXTRA_COMMA */ "a comma with no value before it",
    /* FAULT_VALUE       */ "a value missing here",
    /* FAULT_NAME        */ "a member's name not in double quotes",
    /* FAULT_COLON       */ "a colon missing after the member's name",
    /* FAULT_BRACKET     */ "a closing bracket of the other kind (} for an array, ] for an "
                            "object)",
    /* FAULT_ESCAPE      */ "no escape JSON has (\\\" \\\\ \\/ \\b \\f \\n \\r \\t, or \\u and "
                            "four hex digits)",
    /* FAULT_SURROGATE   */ "a \\u of a UTF-16 pair's first half without its second after it",
    /* FAULT_CONTROL     */ "a control character in a string (write it as an escape: \\t for "
                            "a tab)",
    /* FAULT_NUMBER      */ "a number JSON does not allow (a digit missing, or a 0 before "
                            "other digits)",
    /* FAULT_NUMBER_BIG  */ "a number beyond a double's range",
    /* FAULT_COMMENT     */ "a comment, which JSON allows nowhere",
    /* FAULT_AFTER_END   */ "more after the end of the JSON value",
    /* FAULT_BOM         */ "a byte-order mark, which WWIV's parser refuses (save the file "
                            "without it)",
};

// What is wrong by line and column. For the check (shown 1), then the
// line's text, cut to the screen's 79 columns, with a mark under the place;
// for the log, one line's part, "config.json line L column C: ...".
static void json_fault(int16_t shown)
{
    int32_t line, column;
    char head[32], part[80];
    uint16_t mark;
    json_place(readers.json_at, &line, &column, part, sizeof part, &mark);
    out_printf(shown ? "not JSON at line %lu column %lu: %s, passed over\n"
                     : "config.json line %lu column %lu: %s",
               (uint32_t)line, (uint32_t)column, faults[readers.json_fault]);
    if (!shown)
        return;
    uint16_t n = str_printf(head, "config.json line %lu: ", (uint32_t)line);
    json_place(readers.json_at, &line, &column, part, (uint16_t)(80 - n), &mark);
    out_str(head);
    text(part);
    out_str("\n");
    for (uint16_t i = 0; i < n + mark; i++)
        out_char(' ');
    out_str("^\n");
}

static void json_lines(void)
{
    if (readers.json == JSON_ABSENT) {
        failed_line("config.json", &readers.json_file);
        return;
    }
    opened_as("config.json", &readers.json_file);
    if (readers.json == JSON_NOT_JSON) {
        json_fault(1);
    } else {
        out_printf(json_says[readers.json], (uint32_t)readers.json_at);
        out_str(readers.json == JSON_USED ? "\n" : ", passed over\n");
    }
    leniency_line(JSON_SYSOPNAME, "sysopname", sizeof syscfg.sysopname);
    leniency_line(JSON_SYSTEMPHONE, "systemphone", sizeof syscfg.systemphone);
    leniency_line(JSON_SYSTEMNAME, "systemname", sizeof syscfg.systemname);
}
#endif

#ifdef VOSKLAR_CONFIG_JSON
// The first character of a text beyond ASCII that its bytes spell in UTF-8
// (bytes that are no UTF-8 passed over): its code point, and in *at its
// byte; 0 when there is none.
static uint32_t utf8_char(const char *field, uint16_t width, uint16_t *at)
{
    utf8_reader r = {0, 0, 0};
    for (uint16_t i = 0; i < width && field[i] != '\0'; i++) {
        if (r.need == 0)
            *at = i;
        int32_t u = utf8_next(&r, (uint8_t)field[i]);
        if (u >= 0x80)
            return (uint32_t)u;
    }
    return 0;
}

// A text that holds UTF-8: WWIV sends its bytes to callers as they are, and
// a CP437 terminal shows each byte as a character of its own.
static void utf8_line(const char *source, const char *key, const char *field, uint16_t width)
{
    uint16_t at = 0;
    uint32_t code = utf8_char(field, width, &at);
    if (code == 0)
        return;
    out_printf("%s: %s holds UTF-8 (", source, key);
    code_point(code);
    out_printf(" at byte %u): WWIV sends its bytes as they are, and callers' terminals read CP437 "
               "and show each such character as two to four others; spell it in ASCII\n",
               at);
    fault(STEP_CONFIG);
}

static void name_lines(void)
{
    const char *source = readers.config == CONFIG_JSON ? "config.json" : "CONFIG.DAT";
    utf8_line(source, "sysopname", (const char *)syscfg.sysopname, sizeof syscfg.sysopname);
    utf8_line(source, "systemname", (const char *)syscfg.systemname, sizeof syscfg.systemname);
    utf8_line(source, "systemphone", (const char *)syscfg.systemphone, sizeof syscfg.systemphone);
}
#endif

/* ---- Started in the wrong folder ---- */

// No configuration of the BBS's at all in the current folder: the door was
// not started in the BBS root.
static int16_t no_bbs_here(void)
{
#ifdef VOSKLAR_CONFIG_JSON
    if (!(readers.json == JSON_ABSENT && readers.json_file.why == PL_NOT_FOUND))
        return 0;
#endif
    return run.step == STEP_CONFIG && readers.config_dat.why == PL_NOT_FOUND;
}

#ifdef VOSKLAR_CONFIG_JSON
// The drop file lies in the current folder: the door runs in the node's
// folder, where WWIV 5 writes it (Launch From: Temp).
static int16_t in_drop_folder(void)
{
    char here[FOLDER_ROOM];
    const char *chain = readers.chain, *name = chain;
    if (chain == 0)
        return 0;
    for (const char *p = chain; *p != '\0'; p++)
        if (is_separator(*p))
            name = p + 1;
    uint16_t n = (uint16_t)(name > chain ? name - 1 - chain : 0);
    if (name > chain && !(pl_folder(here, sizeof here) && str_len(here) == n))
        return 0;
    for (uint16_t i = 0; i < n; i++)
        if (to_upper((uint8_t)here[i]) != to_upper((uint8_t)chain[i]))
            return 0;
    return 1;
}
#endif

// What to do about it, after the words of the configuration's line.
static void launch_advice(void)
{
#ifdef VOSKLAR_CONFIG_JSON
    out_str(in_drop_folder() ? "the door runs in the drop file's own folder (the chain's Launch "
                               "From is Temp): set Launch From to BBS Root"
                             : "the door was not started in the BBS root, where config.json is: "
                               "start it there (the chain's Launch From: BBS Root)");
#else
    out_str("the door was not started in the BBS's directory, where CONFIG.DAT is: start it there");
#endif
}

static void config_lines(void)
{
#ifdef VOSKLAR_CONFIG_JSON
    json_lines();
    if (readers.config == CONFIG_JSON) {
        name_lines();
        return;
    }
#endif
    if (run.step == STEP_CONFIG) {
        failed_line("CONFIG.DAT", &readers.config_dat);
        if (no_bbs_here()) {
            out_str("configuration: none in the current folder: ");
            launch_advice();
            out_str("\n");
        }
        return;
    }
    opened_as("CONFIG.DAT", &readers.config_dat);
    out_str("used");
    // A config.json that is there, though the door cannot read or use it,
    // is what the BBS reads.
    if (readers.json != JSON_USED &&
        !(readers.json == JSON_ABSENT && readers.json_file.why == PL_NOT_FOUND)) {
        out_str(" in place of config.json, which the BBS reads");
        fault(STEP_CONFIG);
    }
    out_str("\n");
#ifdef VOSKLAR_CONFIG_JSON
    name_lines();
#endif
}

static void datadir_line(void)
{
    char dir[sizeof syscfg.datadir + 1];
    out_str("data directory: \"");
    text(field_text(dir, syscfg.datadir, sizeof syscfg.datadir));
    if (readers.user.opened == 1)
        out_printf("\", a %c put before each name\n", pl_separator);
    else
        out_str(readers.user.opened == 0 ? "\", each name put right after it\n" : "\"\n");
}

// "NAME: the path it opened by", or every path tried; 1 when it opened.
static int16_t file_line(const char *name, const file_tries *t)
{
    out_printf("%s: ", name);
    if (t->opened >= 0) {
        text(t->tried[t->opened].path);
        return 1;
    }
    failed_tries(t->tried, 2);
    out_str("\n");
    return 0;
}

// The note of a file that another program held locked past the door's wait.
static void locked_note(const file_tries *t)
{
    if (t->locked)
        out_str(", kept locked by another program: read unlocked after 0.1 s");
}

static void user_line(void)
{
    if (!file_line("USER.LST", &readers.user))
        return;
    int32_t size = readers.user.size < 0 ? 0 : readers.user.size;
    int32_t records = (size + 1023) / 1024;
    out_printf(", %lu records, user %d", (uint32_t)records, usernum);
    if (usernum == 0 && readers.chain == 0) {  // --user 0
        out_printf(": no caller's record; the users are 1 to %lu, the last record",
                   (uint32_t)(records > 0 ? records - 1 : 0));
        fault(STEP_USER);
    } else if (usernum > 0 && (int32_t)1024 * usernum >= size) {  // below 1: the chain file's line
        out_str(" past the end: the screen shows an empty record");
        fault(STEP_USER);
    } else if (usernum > 0 && (thisuser.name[0] == 0 || (thisuser.inact & INACT_DELETED))) {
        // wwivconfig --initialize leaves user 1 so until the sysop's first logon
        out_str(thisuser.name[0] == 0 ? " holds no caller: the screen shows a blank record; on a "
                                        "new BBS log on once as the sysop (user 1), or give "
                                        "another user"
                                      : " was deleted: the screen shows a deleted user's "
                                        "record; give another user");
        fault(STEP_USER);
    }
    locked_note(&readers.user);
    out_str("\n");
}

// Where each age_source's age comes from.
static const char *const age_from[] = {
    /* AGE_RECORD   */ "the user record",
    /* AGE_CHAIN    */ "the chain file's line 5",
    /* AGE_BIRTHDAY */ "the birthday in the user record",
    /* AGE_BYTE     */ "the user record: no chain file's line 5 gives one, nor a birthday",
};

static void age_line(void)
{
    age_source from = caller_age_source();
    uint8_t age = caller_age();
    if (from == AGE_BYTE && age == 0)
        out_str("age: none on a chain file's line 5, as a birthday or in the user record: 0 is "
                "shown\n");
    else
        out_printf("age: %u, from %s\n", age,
                   from == AGE_CHAIN && door32 ? "line 5 of the chain.txt beside door32.sys"
                                               : age_from[from]);
}

// The template was found beside the door's program, none being in the
// current folder.
static int16_t art_beside(void)
{
    return run.beside != 0 && run.beside_why == 0;
}

// "cannot open VOSKLAR.ANS (reason) in FOLDER", and the path beside the
// door's program with its reason where it was looked for there.
static void template_tries(void)
{
    failed_tries(&screen.art, 1);
    if (run.beside != 0) {
        out_str(", ");
        failed_try(run.beside, run.beside_why, run.beside_at);
    }
}

static void template_line(void)
{
    if (run.step == STEP_TEMPLATE) {
        out_str("VOSKLAR.ANS: ");
        template_tries();
        out_str("\n");
        return;
    }
    if (art_beside()) {
        out_str("VOSKLAR.ANS: ");
        text(run.beside);
        out_str(" (none in the current folder), ");
    } else {
        opened_as("VOSKLAR.ANS", &screen.art);
    }
    out_printf("%lu bytes, ", (uint32_t)screen.template_size);
    if (screen.pipes) {  // read as text: nothing behind its first Ctrl-Z is shown
        out_str("a pipe template: its codes place the figures; shown up to its first Ctrl-Z\n");
        return;
    }
    if (screen.sauce == SAUCE_CUT)
        out_printf("%lu sent: the SAUCE record after them is cut\n", (uint32_t)screen.art_size);
    else if (screen.sauce == SAUCE_NONE)
        out_str("all sent\n");
    else
        out_printf("all sent: callers see its SAUCE record (%s)\n",
                   screen.sauce == SAUCE_NO_MARK ? "no end-of-file mark before it"
                                                 : "its comment count does not match a COMNT block");
    if (screen.sauce > SAUCE_CUT)
        fault(STEP_TEMPLATE);
}

// A template saved as UTF-8: sent as CP437, or, with a character CP437
// lacks, as it is.
static void utf8_line(void)
{
    out_str("VOSKLAR.ANS: saved as UTF-8");
    if (screen.utf8_mark)
        out_str(" with a byte-order mark");
    if (screen.utf8 == UTF8_CP437 && screen.utf8_at < 0) {
        out_str(", all else ASCII: sent to callers without the mark\n");
        return;
    }
    out_str(screen.utf8 == UTF8_CP437 ? " (" : ", and ");
    code_point(screen.utf8_char);
    out_printf(" at byte %lu", (uint32_t)screen.utf8_at);
    if (screen.utf8 == UTF8_CP437) {
        out_printf("): sent to callers as CP437, which their terminals read%s\n",
                   screen.utf8_mark ? ", without the mark" : "");
        return;
    }
    out_str(" is none of CP437's characters: callers' terminals read CP437 and show each "
            "character beyond ASCII as two to four others; put one of CP437's in its place, "
            "and the door sends the template as CP437\n");
    fault(STEP_TEMPLATE);
}

// What the caller would see of the template beyond its bytes: pipe colours
// it sends as text, UTF-8 with characters CP437 lacks, the time a STDIO pump
// takes.
static void art_lines(void)
{
    if (screen.colours > 0) {
        out_printf("VOSKLAR.ANS: WWIV pipe colours reach callers as text (|%c%c first, %u in all): "
                   "it names no figure by a pipe code; one such code (|@N, the alias) makes it "
                   "a pipe template\n",
                   '0' + screen.first_colour / 10, '0' + screen.first_colour % 10, screen.colours);
        fault(STEP_TEMPLATE);
    }
    if (screen.utf8 != UTF8_NONE)
        utf8_line();
    enum { PUMP_BYTES_A_SECOND = 62500, SLOWEST_SECONDS = 10 };  // 16 us a byte
    if (screen.sent > (int32_t)PUMP_BYTES_A_SECOND * SLOWEST_SECONDS) {
        out_printf("VOSKLAR.ANS: %lu bytes sent take %lu s through WWIV 5's STDIO pump (16 us a "
                   "byte); at most %lu take 10 s\n",
                   (uint32_t)screen.sent, (uint32_t)(screen.sent / PUMP_BYTES_A_SECOND),
                   (uint32_t)PUMP_BYTES_A_SECOND * SLOWEST_SECONDS);
        fault(STEP_TEMPLATE);
    }
}

static void sysop_line(void)
{
    char line[FIGURE_TEXT_SIZE];
    figure_text(FIG_SYSOP, line);
    out_str("sysop line: \"");
    text(line);
    out_printf("\" (Scroll Lock %s)\n", scroll ? "on" : "off");
}

/* ---- The door's options ---- */

static int16_t options_amiss;  // 1: an option the door does not take as the sysop meant it

// One line an option, as the door takes it.
static void option_lines(int16_t count, char **options)
{
    uint16_t idle = DEFAULT_IDLE_SECONDS;
    for (int16_t i = 0; i < count; i++) {
        option_kind kind = door_option(options[i], &idle);
        out_str("option ");
        text(options[i]);
        if (kind == OPTION_NOASK)
            out_str(": the question is not asked\n");
        else if (kind == OPTION_IDLE && idle == 0)
            out_str(": no idle limit\n");
        else if (kind == OPTION_IDLE)
            out_printf(": an idle limit of %u s\n", idle);
        else if (kind == OPTION_IDLE_CUT)
            out_printf(": more than the longest idle limit, %u s, which it gets\n", idle);
        else if (kind == OPTION_IDLE_BAD)
            out_printf(": no number of seconds, ignored: the idle limit is %u s\n", idle);
        else if (kind == OPTION_UNKNOWN)
            out_str(": not one the door knows (/NOASK, /IDLE:SECONDS), ignored\n");
        else
            out_str(": ignored\n");
        options_amiss |=
            kind == OPTION_IDLE_CUT || kind == OPTION_IDLE_BAD || kind == OPTION_UNKNOWN;
    }
}

/* ---- The drop file ---- */

// WWIV 5 writes both in the node's temp folder; WWIV 4 (DOS) CHAIN.TXT in
// its own.
#ifdef VOSKLAR_CONFIG_JSON
static char node_files[][20] = {"e/1/temp/chain.txt", "e/1/temp/door32.sys", "CHAIN.TXT"};
#else
static char node_files[][20] = {"CHAIN.TXT"};
#endif
const uint8_t drop_file_count = sizeof node_files / sizeof node_files[0];

// The path with the system's separator, as the system writes its paths.
static char *as_system(char *path)
{
    for (char *p = path; *p != '\0'; p++)
        if (*p == '/')
            *p = pl_separator;
    return path;
}

const char *drop_file(uint8_t i)
{
    return as_system(node_files[i]);
}

const char *find_drop_file(void)
{
    file_try tried[sizeof node_files / sizeof node_files[0]];
    for (uint8_t i = 0; i < drop_file_count; i++) {
        int16_t h = pl_open(drop_file(i), PL_READ);
        if (h >= 0) {
            pl_close(h);
            return drop_file(i);
        }
        note_try(&tried[i], drop_file(i), 0);
    }
    out_str("chain file: none given, and none at");
    for (uint8_t i = 0; i < drop_file_count; i++) {
        out_str(i ? ", " : " ");
        failed_try(tried[i].path, tried[i].why, tried[i].at);
    }
    in_folder();
    out_str(" (the BBS writes it when it runs a door for a caller online): give one");
    if (drop_file_count > 1) {  // WWIV 5: each node's in its own folder
        char other[] = "e/N/temp/chain.txt";
        out_printf(" (node N's is %s)", as_system(other));
    }
    out_str(", or --user N\n");
    return 0;
}

/* ---- The verdict ---- */

static const char *const step_names[] = {
    "the chain file", "the caller's line", "the user number", "the chain file's ANSI flag", "the configuration", "USER.LST",
    "STATUS.DAT", "", "VOSKLAR.ANS",
};

int16_t diagnose(const char *chain, int16_t count, char **options)
{
    out_plain();
    wrong = STEP_DONE;
    options_amiss = 0;
    run_door(chain, RUN_CHECK, 0);
    chain_line(count, options);
    option_lines(count, options);
    if (run.step > STEP_ANSI)
        config_lines();
    if (run.step > STEP_CONFIG) {
        datadir_line();
        user_line();
    }
    if (run.step > STEP_USER && file_line("STATUS.DAT", &readers.stat)) {
        locked_note(&readers.stat);
        out_str("\n");
        age_line();
    }
    if (run.step > STEP_STATUS)
        template_line();
    if (run.step == STEP_DONE) {
        art_lines();
        sysop_line();
    }
    if (run.step != STEP_DONE)
        out_printf("result: the door stops at %s\n", step_names[run.step]);
    else if (wrong != STEP_DONE)
        out_printf("result: the screen would be wrong at %s\n", step_names[wrong]);
    else
        out_str(options_amiss ? "result: the door shows the screen, but not as its options ask\n"
                              : "result: the door shows the screen\n");
    return run.step != STEP_DONE || wrong != STEP_DONE || options_amiss;
}

/* ---- The stop, for the sysop's log ---- */

#ifdef VOSKLAR_SYSOP_LOG

#ifdef VOSKLAR_CONFIG_JSON
static void json_stop(void)
{
    if (readers.json == JSON_NOT_JSON) {
        json_fault(0);
    } else {
        out_str("config.json: ");
        if (readers.json == JSON_ABSENT)
            failed_tries(&readers.json_file, 1);
        else
            out_printf(json_says[readers.json], (uint32_t)readers.json_at);
    }
    out_str("; ");
}
#endif

void explain_stop(run_step step)
{
    if (step == STEP_NUMBER) {
        char path[BESIDE_ROOM];
        out_str("line 5 names no user's record, and no chain.txt is beside it: ");
        cannot_open(number_path(path), &readers.number_file);
    }
    else if (step == STEP_ANSI)
        out_str(ansi_flag());
    else if (step == STEP_USER || step == STEP_STATUS)
        failed_tries((step == STEP_USER ? readers.user : readers.stat).tried, 2);
    else if (step == STEP_TEMPLATE && (art_beside() ? run.beside_why : screen.art.why) != 0)
        template_tries();
    else if (step == STEP_TEMPLATE)
        out_str("a read failed before its end");  // it opened
    if (step == STEP_CONFIG) {
#ifdef VOSKLAR_CONFIG_JSON
        json_stop();
#endif
        out_str("CONFIG.DAT: ");
        failed_tries(&readers.config_dat, 1);
        if (no_bbs_here()) {
            out_str("; ");
            launch_advice();
        }
    }
    out_str("\n");
}
#endif
