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
extern int16_t chainage;    // the age on the chain file's line 5 (with door32.sys, on the
                            // chain.txt beside it), 0-255; -1: none there
extern int16_t door32;      // 1: the drop file is door32.sys
extern int16_t commtype;    // door32.sys line 1: 0 local, 1 serial, 2 telnet
extern int32_t commhandle;  // door32.sys line 2: the caller's socket

/* What the readers found, for the front ends to report */
enum { PATH_ROOM = 81 + 1 + 12 };  // a datadir, a separator and an 8.3 name

struct file_try {                // one path a file was looked for by
    char path[PATH_ROOM];        // as the disk spells it as far as it holds it; "": not
                                 // tried, or too long to keep
    uint8_t why;                 // why it did not open (pl_why); 0 when it did
    uint8_t at;                  // the leading part of path that why is about (pl_why_at)
};
struct file_tries {              // how a file of the data directory was looked for
    file_try tried[2];           // the paths tried, in order
    int8_t opened;               // the index of the one that opened; -1: none did
    int32_t size;                // its size in bytes once opened; -1 unknown
    int8_t locked;               // 1: another program held its lock past the wait: read unlocked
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
    FAULT_ARRAY,        // an array whose ] the file lacks
    FAULT_COMMA,        // a value or a name where a comma should stand before it
    FAULT_TRAILING_COMMA,  // a comma right before a } or a ]
    FAULT_EXTRA_COMMA,  // a comma where a value or a name should stand
    FAULT_VALUE,        // no value where one should stand
    FAULT_NAME,         // a member's name that is no string
    FAULT_COLON,        // no colon after a member's name
    FAULT_BRACKET,      // a } closing an array, or a ] an object
    FAULT_ESCAPE,       // a backslash that starts no escape JSON has
    FAULT_SURROGATE,    // the escape of a UTF-16 pair's first half without its second
    FAULT_CONTROL,      // a control character in a string
    FAULT_NUMBER,       // a number JSON does not allow: a digit missing, or a 0 before others
    FAULT_NUMBER_BIG,   // a number beyond a double's range
    FAULT_COMMENT,      // a / where a value, a name or a comma should stand
    FAULT_AFTER_END,    // more after the value
    FAULT_BOM           // a byte-order mark at the start
};
enum { JSON_SYSOPNAME = 1, JSON_SYSTEMPHONE = 2, JSON_SYSTEMNAME = 4 };  // bits of json_cut and json_empty
enum age_source {
    AGE_RECORD,    // the user record's age byte, where WWIV 4.2x keeps the age
    AGE_CHAIN,     // chainage
    AGE_BIRTHDAY,  // reckoned from the birthday in the user record
    AGE_BYTE       // the record's byte, as nothing else gives one
};
enum number_source {
    NUMBER_OWN,         // the drop file's own line
    NUMBER_BESIDE,      // door32.sys's line 5 names no record: line 1 of the chain.txt beside it
    NUMBER_NONE         // the same, and no chain.txt beside it: usernum 0
};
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
    int32_t config_size;         // CONFIG.DAT's size once opened
    file_tries user, stat;       // USER.LST and STATUS.DAT in the data directory
    uint8_t number;              // number_source
    file_try number_file;        // NUMBER_BESIDE, NUMBER_NONE: the chain.txt beside door32.sys
    uint8_t shape;               // drop_shape of a chain file that opened
};
extern readersrec readers;

/* Chain file, or door32.sys in its place */
int16_t read_chainfile(const char *filename);
int16_t check_for_ansi(const char *filename);  // also chainage; ends the process (2) when
                                               // it cannot reopen
int16_t read_chain_number(const char *filename);  // usernum from line 1; 1 or 0
int16_t is_door32(const char *filename);    // its file name is door32.sys, any case
// What the file is by its line count and lines 1 and 4: every WWIV release
// writes chain.txt with the caller's number alone on line 1 and more than
// 13 lines, so each of these shapes is another file.
uint8_t drop_shape(const char *filename);
// Comm type, handle and usernum (line 5, else from the chain.txt beside it,
// readers.number says which); 1 or 0.
int16_t read_door32(const char *filename);
// The handle on line 2 of the door32.sys in the chain file's folder; -1 when
// it cannot be read.
int32_t door32_beside(const char *chain);
// A line holding a number from 0 to most, blanks around it allowed: that
// number; anything else: -1.
int32_t line_number(const char *line, int32_t most);
// name in the folder of file, in path of room bytes; 0 when it does not fit.
enum { BESIDE_ROOM = 256 };
int16_t path_beside(char *path, uint16_t room, const char *file, const char *name);

/* The caller's age */
// The age as WWIV reckons it from thisuser's birthday and today's date; 0
// when no birthday is kept.
uint8_t birthday_age(void);
// Where the age the screen shows comes from: on WWIV 4.2x's files (a
// CONFIG.DAT of its 5660 bytes) the user record, as that BBS keeps it there;
// elsewhere the age WWIV wrote on the chain file's line 5, else the
// birthday, else the record's byte (0 when none of them holds one).
age_source caller_age_source(void);
uint8_t caller_age(void);

/* BBS records */
// / \ or a drive's :, which end a folder in a path
inline int16_t is_separator(char c)
{
    return c == '/' || c == '\\' || c == ':';
}
int16_t read_config(void);       // config.json where the build reads it, else CONFIG.DAT
int16_t read_config_json(void);  // native builds: config.json's three texts into syscfg
// Native builds: whether size bytes are JSON as WWIV 5's parser takes them:
// JSON_USED, JSON_TOO_BIG when nested deeper than the reader's table holds,
// else JSON_NOT_JSON with the first fault in readers.json_fault and json_at.
json_verdict json_syntax(const char *bytes, int32_t size);
// Native builds: where byte at of the config.json read lies, 1-based, and
// that line's text around it (control bytes as blanks, "..." where cut) in
// text of room bytes; *mark is the character of the text that byte is.
void json_place(int32_t at, int32_t *line, int32_t *column, char *text, uint16_t room,
                uint16_t *mark);
// Keeps how path (t->path itself, or one copied there when it fits) was
// opened: as the disk spells it, and the system's reason when it did not.
void note_try(file_try *t, const char *path, int16_t opened);
int16_t read_user(void);
int16_t read_status(void);

#endif
