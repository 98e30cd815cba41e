// bbs_fixture.cpp - see bbs_fixture.h.
#include "bbs_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "fake_platform.h"
#include "screen.h"

// Gives each test an empty temporary folder as its current directory and zeroed global records,
// then goes back and deletes the folder. SetUp keeps the old directory for TearDown, and the files
// a test writes by relative name land in the folder. sample_caller fills the same globals, so it
// has to run after SetUp, which would zero them again.
void BbsFiles::SetUp()
{
    fake::reset();
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldcwd = cwd;
    // mkdtemp overwrites the six X's in place, so this has to be a writable array.
    char tmpl[] = "/tmp/vosklar-unit-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    ASSERT_EQ(chdir(dir.c_str()), 0);
    memset(&syscfg, 0, sizeof syscfg);
    memset(&thisuser, 0, sizeof thisuser);
    memset(&status, 0, sizeof status);
    memset(&readers, 0, sizeof readers);
    usernum = 0;
    door32 = 0;
    commtype = 0;
    commhandle = 0;
}

void BbsFiles::TearDown()
{
    ASSERT_EQ(chdir(oldcwd.c_str()), 0);
    // The chmod gives back permissions a test took away, which could stop rm from emptying a
    // folder. The result checked is that of rm, the last command.
    std::string cmd = "chmod -R u+rwx '" + dir + "'; rm -rf '" + dir + "'";
    EXPECT_EQ(system(cmd.c_str()), 0);
}

void BbsFiles::write(const std::string &name, const std::string &bytes)
{
    // For "e/1/temp/x" this makes e, e/1 and e/1/temp. A folder that exists already makes mkdir
    // fail, which does no harm.
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
        mkdir(name.substr(0, slash).c_str(), 0755);
    std::ofstream f(name, std::ios::binary);
    f << bytes;
    ASSERT_TRUE(f.good()) << name;
}

std::string pattern(size_t size)
{
    std::string s(size, '\0');
    // 7 and 256 share no factor, so any 256 bytes in a row hold each value once: byte 36 is 255,
    // byte 37 is 262 - 256 = 6.
    for (size_t i = 0; i < size; i++)
        s[i] = static_cast<char>((i * 7 + 3) % 256);
    return s;
}

void set_text(void *field, const char *s)
{
    strcpy(static_cast<char *>(field), s);
}

void sample_caller()
{
    scroll = 0;
    usernum = 7;
    chainage = -1;  // no chain file's line 5
    set_text(thisuser.name, "BOB");
    set_text(thisuser.realname, "Bob Smith");
    thisuser.sl = 50;
    thisuser.dsl = 30;
    thisuser.waiting = 2;
    thisuser.emailsent = 123;
    thisuser.emailnet = 4;
    thisuser.feedbacksent = 5;
    thisuser.msgpost = 67;
    thisuser.postnet = 8;
    thisuser.age = 33;
    thisuser.sex = 'M';
    set_text(thisuser.laston, "12/20/94");
    set_text(syscfg.sysopname, "The Sysop");
    set_text(syscfg.systemname, "Vosklar Test BBS");
    set_text(syscfg.systemphone, "555-555-0199");
    status.localposts = 4660;
    status.msgposttoday = 12;
    status.uptoday = 3;
}
