// records.h - the WWIV record layouts that the door reads, and the helpers
// for their fields.
//
// Byte-packed, little-endian, exactly as the BBS writes them: a multi-byte
// field may start at an odd offset. The door reads whole records in one piece
// and never writes them. A text field's value is its bytes up to the first
// NUL, or the whole field when it holds none (see field_text).
#ifndef VOSKLAR_RECORDS_H
#define VOSKLAR_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#define PACKED __attribute__((packed))

/* Nested records of the configuration */

struct PACKED slrec {            // one security level's limits
    uint16_t time_per_day;       // minutes a day
    uint16_t time_per_logon;     // minutes a call
    uint16_t messages_read;      // messages a day
    uint16_t emails;             // e-mails a day
    uint16_t posts;              // posts a day
    uint32_t ability;            // ability bits
};

struct PACKED valrec {           // one auto-validation entry
    uint8_t sl;                  // security level given
    uint8_t dsl;                 // download security level given
    uint16_t ar;                 // access restrictions given
    uint16_t dar;                // download access restrictions given
    uint16_t restrict;           // restrictions given
};

struct PACKED arcrec {           // one archiver's commands
    int8_t extension[4];         // file extension
    int8_t arca[32];             // add command
    int8_t arce[32];             // extract command
    int8_t arcl[32];             // list command
};

/* CONFIG.DAT: the system configuration. WWIV 4.2x writes these 5660 bytes;
   4.30, 4.31 and every WWIV 5 write 6228, these fields in their first 5660
   (WWIV 5 with a header in place of newuserpw). */

struct PACKED configrec {
    int8_t newuserpw[21];        // new-user password (never read by the door)
    int8_t systempw[21];         // sysop password (never read by the door)
    int8_t msgsdir[81];          // message directory
    int8_t gfilesdir[81];        // text files directory
    int8_t datadir[81];          // data directory: USER.LST and STATUS.DAT live here
    int8_t dloadsdir[81];        // downloads directory
    int8_t ramdrive;             // RAM drive letter
    int8_t tempdir[81];          // temporary directory
    int8_t xmark;                // transfer marker
    int8_t reserved1[83];        // the BBS's own
    int8_t bbs_init_modem[51];   // modem initialisation string
    int8_t answer[21];           // modem answer string
    int8_t connect_300[21];      // modem result strings ...
    int8_t connect_1200[21];
    int8_t connect_2400[21];
    int8_t connect_9600[21];
    int8_t connect_19200[21];
    int8_t no_carrier[21];
    int8_t ring[21];
    int8_t terminal[21];         // terminal program command
    int8_t systemname[51];       // the BBS's name
    int8_t systemphone[13];      // the BBS's phone number (pipe code P)
    int8_t sysopname[51];        // the sysop's name (stats overlay)
    int8_t executestr[51];       // nightly event command
    uint8_t newusersl;           // new users' security level
    uint8_t newuserdsl;          // new users' download security level
    uint8_t maxwaiting;          // most mail waiting
    uint8_t comport[5];          // COM port per line
    uint8_t com_ISR[5];          // IRQ per COM port
    uint8_t primaryport;         // main COM port
    uint8_t newuploads;          // directory for new uploads
    uint8_t closedsystem;        // no new users
    uint16_t systemnumber;       // network node number
    uint16_t baudrate[5];        // speed per COM port
    uint16_t com_base[5];        // I/O base per COM port
    uint16_t maxusers;           // size of the user file
    uint16_t newuser_restrict;   // restrictions for new users
    uint16_t sysconfig;          // system option bits
    uint16_t sysoplowtime;       // sysop chat hours ...
    uint16_t sysophightime;
    uint16_t executetime;        // time of the nightly event
    float req_ratio;             // required upload ratio
    float newusergold;           // gold for new users
    slrec sl[256];               // limits by security level
    valrec autoval[10];          // auto-validation keys
    int8_t hangupphone[21];      // modem hang-up string
    int8_t pickupphone[21];      // modem off-hook string
    uint16_t netlowtime;         // network call hours ...
    uint16_t nethightime;
    int8_t connect_300_a[21];    // alternative modem result strings ...
    int8_t connect_1200_a[21];
    int8_t connect_2400_a[21];
    int8_t connect_9600_a[21];
    int8_t connect_19200_a[21];
    arcrec arcs[4];              // archivers
    int8_t beginday_c[51];       // command at the start of a day
    int8_t logon_c[51];          // command at logon
    int16_t userreclen;          // user record length (the door takes 1024)
    int16_t waitingoffset;       // offset of the waiting count
    int16_t inactoffset;         // offset of the inactivity flag
    int8_t newuser_c[51];        // command for new users
    uint32_t reserved2;          // the BBS's own
    int8_t dial_prefix[21];      // modem dial prefix
    float post_call_ratio;       // required posts per call
    int8_t upload_c[51];         // command after an upload
    int8_t dszbatchdl[81];       // batch download command
    int8_t modem_type[9];        // modem type name
    int8_t batchdir[81];         // batch directory
    int16_t sysstatusoffset;     // offset of the status bits
    int8_t network_type;         // network kind
    int16_t fuoffset;            // offsets into the user record ...
    int16_t fsoffset;
    int16_t fnoffset;
    uint16_t max_subs;           // most message areas
    uint16_t max_dirs;           // most file areas
    uint16_t qscn_len;           // length of a quick-scan record
    uint8_t email_storage_type;  // mail storage format
    uint32_t sysconfig1;         // more system option bits
    int8_t res[19];              // reserved
};

/* USER.LST: one 1024-byte record per user, indexed by user number */

struct PACKED userrec {
    uint8_t name[31];            // alias
    uint8_t realname[21];        // real name
    uint8_t callsign[7];         // amateur radio call sign
    uint8_t phone[13];           // voice phone
    uint8_t dataphone[13];       // data phone
    uint8_t street[31];          // address ...
    uint8_t city[31];
    uint8_t state[3];
    uint8_t country[4];
    uint8_t zipcode[11];
    uint8_t pw[9];               // password (never read by the door)
    uint8_t laston[9];           // date of the last call
    uint8_t firston[9];          // date of the first call
    uint8_t note[61];            // the sysop's note on the user
    uint8_t macros[3][81];       // keyboard macros
    uint8_t sex;                 // M or F
    int8_t res_char[78];         // reserved
    uint8_t age;                 // years
    uint8_t inact;               // inactivity flags: INACT_DELETED
    uint8_t comp_type;           // computer type
    uint8_t defprot;             // default transfer protocol
    uint8_t defed;               // default editor
    uint8_t screenchars;         // screen width
    uint8_t screenlines;         // screen height
    uint8_t num_extended;        // extended description lines
    uint8_t optional_val;        // optional lines
    uint8_t sl;                  // security level
    uint8_t dsl;                 // download security level
    uint8_t exempt;              // exemption bits
    uint8_t colors[10];          // colour scheme
    uint8_t bwcolors[10];        // monochrome scheme
    uint8_t votes[20];           // voting answers
    uint8_t illegal;             // illegal logon attempts
    uint8_t waiting;             // mail waiting
    uint8_t ontoday;             // calls today
    uint8_t month;               // birth date ...
    uint8_t day;
    uint8_t year;
    uint8_t language;            // language number
    uint8_t cbv;                 // callback verification state
    uint8_t filelist;            // file listing style
    uint8_t filelistcol[8];      // file listing colours
    int8_t res_byte[40];         // reserved
    uint16_t homeuser;           // home user number
    uint16_t homesys;            // home system number
    uint16_t forwardusr;         // 0 not forwarded, 65535 closed, else the user number
    uint16_t forwardsys;         // system number mail is forwarded to
    uint16_t net_num;            // network number
    uint16_t msgpost;            // posts
    uint16_t emailsent;          // mail sent
    uint16_t feedbacksent;       // feedback sent
    uint16_t fsenttoday1;        // feedback today
    uint16_t posttoday;          // posts today
    uint16_t etoday;             // mail today
    uint16_t ar;                 // access restrictions
    uint16_t dar;                // download access restrictions
    uint16_t restrict;           // restrictions
    uint16_t ass_pts;            // demerits
    uint16_t uploaded;           // files uploaded
    uint16_t downloaded;         // files downloaded
    uint16_t lastrate;           // speed of the last call
    uint16_t logons;             // calls
    uint16_t emailnet;           // network mail sent
    uint16_t postnet;            // network posts
    uint16_t deletedposts;       // posts deleted
    uint16_t chainsrun;          // doors run
    uint16_t gfilesread;         // text files read
    uint16_t banktime;           // minutes in the time bank
    uint16_t homenet;            // home network
    int8_t res_short[48];        // reserved
    uint32_t msgread;            // messages read
    uint32_t uk;                 // kilobytes uploaded
    uint32_t dk;                 // kilobytes downloaded
    uint32_t daten;              // date of the last call, as a number
    uint32_t sysstatus;          // status bits
    uint32_t reserved1;          // the BBS's own
    uint32_t filepoints;         // file points
    uint32_t registered;         // registration date
    uint32_t expires;            // expiry date
    int8_t res_long[48];         // reserved
    float timeontoday;           // minutes on today
    float extratime;             // extra minutes granted
    float timeon;                // minutes on in all
    float pos_account;           // credit
    float neg_account;           // debit
    float gold;                  // gold
    int8_t res_float[32];        // reserved
    int8_t res_gp[94];           // reserved
    uint16_t qwk_max_msgs;       // QWK: most messages a packet
    uint16_t qwk_max_msgs_per_sub;  // QWK: most messages an area
    uint16_t qwk_dont_scan_mail : 1;  // QWK options, low bits first ...
    uint16_t qwk_delete_mail : 1;
    uint16_t qwk_dontsetnscan : 1;
    uint16_t qwk_remove_color : 1;
    uint16_t qwk_convert_color : 1;
    uint16_t qwk_archive : 3;
    uint16_t qwk_leave_bulletin : 1;
    uint16_t qwk_dontscanfiles : 1;
    uint16_t qwk_keep_routing : 1;
    uint16_t : 1;
    uint16_t qwk_protocol : 4;
};

enum { INACT_DELETED = 0x01 };  // a deleted user's record

/* STATUS.DAT: the system's running figures */

struct PACKED statusrec {
    int8_t date1[9];             // today's date
    int8_t date2[9];             // yesterday's date
    int8_t date3[9];             // the day before
    int8_t log1[13];             // today's log file
    int8_t log2[13];             // yesterday's log file
    int8_t gfiledate[9];         // date of the text files list
    int8_t filechange[7];        // change counters
    uint16_t localposts;         // local posts
    uint16_t users;              // users
    uint16_t callernum;          // caller number
    uint16_t callstoday;         // calls today
    uint16_t msgposttoday;       // posts today
    uint16_t emailtoday;         // mail today
    uint16_t fbacktoday;         // feedback today
    uint16_t uptoday;            // uploads today
    uint16_t activetoday;        // minutes active today
    uint32_t qscanptr;           // quick-scan pointer
    int8_t amsganon;             // auto-message anonymous
    uint16_t amsguser;           // auto-message author
    uint32_t callernum1;         // caller number, 32-bit
    uint16_t net_edit_stuff;     // network editor state
    uint16_t wwiv_version;       // BBS version
    uint16_t net_version;        // network software version
    float net_bias;              // network bias
    int32_t last_connect;        // time of the last network connect
    int32_t last_bbslist;        // time of the last BBS list
    float net_req_free;          // network free space wanted
    uint16_t days;               // days the BBS has run
    int8_t res[29];              // reserved
};

/* The layout as stored: sizes and every offset the door reads */

static_assert(sizeof(slrec) == 14, "slrec is 14 bytes");
static_assert(sizeof(valrec) == 8, "valrec is 8 bytes");
static_assert(sizeof(arcrec) == 100, "arcrec is 100 bytes");
static_assert(sizeof(configrec) == 5660, "configrec is 5660 bytes");
static_assert(offsetof(configrec, datadir) == 204, "datadir");
static_assert(offsetof(configrec, systemname) == 772, "systemname");
static_assert(offsetof(configrec, systemphone) == 823, "systemphone");
static_assert(offsetof(configrec, sysopname) == 836, "sysopname");
static_assert(offsetof(configrec, sl) == 996, "sl");
static_assert(offsetof(configrec, arcs) == 4811, "arcs");
static_assert(offsetof(configrec, userreclen) == 5313, "userreclen");
static_assert(offsetof(configrec, res) == 5641, "res");
static_assert(sizeof(userrec) == 1024, "userrec is 1024 bytes");
static_assert(offsetof(userrec, name) == 0, "name");
static_assert(offsetof(userrec, realname) == 31, "realname");
static_assert(offsetof(userrec, laston) == 174, "laston");
static_assert(offsetof(userrec, note) == 192, "note");
static_assert(offsetof(userrec, sex) == 496, "sex");
static_assert(offsetof(userrec, age) == 575, "age");
static_assert(offsetof(userrec, inact) == 576, "inact");
static_assert(offsetof(userrec, sl) == 584, "sl");
static_assert(offsetof(userrec, dsl) == 585, "dsl");
static_assert(offsetof(userrec, waiting) == 628, "waiting");
static_assert(offsetof(userrec, month) == 630, "month");
static_assert(offsetof(userrec, year) == 632, "year");
static_assert(offsetof(userrec, forwardusr) == 688, "forwardusr");
static_assert(offsetof(userrec, forwardsys) == 690, "forwardsys");
static_assert(offsetof(userrec, msgpost) == 694, "msgpost");
static_assert(offsetof(userrec, emailsent) == 696, "emailsent");
static_assert(offsetof(userrec, feedbacksent) == 698, "feedbacksent");
static_assert(offsetof(userrec, emailnet) == 722, "emailnet");
static_assert(offsetof(userrec, postnet) == 724, "postnet");
static_assert(offsetof(userrec, msgread) == 784, "msgread");
static_assert(offsetof(userrec, timeontoday) == 868, "timeontoday");
static_assert(offsetof(userrec, qwk_max_msgs) == 1018, "qwk_max_msgs");
static_assert(sizeof(statusrec) == 151, "statusrec is 151 bytes");
static_assert(offsetof(statusrec, localposts) == 69, "localposts");
static_assert(offsetof(statusrec, msgposttoday) == 77, "msgposttoday");
static_assert(offsetof(statusrec, uptoday) == 83, "uptoday");
static_assert(offsetof(statusrec, qscanptr) == 87, "qscanptr");
static_assert(offsetof(statusrec, days) == 120, "days");

/* Text fields */

// Copies a text field's value into dst (width + 1 bytes) with a NUL after it,
// so that a field holding no NUL never runs into the next field.
const char *field_text(char *dst, const void *field, uint16_t width);

#endif
