// fuzz_files.cpp - see fuzz_files.h.
#include "fuzz_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

void fuzz_enter_folder()
{
    static bool done;
    if (done)
        return;
    char tmpl[] = "/tmp/vosklar-fuzz-XXXXXX";
    if (mkdtemp(tmpl) == nullptr || chdir(tmpl) != 0)
        abort();
    done = true;
}

void fuzz_write(const char *name, const uint8_t *data, size_t size)
{
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size))
        abort();
    close(fd);
}
