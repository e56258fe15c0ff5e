/*
 * Checks DOS-style file calls against real directories, and the date, error and clock helpers on
 * their own. The fixture tests create files through host paths and then reach them through drive
 * letters, where the case of names does not matter. A failing call returns -1 and leaves its DOS
 * code in the global lasterror, so that is read right after the call. The clock and environment
 * are also shared by the whole process, so a test that changes the clock hands it back.
 */
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdlib>

#include "dos_testtree.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/dos_dates.h"
#include "platform/dos_errors.h"

namespace {

using dosfiles = dostree;

TEST_F(dosfiles, RenameMovesWithinADrive) {
    put(c + "/dir1/file.zip", "zip");
    std::filesystem::create_directories(c + "/Dir2");
    put(c + "/dir2x/taken.zip", "other");
    put(d + "/x.txt", "x");
    // Existing parts are matched without regard to case, so DIR2 finds Dir2 on disk, while the new
    // last name is created as written.
    EXPECT_EQ(dosrename("C:\\DIR1\\FILE.ZIP", "C:\\DIR2\\MOVED.ZIP"), 0);
    EXPECT_FALSE(exists(c + "/dir1/file.zip"));
    EXPECT_EQ(get(c + "/Dir2/MOVED.ZIP"), "zip");

    // The codes separate a missing file (2) from a missing directory (3), and refuse an existing
    // target (5) or another drive (17). A wildcard in the target counts as a bad path.
    struct {
        const char* from;
        const char* to;
        int expected;
    } cases[] = {
        {"C:\\DIR1\\FILE.ZIP", "C:\\DIR2\\B.ZIP", 2},
        {"C:\\NODIR\\FILE.ZIP", "C:\\DIR2\\B.ZIP", 3},
        {"C:\\DIR2\\MOVED.ZIP", "C:\\NODIR\\B.ZIP", 3},
        {"C:\\DIR2\\MOVED.ZIP", "C:\\DIR2X\\TAKEN.ZIP", 5},  // DOS never overwrites
        {"C:\\DIR2\\MOVED.ZIP", "D:\\MOVED.ZIP", 17},
        {"C:\\DIR2\\MOVED.ZIP", "C:\\DIR2\\BAD?.ZIP", 3},
    };
    // The failing renames share one source, so a case that wrongly went through would also upset
    // those after it. The contents are compared once more after the loop.
    for (const auto& t : cases) {
        EXPECT_EQ(dosrename(t.from, t.to), -1) << t.from << " " << t.to;
        EXPECT_EQ(lasterror, t.expected) << t.from << " " << t.to;
    }
    EXPECT_EQ(get(c + "/Dir2/MOVED.ZIP"), "zip");
    EXPECT_EQ(get(c + "/dir2x/taken.zip"), "other");
}

TEST_F(dosfiles, DeleteRemovesFilesOnly) {
    put(c + "/a.txt", "a");
    std::filesystem::create_directories(c + "/dir");
    EXPECT_EQ(dosdelete("C:\\A.TXT"), 0);
    EXPECT_FALSE(exists(c + "/a.txt"));
    struct {
        const char* path;
        // The first case repeats the delete that has just succeeded and now finds no file. A
        // directory is refused with 5, and a letter without a drive gives 15.
        int expected;
    } cases[] = {{"C:\\A.TXT", 2}, {"C:\\NODIR\\A.TXT", 3}, {"C:\\DIR", 5}, {"X:\\A.TXT", 15}};
    for (const auto& t : cases) {
        EXPECT_EQ(dosdelete(t.path), -1) << t.path;
        EXPECT_EQ(lasterror, t.expected) << t.path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(c + "/dir"));
}

TEST_F(dosfiles, FreeSpaceOfADrive) {
    uint64_t freebytes = 0, total = 0;
    // Drive 0 stands for the current drive and letters count from 1, so C: is 3 and D: is 4.
    EXPECT_EQ(dosdiskfree(0, &freebytes, &total), 0);
    EXPECT_GT(total, 0u);
    EXPECT_LE(freebytes, total);
    EXPECT_EQ(dosdiskfree(4, &freebytes, &total), 0);   // D:
    EXPECT_EQ(dosdiskfree(2, &freebytes, &total), -1);  // B:
    EXPECT_EQ(lasterror, 15);
}

// With C: the Linux root, the board usually lies on a file system of its own.
TEST_F(dosfiles, FreeSpaceIsThatOfTheDrivesCurrentDirectory) {
    struct stat root {
    }, shm{};
    // If both paths lay on one file system their totals would be equal, and the test could not
    // tell which one was measured.
    if (stat("/", &root) != 0 || stat("/dev/shm", &shm) != 0 || root.st_dev == shm.st_dev)
        GTEST_SKIP() << "needs /dev/shm on a file system other than /";
    // Removes TLVDRIVE_C and TLVDRIVE_D before initat sets up the drives, so neither takes part in
    // the mapping.
    for (char letter : std::string("CD")) unsetenv((std::string("TLVDRIVE_") + letter).c_str());
    initat("/dev/shm");
    struct statvfs fs {};
    ASSERT_EQ(statvfs("/dev/shm", &fs), 0);
    uint64_t freebytes = 0, total = 0;
    ASSERT_EQ(dosdiskfree(3, &freebytes, &total), 0);
    // The block count is widened to 64 bits before multiplying. Only the total is compared
    // exactly, since the free space can change between the two queries.
    EXPECT_EQ(total, uint64_t{fs.f_blocks} * fs.f_frsize);
}

TEST(dosdates, PackedDatesAreClampedToWhatTheyHold) {
    // Builds a time from local calendar fields: tm counts years from 1900 and months from 0, and
    // -1 lets mktime work out daylight saving. The expected fields then do not depend on the
    // machine's time zone.
    auto local = [](int year, int month, int day, int hour, int minute, int second) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        return mktime(&tm);
    };
    // A date packs the year since 1980, month and day; a time packs hour, minute and half the
    // seconds, so 1999 is stored as 19 and 59 seconds as 29. Times before 1980 become its first
    // midnight, and times after 2107 that year's last moment.
    struct {
        time_t when;
        uint16_t date;
        uint16_t time;
    } cases[] = {
        {local(1999, 12, 31, 23, 59, 59), (19 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
        {local(2000, 1, 1, 0, 0, 0), (20 << 9) | (1 << 5) | 1, 0},
        {local(1980, 1, 1, 0, 0, 1), (1 << 5) | 1, 0},
        {local(1975, 6, 1, 12, 0, 0), (1 << 5) | 1, 0},
        {0, (1 << 5) | 1, 0},
        {local(2107, 12, 31, 23, 59, 59), (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
        {local(2200, 1, 1, 0, 0, 0), (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
    };
    for (const auto& t : cases) {
        uint16_t date = 0, time = 0;
        dospackdate(t.when, &date, &time);
        EXPECT_EQ(date, t.date) << t.when;
        EXPECT_EQ(time, t.time) << t.when;
    }
    // Year 44 is 2024 and the stored 5 stands for 10 seconds; odd seconds do not survive packing.
    EXPECT_EQ(dosunpackdate((44 << 9) | (2 << 5) | 29, (8 << 11) | (30 << 5) | 5),
              local(2024, 2, 29, 8, 30, 10));
    // Fields a file date cannot hold are brought into range rather than wrapped.
    EXPECT_EQ(dosunpackdate((44 << 9) | (0 << 5) | 0, (31 << 11) | (63 << 5) | 31),
              local(2024, 1, 1, 23, 59, 58));
}

TEST(doserrors, ErrnoBecomesTheDosErrorAndAction) {
    struct {
        int err;
        // The direction matters for EIO: the critical code is 10 when writing and 11 when reading.
        diskdir dir;
        uint16_t code;
        uint8_t action;
        int crit;  // -1 when critcode is not set
    } cases[] = {
        {ENOENT, diskdir::reading, 2, 3, -1},    {EACCES, diskdir::writing, 5, 3, -1},
        {EPERM, diskdir::writing, 5, 3, -1},     {EMFILE, diskdir::reading, 4, 3, -1},
        {EBADF, diskdir::reading, 6, 3, -1},     {ENOMEM, diskdir::reading, 8, 3, -1},
        {EXDEV, diskdir::writing, 17, 3, -1},    {EBUSY, diskdir::writing, 32, 2, -1},
        {ETXTBSY, diskdir::writing, 32, 2, -1},  {ENOTDIR, diskdir::reading, 3, 3, -1},
        {ENOSPC, diskdir::writing, 39, 3, -1},   {EROFS, diskdir::writing, 83, 1, 0},
        {ENXIO, diskdir::reading, 83, 1, 2},     {ENODEV, diskdir::reading, 83, 1, 2},
        {ENOMEDIUM, diskdir::reading, 83, 1, 2}, {EIO, diskdir::writing, 83, 1, 10},
        {EIO, diskdir::reading, 83, 1, 11},      {EPROTO, diskdir::reading, 31, 3, -1},
    };
    for (const auto& t : cases) {
        // 99 is no expected critical code, so finding it afterwards proves critcode was left
        // alone. Clearing lasterror keeps the previous case's result from passing for this one.
        critcode = 99;
        lasterror = 0;
        EXPECT_EQ(dosfailerrno(t.err, t.dir), -1);
        EXPECT_EQ(lasterror, t.code) << t.err;
        EXPECT_EQ(erraction, t.action) << t.err;
        EXPECT_EQ(critcode, t.crit < 0 ? 99 : t.crit) << t.err;
    }
}

TEST(dosclock, DateAndTimeComeFromTheProgramsClock) {
    // The fields are year, month and day, then after one more field hour, minute, second and
    // hundredths. The values differ from each other, so a mixed-up pair would show.
    clockset({2026, 3, 14, 0, 15, 9, 26, 53});
    dosdatetime now{};
    dosgetdatetime(&now);
    EXPECT_EQ(now.year, 2026);
    EXPECT_EQ(now.month, 3);
    EXPECT_EQ(now.day, 14);
    EXPECT_EQ(now.hour, 15);
    EXPECT_EQ(now.minute, 9);
    EXPECT_EQ(now.second, 26);
    EXPECT_EQ(now.hundredths, 53);
    // Releases the fixed time before the rest of the test, so tests that follow see the real
    // clock.
    clockreal();

    setenv("TLVTESTVAR", "NMT", 1);
    ASSERT_NE(dosgetenv("TLVTESTVAR"), nullptr);
    EXPECT_STREQ(dosgetenv("TLVTESTVAR"), "NMT");
    unsetenv("TLVTESTVAR");
    // An unset variable gives a null pointer, not an empty string, so callers have to check before
    // using the result.
    EXPECT_EQ(dosgetenv("TLVTESTVAR"), nullptr);
}

}  // namespace
