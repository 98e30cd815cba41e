// The run flow around the screen template: the multitaskers are probed
// once, before a template of either kind; the check probes nothing and
// writes nothing to the caller.
#include <gtest/gtest.h>

#include "bbs_fixture.h"
#include "door.h"
#include "doorkit.h"
#include "fake_platform.h"

namespace {

class RunFlow : public BbsFiles {
protected:
    void SetUp() override
    {
        BbsFiles::SetUp();
        write("CONFIG.DAT", std::string(5660, '\0'));  // no data directory: the files beside it
        write("USER.LST", std::string(8 * 1024, '\0'));
        write("STATUS.DAT", std::string(151, '\0'));
        write("CHAIN.TXT", "7\n" + std::string(12, '\n') + "1\n");
        noask = 1;
    }
    // The interrupt requests one probe of the multitaskers makes.
    static size_t one_probe()
    {
        fake::reset();
        detect_multitask();
        return fake::requests().size();
    }
};

TEST_F(RunFlow, ProbesOnceBeforeEitherKindOfTemplate)
{
    size_t probe = one_probe();
    ASSERT_GT(probe, 0u);
    for (const char *art : {"\x1b[2Jfixed art", "|[J|@N, a pipe template"}) {
        write("VOSKLAR.ANS", art);
        fake::reset();
        fake::keys(" ");
        EXPECT_EQ(run_door("CHAIN.TXT", RUN_SHOW, 0), STEP_DONE) << art;
        EXPECT_EQ(fake::requests().size(), probe) << art;
    }
}

TEST_F(RunFlow, CheckProbesNothingAndWritesNothing)
{
    write("VOSKLAR.ANS", "|[J|@N, a pipe template");
    fake::reset();
    EXPECT_EQ(run_door("CHAIN.TXT", RUN_CHECK, 0), STEP_DONE);
    out_flush();
    EXPECT_TRUE(fake::requests().empty());
    EXPECT_EQ(fake::out(), "");
    EXPECT_EQ(screen.pipes, 1);
}

}  // namespace
