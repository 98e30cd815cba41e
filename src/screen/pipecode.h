// pipecode.h - WWIV's screen codes in a template, read one code at a time:
// the renderer prints them, the template checker reports on them.
//
//   |00 - |23           colour: foreground 00-15, background 16-23 (DOS colours)
//   |@X                 a figure by WWIV's macro letter; |@! the pause prompt's place
//   |{name}             a figure by name; |{pausescr} the pause prompt's place
//   |{name, "FMT"}      padded to FMT: [pad] then < (left), > (right) or ^ (centred), width
//   |[x;yH |[nA..|[nD   cursor to column x, row y; up, down, right, left n (default 1)
//   |[J |[K |[1K |[2K   clear the screen; clear to the end, the start, the whole line
//   |N |P               the alias, the system's phone number (either case)
//   ||                  one "|"
// Anything else after "|" is no code: the "|" is text, and so is what follows.
#ifndef VOSKLAR_PIPECODE_H
#define VOSKLAR_PIPECODE_H

#include <stdint.h>

#include "doorkit.h"
#include "screen.h"

// The most bytes a code can take after its "|": an expression's braces and
// the text between them.
enum { PIPE_EXPR_MAX = 40, PIPE_LOOKAHEAD = PIPE_EXPR_MAX + 2 };

struct pipe_reader {
    textfile f;                     // the template, in text mode
    uint8_t convert;                // 1: UTF-8 of CP437's shapes, read as CP437
    utf8_reader utf8;
    uint8_t back[PIPE_LOOKAHEAD];   // bytes read ahead and given back, next one last
    uint8_t nback;
};

enum pipe_kind {
    PC_TEXT,     // one byte of the art
    PC_UNKNOWN,  // a "|" before "@", "{", "[", "#" or a digit that makes no code: text
    PC_COLOUR,   // a pipe colour
    PC_FIGURE,   // a figure's value
    PC_CURSOR,   // a cursor or clearing code
    PC_PAUSE     // the pause prompt's place
};

struct pipe_code {
    uint8_t kind;   // pipe_kind
    uint8_t c;      // PC_TEXT: the byte; PC_UNKNOWN: "|"; PC_COLOUR: 0-23;
                    // PC_FIGURE: the figure_id; PC_CURSOR: A, B, C, D, H, J or K
    uint8_t form;   // PC_FIGURE, PC_PAUSE: the byte after "|" ('@', '{', N or P)
    uint8_t align;  // PC_FIGURE: the mask's '<', '>' or '^'; 0: no mask
    uint8_t pad;    // the mask's pad character
    uint8_t width;  // the mask's width, 1-255
    int16_t n, m;   // PC_CURSOR: the numbers before and after ";", -1 where none
};

// Figures and places by name and by macro letter (0: none).
struct pipe_name {
    char macro;
    uint8_t fig;       // figure_id; FIG_PAUSE is the pause prompt's place
    const char *name;
};
extern const pipe_name pipe_names[];
extern const uint8_t pipe_name_count;

int16_t pipe_open(pipe_reader *r, const char *filename);  // read-only; 1 or 0
int16_t pipe_next(pipe_reader *r, pipe_code *c);           // 0 at the end of the file
void pipe_close(pipe_reader *r);

#endif
