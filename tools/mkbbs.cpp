// mkbbs - writes a sample WWIV BBS into a folder: CONFIG.DAT, USER.LST,
// STATUS.DAT (in the data directory CONFIG.DAT names) and CHAIN.TXT, with the
// caller's figures given as options. Tests, the demo and sysops trying the
// door use it. With --layout wwiv5 the files are laid out as WWIV 5 on Linux
// writes them: lower-case names, config.json (and its legacy config.dat),
// datadir "data", the age only on the chain file, e/1/temp/chain.txt.
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <string>

#include "records.h"

namespace {

// Every option, with its default: the sample caller is BOB, user 7.
std::map<std::string, std::string> options = {
    {"usernum", "7"},          {"users", "10"},           {"alias", "BOB"},
    {"realname", "Bob Smith"}, {"sl", "50"},              {"dsl", "30"},
    {"waiting", "2"},          {"emailsent", "123"},      {"emailnet", "4"},
    {"feedback", "5"},         {"posts", "67"},           {"postnet", "8"},
    {"age", "33"},             {"sex", "M"},              {"laston", "12/20/94"},
    {"note", ""},              {"forwardusr", "0"},       {"forwardsys", "0"},
    {"sysop", "The Sysop"},    {"phone", "555-555-0199"}, {"systemname", "Vosklar Test BBS"},
    {"datadir", "data/"},      {"ansi", "1"},             {"chain-line1", ""},
    {"localposts", "4660"},    {"posttoday", "12"},       {"uptoday", "3"},
    {"layout", "wwiv4"},       {"config-dat", "1"},
};
std::set<std::string> given;  // the options named on the command line

bool wwiv5() { return options["layout"] == "wwiv5"; }

// A file's name in the layout: WWIV 5 on Linux writes every name in lower case.
std::string named(const char *dos_name)
{
    std::string n = dos_name;
    if (wwiv5())
        for (char &c : n)
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return n;
}

void usage(FILE *to)
{
    fprintf(to, "usage: mkbbs DIR [--OPTION VALUE]...\n"
                "Writes CONFIG.DAT, CHAIN.TXT and, in the data directory, USER.LST and\n"
                "STATUS.DAT. Options and their defaults:\n");
    for (const auto &o : options)
        fprintf(to, "  --%-12s %s\n", o.first.c_str(), o.second.c_str());
    fprintf(to, "--chain-line1 replaces the user number on the chain file's first line;\n"
                "--ansi is the first character of line 14; --users counts the records\n"
                "of USER.LST (at least usernum + 1); --datadir may be empty.\n"
                "--layout wwiv5 writes WWIV 5's files instead: config.json, config.dat\n"
                "(6228 bytes with its header; --config-dat 0 leaves it out), data/user.lst\n"
                "and data/status.dat (datadir \"data\" unless given), the age as a\n"
                "birthday, and e/1/temp/chain.txt of 37 lines.\n");
}

long num(const char *name) { return strtol(options[name].c_str(), nullptr, 10); }

void text(void *field, size_t width, const char *name)
{
    strncpy(static_cast<char *>(field), options[name].c_str(), width - 1);
}

void write_file(const std::string &path, const void *data, size_t size)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (f == nullptr || fwrite(data, 1, size, f) != size || fclose(f) != 0) {
        perror(path.c_str());
        exit(1);
    }
}

// The data directory as a path below DIR: DOS separators become slashes, a
// drive letter is dropped.
std::string data_folder(const std::string &dir)
{
    std::string d = options["datadir"];
    if (d.size() >= 2 && d[1] == ':')
        d = d.substr(2);
    for (char &c : d)
        if (c == '\\')
            c = '/';
    if (wwiv5() && !d.empty() && d.back() != '/')
        d += '/';  // WWIV 5's "data" is the folder, its separator left out
    std::string path = dir;
    for (size_t start = 0; start < d.size();) {
        size_t end = d.find('/', start);
        if (end == std::string::npos)
            break;  // a trailing name without a separator is a file prefix, not a folder
        path += "/" + d.substr(start, end - start);
        mkdir(path.c_str(), 0755);
        start = end + 1;
    }
    return dir + "/" + d;
}

void put16(unsigned char *p, unsigned v) { p[0] = v & 0xFF, p[1] = (v >> 8) & 0xFF; }
void put32(unsigned char *p, unsigned long v) { put16(p, v & 0xFFFF), put16(p + 2, v >> 16); }

// WWIV 4.2x's CONFIG.DAT, 5660 bytes; WWIV 4.30, 4.31 and every WWIV 5 write
// 6228 bytes, WWIV 5's legacy config.dat with a 21-byte header where the
// new-user password was.
void write_config(const std::string &dir)
{
    static unsigned char file[6228];
    configrec &c = *reinterpret_cast<configrec *>(file);
    text(c.datadir, sizeof c.datadir, "datadir");
    text(c.systemname, sizeof c.systemname, "systemname");
    text(c.systemphone, sizeof c.systemphone, "phone");
    text(c.sysopname, sizeof c.sysopname, "sysop");
    c.userreclen = sizeof(userrec);
    c.maxusers = static_cast<uint16_t>(num("users"));
    size_t size = sizeof c;
    if (wwiv5()) {
        memcpy(file, "WWIV", 5);
        put16(file + 6, 520);           // version
        put32(file + 8, 1);             // revision
        put32(file + 12, sizeof file);  // size
        size = sizeof file;
    }
    write_file(dir + "/" + named("CONFIG.DAT"), file, size);
}

std::string json_string(const std::string &s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c < 0x20) {
            char esc[8];
            snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// WWIV 5's config.json: the three texts the door reads among the others,
// nested objects and arrays included.
void write_config_json(const std::string &dir)
{
    std::string j = "{\n  \"version\": 1,\n  \"config\": {\n"
                    "    \"newuserpw\": \"\",\n    \"systempw\": \"SYSOP\",\n"
                    "    \"msgsdir\": \"msgs/\",\n    \"gfilesdir\": \"gfiles/\",\n"
                    "    \"datadir\": " + json_string(options["datadir"]) + ",\n"
                    "    \"dloadsdir\": \"dloads/\",\n"
                    "    \"systemname\": " + json_string(options["systemname"]) + ",\n"
                    "    \"systemphone\": " + json_string(options["phone"]) + ",\n"
                    "    \"sysopname\": " + json_string(options["sysop"]) + ",\n"
                    "    \"newusersl\": 10,\n    \"closedsystem\": false,\n"
                    "    \"sl\": [\n";
    for (int level = 0; level < 4; level++)
        j += std::string(level ? ",\n" : "") + "      {\"time_per_day\": " +
             std::to_string(60 + level) + ", \"posts\": 20, \"ability\": 0}";
    j += "\n    ],\n    \"autoval\": [{\"sl\": 10, \"ar\": []}, {\"sl\": 20, \"ar\": null}],\n"
         "    \"sysconfig\": 0\n  }\n}\n";
    write_file(dir + "/config.json", j.data(), j.size());
}

void write_users(const std::string &path)
{
    long count = std::max(num("users"), num("usernum") + 1);
    std::string all(static_cast<size_t>(count) * sizeof(userrec), '\0');
    for (long n = 1; n < count; n++) {
        userrec *u = reinterpret_cast<userrec *>(&all[static_cast<size_t>(n) * sizeof(userrec)]);
        snprintf(reinterpret_cast<char *>(u->name), sizeof u->name, "USER %ld", n);
        u->sl = 10;
    }
    userrec *u = reinterpret_cast<userrec *>(&all[static_cast<size_t>(num("usernum")) * sizeof(userrec)]);
    memset(u, 0, sizeof *u);
    text(u->name, sizeof u->name, "alias");
    text(u->realname, sizeof u->realname, "realname");
    text(u->laston, sizeof u->laston, "laston");
    text(u->note, sizeof u->note, "note");
    u->sex = static_cast<uint8_t>(options["sex"][0]);
    if (wwiv5()) {
        // WWIV 5 keeps the birthday and leaves the age byte 0: born on
        // January 1, age years before this one.
        time_t now = time(nullptr);
        u->month = 1;
        u->day = 1;
        u->year = static_cast<uint8_t>(localtime(&now)->tm_year - num("age"));
    } else {
        u->age = static_cast<uint8_t>(num("age"));
    }
    u->sl = static_cast<uint8_t>(num("sl"));
    u->dsl = static_cast<uint8_t>(num("dsl"));
    u->waiting = static_cast<uint8_t>(num("waiting"));
    u->emailsent = static_cast<uint16_t>(num("emailsent"));
    u->emailnet = static_cast<uint16_t>(num("emailnet"));
    u->feedbacksent = static_cast<uint16_t>(num("feedback"));
    u->msgpost = static_cast<uint16_t>(num("posts"));
    u->postnet = static_cast<uint16_t>(num("postnet"));
    u->forwardusr = static_cast<uint16_t>(num("forwardusr"));
    u->forwardsys = static_cast<uint16_t>(num("forwardsys"));
    write_file(path + named("USER.LST"), all.data(), all.size());
}

void write_status(const std::string &path)
{
    statusrec s{};
    strcpy(reinterpret_cast<char *>(s.date1), "12/21/94");
    s.localposts = static_cast<uint16_t>(num("localposts"));
    s.msgposttoday = static_cast<uint16_t>(num("posttoday"));
    s.uptoday = static_cast<uint16_t>(num("uptoday"));
    s.users = static_cast<uint16_t>(num("users"));
    write_file(path + named("STATUS.DAT"), &s, sizeof s);
}

// A WWIV chain file: the door reads line 1 (user number) and line 14 (ANSI).
void write_chain(const std::string &dir)
{
    std::string line1 = options["chain-line1"].empty() ? options["usernum"] : options["chain-line1"];
    std::string lines[] = {line1, options["alias"], options["realname"], "", options["age"],
                           options["sex"], "0", options["laston"], "80", "25",
                           options["sl"], "0", "0", options["ansi"], "1", "3600",
                           "C:\\WWIV\\GFILES\\", "C:\\WWIV\\DATA\\", "LOG.DAT", "38400",
                           "1", options["systemname"], options["sysop"], "0", "0",
                           "0", "0", "0", "8N1", "38400", "1"};
    std::string body;
    for (const std::string &l : lines)
        body += l + "\r\n";
    write_file(dir + "/CHAIN.TXT", body.data(), body.size());
}

// WWIV 5's chain.txt in the node's temp folder: 37 lines, each ending in LF
// but line 20 (the speed, "KB" for a local caller), which ends in CR LF.
void write_chain5(const std::string &dir)
{
    char root[PATH_MAX];
    if (realpath(dir.c_str(), root) == nullptr) {
        perror(dir.c_str());
        exit(1);
    }
    std::string line1 = options["chain-line1"].empty() ? options["usernum"] : options["chain-line1"];
    std::string lines[] = {line1, options["alias"], options["realname"], "", options["age"],
                           options["sex"], "0", options["laston"], "80", "25",
                           options["sl"], "0", "0", options["ansi"], "1", "3600",
                           std::string(root) + "/gfiles", std::string(root) + "/data",
                           "020122.log", "KB", "1", options["systemname"], options["sysop"],
                           "0", "0", "0", "0", "0", "8N1", "0", "0", "0", "0", "0", "0",
                           "0", "Telnet"};
    std::string body;
    for (size_t i = 0; i < sizeof lines / sizeof lines[0]; i++)
        body += lines[i] + (i == 19 ? "\r\n" : "\n");
    for (const char *folder : {"/e", "/e/1", "/e/1/temp"})
        mkdir((dir + folder).c_str(), 0755);
    write_file(dir + "/e/1/temp/chain.txt", body.data(), body.size());
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argv[1][0] == '-') {
        usage(argc >= 2 && strcmp(argv[1], "--help") == 0 ? stdout : stderr);
        return argc >= 2 && strcmp(argv[1], "--help") == 0 ? 0 : 2;
    }
    std::string dir = argv[1];
    for (int i = 2; i < argc; i += 2) {
        if (strncmp(argv[i], "--", 2) != 0 || !options.count(argv[i] + 2) || i + 1 >= argc) {
            fprintf(stderr, "mkbbs: bad option %s\n", argv[i]);
            usage(stderr);
            return 2;
        }
        options[argv[i] + 2] = argv[i + 1];
        given.insert(argv[i] + 2);
    }
    if (options["layout"] != "wwiv4" && !wwiv5()) {
        fprintf(stderr, "mkbbs: --layout is wwiv4 or wwiv5\n");
        return 2;
    }
    if (wwiv5() && !given.count("datadir"))
        options["datadir"] = "data";
    mkdir(dir.c_str(), 0755);
    std::string data = data_folder(dir);
    if (!wwiv5() || options["config-dat"] != "0")
        write_config(dir);
    if (wwiv5())
        write_config_json(dir);
    write_users(data);
    write_status(data);
    if (wwiv5())
        write_chain5(dir);
    else
        write_chain(dir);
    return 0;
}
