/*
 * Runs a file maintenance pass on a test board: finishpass reads changed.lst and cleans up the
 * listings it names, while selectlisting and editoffline fill the record store and may have to
 * give up before anything is edited. Keys are queued before the call, because the code under test
 * reads them until it returns; what it showed is then looked up in tap(). defrec, dupcheckflag and
 * the other settings are globals shared with that code, so the fixture resets them around a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostcfg/defaults.h"
#include "kit/fields.h"
#include "listops/showline.h"
#include "maint/applymarks.h"
#include "maint/filemaint.h"
#include "maint/filemaintpass.h"
#include "maint/selectboard.h"
#include "maint/selectlisting.h"

namespace {

class selectpass : public selectboard {
  protected:
    void SetUp() override {
        selectboard::SetUp();
        defrec.colorize = 0;
        outcontinue = 0;
        outlines = 0;
        dupcheckflag = 0;
    }
    void TearDown() override {
        dupcheckflag = 0;
        // The first test sets outabort on purpose; left at 1 it would carry over into whatever
        // test runs next.
        outabort = 0;
        selectboard::TearDown();
    }
};

TEST_F(selectpass, AfterThePassDuplicatesGoThenTheListingsAreSortedAndItPauses) {
    const std::string zed = entry("ZED.ZIP", 1, "01-02-93", "Zed");
    const std::string alpha = entry("ALPHA.ZIP", 2, "01-02-93", "Alpha");
    const std::string again = entry("ZED.ZIP", 3, "01-02-93", "Zed again");
    writefile("L1", {"Heading", zed, alpha, again});
    writefile("changed.lst", {"C:\\L1 1"});  // sorted by name
    dupcheckflag = 1;
    // An Esc at some earlier pause does not cancel this pass's sorting.
    outabort = 1;
    // These keys answer the duplicate question for ZED.ZIP. The pause that follows gets no key of
    // its own: an empty headless queue hands out Esc.
    headlesskeys({'1', headless::ENTER});
    finishpass();
    // The first ZED.ZIP stays and the third entry goes; the sort then puts ALPHA before ZED, while
    // the heading keeps its place on top.
    EXPECT_EQ(readfile("L1"), "Heading\r\n" + alpha + "\r\n" + zed + "\r\n");
    EXPECT_EQ(headlesskeysleft(), 0u);
    EXPECT_NE(tap().find("press any key to continue"), std::string::npos);
    EXPECT_EQ(tap().find("(C = continuous)"), std::string::npos);
}

TEST_F(selectpass, WithoutTheFlagNoDuplicateIsAskedAbout) {
    const std::string zed = entry("ZED.ZIP", 1, "01-02-93", "Zed");
    writefile("L1", {zed, zed});
    writefile("changed.lst", {"C:\\L1 0"});
    finishpass();
    EXPECT_EQ(tap().find("Found Duplicate File Names!"), std::string::npos);
    EXPECT_EQ(readfile("L1"), zed + "\r\n" + zed + "\r\n");
}

TEST_F(selectpass, AStoreFilledByTheDiskFilesEndsThePassWithoutPostProcessing) {
    setboard({{"C:\\L1", "C:\\FILES\\", "One"}}, 1);
    writefile("L1", {"Heading", entry("KNOWN.ZIP", 10, "01-02-93", "Listed")});
    diskfile("FILES/A.ZIP", 1, 1995, 3, 4);
    diskfile("FILES/B.ZIP", 2, 1995, 3, 4);
    defrec.diskfiles = 1;
    // The heading and KNOWN.ZIP take two records; A.ZIP and B.ZIP would make four, one more than
    // the limit of three.
    defrec.maxlines = 3;
    // DIR 1, include the disk files, no existence check, the store's message closed.
    headlesskeys({'1', headless::ENTER, headless::ENTER, 'N', headless::ENTER, ' '});
    selectlisting(0, true);
    EXPECT_EQ(headlesskeysleft(), 0u);
    EXPECT_NE(tap().find("Error: reached maximum number of records"), std::string::npos);
    EXPECT_EQ(tap().find("Edit DIR File"), std::string::npos);
    EXPECT_EQ(tap().find("changed.lst"), std::string::npos) << "no work list was read";
    EXPECT_NE(headlessrow(19).find("Checking disk for files, please wait"), std::string::npos)
        << headlessrow(19);
    EXPECT_EQ(keystate, KS_NONE) << "the DIR prompt comes back";
}

TEST_F(selectpass, OffLineDirectoryNeedsToBeSet) {
    setboard({}, 1);
    defrec.offlinedir[0] = '\0';
    headlesskeys({' '});
    editoffline();
    EXPECT_NE(tap().find("No Off-line directory is set in the defaults"), std::string::npos);
    EXPECT_FALSE(virtopen());
    EXPECT_EQ(headlesskeysleft(), 0u);
}

TEST_F(selectpass, OffLineDirectoryTooLargeForTheStoreIsNotEdited) {
    setboard({}, 1);
    std::snprintf(defrec.offlinedir, sizeof defrec.offlinedir, "C:\\OFF\\");
    for (const char* name : {"OFF/A.ZIP", "OFF/B.ZIP", "OFF/C.ZIP"}) diskfile(name, 1, 1995, 1, 2);
    // Three files need three records, one more than this limit lets the store hold.
    defrec.maxlines = 2;
    headlesskeys({' '});  // closes the store's message
    editoffline();
    EXPECT_NE(tap().find("Error: reached maximum number of records"), std::string::npos);
    EXPECT_EQ(tap().find("Edit DIR File"), std::string::npos);
    EXPECT_EQ(tap().find("changed.lst"), std::string::npos);  // no work list was read
    EXPECT_FALSE(virtopen());
}

}  // namespace
