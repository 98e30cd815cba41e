// door.h - the run of the door: its flags, the run flow's steps, the
// options, the banner and help, the caller's connection and the sysop's diagnosis.
#ifndef VOSKLAR_DOOR_H
#define VOSKLAR_DOOR_H

#include <stdint.h>

#include "screen.h"

extern int16_t noask;       // 1: "/NOASK" given, the view-stats question is skipped

// Inserted through the first "%s" of every error report: 0xC4 "[##]" 0xC4 " ".
extern const char error_tag[];

/* The run flow: the step it stopped at, for the front ends to report with
   what the readers and the template step found */
enum run_step {
    STEP_CHAIN,      // the chain file read (user number)
    STEP_LINE,       // the caller's connection door32.sys names: its comm type, and in the
                     // door's own run the connection taken
    STEP_NUMBER,     // door32.sys's user number, or the chain.txt's beside it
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

struct runrec {
    run_step step;               // where the run stopped; STEP_DONE when it went through
    const char *beside;          // the template's path beside the door's program, where it
                                 // was looked for, none being in the current folder; 0: not
    uint8_t beside_why;          // why it was not found or opened (pl_why); 0 when it was
    uint8_t beside_at;           // how much of the path beside_why is about (pl_why_at)
};
extern runrec run;

// 1: with none in the current folder, the template is looked for beside the
// door's own program (a door kept in a folder of its own). Set by the door's
// command line, not by the tools.
enum { FOLDER_ROOM = 256 };      // a path in full
extern int16_t beside_program;

// Called by a front end as each screen step ends (preview cuts its capture
// there); 0: none.
typedef void (*step_hook)(run_step done);

// The readers in their fixed order; then, in RUN_SHOW, the screen cleared,
// the question (unless noask), the template and the overlay. The step it
// stopped at, also in run.step. A chain of 0 reads no drop file: usernum is
// the caller's, who has ANSI, and no line 5 gives his age.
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

/* The drop file the command line names (dropfile.cpp) */
// WWIV puts the drop file's path in unquoted, so a folder's space splits
// it: where the first of the count words at args names no file, the fewest
// that, joined by single spaces, name one. How many words it takes (1 when
// none do), its path in *path; drop_joined keeps the count.
int16_t drop_words(int16_t count, char **args, const char **path);
extern int16_t drop_joined;
int16_t is_own_program(const char *path);  // its bytes are the running program's
const char *shape_name(uint8_t shape);      // what a drop_shape is, for the reports
// For a drop file that did not open: the line that says what its word was
// meant as (one of WWIV's tokens, a mistyped option of the door, a path
// with a space, more words following), or nothing.
void drop_advice(const char *word, int16_t more, char **rest);

/* Banner and help */
void initial_info(void);
void help_me(void);
void shell_usage(void);  // for a sysop at a shell: every form, the exit statuses, the guide

/* The caller's connection */

// Return 1 if door32.sys's comm type can be served: a local caller, or comm
// type 2 with a handle a socket can have.
int16_t serves_commtype(void);

// Switch to the caller's connection that drop names: door32.sys's socket,
// one a DOOR32 host left beside the chain file, or the standard streams.
// Return 1, or 0 if its comm type cannot be served; end the process
// (status 1) if the connection is unknown.
int16_t open_caller_line(const char *drop);

/* The sysop's diagnosis (--check): what the run found, one line a step */
// Return the path of the i-th drop file the BBS writes, from its root, in
// the order tried, spelled with the system's separator.
const char *drop_file(uint8_t i);
extern const uint8_t drop_file_count;
// The first drop file there; 0, having named every one tried, when none is.
const char *find_drop_file(void);
// The run for the drop file (0: usernum given) and the door's options; the
// exit status: 0 the screen is right, 1 not.
int16_t diagnose(const char *chain, int16_t count, char **options);
// The files behind the run's stop at step, by the paths tried and the
// system's reasons, on one line ending in LF (for the sysop's log, which
// only a caller on a socket gives: a step after the caller's connection).
void explain_stop(run_step step);

#endif
