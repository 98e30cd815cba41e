# The Windows program: Debian's mingw-w64 cross compiler for 64-bit Windows,
# linked statically, so that vosklar.exe needs no DLL beyond Windows's own.
# scripts/build-windows configures a build with this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VOSKLAR_PLATFORM win32)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)  # the host's header-only jsmn serves Windows too

set(CMAKE_CXX_FLAGS_INIT "-Os")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s -Wl,--no-insert-timestamp")  # the same bytes on every build
