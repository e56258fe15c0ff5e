/*
 * Runs the directory and file lookups of hostcfg against a small board built on disk. The fixture
 * writes the conference and DIR files, loads them with readdatafile and then takes the record
 * counts with filldircounts, so both calls need the files in place first. Tests then change the
 * global defrec and ramactive or rewrite a DIR file, and check what getdirrec, ramdiskpath and
 * findfile return. Counts are held in memory, so a later change of a DIR file changes the records
 * read but not the number of directories.
 */
#include "hostcfg/lookup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hostcfg/boardfixture.h"
#include "hostcfg/defaults.h"
#include "hostcfg/hostfiles.h"

namespace {

// BIOS key word: scan code 01h in the high byte, ASCII 1Bh in the low byte.
constexpr uint16_t KEY_ESCAPE = 0x011B;

class lookup : public boardfixture {
  protected:
    // defrec and ramactive are globals that tests alter, so both are reset before anything is
    // loaded. Conference 1 gets three records, and conference 2 gets three blank ones with its
    // upload directory switched off by "-1".
    void SetUp() override {
        boardfixture::SetUp();
        setdefaults(&defrec);
        ramactive = 0;
        auto confs = conferences(3);
        confs[2].skipupload = "-1";
        writefile("tolvane.dat", datfile("2").text());
        writefile("CNAMES", cnames(confs));
        writefile("DIR1.LST", rawrecord("C:\\FILES\\DIR1", "C:\\DL\\A\\", "Utilities", 1) +
                                  rawrecord("C:\\FILES\\DIR2", "C:\\DL\\B\\", "Games", 3) +
                                  rawrecord("DIR3", "", "", 0));
        writefile("DIR2.LST", std::string(3 * 96, ' '));
        ASSERT_EQ(readdatafile("14.", 1), 0);
        filldircounts();
    }
    void TearDown() override {
        datafree();
        boardfixture::TearDown();
    }
};

// Directory 0 is the private upload, 1 to 3 come from DIR1.LST, and the number after the last
// record, 4, is the public upload. Conference 0 has no DIR records here, so its upload is already
// number 1. Conference 255 selects the off-line directory whatever the directory number.
TEST_F(lookup, DescribesEveryKindOfDir) {
    struct dircase {
        uint8_t conf;
        uint16_t dir;
        const char* path;
        const char* subdir;
        const char* descr;
        uint8_t sort;
    };
    // The trailing blanks must be dropped before the backslash is added, giving "C:\OFFLINE\".
    std::strcpy(defrec.offlinedir, "C:\\OFFLINE  ");
    const dircase cases[] = {
        {1, 0, "PRIVUP.LST", "C:\\PRIV\\", "Conf 1 PRIVATE upload", 4},
        {1, 1, "C:\\FILES\\DIR1", "C:\\DL\\A\\", "Utilities", 1},
        {1, 2, "C:\\FILES\\DIR2", "C:\\DL\\B\\", "Games", 3},
        {1, 4, "PUBUP.LST", "C:\\UPLOAD\\", "Conf 1 upload", 2},
        {0, 1, "PUBUP.LST", "C:\\UPLOAD\\", "Main Board upload", 2},
        {255, 9, "", "C:\\OFFLINE\\", "OFF-LINE directory", 0},
    };
    for (const auto& dc : cases) {
        dirrec rec;
        ASSERT_EQ(getdirrec(dc.conf, dc.dir, &rec), 0) << int(dc.conf) << "/" << dc.dir;
        EXPECT_STREQ(rec.path, dc.path);
        EXPECT_STREQ(rec.subdir, dc.subdir);
        EXPECT_STREQ(rec.descr, dc.descr);
        EXPECT_EQ(rec.sort, dc.sort);
    }
    dirrec rec;
    EXPECT_EQ(getdirrec(3, 1, &rec), -1);
    // Three records plus the upload give 4; conference 2 has no upload and stays at 3; a
    // conference that does not exist gives -1.
    EXPECT_EQ(maxdir(1), 4);
    EXPECT_EQ(maxdir(2), 3);
    EXPECT_EQ(maxdir(0), 1);
    EXPECT_EQ(maxdir(3), -1);
}

TEST_F(lookup, RecordsTheFileNoLongerHoldsReadAsBlank) {
    // The second record is cut to 35 bytes: 30 for the path field and 5 of the next field, so
    // "C:\DL" is all that remains of the subdirectory.
    writefile("DIR1.LST", rawrecord("C:\\FILES\\DIR1", "C:\\DL\\A\\", "Utilities", 1) +
                              rawrecord("DIR2", "C:\\DL\\B\\", "Games", 3).substr(0, 35));
    dirrec rec;
    ASSERT_EQ(getdirrec(1, 2, &rec), 0);
    EXPECT_STREQ(rec.path, "DIR2");
    EXPECT_STREQ(rec.subdir, "C:\\DL");
    EXPECT_STREQ(rec.descr, "");
    EXPECT_EQ(rec.sort, 0);
    ASSERT_EQ(getdirrec(1, 3, &rec), 0);  // still counted 3, now past the end
    EXPECT_STREQ(rec.path, "");
    EXPECT_STREQ(rec.subdir, "");
    EXPECT_EQ(rec.sort, 0);
}

TEST_F(lookup, UnreadableRecordIsRefused) {
    std::filesystem::remove(pathof("DIR1.LST"));
    // Esc is queued beforehand, so that a failed read that waits for a key gets one.
    headlesskeys({KEY_ESCAPE});
    dirrec rec;
    EXPECT_EQ(getdirrec(1, 2, &rec), -1);
}

TEST_F(lookup, RamDiskReplacesTheOriginalDirectory) {
    std::strcpy(defrec.ramorigdir, "C:\\FILES\\");
    std::strcpy(defrec.ramnewdir, "E:\\");
    ramactive = 8;
    struct ramcase {
        const char* path;
        size_t size;
        const char* result;
    };
    // With a 30-character new directory the result outgrows its source, which brings the length
    // limits into play.
    const std::string longnew = "E:\\" + std::string(26, 'N') + "\\";  // 30 characters
    const std::string longrest(40, 'r');
    const ramcase cases[] = {
        {"C:\\FILES\\DIR1", 31, "E:\\DIR1"},
        {"D:\\FILES\\DIR1", 31, "D:\\FILES\\DIR1"},
        {"c:\\files\\DIR1", 31, "c:\\files\\DIR1"},
        // Only files inside the directory move: not one beside it of a longer name, nor
        // the file of the directory's own name.
        {"C:\\FILES2\\DIR1", 31, "C:\\FILES2\\DIR1"},
        {"C:\\FILESX", 31, "C:\\FILESX"},
        {"C:\\FILES", 31, "C:\\FILES"},
    };
    for (const auto& rc : cases) {
        char path[80];
        std::strcpy(path, rc.path);
        ramdiskpath(path, rc.size);
        EXPECT_STREQ(path, rc.result) << rc.path;
    }
    std::strcpy(defrec.ramnewdir, longnew.c_str());
    char wide[100];
    std::strcpy(wide, ("C:\\FILES\\" + longrest).c_str());
    ramdiskpath(wide, sizeof wide);
    // The joined text has 30 + 40 = 70 characters and would fit the 100-byte buffer, so
    // RAMPATH_MAX is the limit that applies here.
    EXPECT_EQ(std::string(wide), (longnew + longrest).substr(0, RAMPATH_MAX));
    char narrow[31];
    std::strcpy(narrow, "C:\\FILES\\DIR1");
    // "DIR1" behind the new directory needs 34 characters and the buffer holds 30, so the path is
    // left as it was rather than cut.
    ramdiskpath(narrow, sizeof narrow);
    EXPECT_STREQ(narrow, "C:\\FILES\\DIR1");

    // ramactive is still 8, so getdirrec must apply the same replacement to the path it reads.
    std::strcpy(defrec.ramnewdir, "E:\\");
    dirrec rec;
    ASSERT_EQ(getdirrec(1, 2, &rec), 0);
    EXPECT_STREQ(rec.path, "E:\\DIR2");
}

// Mode Y looks in the given directory alone, while mode A goes on to the paths in the list. The
// list has a path without a backslash, an empty line and trailing blanks, and BAR.ZIP must match
// the lower-case bar.zip.
TEST_F(lookup, FindsFilesInTheDirectoryAndTheDownloadPaths) {
    writefile("DL/A/FOO.ZIP", "foo");
    writefile("DL/B/bar.zip", "bar");
    writefile("DLPATH.LST", "C:\\DL\\A\r\n\r\nC:\\DL\\B\\   \r\n");
    // The valid path behind 65 filler characters must not be taken for a line of its own when the
    // long line is read.
    writefile("LONGPATH.LST", std::string(65, 'X') + "C:\\DL\\B\\\r\n");
    struct findcase {
        char mode;
        const char* dir;
        const char* pathlist;
        const char* name;
        int result;
        const char* found;
    };
    const findcase cases[] = {
        {'Y', "C:\\DL\\A\\", "", "FOO.ZIP", 0, "C:\\DL\\A\\FOO.ZIP"},
        {'Y', "C:\\DL\\A", "", "FOO.ZIP", 0, "C:\\DL\\A\\FOO.ZIP"},
        {'A', "C:\\DL\\A\\", "DLPATH.LST", "BAR.ZIP", 0, "C:\\DL\\B\\BAR.ZIP"},
        {'Y', "C:\\DL\\A\\", "DLPATH.LST", "BAR.ZIP", 255, "C:\\DL\\A\\BAR.ZIP"},
        {'A', "C:\\DL\\A\\", "DLPATH.LST", "NONE.ZIP", 255, nullptr},
        {'A', "C:\\DL\\A\\", "DLPATH.LST", "*.ZIP", 255, nullptr},
        {'A', "", "LONGPATH.LST", "BAR.ZIP", 255, nullptr},
    };
    for (const auto& fc : cases) {
        EXPECT_EQ(findfile(fc.mode, fc.dir, fc.pathlist, fc.name), fc.result) << fc.name;
        // After a miss in mode Y foundpath still holds the path that was tried; rows with nullptr
        // leave it unchecked.
        if (fc.found != nullptr) {
            EXPECT_STREQ(foundpath, fc.found);
        }
    }
    headlesskeys({KEY_ESCAPE});
    EXPECT_EQ(findfile('A', "C:\\DL\\A\\", "NOPE.LST", "BAR.ZIP"), 255);
}

// An off-line directory that fills its 30-character field has no room for its backslash:
// the file is still looked for inside it.
TEST_F(lookup, AFullOffLineDirectoryIsJoinedWithItsSeparator) {
    const std::string dir = "C:\\OFFLINE\\ABCDEFGH\\IJKLMN\\QRS";
    ASSERT_EQ(dir.size(), 30u);
    std::strcpy(defrec.offlinedir, dir.c_str());
    writefile("OFFLINE/ABCDEFGH/IJKLMN/QRS/FILE.ZIP", "zip");
    dirrec rec;
    ASSERT_EQ(getdirrec(255, 0, &rec), 0);
    EXPECT_STREQ(rec.subdir, dir.c_str());
    EXPECT_EQ(findfile('Y', rec.subdir, "", "FILE.ZIP"), 0);
    EXPECT_EQ(std::string(foundpath), dir + "\\FILE.ZIP");
}

}  // namespace
