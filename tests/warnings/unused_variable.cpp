// One warning of those the build asks for (-Wall: a variable never used).
// Its build must fail: tests/tests.cmake's a_warning_fails_the_build.
int warning_probe(void)
{
    int unused = 0;
    return 0;
}
