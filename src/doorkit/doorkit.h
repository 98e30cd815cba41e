// doorkit.h - the door toolkit: routines a WWIV door is built from.
//
// Portable: no C library, fixed-width integers only; the machine is reached
// through platform.h. All screen output goes through the standard output
// text stream below, which turns every line feed into CR LF and is flushed
// before every wait, so the caller sees each byte before the door pauses.
#ifndef VOSKLAR_DOORKIT_H
#define VOSKLAR_DOORKIT_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

// The length of a string or a block in memory: the machine's size_t where
// the build says so (VOSKLAR_WIDE_SIZES: Linux, Windows), so that no length
// of outside input wraps, an argument of any size included; 16 bits on DOS,
// whose command line holds 127 bytes and whose blocks fit a segment.
#ifdef VOSKLAR_WIDE_SIZES
typedef size_t mem_size;
#else
typedef uint16_t mem_size;
#endif

/* Standard output text stream */
void out_write(const void *buf, mem_size count);  // bytes as they are, LF as CR LF
void out_char(uint8_t c);
void out_str(const char *s);
void out_printf(const char *format, ...);  // %s %c %d %u (16-bit) %lu (32-bit) %%
void out_vprintf(const char *format, va_list args);
// The same conversions into dst, with a NUL after them; the count written
// before the NUL (a %c of 0 counts and is kept).
uint16_t str_printf(char *dst, const char *format, ...);
void out_flush(void);
// From now on each LF goes out alone where the system's text files end a
// line so and standard output is no device: text for a sysop, not a caller.
void out_plain(void);
// The caller reads ANSI (it passed the check): the end then leaves its
// terminal's attributes reset, and the platform may ask it (pl_ansi_caller).
void ansi_caller(void);
// 1: from now on the stream goes to the sysop's log (platform.h), each LF
// as the system's text files end a line; 0: back to the caller, LF as CR LF.
void out_to_log(int16_t on);
[[noreturn]] void door_exit(int16_t status);  // flush, then end the process

/* Waits: each flushes the text stream first */
uint8_t getkey(void);          // one key code, no echo; extended keys are 0, code
void delay(uint16_t ms);
void delay_key(uint16_t ms);   // as delay, but it ends as soon as a key is waiting
// Ends the process as after a hang-up once seconds pass with no key taken
// by getkey, at whatever wait; every key starts the count again. 0: no limit.
void idle_limit(uint16_t seconds);

/* Text-mode files: CR dropped, byte 26 ends the file */
struct textfile {
    int16_t handle;            // platform handle, -1 when closed
    int16_t eof;               // 1 once a read has met the end
    uint16_t pos, len;         // unread bytes are buf[pos] to buf[len - 1]
    uint8_t buf[256];          // raw bytes read ahead
};
int16_t tf_open(textfile *f, const char *name, int16_t mode);  // 1 or 0
int16_t tf_getc(textfile *f);  // 0 to 255, or TF_EOF
char *tf_gets(char *buf, int16_t limit, textfile *f);  // as fgets: at most limit - 1
int16_t tf_eof(textfile *f);   // 1 once a read has met the end
void tf_close(textfile *f);
enum { TF_EOF = -1 };

/* Small string routines */
mem_size str_len(const char *s);
void str_copy(char *dst, const char *src);
int16_t str_eq(const char *a, const char *b);   // equal, byte for byte
int16_t str_ieq(const char *a, const char *b);  // equal, ignoring the case of a-z
int32_t str_tol(const char *s);                 // decimal, as the C library's atol
int16_t is_space(uint8_t c);                    // tab, LF, VT, FF, CR or space
uint8_t to_upper(uint8_t c);                    // a-z to A-Z, every other byte as it is
void mem_set(void *dst, uint8_t value, uint16_t count);

/* ANSI cursor and screen commands */
int16_t left(int16_t amount);  // 1 when a key is waiting after the move
void right(int16_t amount);
void up(int16_t amount);
void down(int16_t amount);
void goxy(int16_t x, int16_t y);
void CLS(void);
void center(const char *s);

/* Keyboard prompts */
int16_t hit(void);
int16_t yes_no(void);
uint8_t onekey(const char *s);

/* Text effects */
int16_t spin(const char *s);   // 1 when a key cut the reveal short
void slow(const char *s);
int16_t rand15(void);          // next value, 0 to 32767, of the 15-bit generator
int16_t random(int16_t n);     // 0 to n - 1

/* Line editor */
// Edits one line in a field of maxlen cells at the cursor until Enter; s gets
// the text and a zero (room for maxlen + 1 bytes); returns its length. A
// maxlen below 0 is taken as 0, above 499 as 499. Typed control codes are
// stored and echoed as they are; the local console shows each as one cell.
int16_t input(char *s, int16_t maxlen);

/* Proper-casing */
const uint8_t *proper(const uint8_t *s);

/* Multitasker detection and time-slice release */
extern int16_t multitasker;    // 0x01 DESQview, 0x02 Windows enhanced, 0x04 OS/2
void detect_multitask(void);
int16_t get_dos_version(void);
int16_t get_win_version(void);
int16_t get_dv_version(void);
void giveup_timeslice(void);
void dv_pause(void);
void win_pause(void);

#endif
