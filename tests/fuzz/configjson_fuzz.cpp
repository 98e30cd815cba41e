// Fuzz target: config.json on any bytes. A file that is used fills only the
// four texts, within their fields; one that is not leaves syscfg as it was.
// A fault lies within the file, and its shown line fits the room given with
// the mark inside it.
#include <cstring>

#include "bbsfiles.h"
#include "fake_platform.h"
#include "fuzz_files.h"

static size_t fuzz_size;  // the file's bytes

static void check_place(void)
{
    if (readers.json_at < 0 || static_cast<size_t>(readers.json_at) > fuzz_size)
        __builtin_trap();
    for (uint16_t room : {8, 40, 80}) {
        char text[81];
        memset(text, 0x5A, sizeof text);
        int32_t line, column;
        uint16_t mark;
        json_place(readers.json_at, &line, &column, text, room, &mark);
        size_t n = strnlen(text, sizeof text);
        if (n >= room || text[room] != 0x5A || line < 1 || column < 1 || mark > n)
            __builtin_trap();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_enter_folder();
    fuzz_write("config.json", data, size);
    fuzz_size = size;
    fake::reset();
    memset(&syscfg, 0x5A, sizeof syscfg);
    configrec before = syscfg;
    if (!read_config_json()) {
        if (memcmp(&before, &syscfg, sizeof syscfg) != 0)
            __builtin_trap();  // a file not used changed the record
        if (readers.json == JSON_NOT_JSON)
            check_place();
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
