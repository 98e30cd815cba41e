# The DOS .COM: the host's g++ in 16-bit mode and binutils' ld and objcopy.
# scripts/build-dos configures a build with this file.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(VOSKLAR_PLATFORM dos)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

include(${CMAKE_CURRENT_LIST_DIR}/dos-flags.cmake)
execute_process(COMMAND g++ -print-file-name=include OUTPUT_VARIABLE gcc_include
  OUTPUT_STRIP_TRAILING_WHITESPACE)
list(APPEND DOS_CXX_FLAGS -isystem ${gcc_include} -ffunction-sections -fdata-sections)
list(JOIN DOS_CXX_FLAGS " " flags)
set(CMAKE_CXX_FLAGS_INIT "${flags}")
set(CMAKE_ASM_FLAGS_INIT "-m16")

# A program is linked by the .COM linker script into an ELF image, whose bytes
# from 100h on are the .COM file.
set(CMAKE_CXX_LINK_EXECUTABLE
  "ld -m elf_i386 -T ${CMAKE_CURRENT_LIST_DIR}/../src/platform/dos/com.ld --gc-sections -z noexecstack --no-warn-rwx-segments -Map <TARGET>.map -o <TARGET>.elf <OBJECTS> <LINK_LIBRARIES>"
  "objcopy -O binary <TARGET>.elf <TARGET>")
