// fuzz_files.cpp - see fuzz_files.h.
#include "fuzz_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

namespace {

std::string folder;
std::set<std::string> written;

// The folder and what was written in it, removed at exit.
void remove_folder()
{
    // rmdir takes only an empty folder, so the files go first.
    for (const std::string &name : written)
        unlink((folder + "/" + name).c_str());
    rmdir(folder.c_str());
}

}  // namespace

void fuzz_enter_folder()
{
    // Targets call this for each input; only the first call makes a folder.
    if (!folder.empty())
        return;
    char tmpl[] = "/tmp/vosklar-fuzz-XXXXXX";
    if (mkdtemp(tmpl) == nullptr || chdir(tmpl) != 0)
        abort();
    folder = tmpl;
    atexit(remove_folder);
}

void fuzz_write(const char *name, const uint8_t *data, size_t size)
{
    // O_TRUNC keeps a shorter input from ending in the tail of a longer one before it.
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size))
        abort();
    close(fd);
    written.insert(name);
}
