// keydump - shows the DOS key code of every key pressed, for trying a
// terminal by hand: "0,75 Left" for an extended key, the code and the
// character for the others. Ctrl-C (code 3) ends it. Portable: only the
// toolkit and the platform, so it runs wherever the door does.
#include "doorkit.h"
#include "platform.h"

struct scan_name {
    uint8_t scan;
    const char *name;
};

static const scan_name names[] = {
    {3, "Ctrl-@"},       {15, "Shift-Tab"},   {59, "F1"},         {60, "F2"},
    {61, "F3"},          {62, "F4"},          {63, "F5"},         {64, "F6"},
    {65, "F7"},          {66, "F8"},          {67, "F9"},         {68, "F10"},
    {71, "Home"},        {72, "Up"},          {73, "PgUp"},       {75, "Left"},
    {77, "Right"},       {79, "End"},         {80, "Down"},       {81, "PgDn"},
    {82, "Insert"},      {83, "Delete"},      {115, "Ctrl-Left"}, {116, "Ctrl-Right"},
    {117, "Ctrl-End"},   {119, "Ctrl-Home"},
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
    if (c == 8)
        out_str("8 Backspace\n");
    else if (c == 13)
        out_str("13 Enter\n");
    else if (c == 27)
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
