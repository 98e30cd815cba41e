# start.S - entry of the .COM program. DOS loads it at offset 100h with
# CS = DS = ES = SS = the segment of its PSP and SP at the top of the
# segment. The compiled code is 32-bit code with size prefixes (g++ -m16): it
# addresses the stack through ESP and calls and returns with 32-bit addresses.

        .code16
        .section .startup, "ax"
        .globl  _start

        PSP_TAIL_LENGTH = 0x80          # length of the command tail
        PSP_TAIL = 0x81                 # the tail itself, ended by CR
        MAX_ARGS = 16                   # argv[0] and up to 15 words of the tail

_start:
        cld

        # Keep what the program takes from its PSP on (com.ld: the file, .bss
        # and the stack), and give back the rest (ES is the PSP); first of
        # all, as DOS may have loaded it into less: a DESQview window, TSRs.
        movb    $0x4A, %ah
        movw    $__memory_paragraphs, %bx
        int     $0x21
        jc      no_memory
        movl    $__stack_top, %esp

        # .bss is not in the file: clear it.
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb

        # The command tail, split on blanks into words copied to argbuf;
        # DX counts argc, BX walks argv, AH is 1 inside a word.
        movl    $progname, argv
        movw    $1, %dx
        movw    $argv + 4, %bx
        movw    $PSP_TAIL, %si
        movw    $argbuf, %di
        movzbw  PSP_TAIL_LENGTH, %cx
        cmpw    $127, %cx
        jbe     1f
        movw    $127, %cx
1:      xorb    %ah, %ah
next_char:
        jcxz    end_of_tail
        lodsb
        decw    %cx
        cmpb    $'\r', %al
        je      end_of_tail
        cmpb    $' ', %al
        je      blank
        cmpb    $'\t', %al
        je      blank
        testb   %ah, %ah
        jnz     store
        cmpw    $MAX_ARGS, %dx
        je      end_of_tail
        movw    %di, (%bx)              # the high word is zero with the rest of .bss
        addw    $4, %bx
        incw    %dx
        movb    $1, %ah
store:  stosb
        jmp     next_char
blank:  testb   %ah, %ah
        jz      next_char
        xorb    %ah, %ah
        movb    $0, (%di)
        incw    %di
        jmp     next_char
end_of_tail:
        movb    $0, (%di)
        movzwl  %dx, %edx
        movl    %edx, argc

        # Static constructors, in case the compiler made any.
        movw    $__init_array_start, %si
2:      cmpw    $__init_array_end, %si
        jae     3f
        calll   *(%si)
        addw    $4, %si
        jmp     2b

3:      pushl   $argv
        pushl   argc
        calll   main
        movb    $0x4C, %ah              # AL: the low byte of main's result
        int     $0x21

no_memory:
        movb    $0x09, %ah
        movw    $no_memory_text, %dx
        int     $0x21
        movw    $0x4C08, %ax
        int     $0x21

        .section .rodata
progname:
        .asciz  "VOSKLAR"
no_memory_text:
        .ascii  "Not enough memory\r\n$"

        .bss
        .balign 4
argc:   .skip   4
argv:   .skip   4 * (MAX_ARGS + 1)      # ends with a null pointer
argbuf: .skip   130                     # the tail's words and their zeros
