// records.cpp - readers of the BBS's three record files. Each record is
// cleared, then read whole, as raw bytes, in one read: a short file leaves the
// rest zero, and a long one is read only as far as the record goes; and the
// helper for their text fields (records.h).
#include "bbsfiles.h"
#include "doorkit.h"
#include "platform.h"

configrec syscfg;
userrec thisuser;
statusrec status;
readersrec readers;

const char *field_text(char *dst, const void *field, uint16_t width)
{
    const char *src = (const char *)field;
    uint16_t n = 0;
    while (n < width && src[n] != '\0') {
        dst[n] = src[n];
        n++;
    }
    dst[n] = '\0';
    return dst;
}

void note_try(file_try *t, const char *path, int16_t opened)
{
    t->why = opened ? 0 : (uint8_t)pl_why();
    t->at = opened ? 0 : (uint8_t)pl_why_at();
    if (path != t->path && str_len(path) < PATH_ROOM)
        str_copy(t->path, path);
    else if (path != t->path)
        t->path[0] = '\0';
    pl_disk_name(t->path, PATH_ROOM);
}

// The record at offset of path; *file_size gets the file's size. With
// locked (the files the BBS writes while the door runs), it is read under a
// shared lock, and *locked says whether another program held the lock past
// the wait.
static int16_t read_record(const char *path, int32_t offset, void *record, uint16_t size,
                           int32_t *file_size, int8_t *locked)
{
    int16_t h = pl_open(path, PL_READ);
    if (h < 0)
        return 0;
    if (locked)
        *locked = (int8_t)!pl_lock_shared(h);
    *file_size = pl_size(h);
    mem_set(record, 0, size);
    // A negative offset lies before the file (a user number above 32767 on the
    // chain file wraps): nothing is read, so no other caller's record can
    // stand in for the caller's own.
    if (offset >= 0 && pl_seek(h, offset))
        pl_read(h, record, size);
    pl_close(h);
    return 1;
}

// Try i of tries: its path opened and the record read, or the reason kept.
static int16_t try_path(file_tries *tries, int8_t i, int32_t offset, void *record, uint16_t size)
{
    file_try *t = &tries->tried[i];
    int16_t opened = read_record(t->path, offset, record, size, &tries->size, &tries->locked);
    note_try(t, t->path, opened);
    tries->opened = opened ? i : -1;
    return opened;
}

// A file of the data directory: first its text followed directly by name, as
// the BBS keeps its own separator in datadir; when that cannot be opened and
// the text ends in no separator (WWIV 5 writes "data"), the same with the
// platform's separator in between. The paths tried go into tries.
static int16_t read_data(const char *name, int32_t offset, void *record, uint16_t size,
                         file_tries *tries)
{
    char *path = tries->tried[0].path;
    field_text(path, syscfg.datadir, sizeof syscfg.datadir);
    uint16_t len = str_len(path);
    str_copy(path + len, name);
    if (try_path(tries, 0, offset, record, size))
        return 1;
    char last = len > 0 ? path[len - 1] : '/';
    if (is_separator(last))
        return 0;
    path = tries->tried[1].path;
    field_text(path, syscfg.datadir, sizeof syscfg.datadir);
    path[len] = pl_separator;
    str_copy(path + len + 1, name);
    return try_path(tries, 1, offset, record, size);
}

int16_t read_config(void)
{
#ifdef VOSKLAR_CONFIG_JSON
    // WWIV 5.6 and later read config.json; their config.dat is a legacy
    // export that may be missing or stale.
    readers.config = CONFIG_JSON;
    if (read_config_json())
        return 1;
#endif
    readers.config = CONFIG_DAT;
    // WWIV 4.2x writes the record's 5660 bytes; 4.30, 4.31 and every WWIV 5
    // write 6228, the fields read here all inside the first 5660.
    int16_t opened = read_record("CONFIG.DAT", 0, &syscfg, sizeof syscfg, &readers.config_size, 0);
    note_try(&readers.config_dat, "CONFIG.DAT", opened);
    if (!opened)
        readers.config = CONFIG_NONE;
    return opened;
}

int16_t read_user(void)
{
    int32_t at = (int32_t)1024 * usernum;
    return read_data("USER.LST", at, &thisuser, sizeof thisuser, &readers.user);
}

int16_t read_status(void)
{
    return read_data("STATUS.DAT", 0, &status, sizeof status, &readers.stat);
}
