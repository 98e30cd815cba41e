// bbs_fixture.h - a fixture for tests that read BBS files: a temporary folder
// that is the current directory for the test, and the door's records zeroed.
#ifndef VOSKLAR_TEST_BBS_FIXTURE_H
#define VOSKLAR_TEST_BBS_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

class BbsFiles : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes bytes to name (relative to the folder), making parent folders.
    void write(const std::string &name, const std::string &bytes);
    std::string dir;

private:
    std::string oldcwd;
};

// The records of one sample caller, BOB #7, and the system: every figure of
// the stats screen a distinct value.
void sample_caller();

// Copies s with its NUL into a record's text field.
void set_text(void *field, const char *s);

// size bytes, byte i holding (i * 7 + 3) % 256: every value, at a known place.
std::string pattern(size_t size);

#endif
