# dostrap.S - DOSTRAP.COM, a helper of the DOSBox tests: runs a program,
#   DOSTRAP MODE PROGRAM [ARGUMENTS]
# with one of DOS's traps that DOSBox leaves out played in front of DOSBox's
# INT 21h, and ends with the program's status. MODE is
#   C  a Ctrl-C waiting in the input meets the console status call (AH=0Bh)
#      as under DOS: the call takes it and calls INT 23h, then asks again;
#      a key that is no Ctrl-C is kept for the next key call (AH=06h, 07h,
#      08h);
#   B  Ctrl-Break was pressed before the program's first write (AH=40h):
#      that call meets it and calls INT 23h first, as under DOS;
#   E  every open (AH=3Dh) of a name on drive A: meets a drive that is not
#      ready: INT 24h is called as DOS calls it, again while it answers
#      Retry; Fail (or Ignore) fails the open with error 83, Abort ends the
#      program;
#   Mn the program is loaded into a hole of n KiB (less its environment)
#      between two blocks of this program's, as in a small DESQview window;
#      when the memory block after the hole is no longer whole (its MCB
#      overwritten) the status is EEh.
# The program starts with INT 23h and 24h as COMMAND.COM leaves them, less
# the wait for a sysop's key: a Ctrl-C ends the program (status 23h), a
# critical error is answered Abort (the program ends with status 24h).
        .code16
        .text
        .globl  _start

        PSP_TAIL_LENGTH = 0x80
        PSP_TAIL = 0x81
        KEEP_PARAGRAPHS = 0x100         # 4 KiB: this program, its PSP and stack
        ZF = 0x40
        GUARD = 16                      # paragraphs of the block after the hole
        CF = 0x01

_start:
        movw    $KEEP_PARAGRAPHS * 16 - 2, %sp
        movb    $0x4A, %ah              # give the rest of memory to the program
        movw    $KEEP_PARAGRAPHS, %bx
        int     $0x21

        movw    $PSP_TAIL, %si          # the mode, the program's name, its tail
        call    skip_blanks
        lodsb
        andb    $0xDF, %al
        movb    %al, mode
        xorw    %bx, %bx                # its number, in BX
1:      lodsb
        subb    $'0', %al
        cmpb    $9, %al
        ja      2f
        imulw   $10, %bx
        cbtw
        addw    %ax, %bx
        jmp     1b
2:      decw    %si
        movw    %bx, number
        call    skip_blanks
        movw    $program, %di
1:      lodsb
        cmpb    $' ', %al
        jbe     2f
        stosb
        jmp     1b
2:      movb    $0, (%di)
        decw    %si
        movw    $tail + 1, %di
        xorw    %cx, %cx
3:      lodsb
        cmpb    $'\r', %al
        je      4f
        stosb
        incw    %cx
        jmp     3b
4:      movb    $'\r', (%di)
        movb    %cl, tail
        movw    %cs, tail_segment
        movw    %cs, fcb1_segment
        movw    %cs, fcb2_segment

        movw    $0x3521, %ax            # INT 21h through hook21
        int     $0x21
        movw    %bx, old21
        movw    %es, old21 + 2
        pushw   %cs
        popw    %es
        movw    $0x2521, %ax
        movw    $hook21, %dx
        int     $0x21
        movw    $0x2523, %ax
        movw    $default23, %dx
        int     $0x21
        movw    $0x2524, %ax
        movw    $default24, %dx
        int     $0x21

        cmpb    $'M', mode
        jne     1f
        call    make_hole
1:      movw    %sp, saved_sp
        movw    $0x4B00, %ax            # run it
        movw    $program, %dx
        movw    $exec_block, %bx
        int     $0x21
        cli
        movw    %cs, %ax
        movw    %ax, %ss
        movw    %cs:saved_sp, %sp
        sti
        movw    %ax, %ds
        movw    %ax, %es
        movb    $0xFF, %bl              # status FFh: it could not be run
        jc      5f
        movb    $0x4D, %ah
        int     $0x21
        movb    %al, %bl
        cmpb    $'M', mode
        jne     5f
        pushw   %bx
        movw    $0x5803, %ax
        movzbw  umb_link, %bx
        int     $0x21
        popw    %bx
        movw    guard, %ax              # the guard's MCB: 'M' or 'Z', and this program's
        decw    %ax
        movw    %ax, %es
        movb    %es:0, %al
        movw    %es:1, %dx
        pushw   %cs
        popw    %es
        cmpw    guard_owner, %dx
        jne     6f
        cmpb    $'M', %al
        je      5f
        cmpb    $'Z', %al
        je      5f
6:      movb    $0xEE, %bl
5:      pushw   %ds
        movw    $0x2521, %ax
        ldsw    old21, %dx
        int     $0x21
        popw    %ds
        movb    %bl, %al
        movb    $0x4C, %ah
        int     $0x21

# Free memory as [block][hole of the number's KiB][block of GUARD paragraphs],
# the last one free block cut in three, the hole freed again; upper memory
# unlinked meanwhile (DOSBox links it), else a program goes there.
make_hole:
        movw    $0x5802, %ax
        int     $0x21
        movb    %al, umb_link
        movw    $0x5803, %ax
        xorw    %bx, %bx
        int     $0x21
        movw    number, %cx
        shlw    $6, %cx                 # KiB to paragraphs
        call    largest
        subw    %cx, %bx
        subw    $GUARD + 2, %bx         # the hole's MCB, the last block and its MCB
        call    allocate
        call    largest
        subw    $GUARD + 1, %bx
        call    allocate
        pushw   %ax
        call    largest
        call    allocate
        movw    %ax, guard
        pushw   %es                     # the owner DOS wrote in its MCB
        decw    %ax
        movw    %ax, %es
        movw    %es:1, %ax
        movw    %ax, guard_owner
        popw    %es
        popw    %es
        movb    $0x49, %ah
        int     $0x21
        pushw   %cs
        popw    %es
        ret

largest:
        movw    $0xFFFF, %bx            # fails: BX is the largest block there is
allocate:
        movb    $0x48, %ah
        int     $0x21
        ret

skip_blanks:
        lodsb
        cmpb    $' ', %al
        je      skip_blanks
        cmpb    $'\t', %al
        je      skip_blanks
        decw    %si
        ret

# ---- The INT 21h in front of DOSBox's ----

hook21:
        cmpb    $'C', %cs:mode
        jne     1f
        cmpb    $0x0B, %ah
        je      status_call
        cmpb    $0x06, %ah
        je      direct_call
        cmpb    $0x07, %ah
        je      key_call
        cmpb    $0x08, %ah
        je      key_call
1:      cmpb    $'B', %cs:mode
        jne     1f
        cmpb    $0x40, %ah
        jne     chain
        movb    $0, %cs:mode            # once
        int     $0x23
        jmp     chain
1:      cmpb    $'E', %cs:mode
        jne     chain
        cmpb    $0x3D, %ah
        je      open_call
chain:  ljmp    *%cs:old21

# Calls DOSBox's INT 21h with the registers as they are.
dos:    pushf
        lcall   *%cs:old21
        ret

status_call:
        cmpb    $0, %cs:held_valid
        jne     2f
        call    dos
        testb   %al, %al
        jz      3f
        movb    $0x07, %ah
        call    dos
        cmpb    $3, %al
        je      1f
        movb    %al, %cs:held
        movb    $1, %cs:held_valid
        jmp     2f
1:      int     $0x23                   # Ctrl-C: if the handler returns, ask again
        movb    $0x0B, %ah
        jmp     status_call
2:      movb    $0xFF, %al
3:      movb    $0x0B, %ah
        iret

direct_call:
        cmpb    $0xFF, %dl
        jne     chain
        cmpb    $0, %cs:held_valid
        je      chain
        call    take_held
        pushw   %bp
        movw    %sp, %bp
        andw    $~ZF, 6(%bp)            # the flags the caller gets back: a key
        popw    %bp
        iret

key_call:
        cmpb    $0, %cs:held_valid
        je      chain
        call    take_held
        iret

take_held:
        movb    %cs:held, %al
        movb    $0, %cs:held_valid
        ret

open_call:
        pushw   %bx
        movw    %dx, %bx
        cmpb    $':', 1(%bx)
        jne     1f
        movb    (%bx), %bl
        orb     $0x20, %bl
        cmpb    $'a', %bl
1:      popw    %bx
        jne     chain
        pushw   %bp
        pushw   %si
        pushw   %di
2:      movw    $0x3800, %ax            # Fail, Retry and Ignore allowed, a read; drive A
        movw    $2, %di                 # drive not ready
        xorw    %bp, %bp
        xorw    %si, %si
        int     $0x24
        cmpb    $1, %al
        je      2b
        cmpb    $2, %al
        je      abort
        popw    %di
        popw    %si
        movw    %sp, %bp
        orw     $CF, 6(%bp)             # the flags the caller gets back: failed
        popw    %bp
        movw    $83, %ax                # fail on INT 24h
        iret
abort:  movw    $0x4C24, %ax
        int     $0x21

# ---- What COMMAND.COM leaves a program ----

default23:
        movw    $0x4C23, %ax
        int     $0x21
default24:
        movb    $2, %al
        iret

mode:           .byte   0
number:         .word   0
guard:          .word   0               # the block after the hole
guard_owner:    .word   0
umb_link:       .byte   0               # upper memory's link state before
held:           .byte   0
held_valid:     .byte   0
old21:          .word   0, 0
saved_sp:       .word   0
exec_block:     .word   0               # the environment: this program's
                .word   tail
tail_segment:   .word   0
                .word   0x5C            # this program's two FCBs
fcb1_segment:   .word   0
                .word   0x6C
fcb2_segment:   .word   0
program:        .skip   80
tail:           .skip   129
