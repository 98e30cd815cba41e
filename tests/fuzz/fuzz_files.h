// fuzz_files.h - fuzz targets write their input into files in a private
// folder, which is the current directory while they run.
#ifndef VOSKLAR_FUZZ_FILES_H
#define VOSKLAR_FUZZ_FILES_H

#include <cstddef>
#include <cstdint>
#include <string>

void fuzz_enter_folder();  // once: a fresh folder, made the current directory, removed at exit
void fuzz_write(const char *name, const uint8_t *data, size_t size);

#endif
