// configjson.cpp - WWIV 5's config.json, which the BBS reads since 5.6 in
// place of CONFIG.DAT: config.datadir, config.sysopname, config.systemphone
// and config.systemname go into syscfg, each within its field as the record
// would hold it. Built for the native programs only: no DOS WWIV writes one.
//
// A file WWIV's parser refuses is not used (jsonsyntax.cpp says where it
// goes wrong); one that is JSON is tokenised with jsmn: no allocation,
// tokens in a fixed table. A file that does not fit the buffer or the
// table, is no single JSON object, holds a NUL, or lacks a config.datadir
// that fits its field whole is not used (readers.json says why). The
// sysop's name, the phone and the BBS's name may be missing (left empty) or
// too long (cut to the field). Escapes are decoded as WWIV decodes them:
// \u escapes to UTF-8.
#define JSMN_STATIC
#define JSMN_PARENT_LINKS  // else each closing bracket looks back through every token
// Not JSMN_STRICT: jsonsyntax.cpp has checked the text, NaN and Infinity included, which
// jsmn's strict mode would refuse.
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

/* ---- Where a fault lies ---- */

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

static uint32_t hex4(const char *p)
{
    uint32_t code = 0;
    for (int16_t i = 0; i < 4; i++)
        code = code * 16 + (uint32_t)hex_digit(p[i]);
    return code;
}

static uint16_t utf8_bytes(uint32_t code, uint8_t *out)
{
    const uint8_t lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    uint16_t n = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    for (uint16_t k = (uint16_t)(n - 1); k > 0; k--, code >>= 6)
        out[k] = (uint8_t)(0x80 | (code & 0x3F));
    out[0] = (uint8_t)(lead[n] | code);
    return n;
}

// One character of a string at p into out as WWIV's parser decodes it: an
// escape of a control, quote or slash as its byte, a \u escape (a UTF-16
// pair as one) as UTF-8, anything else byte for byte. Its bytes' count.
static uint16_t next_bytes(const char *&p, uint8_t *out)
{
    out[0] = (uint8_t)*p++;
    if (out[0] != '\\')
        return 1;
    char e = *p++;
    const char plain[] = "\"\"\\\\//b\bf\fn\nr\rt\t";
    for (int16_t i = 0; plain[i] != '\0'; i += 2)
        if (plain[i] == e)
            return out[0] = (uint8_t)plain[i + 1], 1;
    uint32_t code = hex4(p);  // a \u escape: jsonsyntax.cpp checked its digits and its pair
    p += 4;
    if (code >= 0xD800 && code <= 0xDBFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (hex4(p + 2) - 0xDC00);
        p += 6;
    }
    return utf8_bytes(code, out);
}

// The string at token v, its escapes decoded, into field as the record holds
// a text: at most width - 1 bytes, the rest NUL; *length gets its decoded
// length in bytes. TEXT_NONE when it is no string (the field left empty);
// TEXT_CUT when it is longer than the field holds, TEXT_BAD when it holds a
// NUL (an escape of one): the field then holds what came before, as WWIV
// reads the text only up to it.
static text_fit text_value(int32_t v, uint8_t *field, uint16_t width, int32_t *length)
{
    mem_set(field, 0, width);
    *length = 0;
    if (v < 0 || tokens[v].type != JSMN_STRING)
        return TEXT_NONE;
    const char *p = json + tokens[v].start, *end = json + tokens[v].end;
    text_fit fit = TEXT_WHOLE;
    while (p < end) {
        uint8_t bytes[4];
        for (uint16_t k = 0, n = next_bytes(p, bytes); k < n; k++, ++*length) {
            if (bytes[k] == 0)
                return TEXT_BAD;
            if (*length < width - 1)
                field[*length] = bytes[k];
            else
                fit = TEXT_CUT;
        }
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
    readers.json = json_syntax(json, len);
    if (readers.json != JSON_USED)
        return 0;
    jsmn_parser parser;
    jsmn_init(&parser);
    token_count = jsmn_parse(&parser, json, (size_t)len, tokens, TOKENS_MAX);
    readers.json = JSON_TOO_BIG;
    if (token_count < 1)  // the text is one JSON value: only the table can run short
        return 0;
    readers.json = JSON_NOT_OBJECT;
    if (tokens[0].type != JSMN_OBJECT)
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
