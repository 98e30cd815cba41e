// pipeparse.cpp - reads a template's pipe codes (the grammar is in
// pipecode.h). A code is recognised whole or not at all: when the bytes after
// a "|" make no code, they are given back and read again as art, so ASCII art
// that draws lines with "|" loses nothing.
#include "pipecode.h"

#include "figures.h"
#include "platform.h"

/* ---- The names ---- */

// WWIV's macro letters and variable names where WWIV has them; the door's
// own names, in WWIV's style, for the figures WWIV does not keep.
const pipe_name pipe_names[] = {
    {'#', FIG_USERNUM, "user.number"},
    {'N', FIG_NAME, "user.name"},
    {'R', FIG_REALNAME, "user.real_name"},
    {'S', FIG_SL, "user.sl"},
    {'d', FIG_DSL, "user.dsl"},
    {'M', FIG_WAITING, "user.email_waiting"},
    {'E', FIG_EMAILSENT, "user.email_sent"},
    {'e', FIG_EMAILNET, "user.email_net"},
    {'F', FIG_FEEDBACK, "user.feedback_sent"},
    {'m', FIG_POSTS, "user.messages_posted"},
    {0, FIG_POSTNET, "user.posts_net"},
    {'A', FIG_AGE, "user.age"},
    {'X', FIG_SEX, "user.gender"},
    {'L', FIG_LASTON, "user.laston"},
    {'n', FIG_NOTE, "user.note"},
    {0, FIG_FORWARD, "user.forwarding"},
    {'Y', FIG_SYSTEMNAME, "bbs.name"},
    {'P', FIG_PHONE, "bbs.phone"},
    {0, FIG_SYSOPNAME, "bbs.sysopname"},
    {0, FIG_SYSOP, "bbs.sysop_line"},
    {0, FIG_LOCALPOSTS, "bbs.local_posts"},
    {0, FIG_POSTSTODAY, "bbs.posts_today"},
    {0, FIG_UPTODAY, "bbs.uploads_today"},
    {'!', FIG_PAUSE, "pausescr"},
};
const uint8_t pipe_name_count = sizeof pipe_names / sizeof pipe_names[0];

// Whether the n bytes at name are the whole of text.
static int16_t is_name(const char *text, const uint8_t *name, uint16_t n)
{
    uint16_t i = 0;
    while (i < n && (uint8_t)text[i] == name[i])
        i++;
    return i == n && text[i] == '\0';
}

// The entry of macro letter m, or of the n bytes at name; 0 when none.
static const pipe_name *find_name(char m, const uint8_t *name, uint16_t n)
{
    for (uint8_t i = 0; i < pipe_name_count; i++) {
        const pipe_name *p = &pipe_names[i];
        if (name == 0 ? p->macro == m && m != 0 : is_name(p->name, name, n))
            return p;
    }
    return 0;
}

static void set_name(pipe_code *c, const pipe_name *p, uint8_t form)
{
    c->kind = p->fig == FIG_PAUSE ? PC_PAUSE : PC_FIGURE;
    c->c = p->fig;
    c->form = form;
}

/* ---- Reading ahead ---- */

// The bytes of one code as it is read, to give back when they make none.
struct scan {
    pipe_reader *r;
    uint8_t seen[PIPE_LOOKAHEAD];
    uint8_t n;
};

// The next byte of the file, in CP437 where it was saved as UTF-8.
static int16_t file_byte(pipe_reader *r)
{
    for (;;) {
        int16_t c = tf_getc(&r->f);
        if (c == TF_EOF || !r->convert)
            return c;
        c = cp437_next(&r->utf8, (uint8_t)c);
        if (c >= 0)
            return c;
    }
}

static int16_t next_byte(pipe_reader *r)
{
    return r->nback > 0 ? r->back[--r->nback] : file_byte(r);
}

static int16_t take(scan *s)
{
    if (s->n == PIPE_LOOKAHEAD)
        return TF_EOF;
    int16_t c = next_byte(s->r);
    if (c != TF_EOF)
        s->seen[s->n++] = (uint8_t)c;
    return c;
}

static int16_t is_digit(int16_t c)
{
    return c >= '0' && c <= '9';
}

// Up to three digits; -1 when there are none. *c is the byte after them.
static int16_t number(scan *s, int16_t *c)
{
    int16_t value = -1;
    for (int16_t i = 0; i < 3 && is_digit(*c); i++) {
        value = (int16_t)((value < 0 ? 0 : value * 10) + (*c - '0'));
        *c = take(s);
    }
    return value;
}

/* ---- The codes ---- */

static int16_t colour(scan *s, int16_t first, pipe_code *c)
{
    int16_t second = take(s);
    if (!is_digit(second) || (first - '0') * 10 + (second - '0') > 23)
        return 0;
    c->kind = PC_COLOUR;
    c->c = (uint8_t)((first - '0') * 10 + (second - '0'));
    return 1;
}

// After "|[": [n][;m] and the command letter.
static int16_t cursor(scan *s, pipe_code *c)
{
    int16_t ch = take(s);
    c->n = number(s, &ch);
    c->m = -1;
    if (ch == ';') {
        ch = take(s);
        c->m = number(s, &ch);
        if (ch != 'H')
            return 0;
    }
    int16_t ok = (ch >= 'A' && ch <= 'D') || ch == 'H' ||
                 (ch == 'J' && (c->n < 0 || c->n == 2)) || (ch == 'K' && c->n <= 2);
    c->kind = PC_CURSOR;
    c->c = (uint8_t)ch;
    return ok;
}

static const uint8_t *skip_blanks(const uint8_t *p)
{
    while (*p == ' ')
        p++;
    return p;
}

static int16_t is_align(uint8_t a)
{
    return a == '<' || a == '>' || a == '^';
}

// A mask in quotes: an optional pad character, the alignment, the width.
static const uint8_t *mask(const uint8_t *p, pipe_code *c)
{
    if (*p++ != '"')
        return 0;
    c->pad = ' ';
    if (*p != '\0' && is_align(p[1]))  // the width's first digit never is one
        c->pad = *p++;
    c->align = *p++;
    if (!is_align(c->align) || !is_digit(*p))
        return 0;
    uint16_t width = 0;
    while (is_digit(*p) && width <= 255)
        width = (uint16_t)(width * 10 + (*p++ - '0'));
    if (width == 0 || width > 255 || *p != '"')
        return 0;
    c->width = (uint8_t)width;
    return p + 1;
}

// The text between the braces: a name, optionally "," and a mask.
static int16_t inside(const uint8_t *p, pipe_code *c)
{
    p = skip_blanks(p);
    const uint8_t *name = p;
    while ((*p >= 'a' && *p <= 'z') || *p == '.' || *p == '_')
        p++;
    const pipe_name *found = find_name(0, name, (uint16_t)(p - name));
    if (!found)
        return 0;
    set_name(c, found, '{');
    p = skip_blanks(p);
    if (*p == ',' && c->kind == PC_FIGURE)
        p = mask(skip_blanks(p + 1), c);
    return p != 0 && *skip_blanks(p) == '\0';
}

// After "|{": up to the "}" on the same line.
static int16_t expression(scan *s, pipe_code *c)
{
    int16_t ch;
    do
        ch = take(s);
    while (ch != '}' && ch != '\n' && ch != TF_EOF);
    if (ch != '}')
        return 0;
    s->seen[s->n - 1] = '\0';  // the text as a string, for as long as it is read
    int16_t ok = inside(s->seen + 1, c);
    s->seen[s->n - 1] = '}';
    return ok;
}

// The code after a "|", all of its bytes taken; 0 when they make none.
static int16_t code(scan *s, pipe_code *c)
{
    int16_t first = take(s);
    const pipe_name *found;
    switch (first) {
    case '|':
        c->kind = PC_TEXT;
        return 1;
    case '@':
        found = find_name((char)take(s), 0, 0);
        if (found)
            set_name(c, found, '@');
        return found != 0;
    case '[':
        return cursor(s, c);
    case '{':
        return expression(s, c);
    case 'N': case 'n': case 'P': case 'p':  // the renderer's first two codes
        c->kind = PC_FIGURE;
        c->c = to_upper((uint8_t)first) == 'N' ? FIG_NAME : FIG_PHONE;
        c->form = to_upper((uint8_t)first);
        return 1;
    }
    return is_digit(first) && colour(s, first, c);
}

/* ---- Reading a template ---- */

int16_t pipe_open(pipe_reader *r, const char *filename)
{
    r->nback = 0;
    r->convert = (uint8_t)utf8_template(filename);
    mem_set(&r->utf8, 0, sizeof r->utf8);
    return tf_open(&r->f, filename, PL_READ);
}

int16_t pipe_next(pipe_reader *r, pipe_code *c)
{
    int16_t b = next_byte(r);
    if (b == TF_EOF)
        return 0;
    c->kind = PC_TEXT;
    c->c = (uint8_t)b;
    c->align = 0;
    if (b != '|')
        return 1;
    scan s;
    s.r = r;
    s.n = 0;
    if (code(&s, c))
        return 1;
    // No code: the "|" is text, and the bytes after it are read again.
    uint8_t after = s.n > 0 ? s.seen[0] : 0;
    c->kind = after == '@' || after == '{' || after == '[' || after == '#' || is_digit(after)
                  ? PC_UNKNOWN : PC_TEXT;
    c->c = '|';
    c->align = 0;
    while (s.n > 0)
        r->back[r->nback++] = s.seen[--s.n];
    return 1;
}

void pipe_close(pipe_reader *r)
{
    tf_close(&r->f);
}
