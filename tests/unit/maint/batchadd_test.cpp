// /ADD over DIRs that share a folder or a listing, a listing at its line limit, and one
// over it.
#include "maint/batchadd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/progstate.h"
#include "listops/filestamp.h"
#include "maint/selectboard.h"

namespace {

class BatchAdd : public selectboard {
  protected:
    // An entry line as the listing file holds it.
    static std::string listed(const char* name, long size, const char* date, const char* desc) {
        return entry(name, size, date, desc) + "\r\n";
    }

    void SetUp() override {
        selectboard::SetUp();
        batchmode = 1;
        exitcode = 0;
        defrec.nonstop = 1;
        defrec.colorize = 0;
        // DIRs 1 and 2 share C:\FILES\, DIR 3 names DIR 1's listing again with another folder.
        setboard({{"C:\\L1", "C:\\FILES\\", "One"},
                  {"C:\\L2", "C:\\FILES\\", "Two"},
                  {"C:\\L1", "C:\\OTHER\\", "One again"}},
                 1);
        writefile("L1", {"Heading", entry("A.ZIP", 1, "01-02-93", "Listed in L1")});
        writefile("L2", {entry("b.zip", 2, "01-02-93", "Listed in L2 in lower case")});
        for (const char* file :
             {"FILES/A.ZIP", "FILES/B.ZIP", "FILES/C.ZIP", "FILES/D.ZIP", "OTHER/E.ZIP"})
            diskfile(file, 5, 2024, 5, 6);
    }
    void TearDown() override {
        batchmode = 0;
        exitcode = 0;
        selectboard::TearDown();
    }
};

TEST_F(BatchAdd, ASharedFolderGivesItsNewFilesToTheFirstDirOnly) {
    const std::string l2 = readfile("L2");
    adduploads();
    EXPECT_EQ(exitcode, 0);
    EXPECT_EQ(readfile("L1"), "Heading\r\n" + listed("A.ZIP", 1, "01-02-93", "Listed in L1") +
                                  listed("C.ZIP", 5, "05-06-24", "") +
                                  listed("D.ZIP", 5, "05-06-24", ""));
    EXPECT_EQ(readfile("L2"), l2);
    fingerprint backup{};
    ASSERT_TRUE(fingerprintof("L1.BAK", backup));
    EXPECT_EQ(readfile("changed.lst"), "C:\\L1 *bk " + fingerprinttext(backup) + "* 0\r\n");
    EXPECT_EQ(readfile("L1.BAK"), "Heading\r\n" + listed("A.ZIP", 1, "01-02-93", "Listed in L1"));
    EXPECT_NE(tap().find("Added    : C:\\FILES\\D.ZIP to C:\\L1"), std::string::npos);
    EXPECT_NE(tap().find("Added 2 new files to 1 DIR files"), std::string::npos);
}

TEST_F(BatchAdd, AListingAtItsLineLimitTakesNoMore) {
    defrec.maxlines = 3;
    adduploads();
    EXPECT_EQ(exitcode, 1);
    EXPECT_EQ(readfile("L1"), "Heading\r\n" + listed("A.ZIP", 1, "01-02-93", "Listed in L1") +
                                  listed("C.ZIP", 5, "05-06-24", ""));
    EXPECT_NE(tap().find("Error: reached maximum number of records"), std::string::npos);
    EXPECT_NE(tap().find("Line limit: C:\\L1 takes no more entries"), std::string::npos);
}

// L1 is over the limit and cannot be loaded: the names it holds are unknown, so L2 must
// not be given A.ZIP (listed in L1), nor any other file of their shared folder.
TEST_F(BatchAdd, AListingThatCannotBeReadKeepsItsFolderFromAnyOther) {
    defrec.maxlines = 1;
    const std::string l1 = readfile("L1");
    const std::string l2 = readfile("L2");
    adduploads();
    EXPECT_EQ(exitcode, 1);
    EXPECT_EQ(readfile("L1"), l1);
    EXPECT_EQ(readfile("L2"), l2);
    EXPECT_NE(tap().find("Not added: the new files of C:\\FILES\\, as C:\\L1 cannot be read"),
              std::string::npos);
}

// A line of more than 78 characters takes two records: the limit counts the file's lines.
TEST_F(BatchAdd, TheLineLimitCountsTheLinesOfTheListing) {
    defrec.maxlines = 5;
    const std::string ruler(80, '=');
    writefile("L1", {ruler, ruler, entry("A.ZIP", 1, "01-02-93", "Listed in L1")});
    adduploads();
    EXPECT_EQ(exitcode, 0);
    EXPECT_EQ(readfile("L1"),
              ruler + "\r\n" + ruler + "\r\n" + listed("A.ZIP", 1, "01-02-93", "Listed in L1") +
                  listed("C.ZIP", 5, "05-06-24", "") + listed("D.ZIP", 5, "05-06-24", ""));
}

// L1 is attached to OTHER too, by DIR 3: what it lists there is no new file of OTHER for
// L3, which takes OTHER's new files.
TEST_F(BatchAdd, AListingAttachedToASecondFolderCountsThereToo) {
    setboard({{"C:\\L1", "C:\\FILES\\", "One"},
              {"C:\\L3", "C:\\OTHER\\", "Three"},
              {"C:\\L1", "C:\\OTHER\\", "One again"}},
             1);
    writefile("L3", {"Heading"});
    diskfile("OTHER/A.ZIP", 5, 2024, 5, 6);
    adduploads();
    EXPECT_EQ(exitcode, 0);
    EXPECT_EQ(readfile("L3"), "Heading\r\n" + listed("E.ZIP", 5, "05-06-24", ""));
}

}  // namespace
