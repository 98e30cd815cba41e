// scancodes.h - the DOS key codes the door and its toolkit act on.
//
// An extended key reaches a program as a zero followed by its scan code (the
// BIOS's code for the key); a scan code means nothing without that zero, since
// on its own the same byte is a letter.
#ifndef VOSKLAR_SCANCODES_H
#define VOSKLAR_SCANCODES_H

/* Plain keys */
enum {
    KEY_BACKSPACE = 8,
    KEY_ENTER = 13,
    KEY_ESC = 27,
};

/* Extended keys: the code after the zero */
enum {
    SCAN_CTRL_AT = 3,       // Ctrl-@ (the keyboard's NUL)
    SCAN_SHIFT_TAB = 15,
    SCAN_F1 = 59,           // F1 to F10 are 59 to 68
    SCAN_F10 = 68,
    SCAN_HOME = 71,
    SCAN_UP = 72,
    SCAN_PGUP = 73,
    SCAN_LEFT = 75,
    SCAN_RIGHT = 77,
    SCAN_END = 79,
    SCAN_DOWN = 80,
    SCAN_PGDN = 81,
    SCAN_INSERT = 82,
    SCAN_DELETE = 83,
    SCAN_CTRL_LEFT = 115,
    SCAN_CTRL_RIGHT = 116,
    SCAN_CTRL_END = 117,
    SCAN_CTRL_HOME = 119,
};

#endif
