// Fuzz target: the three record readers on any bytes, with any user number.
// The first two bytes are the user number; CONFIG.DAT holds the next part
// (so its datadir text is fuzzed too, and names where the others are looked
// for), USER.LST and STATUS.DAT the rest.
#include <cstring>

#include "bbsfiles.h"
#include "fake_platform.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_enter_folder();
    if (size < 2)
        return 0;
    size_t config = size > 2 + 5660 ? 5660 : size - 2;
    fuzz_write("CONFIG.DAT", data + 2, config);
    fuzz_write("USER.LST", data + 2 + config, size - 2 - config);
    fuzz_write("STATUS.DAT", data + 2 + config, size - 2 - config);
    fake::reset();
    memset(&syscfg, 0, sizeof syscfg);
    memset(&thisuser, 0, sizeof thisuser);
    memset(&status, 0, sizeof status);
    usernum = static_cast<int16_t>(data[0] | data[1] << 8);
    if (read_config() != 1)
        __builtin_trap();
    read_user();
    read_status();
    return 0;
}
