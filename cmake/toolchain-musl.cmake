# Toolchain for the statically linked Linux door: Debian's g++ against musl's
# C library (musl-tools). The door needs nothing of the C++ runtime, so it
# links musl's libc and libgcc alone and has no dynamic section.
set(CMAKE_CXX_COMPILER g++)

set(MUSL_SPECS /usr/lib/x86_64-linux-musl/musl-gcc.specs)
if(NOT EXISTS ${MUSL_SPECS})
  message(FATAL_ERROR "${MUSL_SPECS} is missing (Debian package musl-tools)")
endif()
execute_process(COMMAND g++ -print-file-name=include
  OUTPUT_VARIABLE GCC_INCLUDE OUTPUT_STRIP_TRAILING_WHITESPACE)

set(CMAKE_CXX_FLAGS_INIT "-specs=${MUSL_SPECS} -nostdinc -isystem /usr/include/x86_64-linux-musl \
-isystem ${GCC_INCLUDE} -fno-exceptions -fno-rtti -fno-threadsafe-statics")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -nodefaultlibs -s")  # the specs come with the flags
set(CMAKE_CXX_STANDARD_LIBRARIES "-Wl,--start-group -lc -lgcc -lgcc_eh -Wl,--end-group")
