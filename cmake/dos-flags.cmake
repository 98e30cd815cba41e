# Compiler flags of the DOS .COM: real-mode code for a 386 or later, with no C
# library, runtime or start files. The DOS toolchain builds with them, and the
# native build's portability check compiles every portable source with them.
set(DOS_CXX_FLAGS
  -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-pie
  -fno-asynchronous-unwind-tables -fno-unwind-tables -fno-stack-protector
  -fno-threadsafe-statics -fno-use-cxa-atexit -fno-tree-loop-distribute-patterns
  -nostdlib -nostdinc --param=min-pagesize=0 -mpreferred-stack-boundary=2)
