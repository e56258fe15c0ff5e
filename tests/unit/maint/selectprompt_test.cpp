/*
 * Drives the questions that lead into file maintenance: askdir picks a DIR number, askchecks asks
 * about disk files and existence checks, and selectlisting and filemaint run both in sequence.
 * setboard prepares DIR.LST and the counts, the answers are queued as keys, and the call then runs
 * to its end without waiting, since an empty queue answers Esc. Results are read from the return
 * value, from screen rows and from globals such as curdir, dircounts and defrec, which the prompts
 * themselves change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "kit/fields.h"
#include "maint/filemaint.h"
#include "maint/selectboard.h"
#include "maint/selectlisting.h"

namespace {

constexpr uint16_t F2 = headless::extkey(0x3C);
const char* const PROMPT = "Enter Number of Main DIR to Edit";

class selectprompt : public selectboard {
  protected:
    void SetUp() override {
        selectboard::SetUp();
        // curdir is a global that askdir updates, so a number left by an earlier test would
        // otherwise become the one offered here.
        curdir = 0;
    }

    // Gives the first n records of a fixed table; n may run from 0 to 4, the size of that table.
    static std::vector<dirline> dirs(int n) {
        static const dirline all[] = {{"C:\\L1", "", "One"},
                                      {"C:\\L2", "", "Two"},
                                      {"C:\\L3", "", "Three"},
                                      {"C:\\L4", "", "Four"}};
        return {all, all + n};
    }
};

TEST_F(selectprompt, RangeOfDirNumbersFollowsTheCountAndTheUploadListing) {
    struct rangecase {
        int count;
        int skipupload;
        const char* privlist;
        const char* typed;  // DIR number typed at the prompt
        int chosen;         // askdir's result
        const char* shown;  // row 5, or the message of row 9
    };
    // With skipupload 0 the upload listing takes the number after the last DIR, so three DIRs
    // reach 4; with skipupload 1 they stop at 3 and a typed 4 is refused. Without DIRs, 0 remains
    // as long as a private listing is set; without that too, there is nothing to ask and a message
    // appears instead.
    const rangecase cases[] = {
        {3, 0, "C:\\PRIVUP", "4", 4, "Available DIR numbers are 0 for PRIVATE and 1 through 4"},
        {3, 1, "C:\\PRIVUP", "4", -1, "Available DIR numbers are 0 for PRIVATE and 1 through 3"},
        {3, 1, "C:\\PRIVUP", "-1", -1, "Available DIR numbers are 0 for PRIVATE and 1 through 3"},
        {0, 1, "C:\\PRIVUP", "0", 0, "The only available DIR number is 0 for PRIVATE"},
        {0, 1, "", "", -1, "There are NO directories specified for this selection."},
    };
    for (const rangecase& rc : cases) {
        SCOPED_TRACE(rc.shown + std::string(" typed ") + rc.typed);
        setboard(dirs(rc.count), rc.skipupload, rc.privlist);
        clsattr(uicolors[0]);
        // beeps() keeps counting across the cases, so the number before the call is needed to see
        // what this one added.
        const unsigned before = beeps();
        headlesstext(std::string(rc.typed) + "\r");
        EXPECT_EQ(askdir(0, true), rc.chosen);
        // A result of -1 alone does not mean a refusal: the last case also gives it, but there
        // nothing was typed and no beep may sound.
        const bool refused = rc.chosen < 0 && rc.typed[0] != '\0';
        EXPECT_EQ(beeps() - before, refused ? 1u : 0u);
        const int row = rc.privlist[0] == '\0' ? 9 : 5;
        EXPECT_NE(headlessrow(row).find(rc.shown), std::string::npos) << headlessrow(row);
        // The hot key lives only while the prompt is up.
        EXPECT_EQ(hotkeys[0].scan, 0);
    }
    // The screen is cleared at the start of a case, so this row belongs to the last one, where the
    // message waits for a key.
    EXPECT_NE(headlessrow(13).find("Press any key to continue..."), std::string::npos);
}

TEST_F(selectprompt, ThePromptIsAsWideAsTheHighestDirNumber) {
    // 120 records plus the upload listing make 121 the highest number, so the field needs three
    // digits.
    std::vector<dirline> many(120, dirline{"C:\\L1", "", "One"});
    setboard(many, 0);
    for (const char* typed : {"100", "121"}) {
        SCOPED_TRACE(typed);
        headlesstext(std::string(typed) + "\r");
        EXPECT_EQ(askdir(0, true), std::stoi(typed));
        EXPECT_NE(headlessrow(7).find(std::string(PROMPT) + " ? " + typed), std::string::npos)
            << headlessrow(7);
    }
    EXPECT_NE(headlessrow(5).find("1 through 121"), std::string::npos);
}

TEST_F(selectprompt, AHugeDirLstKeepsThePromptInRange) {
    // 65,537 records: more DIRs than DIR numbers reach.
    setboard(dirs(1), 0);
    // resize_file needs the DIR.LST that setboard wrote, and grows it to 65,537 records. Held in
    // 16 bits that count would wrap to 1 (65,537 - 65,536); the prompt must stop at 32,767
    // instead, the largest signed 16-bit number.
    std::filesystem::resize_file(root_ + "/DIR.LST", uintmax_t{65537} * DIRLST_RECSIZE);
    // The count in memory still describes the one-record file, so it is taken again before the
    // prompt uses it.
    dircounts[0] = countdirlst("C:\\DIR.LST");
    headlesskeys({headless::ESC});
    EXPECT_EQ(askdir(0, true), -1);
    EXPECT_EQ(curdir, 32767);
    EXPECT_NE(headlessrow(5).find("1 through 32767"), std::string::npos) << headlessrow(5);
    EXPECT_NE(headlessrow(7).find(std::string(PROMPT) + " ? 32767"), std::string::npos)
        << headlessrow(7);
}

TEST_F(selectprompt, FirstPromptOffersTheHighestDirAndLaterOnesTheLastChosen) {
    setboard(dirs(3), 0);
    headlesskeys({headless::ESC});
    EXPECT_EQ(askdir(0, true), -1);
    // Three DIRs plus the upload listing: 4 is offered, and Esc leaves it in curdir.
    EXPECT_EQ(curdir, 4);
    curdir = 2;
    headlesskeys({headless::ESC});
    EXPECT_EQ(askdir(0, false), -1);
    EXPECT_EQ(curdir, 2);
    // The number is right-aligned in two columns, hence two blanks before the 2.
    EXPECT_NE(headlessrow(7).find(std::string(PROMPT) + " ?  2"), std::string::npos);
    EXPECT_NE(headlessrow(20).find("Maximum number of lines (set in the defaults section): 1000"),
              std::string::npos);
}

TEST_F(selectprompt, F2EditsDirLstAndTheRangeFollowsTheFile) {
    setboard(dirs(3), 1);
    // The DIR.LST editor is left with Esc; the file now holds a fourth record.
    writedirlst(dirs(4));
    // With an unchanged count this 1 would still be offered after the editor; ending at 4 shows
    // that the file was counted again.
    curdir = 1;
    // The queued Esc is used up by the DIR.LST editor; the prompt that returns finds the queue
    // empty and is left by the Esc that gives.
    headlesskeys({F2, headless::ESC});
    EXPECT_EQ(askdir(0, false), -1);
    EXPECT_EQ(dircounts[0], 4);
    EXPECT_EQ(curdir, 4);  // the count changed: the new last DIR is offered
    EXPECT_NE(headlessrow(5).find("1 through 4"), std::string::npos) << headlessrow(5);
    EXPECT_EQ(hotkeys[0].scan, 0);
}

TEST_F(selectprompt, IncludeQuestionOnlyWithASubdirectoryAndYMeansAllPathsWithout) {
    struct checkcase {
        const char* subdir;
        std::vector<uint16_t> keys;
        char mode;  // askchecks's result
        uint8_t diskfiles;
    };
    // With a subdirectory two questions come, first the disk files and then the existence check,
    // so two answers are queued; without one the first is dropped. The answer Y then turns into A,
    // and a lower-case a comes back as A. Esc at either question gives 0.
    const std::vector<checkcase> cases = {
        {"C:\\UP\\", {'Y', headless::ENTER, 'Y', headless::ENTER}, 'Y', 1},
        {"C:\\UP\\", {'N', headless::ENTER, 'a', headless::ENTER}, 'A', 0},
        {"C:\\UP\\", {headless::ESC}, 0, 0},
        {"C:\\UP\\", {headless::ENTER, headless::ESC}, 0, 0},
        {"", {'Y', headless::ENTER}, 'A', 0},
        {"", {'N', headless::ENTER}, 'N', 0},
        {"", {headless::ESC}, 0, 0},
    };
    for (const checkcase& cc : cases) {
        // A mode of 0 would put a null character into the trace, so it is shown as the digit 0.
        SCOPED_TRACE(std::string(cc.subdir) + " mode " + (cc.mode != 0 ? cc.mode : '0'));
        clsattr(uicolors[0]);
        // askchecks stores the answer about disk files here, so the value must be put back or one
        // case would decide the default of the next.
        defrec.diskfiles = 0;
        defrec.verifyexist = 'N';
        dirrec rec{};
        std::snprintf(rec.path, sizeof rec.path, "C:\\L1");
        std::snprintf(rec.subdir, sizeof rec.subdir, "%s", cc.subdir);
        std::snprintf(rec.descr, sizeof rec.descr, "One");
        headlesskeys(cc.keys);
        EXPECT_EQ(askchecks(rec), cc.mode);
        EXPECT_EQ(defrec.diskfiles, cc.diskfiles);
        EXPECT_EQ(defrec.verifyexist, 'N');  // only the default of the question
        EXPECT_EQ(headlesskeysleft(), 0u);
        const bool include = cc.subdir[0] != '\0';
        EXPECT_EQ(headlessrow(13).find("Include files found on DISK") != std::string::npos,
                  include);
        EXPECT_NE(headlessrow(10).find(include ? "Attached Subdirectory : C:\\UP\\"
                                               : "No Attached Subdirectory"),
                  std::string::npos);
    }
}

TEST_F(selectprompt, PassOverTheUploadDirShowsItsListingAndDescription) {
    setboard(dirs(3), 0);
    writefile("PUBUP", {entry("NEW.ZIP", 10, "01-02-93", "An upload")});
    // After three DIRs, 4 is the upload listing. The bare Enter takes the default of the disk file
    // question, and N declines the existence check.
    headlesstext("4\r\rN\r");
    selectlisting(0, true);
    EXPECT_EQ(keystate, KS_NONE);
    const std::string& out = tap();
    EXPECT_NE(out.find("C:\\PUBUP"), std::string::npos);
    EXPECT_NE(out.find("C:\\UP\\"), std::string::npos);
    EXPECT_NE(out.find("Main upload"), std::string::npos);
    EXPECT_NE(out.find("Reading files, please wait"), std::string::npos);
    EXPECT_FALSE(virtopen());
}

TEST_F(selectprompt, FileMaintenanceReturnsToThePromptUntilEscThere) {
    setboard(dirs(3), 1);
    // DIR 2 has no subdirectory: Esc at its check question brings the prompt back, with
    // DIR 2 offered; Esc there ends File Maintenance. The listing that cannot be opened
    // and is not created ends that pass as well. Every key is read where it is meant for,
    // or some would be left over.
    headlesskeys({'2', headless::ENTER, headless::ESC, headless::ENTER, 'N', headless::ENTER, 'N',
                  headless::ENTER, headless::ESC});
    // The nine keys divide as 2 and Enter for the DIR, Esc at its check, Enter to take the offered
    // 2 again, N and Enter for the check, N and Enter against creating the listing, and Esc at the
    // prompt.
    filemaint(0);
    EXPECT_NE(tap().find("Unable to open file"), std::string::npos);
    EXPECT_NE(headlessrow(7).find(PROMPT), std::string::npos);
    EXPECT_EQ(count(tap(), "press any key to continue"), 0u);  // no post-processing
    EXPECT_EQ(curdir, 2);
    EXPECT_EQ(headlesskeysleft(), 0u);
    EXPECT_NE(headlessrow(2).find("File Maintenance"), std::string::npos);
    EXPECT_FALSE(virtopen());
}

}  // namespace
