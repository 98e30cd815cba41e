// bbsfiles.h - what the BBS hands the door: the readers of the drop file
// (chain.txt or door32.sys), config.json or CONFIG.DAT, USER.LST and
// STATUS.DAT, the records they fill, and what they found for the reports.
#ifndef VOSKLAR_BBSFILES_H
#define VOSKLAR_BBSFILES_H

#include <stdint.h>

#include "records.h"

/* Process-wide state: each is filled once, then only read */
extern configrec syscfg;    // CONFIG.DAT
extern userrec thisuser;    // the caller's record of USER.LST
extern statusrec status;    // STATUS.DAT
extern int16_t usernum;     // the caller's user number, from the chain file
extern uint8_t chainage;    // the age on the chain file's line 5, 1-255; 0: none there
extern int16_t door32;      // 1: the drop file is door32.sys
extern int16_t commtype;    // door32.sys line 1: 0 local, 1 serial, 2 telnet
extern int32_t commhandle;  // door32.sys line 2: the caller's socket

/* What the readers found, for the front ends to report */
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
    JSON_ABSENT,        // config.json cannot be opened (readers.json_file says why)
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
enum drop_shape {       // what a chain file given is, by its shape
    SHAPE_CHAIN,        // a chain.txt, as far as its shape tells
    SHAPE_DOOR_SYS,     // DOOR.SYS: line 1 a port, "COM0" or "COM1:"
    SHAPE_DORINFO,      // DORINFO1.DEF: 12 lines (WWIV's) or 13, line 4 a port
    SHAPE_BINARY        // a program (ELF, MZ) or PCBOARD.SYS: control bytes on line 1
};

struct readersrec {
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
    uint8_t shape;               // drop_shape of a chain file that opened
};
extern readersrec readers;

/* Chain file, or door32.sys in its place */
int16_t read_chainfile(const char *filename);
int16_t check_for_ansi(const char *filename);  // also chainage; ends the process (2) when
                                               // it cannot reopen
int16_t is_door32(const char *filename);    // its file name is door32.sys, any case
// What the file is by its line count and lines 1 and 4: every WWIV release
// writes chain.txt with the caller's number alone on line 1 and more than
// 13 lines, so each of these shapes is another file.
uint8_t drop_shape(const char *filename);
int16_t read_door32(const char *filename);  // comm type, handle, usernum; 1 or 0
// The age as WWIV reckons it from thisuser's birthday and today's date; 0
// when no birthday is kept.
uint8_t birthday_age(void);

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

#endif
