#include <gtest/gtest.h>

#include "apply_board.h"

class Undo : public ApplyBoard {
  protected:
    // A run that moved CHARLIE to DIR 2 and deleted ALPHA.
    void moveanddelete() {
        edit("CHARLIE.ZIP", [](entryfields& e) { target(e, 0, 2); });
        edit("ALPHA.ZIP", [](entryfields& e) { e.mark = MARK_DELETE; });
        ASSERT_EQ(apply('Y'), 0);
        ASSERT_FALSE(exists("C:\\DL1\\CHARLIE.ZIP"));
    }
};

TEST_F(Undo, AfterAMoveAndADeleteEverythingButTheDeletedFileIsBack) {
    auto before = snapshot();
    moveanddelete();
    undo('Y');
    before.erase(linuxpath("C:\\DL1\\ALPHA.ZIP"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(onscreen("Move Back : C:\\DL1\\CHARLIE.ZIP from C:\\DL2\\CHARLIE.ZIP"));
    EXPECT_TRUE(onscreen("Restoring : C:\\LST\\DIR2 from backup"));
}

TEST_F(Undo, AfterACopyTheCopyGoesAndTheSourceStays) {
    const auto before = snapshot();
    edit("CHARLIE.ZIP", [](entryfields& e) {
        e.mark = MARK_COPY;
        target(e, 0, 2);
    });
    ASSERT_EQ(apply('Y'), 0);
    ASSERT_TRUE(exists("C:\\DL2\\CHARLIE.ZIP"));
    undo('Y');
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(
        onscreen("Removed   : C:\\DL2\\CHARLIE.ZIP - copy remains at C:\\DL1\\CHARLIE.ZIP"));
}

TEST_F(Undo, ARenameThenAMoveReturnsUnderTheOldNameToTheOldDirectory) {
    const auto before = snapshot();
    edit("DELTA.ZIP", [](entryfields& e) {
        std::strcpy(e.name, "DELTA2.ZIP");
        target(e, 0, 2);
    });
    ASSERT_EQ(apply('Y'), 0);
    undo('Y');
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Undo, TwiceIsTheSameAsOnce) {
    moveanddelete();
    undo('Y');
    const auto once = snapshot();
    const std::string worklist = readfile("changed.lst");
    undo('Y');
    EXPECT_EQ(snapshot(), once);
    EXPECT_EQ(readfile("changed.lst"), worklist);
}

TEST_F(Undo, AnsweredNoOrEscChangesNothing) {
    moveanddelete();
    const auto after = snapshot();
    undo('N');
    EXPECT_EQ(snapshot(), after);
    keys({headless::ESC});
    undolast();
    EXPECT_EQ(snapshot(), after);
    EXPECT_FALSE(onscreen("Restoring files from backup"));
}

TEST_F(Undo, OnlyBackupsTheLastCommandMadeAreRestoredAndBrokenLinesAreSkipped) {
    // Left over from an earlier run: restoring them would lose the current listings.
    writefile("C:\\BAK\\DIR1.BAK", "stale\r\n");
    writefile("C:\\BAK\\DIR2.BAK", "stale\r\n");
    // A copy recorded by an older run, without a stamp: still the same bytes as its source.
    writefile("C:\\DL1\\COPY.ZIP", "copied");
    writefile("C:\\DL2\\COPY.ZIP", "copied");
    writefile("changed.lst",
              "C:\\LST\\DIR1 *nb* 0\r\nC:\\LST\\DIR2  *nc* *nb* 1\r\n"
              "=+ C:\\DL1\\NOWHERE.ZIP\r\n=+ C:\\DL1\\COPY.ZIP to C:\\DL2\\COPY.ZIP\r\n");
    const std::string dir1 = readfile("C:\\LST\\DIR1");
    const std::string dir2 = readfile("C:\\LST\\DIR2");
    undo('Y');
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), dir1);
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), dir2);
    EXPECT_FALSE(exists("C:\\DL2\\COPY.ZIP"));
    EXPECT_TRUE(onscreen("Skipped   : =+ C:\\DL1\\NOWHERE.ZIP"));
}

TEST_F(Undo, AFileSentOffLineReplacesTheZeroByteFileItLeft) {
    defrec.zerobyte = 1;
    const auto before = snapshot();
    edit("CHARLIE.ZIP", [](entryfields& e) { target(e, CONF_OFFLINE, 0); });
    ASSERT_EQ(apply('Y'), 0);
    ASSERT_EQ(readfile("C:\\DL1\\CHARLIE.ZIP"), "");
    undo('Y');
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(onscreen("File already exists!"));
}
