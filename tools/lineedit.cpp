// lineedit - tries the toolkit's line editor: a prompt and a field of WIDTH
// cells (20 unless given) on the current line; Enter ends the edit, and the
// text is shown with its length. Portable: it builds for DOS as LINEEDIT.COM
// too, where the DOSBox tests run it on the console.
#include "doorkit.h"
#include "platform.h"

int main(int argc, char **argv)
{
    pl_init();
    int16_t width = argc > 1 ? (int16_t)str_tol(argv[1]) : 20;
    char text[500];
    out_str("\x1b[0mType a line: ");
    int16_t n = input(text, width);
    out_printf("\x1b[0mYou typed \"%s\" (length %d).\n", text, n);
    door_exit(0);
}
