// logon.h - the door itself: its process-wide records and flags, and the
// routines of its run, in the order the run calls them.
#ifndef VOSKLAR_LOGON_H
#define VOSKLAR_LOGON_H

#include <stdint.h>

#include "bbsdata.h"

/* Process-wide state: each is filled once, then only read */
extern configrec syscfg;    // CONFIG.DAT
extern userrec thisuser;    // the caller's record of USER.LST
extern statusrec status;    // STATUS.DAT
extern int16_t usernum;     // the caller's user number, from the chain file
extern uint8_t chainage;    // the age on the chain file's line 5, 1-255; 0: none there
extern int16_t door32;      // 1: the drop file is door32.sys
extern int16_t commtype;    // door32.sys line 1: 0 local, 1 serial, 2 telnet
extern int32_t commhandle;  // door32.sys line 2: the caller's socket
extern int16_t noask;       // 1: "/NOASK" given, the view-stats question is skipped
extern int16_t scroll;      // 1: Scroll Lock on, the sysop is available

// Inserted through the first "%s" of every error report: 0xC4 "[##]" 0xC4 " ".
extern const char error_tag[];

/* The run flow: what each step found, for the front ends to report */
enum run_step {
    STEP_CHAIN,      // the chain file read (user number)
    STEP_LINE,       // the caller's line door32.sys names (the door's own run only)
    STEP_ANSI,       // the chain file's ANSI flag (and age)
    STEP_CONFIG,     // config.json or CONFIG.DAT
    STEP_USER,       // the caller's record of USER.LST
    STEP_STATUS,     // STATUS.DAT
    STEP_QUESTION,   // the view-stats question
    STEP_TEMPLATE,   // the screen template
    STEP_OVERLAY,    // the figures and the pause prompt
    STEP_DONE        // the run went through
};
enum run_mode {
    RUN_SHOW,        // the caller's run: question, template and overlay
    RUN_CHECK        // the readers, then the template found and measured; nothing written
};
enum { PATH_ROOM = 81 + 1 + 12 };  // a datadir, a separator and an 8.3 name

struct file_try {                // one path a file was looked for by
    char path[PATH_ROOM];        // as tried, or as the disk spells it once opened; "": not
                                 // tried, or too long to keep
    uint8_t why;                 // why it did not open (pl_why); 0 when it did
};
struct file_tries {              // how a file of the data directory was looked for
    file_try tried[2];           // the paths tried, in order
    int8_t opened;               // the index of the one that opened; -1: none did
    int32_t size;                // its size in bytes once opened; -1 unknown
};

enum config_source { CONFIG_NONE, CONFIG_JSON, CONFIG_DAT };
enum json_verdict {
    JSON_USED,          // config.json read
    JSON_ABSENT,        // config.json cannot be opened (run.json_file says why)
    JSON_TOO_BIG,       // larger than the reader's buffer
    JSON_HOLDS_NUL,     // a NUL byte at json_at
    JSON_NOT_JSON,      // not JSON: a json_fault at byte json_at
    JSON_NOT_OBJECT,    // JSON, but not one object
    JSON_NO_DATADIR,    // no string config.datadir
    JSON_DATADIR_LONG,  // config.datadir of json_at bytes does not fit
    JSON_BAD_TEXT       // a text holds a NUL or a character beyond one byte
};
enum json_fault {
    FAULT_CHARACTER,    // a character JSON allows nowhere there
    FAULT_STRING_LINE,  // a string that runs past the end of its line: its closing " missing
    FAULT_STRING,       // a string that the file ends in
    FAULT_OBJECT,       // an object whose } the file lacks
    FAULT_ARRAY         // an array whose ] the file lacks
};
enum { JSON_SYSOPNAME = 1, JSON_SYSTEMPHONE = 2, JSON_SYSTEMNAME = 4 };  // bits of json_cut and json_empty
enum age_source { AGE_NONE, AGE_RECORD, AGE_CHAIN, AGE_BIRTHDAY };
enum sauce_verdict {
    SAUCE_NONE,         // no SAUCE record at the end
    SAUCE_CUT,          // the art ends at the end-of-file mark before it
    SAUCE_NO_MARK,      // shown: no end-of-file mark where the record's length says
    SAUCE_NO_COMNT      // shown: its comment count does not match a COMNT block
};

struct runrec {
    run_step step;               // where the run stopped; STEP_DONE when it went through
    const char *chain;           // the chain file's path as given
    file_try chain_file;         // how it was opened
    uint8_t config;              // config_source
    file_try json_file, config_dat;  // config.json and CONFIG.DAT, as opened or tried
    uint8_t json;                // json_verdict for config.json
    uint8_t json_fault;          // what JSON_NOT_JSON found
    int32_t json_at;             // the byte or length a verdict names
    uint8_t json_cut;            // texts cut to their field
    uint8_t json_empty;          // texts config.json lacks, left empty
    file_tries user, stat;       // USER.LST and STATUS.DAT in the data directory
    uint8_t age;                 // age_source
    file_try art;                // the template, as opened or tried
    int32_t template_size;       // the template's bytes; -1 not found
    int32_t art_size;            // of them, the bytes the caller is sent
    uint8_t sauce;               // sauce_verdict
    uint8_t pipes;               // 1: a pipe template, which places its figures itself
    // RUN_CHECK, a template found (scan_template):
    int32_t sent;                // the bytes the door writes for it (a LF goes out as CR LF)
    uint16_t colours;            // pipe colours in a template that is not a pipe template
    uint8_t first_colour;        // the first one's number, 0-23
    int32_t utf8_at;             // the first character beyond ASCII when the whole art is
                                 // UTF-8 of CP437's shapes; -1 otherwise
    uint16_t utf8_char;          // that character's code point
};
extern runrec run;

// Called by a front end as each screen step ends (preview cuts its capture
// there); 0: none.
typedef void (*step_hook)(run_step done);

// The readers in their fixed order; then, in RUN_SHOW, the screen cleared,
// the question (unless noask), the template and the overlay. The step it
// stopped at, also in run.step. A chain of 0 reads no drop file: usernum is
// the caller's, who has ANSI and the age WWIV reckons from the birthday.
run_step run_door(const char *chain, run_mode mode, step_hook after);

/* The door's options, after the drop file */
enum option_kind {
    OPTION_NOASK,     // /NOASK, any case
    OPTION_IDLE,      // /IDLE:SECONDS
    OPTION_IDLE_CUT,  // /IDLE: with more seconds than the longest limit, which it gets
    OPTION_IDLE_BAD,  // /IDLE: with nothing or more than digits after it: ignored
    OPTION_UNKNOWN,   // another word starting with / or -: ignored
    OPTION_OTHER      // any other word: ignored
};
enum { DEFAULT_IDLE_SECONDS = 300, LONGEST_IDLE_SECONDS = 65535 };
option_kind door_option(const char *arg, uint16_t *seconds);  // sets *seconds for /IDLE
uint16_t read_options(int16_t count, char **args);  // sets noask; the idle limit in seconds

/* Banner and help */
void initial_info(void);
void help_me(void);
void shell_usage(void);  // for a sysop at a shell: every form, the exit statuses, the guide

/* Chain file, or door32.sys in its place */
int16_t read_chainfile(const char *filename);
int16_t check_for_ansi(const char *filename);  // also chainage; ends the process (2) when
                                               // it cannot reopen
int16_t is_door32(const char *filename);    // its file name is door32.sys, any case
int16_t read_door32(const char *filename);  // comm type, handle, usernum; 1 or 0
int16_t serves_commtype(void);   // comm type 0, or 2 with a handle a socket can have
int16_t open_caller_line(void);  // the socket door32.sys names, one a DOOR32 host left, or the
                                 // standard streams; 0 when its comm type cannot be served;
                                 // ends the process (1) when the caller's line is unknown
uint8_t birthday_age(void);      // from thisuser's birthday and today; 0: none kept

/* BBS records */
// / \ or a drive's :, which end a folder in a path
inline int16_t is_separator(char c)
{
    return c == '/' || c == '\\' || c == ':';
}
int16_t read_config(void);       // config.json where the build reads it, else CONFIG.DAT
int16_t read_config_json(void);  // native builds: config.json's three texts into syscfg
// Native builds: where byte at of the config.json read lies, 1-based, and
// that line's text around it (control bytes as blanks, "..." where cut) in
// text of room bytes; *mark is the character of the text that byte is.
void json_place(int32_t at, int32_t *line, int32_t *column, char *text, uint16_t room,
                uint16_t *mark);
// Keeps how path (t->path itself, or one copied there when it fits) was
// opened: as the disk spells it when it opened, else the system's reason.
void note_try(file_try *t, const char *path, int16_t opened);
int16_t read_user(void);
int16_t read_status(void);

/* Stats screen */
int16_t exist(const char *filename);
int16_t display_file(const char *filename);
int16_t measure_file(const char *filename);  // run.template_size and the SAUCE verdict
void scan_template(const char *filename);    // RUN_CHECK: run.sent, colours and utf8_at
void sysop_available(void);
void display(void);
void pause_prompt(int16_t redraw);
int16_t is_pipe_template(const char *filename);  // 1 when it names a figure by a pipe code
int16_t draw_pipes(const char *filename);        // the template with its pipe codes rendered
void pipe_pause(void);                           // the pause prompt where the template put it
int16_t display_ansi(const char *filename);      // draw_pipes, then pipe_pause

/* The sysop's diagnosis (--check): what the run found, one line a step */
// The drop files the BBS writes, as paths from its root, in the order tried.
extern const char *const drop_files[];
extern const uint8_t drop_file_count;
// The first of drop_files there; 0, having named every one tried, when none is.
const char *find_drop_file(void);
// The run for the drop file (0: usernum given) and the door's options; the
// exit status: 0 the screen is right, 1 not.
int16_t diagnose(const char *chain, int16_t count, char **options);
// The files behind the run's stop at step, by the paths tried and the
// system's reasons, on one line ending in LF (for the sysop's log).
void explain_stop(run_step step);

#endif
