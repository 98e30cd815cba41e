// configjson.cpp - WWIV 5's config.json, which the BBS reads since 5.6 in
// place of CONFIG.DAT: config.datadir, config.sysopname, config.systemphone
// and config.systemname go into syscfg, each within its field as the record
// would hold it. Built for the native programs only: no DOS WWIV writes one.
//
// Parsed with jsmn: no allocation, tokens in a fixed table. A file that does
// not fit the buffer or the table, is no single JSON object, holds a NUL, or
// lacks a config.datadir that fits its field whole is not used (readers.json
// says why). The sysop's name, the phone and the BBS's name may be missing
// (left empty) or too long (cut to the field). A UTF-8 byte-order mark at the
// start is skipped.
#define JSMN_STATIC
#define JSMN_STRICT
#define JSMN_PARENT_LINKS  // else each closing bracket looks back through every token
#include <jsmn.h>

#include "bbsfiles.h"
#include "doorkit.h"
#include "platform.h"

enum { JSON_MAX = 1024 * 1024, TOKENS_MAX = 65536 };
static char json[JSON_MAX];
static jsmntok_t tokens[TOKENS_MAX];
static int32_t token_count;
static int32_t json_len;  // the bytes of json read

// The whole file into json; its length, or -1 when it is absent, unreadable,
// larger than the buffer or holds a NUL byte (readers.json says which).
static int32_t read_whole(const char *name)
{
    readers.json = JSON_ABSENT;
    int16_t h = pl_open(name, PL_READ);
    note_try(&readers.json_file, name, h >= 0);
    if (h < 0)
        return -1;
    int32_t len = 0;
    int16_t n;
    do {
        uint16_t room = JSON_MAX - len > 16384 ? 16384 : (uint16_t)(JSON_MAX - len);
        n = room > 0 ? pl_read(h, json + len, room) : 0;
        len += n > 0 ? n : 0;
    } while (n > 0);
    char more;
    if (n < 0)
        len = -1;
    else if (len == JSON_MAX && pl_read(h, &more, 1) != 0)
        readers.json = JSON_TOO_BIG, len = -1;
    pl_close(h);
    for (int32_t i = 0; i < len; i++)
        if (json[i] == '\0') {
            readers.json = JSON_HOLDS_NUL, readers.json_at = i;
            return -1;
        }
    return len;
}

/* ---- Where the JSON goes wrong ---- */

// The first string that runs past the end of its line (JSON allows no line
// break in one: its closing quote is missing): where it starts, or -1.
static int32_t string_past_line(void)
{
    int32_t start = -1;
    for (int32_t i = 0; i < json_len; i++) {
        char c = json[i];
        if (start < 0)
            start = c == '"' ? i : -1;
        else if (c == '\\')
            i++;
        else if (c == '"')
            start = -1;
        else if (c == '\n' || c == '\r')
            return start;
    }
    return -1;
}

// The fault that stopped jsmn (error, having stopped at pos) into readers: a
// string broken over lines before pos first, as its missing quote is what
// made jsmn stop later; at the end of the text the string or the innermost
// object or array that is still open; else the character at pos.
static void find_fault(int32_t error, int32_t pos, int32_t opened)
{
    int32_t broken = string_past_line();
    readers.json_fault = FAULT_CHARACTER, readers.json_at = pos;
    if (broken >= 0 && broken <= pos) {
        readers.json_fault = FAULT_STRING_LINE, readers.json_at = broken;
    } else if (error == JSMN_ERROR_PART && pos < json_len && json[pos] == '"') {
        readers.json_fault = FAULT_STRING;
    } else if (error == JSMN_ERROR_PART) {
        while (opened-- > 0)
            if (tokens[opened].end < 0 && tokens[opened].start >= 0) {
                readers.json_at = tokens[opened].start;
                readers.json_fault = tokens[opened].type == JSMN_ARRAY ? FAULT_ARRAY : FAULT_OBJECT;
                return;
            }
    }
}

void json_place(int32_t at, int32_t *line, int32_t *column, char *text, uint16_t room,
                uint16_t *mark)
{
    int32_t start = 0, end = at;
    *line = 1;
    for (int32_t i = 0; i < at; i++)
        if (json[i] == '\n')
            ++*line, start = i + 1;
    while (end < json_len && json[end] != '\n' && json[end] != '\r')
        end++;
    *column = 1;
    for (int32_t i = start; i < at; i++)
        *column += ((uint8_t)json[i] & 0xC0) != 0x80;  // UTF-8: a character per lead byte
    uint16_t n = 0, keep = (uint16_t)(room - 1);
    if (at - start > keep / 2 && end - start > keep) {
        start = at - keep / 2;  // the fault in the middle, the cut shown
        while (start < at && ((uint8_t)json[start] & 0xC0) == 0x80)
            start++;
        str_copy(text, "...");
        n = 3;
    }
    *mark = n;
    for (int32_t i = start; i < end && n < keep; i++) {
        uint8_t c = (uint8_t)json[i];
        text[n++] = c < 0x20 || c == 0x7F ? ' ' : (char)c;
        *mark = (uint16_t)(*mark + (i < at && (c & 0xC0) != 0x80));
    }
    text[n] = '\0';
}

// The token after token i and everything inside it.
static int32_t after(int32_t i)
{
    int32_t end = tokens[i].end;
    do
        i++;
    while (i < token_count && tokens[i].start < end);
    return i;
}

// The value of key in the object at token o, or -1.
static int32_t member(int32_t o, const char *key)
{
    if (o < 0 || tokens[o].type != JSMN_OBJECT)
        return -1;
    uint16_t len = str_len(key);
    int32_t i = o + 1;
    for (int32_t k = 0; k < tokens[o].size && i + 1 < token_count; k++) {
        const jsmntok_t &t = tokens[i];
        if (t.type == JSMN_STRING && t.end - t.start == len) {
            int16_t same = 1;
            for (uint16_t c = 0; c < len; c++)
                same &= json[t.start + c] == key[c];
            if (same)
                return i + 1;
        }
        i = after(i + 1);
    }
    return -1;
}

static int16_t hex_digit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
         : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

enum text_fit { TEXT_WHOLE, TEXT_NONE, TEXT_CUT, TEXT_BAD };

// One character of a string at p, its escape decoded; 0x100 for an unknown
// escape.
static uint16_t next_char(const char *&p, const char *end)
{
    uint16_t c = (uint8_t)*p++;
    if (c != '\\' || p == end)
        return c;
    char e = *p++;
    const char plain[] = "\"\"\\\\//b\bf\fn\nr\rt\t";
    for (int16_t i = 0; plain[i] != '\0'; i += 2)
        if (plain[i] == e)
            return (uint8_t)plain[i + 1];
    if (e != 'u' || end - p < 4)
        return 0x100;
    c = 0;
    for (int16_t i = 0; i < 4; i++)
        c = (uint16_t)(c * 16 + hex_digit(*p++));  // jsmn checked the digits
    return c;
}

// The string at token v, its escapes decoded, into field as the record holds
// a text: at most width - 1 bytes, the rest NUL; *length gets its decoded
// length. TEXT_NONE when it is no string (the field left empty); TEXT_CUT when
// it is longer than the field holds, TEXT_BAD when it holds a NUL or a
// character beyond one byte: the field then holds what came before.
static text_fit text_value(int32_t v, uint8_t *field, uint16_t width, int32_t *length)
{
    mem_set(field, 0, width);
    *length = 0;
    if (v < 0 || tokens[v].type != JSMN_STRING)
        return TEXT_NONE;
    const char *p = json + tokens[v].start, *end = json + tokens[v].end;
    text_fit fit = TEXT_WHOLE;
    for (int32_t n = 0; p < end; n++) {
        uint16_t c = next_char(p, end);
        if (c == 0 || c > 0xFF)
            return TEXT_BAD;
        if (n < width - 1)
            field[n] = (uint8_t)c;
        else
            fit = TEXT_CUT;
        ++*length;
    }
    return fit;
}

static void copy(void *dst, const uint8_t *src, uint16_t n)
{
    for (uint16_t i = 0; i < n; i++)
        ((uint8_t *)dst)[i] = src[i];
}

// The sysop's name, the phone or the BBS's name: a text config.json lacks is left empty, one
// too long for its field cut to it, as CONFIG.DAT would hold them.
static void lenient_text(int32_t config, const char *key, uint8_t *field, uint16_t width,
                         uint8_t bit)
{
    int32_t length;
    text_fit fit = text_value(member(config, key), field, width, &length);
    if (fit == TEXT_NONE)
        readers.json_empty |= bit;
    else if (fit != TEXT_WHOLE)
        readers.json_cut |= bit;
}

int16_t read_config_json(void)
{
    int32_t len = read_whole("config.json");
    json_len = len;
    if (len < 0)
        return 0;
    if (len >= 3 && (uint8_t)json[0] == 0xEF && (uint8_t)json[1] == 0xBB &&
        (uint8_t)json[2] == 0xBF)
        json[0] = json[1] = json[2] = ' ';  // a byte-order mark (Windows editors): blanks
    jsmn_parser parser;
    jsmn_init(&parser);
    token_count = jsmn_parse(&parser, json, (size_t)len, tokens, TOKENS_MAX);
    readers.json = JSON_NOT_JSON;
    if (token_count == JSMN_ERROR_NOMEM)
        readers.json = JSON_TOO_BIG;
    else if (token_count < 0)
        find_fault(token_count, (int32_t)parser.pos, (int32_t)parser.toknext);
    else if (token_count == 0)
        readers.json_fault = FAULT_CHARACTER, readers.json_at = len;  // blanks only: a value missing
    if (token_count < 1)
        return 0;
    readers.json = JSON_NOT_OBJECT;
    if (tokens[0].type != JSMN_OBJECT || after(0) != token_count)
        return 0;
    int32_t config = member(0, "config");
    uint8_t datadir[sizeof syscfg.datadir], sysop[sizeof syscfg.sysopname];
    uint8_t phone[sizeof syscfg.systemphone];
    const json_verdict passed_over[] = {JSON_USED, JSON_NO_DATADIR, JSON_DATADIR_LONG,
                                        JSON_BAD_TEXT};
    readers.json = passed_over[text_value(member(config, "datadir"), datadir, sizeof datadir,
                                          &readers.json_at)];
    if (readers.json != JSON_USED)
        return 0;
    lenient_text(config, "sysopname", sysop, sizeof sysop, JSON_SYSOPNAME);
    lenient_text(config, "systemphone", phone, sizeof phone, JSON_SYSTEMPHONE);
    mem_set(&syscfg, 0, sizeof syscfg);  // the rest as a record that holds only these
    copy(syscfg.datadir, datadir, sizeof datadir);
    copy(syscfg.sysopname, sysop, sizeof sysop);
    copy(syscfg.systemphone, phone, sizeof phone);
    lenient_text(config, "systemname", (uint8_t *)syscfg.systemname, sizeof syscfg.systemname,
                 JSON_SYSTEMNAME);
    return 1;
}
