// replay.cpp - a fuzz target's main() without libFuzzer: reads every file of
// the seed folders named on the command line, then runs the target's entry
// point once on each, as libFuzzer does with its corpora at start. A folder
// that holds no seed is a failure: the target would then start from less.
#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

struct seed {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The folder's files, by name; false when it cannot be read.
bool read_seeds(const std::string &folder, std::vector<seed> &seeds)
{
    DIR *dir = opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    while (dirent *entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name[0] == '.')
            continue;
        std::ifstream in(folder + "/" + name, std::ios::binary);
        seeds.push_back({name, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})});
    }
    closedir(dir);
    std::sort(seeds.begin(), seeds.end(),
              [](const seed &a, const seed &b) { return a.name < b.name; });
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER...\n", argv[0]);
        return 2;
    }
    std::vector<seed> seeds;
    for (int i = 1; i < argc; i++) {
        std::vector<seed> more;
        if (!read_seeds(argv[i], more)) {
            std::fprintf(stderr, "%s: cannot read the seed folder\n", argv[i]);
            return 1;
        }
        if (more.empty()) {
            std::fprintf(stderr, "%s: no seeds: the target has nothing to start from\n", argv[i]);
            return 1;
        }
        seeds.insert(seeds.end(), more.begin(), more.end());
    }
    for (seed &s : seeds) {
        std::printf("%s (%zu bytes)\n", s.name.c_str(), s.bytes.size());
        std::fflush(stdout);  // a seed that crashes the target is the last one named
        s.bytes.reserve(1);   // a valid pointer even for an empty seed
        LLVMFuzzerTestOneInput(s.bytes.data(), s.bytes.size());
    }
    std::printf("%zu seeds replayed\n", seeds.size());
    return 0;
}
