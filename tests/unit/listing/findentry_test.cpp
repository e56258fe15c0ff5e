/*
 * Tests findentry, which returns the attribute of the entry it finds, or -1, and leaves the
 * details in the shared findarea, and drivevalid, which returns 0 for a usable drive letter.
 */
#include <gtest/gtest.h>

#include "fileio/dosfixture.h"
#include "listing/findentry.h"

namespace {

class FindEntry : public DosFixture {};

TEST_F(FindEntry, FindEntryFillsTheTransferArea) {
    put("c/WORK/FILE.ZIP", std::string(1234, 'z'));
    std::filesystem::create_directories(host("c/WORK/SUBDIR"));

    EXPECT_EQ(findentry("FILE.ZIP"), ATTR_ARCHIVE);
    EXPECT_EQ(findarea.size, 1234u);
    EXPECT_STREQ(findarea.name, "FILE.ZIP");
    EXPECT_NE(findarea.date, 0);

    EXPECT_EQ(findentry("C:\\WORK\\SUBDIR"), ATTR_DIRECTORY);
    EXPECT_EQ(findentry("C:\\WORK\\*.ZIP"), ATTR_ARCHIVE);
    EXPECT_EQ(findentry("C:\\WORK\\NONE.ZIP"), -1);
    EXPECT_EQ(findentry("Q:\\FILE.ZIP"), -1);

    // Dot names need a real directory before them: they fail after a file, and the root has no
    // parent entry to find.
    EXPECT_EQ(findentry("C:\\WORK\\SUBDIR\\.."), ATTR_DIRECTORY);
    EXPECT_STREQ(findarea.name, "..");
    EXPECT_EQ(findentry("SUBDIR\\."), ATTR_DIRECTORY);
    EXPECT_EQ(findentry("FILE.ZIP\\."), -1);
    EXPECT_EQ(findentry("C:\\.."), -1);
}

TEST_F(FindEntry, DriveValidKeepsTheCurrentDrive) {
    const int before = dosgetdrive();
    EXPECT_EQ(drivevalid('C'), 0);
    EXPECT_EQ(drivevalid('d'), 0);
    EXPECT_EQ(drivevalid('Q'), 1);
    EXPECT_EQ(drivevalid('1'), 1);
    EXPECT_EQ(dosgetdrive(), before);
}

}  // namespace
