// records.cpp - readers of the BBS's three record files. Each record is
// cleared, then read whole, as raw bytes, in one read: a short file leaves the
// rest zero, and a long one is read only as far as the record goes.
#include "doorkit.h"
#include "logon.h"
#include "platform.h"

configrec syscfg;
userrec thisuser;
statusrec status;

static int16_t read_record(const char *path, int32_t offset, void *record, uint16_t size)
{
    int16_t h = pl_open(path, PL_READ);
    if (h < 0)
        return 0;
    mem_set(record, 0, size);
    // A negative offset lies before the file (a user number above 32767 on the
    // chain file wraps): nothing is read, so no other caller's record can
    // stand in for the caller's own.
    if (offset >= 0 && pl_seek(h, offset))
        pl_read(h, record, size);
    pl_close(h);
    return 1;
}

// The data directory's text followed directly by name: the BBS keeps its
// own separator in datadir, and the door adds none.
static const char *data_path(char *path, const char *name)
{
    field_text(path, syscfg.datadir, sizeof syscfg.datadir);
    str_copy(path + str_len(path), name);
    return path;
}

int16_t read_config(void)
{
    return read_record("CONFIG.DAT", 0, &syscfg, sizeof syscfg);
}

int16_t read_user(void)
{
    char path[sizeof syscfg.datadir + sizeof "USER.LST"];
    return read_record(data_path(path, "USER.LST"), (int32_t)1024 * usernum, &thisuser,
                       sizeof thisuser);
}

int16_t read_status(void)
{
    char path[sizeof syscfg.datadir + sizeof "STATUS.DAT"];
    return read_record(data_path(path, "STATUS.DAT"), 0, &status, sizeof status);
}
