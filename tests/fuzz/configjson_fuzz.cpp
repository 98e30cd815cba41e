// Fuzz target: config.json on any bytes. A file that is used fills only the
// four texts, within their fields; one that is not leaves syscfg as it was.
#include <cstring>

#include "fake_platform.h"
#include "fuzz_files.h"
#include "logon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_enter_folder();
    fuzz_write("config.json", data, size);
    fake::reset();
    memset(&syscfg, 0x5A, sizeof syscfg);
    configrec before = syscfg;
    if (!read_config_json()) {
        if (memcmp(&before, &syscfg, sizeof syscfg) != 0)
            __builtin_trap();  // a file not used changed the record
        return 0;
    }
    // Zero but for the four fields.
    memset(&before, 0, sizeof before);
    memcpy(before.datadir, syscfg.datadir, sizeof syscfg.datadir);
    memcpy(before.sysopname, syscfg.sysopname, sizeof syscfg.sysopname);
    memcpy(before.systemphone, syscfg.systemphone, sizeof syscfg.systemphone);
    memcpy(before.systemname, syscfg.systemname, sizeof syscfg.systemname);
    if (memcmp(&before, &syscfg, sizeof syscfg) != 0)
        __builtin_trap();
    return 0;
}
