// jsonsyntax.cpp - whether config.json is JSON as WWIV 5 reads it, and where
// it is not. WWIV parses the file with cereal over RapidJSON, whose flags
// add NaN, Inf and Infinity to JSON's numbers; otherwise the text must be
// strict JSON: one value, blanks of space, tab, CR and LF only, no comments,
// no trailing commas, no byte-order mark, and no number beyond a double's
// range. A file WWIV refuses stops the BBS, so the door refuses it too.
// Built for the native programs only, as configjson.cpp.
#include "bbsfiles.h"

static const char *text;  // the file's bytes
static int32_t length;

enum { DEPTH_MAX = 65536 };       // deeper holds more values than the reader's table
static int32_t opened[DEPTH_MAX];  // where each object or array still open starts
static int32_t depth;

static int32_t fault_at(uint8_t fault, int32_t at)
{
    readers.json_fault = fault, readers.json_at = at;
    return -1;
}

static int32_t blanks(int32_t i)
{
    while (i < length && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        i++;
    return i;
}

static int16_t is_digit(int32_t i) { return i < length && text[i] >= '0' && text[i] <= '9'; }

static int16_t is_hex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/* ---- Strings ---- */

// The code of the \u escape at i, or -1 when four hex digits do not follow.
static int32_t escape_code(int32_t i)
{
    if (length - i < 6 || text[i] != '\\' || text[i + 1] != 'u')
        return -1;
    int32_t code = 0;
    for (int32_t k = i + 2; k < i + 6; k++) {
        if (!is_hex(text[k]))
            return -1;
        code = code * 16 + (text[k] <= '9' ? text[k] - '0' : (text[k] | 0x20) - 'a' + 10);
    }
    return code;
}

// The escape at i (its backslash): the index after it, or -1. The first
// half of a UTF-16 pair must have its second half after it.
static int32_t escape_end(int32_t i)
{
    const char plain[] = "\"\\/bfnrt";
    for (int16_t k = 0; plain[k] != '\0'; k++)
        if (i + 1 < length && text[i + 1] == plain[k])
            return i + 2;
    int32_t code = escape_code(i);
    if (code < 0)
        return fault_at(FAULT_ESCAPE, i);
    if (code < 0xD800 || code > 0xDBFF)
        return i + 6;
    int32_t second = escape_code(i + 6);
    return second >= 0xDC00 && second <= 0xDFFF ? i + 12 : fault_at(FAULT_SURROGATE, i);
}

// The string whose opening quote is at i: the index after its closing one.
static int32_t string_end(int32_t i)
{
    int32_t start = i++;
    while (i < length) {
        uint8_t c = (uint8_t)text[i];
        if (c == '"')
            return i + 1;
        if (c == '\n' || c == '\r')
            return fault_at(FAULT_STRING_LINE, start);
        if (c < 0x20)
            return fault_at(FAULT_CONTROL, i);
        i = c == '\\' ? escape_end(i) : i + 1;
        if (i < 0)
            return -1;
    }
    return fault_at(FAULT_STRING, start);
}

/* ---- Numbers ---- */

// 2^1024 - 2^970, halfway between the largest double and the next power of
// two: from it on a number rounds to infinity, which RapidJSON refuses.
static const char halfway[] =
    "17976931348623158079372897140530341507993413271003782693617377898044496829276475094"
    "66490179775872070963302864166928879109465555478519404026306574886715058206819089020"
    "00708383676273854845817711531764475730270069855571366959622842914819860834936475292"
    "719074168444365510704342711559699508093042880177904174497792";

struct number {
    int32_t ints, ints_end;          // its integer's digits; none after NaN, Inf, Infinity
    int32_t fraction, fraction_end;  // its fraction's digits
    int32_t exponent;                // bounded far beyond any length
};

static int32_t digits_end(int32_t i)
{
    while (is_digit(i))
        i++;
    return i;
}

// The first digit of n other than 0 and, in *place, its power of ten; -1
// when n is zero.
static int32_t first_digit(const number *n, int32_t *place)
{
    for (int32_t i = n->ints; i < n->ints_end; i++)
        if (text[i] != '0')
            return *place = n->ints_end - 1 - i, i;
    for (int32_t i = n->fraction; i < n->fraction_end; i++)
        if (text[i] != '0')
            return *place = n->fraction - 1 - i, i;
    return -1;
}

// Whether the digits from i on, read past the point, are halfway's or more.
static int16_t past_halfway(int32_t i)
{
    for (uint16_t k = 0; k < sizeof halfway - 1; k++, i++) {
        i += i < length && text[i] == '.';
        if (!is_digit(i) || text[i] != halfway[k])
            return is_digit(i) && text[i] > halfway[k];
    }
    return 1;
}

// RapidJSON refuses a number that rounds to infinity, and a zero whose
// exponent exceeds 308 by more than its fraction's digits.
static int16_t too_big(const number *n)
{
    int32_t place;
    int32_t first = first_digit(n, &place);
    if (first < 0)
        return n->exponent > 308 + (n->fraction_end - n->fraction);
    place += n->exponent;
    return place > 308 || (place == 308 && past_halfway(first));
}

// NaN, Inf or Infinity at i: the index after the word, or i.
static int32_t word_end(int32_t i)
{
    const char *const words[] = {"Infinity", "Inf", "NaN"};
    for (const char *w : words) {
        int32_t k = 0;
        while (w[k] != '\0' && i + k < length && text[i + k] == w[k])
            k++;
        if (w[k] == '\0')
            return k == 3 && i + k < length && text[i + k] == 'i' ? i : i + k;  // "Infini" cut
    }
    return i;
}

static int32_t exponent_end(int32_t i, int32_t *exponent)
{
    int16_t minus = i < length && text[i] == '-';
    i += i < length && (text[i] == '-' || text[i] == '+');
    if (!is_digit(i))
        return fault_at(FAULT_NUMBER, i);
    int32_t e = 0;
    for (; is_digit(i); i++)
        if (e < 100000000)
            e = e * 10 + (text[i] - '0');
    *exponent = minus ? -e : e;
    return i;
}

// The number that starts at start: the index after it.
static int32_t number_end(int32_t start)
{
    number n = {0, 0, 0, 0, 0};
    int32_t i = start + (text[start] == '-');
    n.ints = n.ints_end = word_end(i);
    if (n.ints == i && (!is_digit(i) || (text[i] == '0' && is_digit(i + 1))))
        return fault_at(FAULT_NUMBER, i);  // no digit, or a 0 before others
    if (n.ints == i)
        n.ints_end = digits_end(i);
    i = n.fraction = n.fraction_end = n.ints_end;
    if (i < length && text[i] == '.') {
        if (!is_digit(i + 1))
            return fault_at(FAULT_NUMBER, i + 1);
        n.fraction = i + 1;
        i = n.fraction_end = digits_end(i + 1);
    }
    if (i < length && (text[i] == 'e' || text[i] == 'E'))
        i = exponent_end(i + 1, &n.exponent);
    return i >= 0 && too_big(&n) ? fault_at(FAULT_NUMBER_BIG, start) : i;
}

/* ---- Values, objects and arrays ---- */

enum { FAULTED = -1, TOO_DEEP = -2 };

static int32_t unclosed(void)
{
    int32_t at = opened[depth - 1];
    return fault_at(text[at] == '{' ? FAULT_OBJECT : FAULT_ARRAY, at);
}

// What stands at i where a value (or a member's name) should.
static int32_t missing(int32_t i, int16_t name)
{
    if (i == length)
        return depth > 0 ? unclosed() : fault_at(FAULT_VALUE, i);
    char c = text[i];
    uint8_t fault = c == ',' ? FAULT_EXTRA_COMMA
                  : c == '/' ? FAULT_COMMENT
                  : name     ? FAULT_NAME
                  : c == '}' || c == ']' || c == ':' ? FAULT_VALUE : FAULT_CHARACTER;
    return fault_at(fault, i);
}

static int32_t literal_end(int32_t i)
{
    const char *w = text[i] == 't' ? "true" : text[i] == 'f' ? "false" : "null";
    for (int16_t k = 0; w[k] != '\0'; k++, i++)
        if (i == length || text[i] != w[k])
            return fault_at(FAULT_CHARACTER, i);
    return i;
}

static int16_t starts_value(char c)
{
    return c == '"' || c == '{' || c == '[' || c == '-' || (c >= '0' && c <= '9') || c == 't' ||
           c == 'f' || c == 'n' || c == 'N' || c == 'I';
}

// The value at i: the index after it, or after its opening bracket (the
// object or array then open).
static int32_t value_end(int32_t i)
{
    char c = i < length ? text[i] : '\0';
    if (c == '"')
        return string_end(i);
    if (c == '{' || c == '[') {
        if (depth == DEPTH_MAX)
            return TOO_DEEP;
        opened[depth++] = i;
        return i + 1;
    }
    if (c == '-' || c == 'N' || c == 'I' || (c >= '0' && c <= '9'))
        return number_end(i);
    if (c == 't' || c == 'f' || c == 'n')
        return literal_end(i);
    return missing(i, 0);
}

// A member's name and its colon at i: the index of its value.
static int32_t name_end(int32_t i)
{
    if (i == length || text[i] != '"')
        return missing(i, 1);
    i = string_end(i);
    if (i < 0)
        return FAULTED;
    i = blanks(i);
    if (i < length && text[i] == ':')
        return blanks(i + 1);
    return i == length ? unclosed() : fault_at(FAULT_COLON, i);
}

// After a whole value at i: the brackets it closes, then the comma before
// the next item, *name set when that is a member. The item's index;
// length + 1 when the text ends whole.
static int32_t next_item(int32_t i, int16_t *name)
{
    for (;;) {
        i = blanks(i);
        if (depth == 0 && i < length)
            return fault_at(text[i] == '/' ? FAULT_COMMENT : FAULT_AFTER_END, i);
        if (depth == 0)
            return length + 1;
        if (i == length)
            return unclosed();
        char open = text[opened[depth - 1]], c = text[i];
        if (c == (open == '{' ? '}' : ']')) {
            depth--, i++;
            continue;
        }
        if (c != ',')
            return fault_at(c == '}' || c == ']' ? FAULT_BRACKET
                            : c == '/'           ? FAULT_COMMENT
                            : starts_value(c)    ? FAULT_COMMA : FAULT_CHARACTER, i);
        int32_t next = blanks(i + 1);
        if (next < length && (text[next] == '}' || text[next] == ']'))
            return fault_at(FAULT_TRAILING_COMMA, i);
        *name = open == '{';
        return next;
    }
}

json_verdict json_syntax(const char *bytes, int32_t size)
{
    text = bytes, length = size, depth = 0;
    if (size >= 3 && (uint8_t)bytes[0] == 0xEF && (uint8_t)bytes[1] == 0xBB &&
        (uint8_t)bytes[2] == 0xBF) {
        fault_at(FAULT_BOM, 0);
        return JSON_NOT_JSON;
    }
    int32_t i = blanks(0);
    int16_t name = 0;  // a member's name comes next
    while (i >= 0 && i <= length) {
        int32_t before = depth;
        i = name ? name_end(i) : i;
        i = i >= 0 ? value_end(i) : i;
        if (i >= 0 && depth > before) {  // an object or an array opened: empty, or its first item
            int32_t j = blanks(i);
            char close = text[opened[depth - 1]] == '{' ? '}' : ']';
            name = close == '}';
            if (j == length || text[j] != close) {
                i = j;
                continue;
            }
            depth--, i = j + 1;
        }
        i = i >= 0 ? next_item(i, &name) : i;
        if (i == length + 1)
            return JSON_USED;
    }
    return i == TOO_DEEP ? JSON_TOO_BIG : JSON_NOT_JSON;
}
