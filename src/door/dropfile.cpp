// dropfile.cpp - the drop file the command line names. WWIV puts the path
// in place of %1 or %E unquoted, so a BBS root with a space in it splits the
// path into words; and a word that names no file may be one of WWIV's
// tokens typed as it stands or one of the door's options mistyped, which
// the reports then name.
#include "door.h"
#include "doorkit.h"
#include "platform.h"
#include "reports.h"

int16_t drop_joined = 1;

int16_t drop_words(int16_t count, char **args, const char **path)
{
    static char joined[FOLDER_ROOM];
    *path = args[0];
    drop_joined = 1;
    mem_size n = str_len(args[0]);
    if (count < 2 || pl_find(args[0]) || n >= sizeof joined)
        return 1;
    str_copy(joined, args[0]);
    for (int16_t k = 1; k < count && n + 1u + str_len(args[k]) < sizeof joined; k++) {
        joined[n++] = ' ';
        str_copy(joined + n, args[k]);
        n += str_len(args[k]);
        if (pl_find(joined)) {
            *path = joined;
            drop_joined = (int16_t)(k + 1);
            return drop_joined;
        }
    }
    return 1;
}

int16_t is_own_program(const char *path)
{
    char self[FOLDER_ROOM];
    uint8_t a[64], b[64];
    if (!pl_program(self, sizeof self))
        return 0;
    int16_t f = pl_open(path, PL_READ), g = pl_open(self, PL_READ);
    int16_t same = f >= 0 && g >= 0 && pl_size(f) == pl_size(g) && pl_seek(f, 0) && pl_seek(g, 0);
    for (int16_t n = 1; same && n > 0;) {
        n = pl_read(f, a, sizeof a);
        same = n >= 0 && pl_read(g, b, sizeof b) == n;
        for (int16_t i = 0; same && i < n; i++)
            same = a[i] == b[i];
    }
    if (f >= 0)
        pl_close(f);
    if (g >= 0)
        pl_close(g);
    return same;
}

const char *shape_name(uint8_t shape)
{
    static const char *const names[] = {
        "a chain.txt", "a DOOR.SYS", "a DORINFO1.DEF", "a program or PCBOARD.SYS, no text"};
    return names[shape <= SHAPE_BINARY ? shape : (uint8_t)SHAPE_BINARY];
}

// The node's file a token of WWIV's stands for: door32.sys for %E, the
// chain file for %1 and %C; 0 for any other word.
static const char *token_file(const char *word)
{
    if (word[0] != '%' || word[1] == '\0' || word[2] != '\0')
        return 0;
    uint8_t c = to_upper((uint8_t)word[1]);
    for (uint8_t i = 0; c == 'E' && i < drop_file_count; i++)
        if (is_door32(drop_file(i)))
            return drop_file(i);
    return c == '1' || c == 'C' || c == 'E' ? drop_file(0) : 0;
}

#ifdef VOSKLAR_CONFIG_JSON
// A word of digits only, as WWIV 5 puts in place of %H, %N and other tokens
// of numbers (WWIV 4 has none of them).
static int16_t all_digits(const char *word)
{
    const char *p = word;
    while (*p >= '0' && *p <= '9')
        p++;
    return p > word && *p == '\0';
}
#endif

// One of the door's own options, --check, --help or --version, in another
// case or with other dashes or a slash; or any word after two dashes, which
// no drop file's path starts with.
static int16_t mistyped_option(const char *word)
{
    const char *p = word;
    while (*p == '-' || *p == '/')
        p++;
    return (p > word && (str_ieq(p, "check") || str_ieq(p, "help") || str_ieq(p, "version"))) ||
           (word[0] == '-' && word[1] == '-' && *p != '\0');
}

void drop_advice(const char *word, int16_t more, char **rest)
{
    uint16_t seconds;
    const char *node = token_file(word);
    if (node != 0)
        out_printf(token_advice, is_door32(node) ? "door32.sys" : "chain.txt", word, node);
#ifdef VOSKLAR_CONFIG_JSON
    else if (all_digits(word))
        out_str(number_advice);
#endif
    else if (mistyped_option(word))
        out_printf(option_advice, word);
    else if (more > 0 && door_option(rest[0], &seconds) == OPTION_OTHER)
        out_str(space_advice);
}
