// Fuzz target: the chain-file readers on any bytes.
#include "bbsfiles.h"
#include "fake_platform.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_enter_folder();
    fuzz_write("CHAIN.TXT", data, size);
    fake::reset();
    if (read_chainfile("CHAIN.TXT") != 1)
        __builtin_trap();
    check_for_ansi("CHAIN.TXT");
    return 0;
}
