/* com.ld - layout of the .COM program: one segment, the file loaded at
   offset 100h behind the PSP; start-up code first, .bss and the stack above
   the file's end, and nothing above the stack: the program keeps
   __memory_paragraphs of memory from its PSP on. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

STACK_SIZE = 0x2000;

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.startup))
        *(.text .text.*)
    }
    .rodata : { *(.rodata .rodata.*) }
    .init_array : {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
    }
    .data : { *(.data .data.*) }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __bss_end = .;
    }
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) }
}

__stack_top = ALIGN(__bss_end, 4) + STACK_SIZE;
__memory_paragraphs = (__stack_top + 15) / 16;

ASSERT(__stack_top <= 0xFFFC, "VOSKLAR.COM: no room left for the stack")
