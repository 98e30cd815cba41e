# scrollon.S - SCROLLON.COM, a helper of the DOSBox tests: switches Scroll
# Lock on in the BIOS keyboard flags (0040:0017, bit 10h), where the door
# looks for the sysop's availability; the bit stays for the next program.
        .code16
        .text
        .globl  _start
_start:
        movw    $0x40, %ax
        movw    %ax, %es
        orb     $0x10, %es:0x17
        movw    $0x4C00, %ax
        int     $0x21
