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
extern int16_t noask;       // 1: "/NOASK" given, the view-stats question is skipped
extern int16_t scroll;      // 1: Scroll Lock on, the sysop is available

// Inserted through the first "%s" of every error report: 0xC4 "[##]" 0xC4 " ".
extern const char error_tag[];

/* Banner and help */
void initial_info(void);
void help_me(void);

/* Chain file */
int16_t read_chainfile(const char *filename);
int16_t check_for_ansi(const char *filename);  // also chainage; ends the process (2) when
                                               // it cannot reopen

/* BBS records */
int16_t read_config(void);       // config.json where the build reads it, else CONFIG.DAT
int16_t read_config_json(void);  // native builds: config.json's three texts into syscfg
int16_t read_user(void);
int16_t read_status(void);

/* Stats screen */
int16_t exist(const char *filename);
int16_t display_file(const char *filename);
void sysop_available(void);
void display(void);
void pause_prompt(int16_t redraw);
int16_t display_ansi(const char *filename);

#endif
