/*
 * Runs the free space command with scripted keys and checks the text it shows, its beeps and the
 * keyboard state it leaves. The expected total comes from statvfs on the scratch folder, so it
 * follows whatever disk the tests run on. Keys are queued before each call, because the command
 * reads them as it runs.
 */
#include "listops/freespace.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "kit/fields.h"
#include "platform/dos.h"
#include "support/scratchdrive_fixture.h"

namespace {

using namespace headless;

class FreeSpace : public ScratchDriveFixture {
  protected:
    uint64_t totalbytes() const {
        struct statvfs fs {};
        EXPECT_EQ(statvfs(root_.c_str(), &fs), 0);
        // Widened to 64 bits before multiplying, so a large disk cannot overflow; f_bsize stands
        // in when f_frsize is zero.
        return uint64_t{fs.f_blocks} * (fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize);
    }
};

TEST_F(FreeSpace, CurrentDriveIsTheDefaultAndShowsItsTrueSize) {
    keys({ENTER, ESC});
    freespace();
    EXPECT_EQ(keystate, KS_NONE);
    EXPECT_NE(tap().find("Check Free Space on Drive"), std::string::npos);
    EXPECT_NE(tap().find("Drive Space Statistics for Drive C:"), std::string::npos);
    char total[40];
    std::snprintf(total, sizeof total, "Total Disk Space: %10" PRIu64, totalbytes());
    EXPECT_NE(tap().find(total), std::string::npos) << total << " (64-bit, never cut or negative)";
    const size_t avail = tap().find("Avail Disk Space: ");
    ASSERT_NE(avail, std::string::npos);
    // The label is 18 characters long. The figure keeps its leading spaces, so its length shows
    // the column width and its last character the alignment.
    const std::string figure =
        tap().substr(avail + 18, tap().find_first_not_of(" 0123456789", avail + 18) - avail - 18);
    EXPECT_GE(figure.size(), 10u) << "right-aligned in at least 10 columns";
    EXPECT_NE(figure.back(), ' ');
    EXPECT_EQ(beeps(), 0u);
    EXPECT_EQ(row(20), std::string(80, ' ')) << "the boxes put the screen back";
}

struct answercase {
    const char* what;
    std::vector<uint16_t> keys;
    bool invalid;  // "Invalid Drive!"
    bool shown;    // the statistics
    unsigned beeps;
};

TEST_F(FreeSpace, AnswersOtherThanAMappedDrive) {
    // In the digit case the refused 1 gives the one beep and Enter then takes the default, so the
    // statistics still appear.
    const answercase cases[] = {
        {"an unmapped drive, typed in lower case", {charkey('q'), ENTER, ESC}, true, false, 1},
        {"Esc at the question", {ESC}, false, false, 0},
        {"a digit is refused and the default stays", {charkey('1'), ENTER, ESC}, false, true, 1},
    };
    for (const answercase& c : cases) {
        SCOPED_TRACE(c.what);
        cleartap();
        // The beep count runs on across cases, so only the difference belongs to this one.
        const unsigned before = beeps();
        keys(c.keys);
        freespace();
        EXPECT_EQ(headlesskeysleft(), 0u);
        EXPECT_EQ(keystate, KS_NONE);
        EXPECT_EQ(tap().find("Invalid Drive!") != std::string::npos, c.invalid);
        EXPECT_EQ(tap().find("Drive Space Statistics") != std::string::npos, c.shown);
        EXPECT_EQ(beeps() - before, c.beeps);
    }
}

}  // namespace
