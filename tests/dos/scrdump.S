# scrdump.S - SCRDUMP.COM, a helper of the DOSBox tests: writes the text
# screen (80 x 25 cells of character and attribute from B800:0000), then the
# cursor (column byte, row byte, 0-based) and its shape (the BIOS's CX: end
# scan line byte, start scan line byte) to the file SCREEN in the current
# directory, so that a run on the console can be checked afterwards.
        .code16
        .text
        .globl  _start
_start:
        movb    $0x3C, %ah              # create SCREEN
        xorw    %cx, %cx
        movw    $name, %dx
        int     $0x21
        jc      failed
        movw    %ax, %bx

        pushw   %ds                     # the cells, straight from video memory
        movw    $0xB800, %ax
        movw    %ax, %ds
        xorw    %dx, %dx
        movw    $4000, %cx
        movb    $0x40, %ah
        int     $0x21
        popw    %ds

        pushw   %bx
        movb    $0x03, %ah              # the cursor of page 0
        xorb    %bh, %bh
        int     $0x10
        popw    %bx
        movw    %dx, cursor
        movw    %cx, cursor + 2
        movw    $cursor, %dx
        movw    $4, %cx
        movb    $0x40, %ah
        int     $0x21

        movb    $0x3E, %ah
        int     $0x21
        movw    $0x4C00, %ax
        int     $0x21
failed:
        movw    $0x4C01, %ax
        int     $0x21

name:   .asciz  "SCREEN"
cursor: .word   0, 0
