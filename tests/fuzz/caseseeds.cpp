// caseseeds.cpp - a fuzz target's seeds from the cases the unit tests read
// (tests/cases): each case becomes one input in the target's own form, in a
// file named after the case file and the case.
// Usage: caseseeds TARGET FOLDER CASEFILE...
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "casefile.h"
#include "records.h"

namespace {

// The steps of a key case, as the target takes them: READ bytes fed in steps
// of at most 39 (kind 0), QUIET a time-out (kind 1).
std::string keydecode_seed(const test_case &c)
{
    std::string seed;
    for (const case_step &s : c.steps) {
        if (s.word == "QUIET")
            seed += std::string("\1\0", 2);
        if (s.word != "READ")
            continue;
        std::string bytes = s.bytes();
        for (size_t at = 0; at < bytes.size(); at += 39) {
            std::string piece = bytes.substr(at, 39);
            seed += std::string(1, '\0') + static_cast<char>(piece.size()) + piece;
        }
    }
    return seed;
}

// The wire's bytes behind their count, then the data for the round trip: a
// received case's wire and data, or a sent case's data alone.
std::string telnet_seed(const test_case &c)
{
    if (has_step(c, "SEND"))
        return std::string(1, '\0') + only_step(c, "SEND").bytes();
    std::string raw = only_step(c, "RECEIVE").bytes();
    if (raw.size() > 255)
        case_fault(c.where, "a seed holds at most 255 bytes of the wire");
    return static_cast<char>(raw.size()) + raw + only_step(c, "DATA").bytes();
}

// The sample caller's alias and the system's phone number, each filling its
// field, then the template.
std::string pipecode_seed(const test_case &c)
{
    std::string name = "BOB", phone = "555-555-0199";
    name.resize(sizeof(userrec::name));
    phone.resize(sizeof(configrec::systemphone));
    return name + phone + only_step(c, "FILE").bytes();
}

struct target {
    const char *name;
    std::vector<std::string> words;  // those of its case files
    std::string (*seed)(const test_case &c);
};

const target targets[] = {
    {"keydecode", {"READ", "QUIET", "KEYS"}, keydecode_seed},
    {"telnet", {"RECEIVE", "DATA", "SEND", "WIRE"}, telnet_seed},
    {"pipecode", {"FILE", "SHOWS", "PAUSE", "PIPES"}, pipecode_seed},
};

// A file name for a case: its case file's stem and its name, every
// character but letters and digits as "_".
std::string seed_name(const std::string &path, const test_case &c)
{
    std::string file = path.substr(path.find_last_of('/') + 1);
    std::string name = file.substr(0, file.find('.')) + "-" + c.name;
    for (char &ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)) && ch != '-')
            ch = '_';
    return name;
}

}  // namespace

int main(int argc, char **argv)
{
    const target *t = nullptr;
    for (const target &each : targets)
        if (argc > 1 && each.name == std::string(argv[1]))
            t = &each;
    if (t == nullptr || argc < 4) {
        std::fprintf(stderr, "usage: %s keydecode|telnet|pipecode FOLDER CASEFILE...\n", argv[0]);
        return 2;
    }
    mkdir(argv[2], 0777);
    for (int i = 3; i < argc; i++) {
        for (const test_case &c : read_cases(argv[i], t->words)) {
            std::string path = std::string(argv[2]) + "/" + seed_name(argv[i], c);
            if (std::ifstream(path))
                case_fault(c.where, "another case of the same name has made " + path);
            std::ofstream out(path, std::ios::binary);
            if (!(out << t->seed(c)))
                case_fault(path, "cannot be written");
        }
    }
    return 0;
}
