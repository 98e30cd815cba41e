// keydump - shows the DOS key code of every key pressed, for trying a
// terminal by hand: "0,75 Left" for an extended key, the code and the
// character for the others. Ctrl-C (code 3) ends it. Portable: only the
// toolkit and the platform, so it runs wherever the door does.
#include "doorkit.h"
#include "platform.h"
#include "scancodes.h"

struct scan_name {
    uint8_t scan;
    const char *name;
};

static const scan_name names[] = {
    {SCAN_CTRL_AT, "Ctrl-@"},        {SCAN_SHIFT_TAB, "Shift-Tab"},
    {SCAN_F1, "F1"},                 {SCAN_F1 + 1, "F2"},
    {SCAN_F1 + 2, "F3"},             {SCAN_F1 + 3, "F4"},
    {SCAN_F1 + 4, "F5"},             {SCAN_F1 + 5, "F6"},
    {SCAN_F1 + 6, "F7"},             {SCAN_F1 + 7, "F8"},
    {SCAN_F1 + 8, "F9"},             {SCAN_F10, "F10"},
    {SCAN_HOME, "Home"},             {SCAN_UP, "Up"},
    {SCAN_PGUP, "PgUp"},             {SCAN_LEFT, "Left"},
    {SCAN_RIGHT, "Right"},           {SCAN_END, "End"},
    {SCAN_DOWN, "Down"},             {SCAN_PGDN, "PgDn"},
    {SCAN_INSERT, "Insert"},         {SCAN_DELETE, "Delete"},
    {SCAN_CTRL_LEFT, "Ctrl-Left"},   {SCAN_CTRL_RIGHT, "Ctrl-Right"},
    {SCAN_CTRL_END, "Ctrl-End"},     {SCAN_CTRL_HOME, "Ctrl-Home"},
};

static const char *name_of(uint8_t scan)
{
    for (const scan_name &n : names)
        if (n.scan == scan)
            return n.name;
    return "?";
}

static void show_plain(uint8_t c)
{
    if (c == KEY_BACKSPACE)
        out_str("8 Backspace\n");
    else if (c == KEY_ENTER)
        out_str("13 Enter\n");
    else if (c == KEY_ESC)
        out_str("27 Esc\n");
    else if (c < 32)
        out_printf("%d Ctrl-%c\n", c, c + 64);
    else
        out_printf("%d '%c'\n", c, c);
}

int main(void)
{
    pl_init();
    out_str("Press keys to see their DOS codes; Ctrl-C ends.\n");
    for (;;) {
        uint8_t c = getkey();
        if (c == 3)
            break;
        if (c == 0) {
            uint8_t scan = getkey();
            out_printf("0,%d %s\n", scan, name_of(scan));
        } else {
            show_plain(c);
        }
    }
    door_exit(0);
}
