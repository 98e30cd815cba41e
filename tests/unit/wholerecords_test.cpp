// USER.LST and STATUS.DAT read whole while the BBS writes them: WWIV writes
// each record in one write under an exclusive flock, and the door reads
// under a shared one, so no read holds half of one write and half of the
// next. A lock another program keeps is waited for only briefly.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "bbs_fixture.h"
#include "bbsfiles.h"
#include "case_name.h"

namespace {

struct RecordFile {
    const char *name;
    const char *file;
    int16_t (*read)(void);
    const void *record;
    size_t size;        // the bytes the door reads
    off_t at;           // where the caller's record starts
    file_tries *tries;
};

const RecordFile files[] = {
    {"UserList", "USER.LST", read_user, &thisuser, sizeof thisuser, 1024, &readers.user},
    {"Status", "STATUS.DAT", read_status, &status, sizeof status, 0, &readers.stat},
};

void PrintTo(const RecordFile &f, std::ostream *os) { *os << f.name; }

// One record of the file, every byte fill, as WWIV writes it: opened,
// locked exclusively, written in one call, closed.
void write_locked(const RecordFile &f, char fill)
{
    std::string bytes(f.size, fill);
    int fd = open(f.file, O_WRONLY);
    ASSERT_GE(fd, 0);
    flock(fd, LOCK_EX);
    ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), f.at), (ssize_t)bytes.size());
    close(fd);
}

class WholeRecords : public BbsFiles, public ::testing::WithParamInterface<RecordFile> {
protected:
    void SetUp() override
    {
        BbsFiles::SetUp();
        const RecordFile &f = GetParam();
        write(f.file, std::string(f.at + f.size, 'A'));
        usernum = 1;  // USER.LST's record at 1024
    }
};

// A writer alternates two records that differ in every byte as fast as it
// can; each read must hold one of them whole. Bounded by the reads' count
// and by time, whichever ends first; the writer ends with the reads.
TEST_P(WholeRecords, NoReadHoldsPartsOfTwoWrites)
{
    const RecordFile &f = GetParam();
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; !done; i++)
            write_locked(f, i % 2 ? '\x11' : '\xEE');
    });
    const std::string first(f.size, '\x11'), second(f.size, '\xEE');
    int torn = 0, seen_first = 0, seen_second = 0, reads = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (; reads < 20000 && std::chrono::steady_clock::now() < end; reads++) {
        ASSERT_EQ(f.read(), 1);
        std::string got(static_cast<const char *>(f.record), f.size);
        seen_first += got == first;
        seen_second += got == second;
        torn += got != first && got != second && got != std::string(f.size, 'A');
    }
    done = true;
    writer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_GT(seen_first, 0);
    EXPECT_GT(seen_second, 0);
    EXPECT_EQ(f.tries->locked, 0);
}

// A lock that another program keeps (a process that inherited it from
// wwivd) is waited for a short while, then the file is read without it,
// and the reader says so.
TEST_P(WholeRecords, LockKeptByAnotherIsReadPastAndNoted)
{
    const RecordFile &f = GetParam();
    write_locked(f, '\x11');
    int holder = open(f.file, O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    EXPECT_EQ(f.read(), 1);
    close(holder);
    EXPECT_EQ(std::string(static_cast<const char *>(f.record), f.size), std::string(f.size, '\x11'));
    EXPECT_EQ(f.tries->locked, 1);

    EXPECT_EQ(f.read(), 1);  // once it is let go, nothing is noted
    EXPECT_EQ(f.tries->locked, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, WholeRecords, ::testing::ValuesIn(files), CaseName());

}  // namespace
