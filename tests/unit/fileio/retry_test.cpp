/*
 * Drives the checked file calls through injected failures and checks the retry policy: quiet
 * retries for errors that may pass, then a window that counts down or waits for a key, then
 * success, giving up or a forced abort. A test sets retrylimit, queues keys and injects faults
 * before the call, because the whole policy runs inside it. The effects are then read from shared
 * state: the screen output in tap(), the faults left, exitcode and the clock. The Unattended tests
 * do the same on a batch console, where the failure is told on standard output.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fileio/checked.h"
#include "fileio/dosfixture.h"
#include "fileio/faultinject.h"
#include "fileio/progstate.h"
#include "fileio/stream.h"

namespace {

const char* const COUNTDOWN = "Automatic retry in 10 seconds.  Press ESC to cancel.";
const char* const ANYKEY = "press any key to continue";
const char* const ABORT = "An error has occured.  The /RETRY:## parameter has forced an abort!";

struct retrycase {
    const char* name;
    int faults;  // injected failures of the open
    uint16_t error;
    uint8_t action;
    // Selects what error 83 is reported as: the window shows 42 + crit, so 0 gives 42 (write
    // protect) and 2 gives 44 (drive not ready).
    uint8_t crit;
    // With /RETRY:N this is N + 3, because the three quiet retries count too. A call that keeps
    // failing with a retryable error is made limit + 1 times: 1 + 3 allows five.
    uint16_t limit;  // retrylimit (RETRY_UNLIMITED: no /RETRY)
    std::vector<uint16_t> keys;
    bool opened;
    int tries;  // unchecked calls failed before the policy succeeded or gave up
    size_t countdowns;
    size_t anykeys;
    // A forced abort sets 1. Giving up by Esc, or by a key at the window without countdown, leaves
    // 0.
    int exitcode;
    const char* message;  // the window's message, or "" for no window
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes, so it has to stay in the namespace of retrycase.
void PrintTo(const retrycase& c, std::ostream* os) {
    *os << c.name;
}

class RetryPolicy : public DosFixture, public ::testing::WithParamInterface<retrycase> {};

TEST_P(RetryPolicy, OpenUnderInjectedFailures) {
    const retrycase& c = GetParam();
    put("c/WORK/DATA.TXT", "x");
    retrylimit = c.limit;
    // Queued before the open, because chkopen returns only after its windows are done with.
    keys(c.keys);
    injectfaults(c.faults, c.error, c.action, c.crit);

    const int handle = chkopen("DATA.TXT", OPEN_READ);

    EXPECT_EQ(handle >= 0, c.opened);
    // Each failed attempt uses up one fault, so the difference counts the failures: 9 injected and
    // 5 left make 4.
    EXPECT_EQ(c.faults - faultsleft(), c.tries);
    EXPECT_EQ(occurrences(tap(), COUNTDOWN), c.countdowns);
    EXPECT_EQ(occurrences(tap(), ANYKEY), c.anykeys);
    EXPECT_EQ(exitcode, c.exitcode);
    // An empty message skips the check of the window's text; the counts above still tell whether a
    // window came.
    if (*c.message != '\0') {
        EXPECT_NE(tap().find(c.message), std::string::npos) << tap();
        EXPECT_NE(tap().find("DATA.TXT"), std::string::npos);
    }
    // Checked in both directions: the abort text must appear with exit code 1 and must be absent
    // with 0.
    EXPECT_EQ(tap().find(ABORT) != std::string::npos, c.exitcode == 1);
    if (handle >= 0) {
        EXPECT_STREQ(handlepath[handle], "DATA.TXT");
        dosclose(handle);
    }
}

// The first call and three quiet retries use up four faults before a countdown window appears, and
// each window is followed by one more retry. Five faults therefore give two windows and then
// success, and four give one. Action 3 gets no retry here: one failure leads straight to the
// window, which waits for a key without /RETRY and counts down with it. The name function at the
// end makes the case name part of the test name, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, RetryPolicy,
    ::testing::Values(
        retrycase{"ThreeQuietRetries", 3, 32, 2, 0, RETRY_UNLIMITED, {}, true, 3, 0, 0, 0, ""},
        retrycase{"DriveNotReadyThenCountdowns",
                  5,
                  83,
                  1,
                  2,
                  RETRY_UNLIMITED,
                  {},
                  true,
                  5,
                  2,
                  0,
                  0,
                  "(44:1) Error Opening File - Drive not ready"},
        retrycase{"EscCancelsTheCountdown",
                  9,
                  83,
                  1,
                  0,
                  RETRY_UNLIMITED,
                  {headless::ESC},
                  false,
                  4,
                  1,
                  0,
                  0,
                  "(42:1) Error Opening File - Write protect error"},
        retrycase{"OtherKeysDoNotCancel",
                  4,
                  32,
                  2,
                  0,
                  RETRY_UNLIMITED,
                  {headless::charkey('x'), headless::ENTER},
                  true,
                  4,
                  1,
                  0,
                  0,
                  "(32:2) Error Opening File - Sharing violation"},
        retrycase{"NotRetryableInMenuMode",
                  5,
                  2,
                  3,
                  0,
                  RETRY_UNLIMITED,
                  {headless::charkey('x')},
                  false,
                  1,
                  0,
                  1,
                  0,
                  "(2:3) Error Opening File - File not found"},
        retrycase{"NotRetryableWithRetryLimit",
                  5,
                  2,
                  3,
                  0,
                  5 + 3,
                  {},
                  false,
                  1,
                  1,
                  0,
                  1,
                  "(2:3) Error Opening File - File not found"},
        retrycase{"RetryLimitOneAllowsOneWindow",
                  20,
                  32,
                  2,
                  0,
                  1 + 3,
                  {},
                  false,
                  5,
                  1,
                  0,
                  1,
                  "(32:2) Error Opening File - Sharing violation"},
        retrycase{"RetryLimitZeroAbortsAfterQuietRetries",
                  20,
                  32,
                  2,
                  0,
                  0 + 3,
                  {},
                  false,
                  4,
                  0,
                  0,
                  1,
                  ""},
        retrycase{"RetryLimitMetExactlySucceeds", 4, 32, 2, 0, 1 + 3, {}, true, 4, 1, 0, 0, ""}),
    [](const ::testing::TestParamInfo<retrycase>& info) { return info.param.name; });

TEST_F(DosFixture, QuietRetriesWaitAQuarterSecondEach) {
    put("c/WORK/DATA.TXT", "x");
    const uint64_t start = hundredthsnow();
    injectfaults(3, 32, 2);
    const int handle = chkopen("DATA.TXT", OPEN_READ);
    ASSERT_GE(handle, 0);
    // Three waits of 25 hundredths each make 75.
    EXPECT_EQ(hundredthsnow() - start, 75u);
    dosclose(handle);
}

// The counter shows 9 down to 0 at successive clock seconds and the retry comes at the
// pass after 0: each window pauses nine to ten seconds.
TEST_F(DosFixture, CountdownPausesNineToTenSeconds) {
    put("c/WORK/DATA.TXT", "x");
    // Five faults cover the first call, the three quiet retries and the retry after the first
    // window, so two windows count down. The bounds below add 900 to 1000 hundredths for each to
    // the 75 of the quiet waits.
    injectfaults(5, 83, 1, 2);
    const uint64_t start = hundredthsnow();
    const int handle = chkopen("DATA.TXT", OPEN_READ);
    ASSERT_GE(handle, 0);
    const uint64_t elapsed = hundredthsnow() - start;
    EXPECT_GE(elapsed, 75u + 2 * 900);
    EXPECT_LE(elapsed, 75u + 2 * 1000);
    for (const char* counter : {" 9", " 5", " 0"})
        EXPECT_NE(tap().find(counter), std::string::npos) << counter;
    dosclose(handle);
}

TEST_F(DosFixture, ForcedAbortLeavesItsMessageAndGoesOn) {
    // A limit of 3 leaves room for the quiet retries alone, so the abort comes after four failed
    // calls. Ten faults are more than that, and the open never gets to look for the file, which
    // this test does not create.
    retrylimit = 3;
    injectfaults(10, 32, 2);
    EXPECT_EQ(chkopen("DATA.TXT", OPEN_READ), -1);
    EXPECT_EQ(exitcode, 1);
    EXPECT_EQ(row(0).substr(0, std::string(ABORT).size()), ABORT);
    // The message in the top row is bright white (0x0F), and the row below it is back to plain
    // grey (0x07). The column comes first in attr, as in printat.
    EXPECT_EQ(attr(0, 0), 0x0F);
    EXPECT_EQ(attr(0, 1), 0x07);
    EXPECT_NE(headlessplain().find(ABORT), std::string::npos);
}

TEST_F(DosFixture, WindowRestoresTheScreen) {
    put("c/WORK/DATA.TXT", "x");
    printat(20, 16, "underneath", 0x1E);
    const std::string before = row(16);
    keys({headless::charkey('x')});
    // Action 3 leads straight to the window that waits for a key, which the queued x answers. Text
    // and attribute are compared separately, because row() returns just the characters.
    injectfaults(1, 5, 3);
    EXPECT_EQ(chkopen("DATA.TXT", OPEN_READ), -1);
    EXPECT_EQ(row(16), before);
    EXPECT_EQ(attr(20, 16), 0x1E);
    EXPECT_EQ(beeps(), 1u);
}

TEST_F(DosFixture, RealMissingFileShowsOneWindowWithoutRetry) {
    // No fault is injected here: the error and its action come from a real failed open, and must
    // lead to the same single window as the injected ones.
    keys({headless::charkey('x')});
    EXPECT_EQ(chkopen("C:\\WORK\\NOFILE.TXT", OPEN_READ), -1);
    EXPECT_NE(tap().find("Error Opening File - File not found"), std::string::npos);
    EXPECT_NE(tap().find("C:\\WORK\\NOFILE.TXT"), std::string::npos);
    EXPECT_EQ(occurrences(tap(), ANYKEY), 1u);
    EXPECT_EQ(exitcode, 0);
}

TEST_F(DosFixture, ReadAndWriteFailuresNameTheOpenedFile) {
    put("c/WORK/DATA.TXT", "abc");
    const int handle = chkopen("DATA.TXT", OPEN_READWRITE);
    ASSERT_GE(handle, 0);
    char buf[8];
    // One key for each of the two windows, the read's and the write's.
    keys({headless::charkey('x'), headless::charkey('x')});
    injectfaults(1, 30, 3);
    EXPECT_EQ(chkread(handle, buf, sizeof buf), -1);
    EXPECT_NE(tap().find("(30:3) Error Reading File - Read fault"), std::string::npos);
    // Without this, the name left by the read's window would satisfy the last check for DATA.TXT,
    // and the write's window would go untested.
    cleartap();
    injectfaults(1, 39, 3);
    EXPECT_EQ(chkwrite(handle, "z", 1), -1);
    EXPECT_NE(tap().find("(39:3) Error Writing File - Possible disk full condition"),
              std::string::npos);
    EXPECT_NE(tap().find("DATA.TXT"), std::string::npos);
    dosclose(handle);
}

TEST_F(DosFixture, ShortReadAtTheEndIsASuccess) {
    put("c/WORK/DATA.TXT", "abc");
    const int handle = chkopen("DATA.TXT", OPEN_READ);
    ASSERT_GE(handle, 0);
    char buf[16];
    // Three bytes for a request of sixteen, and then 0 at the end of the file, are plain results;
    // a failure is -1.
    EXPECT_EQ(chkread(handle, buf, sizeof buf), 3);
    EXPECT_EQ(chkread(handle, buf, sizeof buf), 0);
    EXPECT_EQ(tap().find(ANYKEY), std::string::npos);
    dosclose(handle);
}

}  // namespace

namespace {

// Swaps the fixture's console for a batch one. The first has to be closed before the other is
// opened, and the base SetUp must have run before either step.
class Unattended : public DosFixture {
  protected:
    void SetUp() override {
        DosFixture::SetUp();
        consoleclose();
        ASSERT_EQ(consoleopen(consolekind::batch), 0);
    }
};

// Without a terminal nobody can press Esc: without /RETRY the first window gives up at
// once; with /RETRY the retries still run, a quarter second apart (the countdown and the
// pause of the forced abort are for a reader), and the limit ends them.
TEST_F(Unattended, BatchRunWithoutTerminalNeverWaitsForever) {
    injectfaults(20, 83, 1, 2);
    testing::internal::CaptureStdout();
    EXPECT_EQ(chkopen("DATA.TXT", OPEN_READ), -1);
    // Nothing is drawn, but the run's output names the failure and the file.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "(44:1) Error Opening File - Drive not ready\nDATA.TXT\n");
    // The first call and the three quiet retries; no fifth attempt follows, as there is nobody to
    // end the countdown. Unlike Esc at a terminal, giving up here sets the exit code to 1.
    EXPECT_EQ(20 - faultsleft(), 4);
    EXPECT_EQ(exitcode, 1) << "the run's exit code tells that the file was given up";

    // The first half left 1 here, which would make the later check pass by itself.
    exitcode = 0;
    retrylimit = 5 + 3;
    injectfaults(20, 83, 1, 2);
    const uint64_t start = hundredthsnow();
    EXPECT_EQ(chkopen("DATA.TXT", OPEN_READ), -1);
    EXPECT_EQ(20 - faultsleft(), 9);
    EXPECT_EQ(exitcode, 1);
    // The limit of 8 allows eight retries after the first call, nine failures in all. Three quiet
    // waits and five in place of countdowns, each 25 hundredths, make 200.
    EXPECT_EQ(hundredthsnow() - start, 75u + 5 * 25);
}

// Errors no wait can mend are reported at once and given up, /RETRY or not; others
// keep their retries.
TEST_F(Unattended, WhatNoWaitMendsIsGivenUpAtOnce) {
    struct mendcase {
        uint16_t error;
        const char* said;
    };
    const mendcase cases[] = {
        {2, "(2:3) Error Opening File - File not found"},
        {3, "(3:3) Error Opening File - Path not found"},
        {5, "(5:3) Error Opening File - Access denied"},
        {15, "(15:3) Error Opening File - Invalid drive"},
        {55, "(55:3) Error Opening File - Link leads outside the mapped drives"},
    };
    put("c/WORK/DATA.TXT", "x");
    for (const mendcase& c : cases) {
        exitcode = 0;
        retrylimit = 5;
        // Injecting anew sets the count back to 20, so that each case can be seen to use exactly
        // one fault.
        injectfaults(20, c.error, 3);
        const uint64_t start = hundredthsnow();
        testing::internal::CaptureStdout();
        EXPECT_EQ(chkopen("DATA.TXT", OPEN_READ), -1);
        // Comparing the whole output also proves that the forced abort's message is not printed
        // for these errors.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.said) + "\nDATA.TXT\n");
        EXPECT_EQ(20 - faultsleft(), 1) << c.error;
        EXPECT_EQ(hundredthsnow() - start, 0u) << c.error;
        EXPECT_EQ(exitcode, 1) << c.error;
    }
    clearfaults();
    // A write fault may pass: its window and the forced abort come without their pauses.
    exitcode = 0;
    // The retrylimit of 5 set in the loop still applies, so this ends in the forced abort. Error
    // 29 has the same action 3 as the cases above but costs one wait of 25 hundredths, where they
    // cost none.
    injectfaults(20, 29, 3);
    const uint64_t start = hundredthsnow();
    testing::internal::CaptureStdout();
    EXPECT_EQ(chkopen("DATA.TXT", OPEN_READ), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(ABORT), std::string::npos);
    EXPECT_EQ(hundredthsnow() - start, 25u);
    EXPECT_EQ(exitcode, 1);
}

TEST_F(Unattended, AStreamThatCannotBeOpenedFailsTheRun) {
    testing::internal::CaptureStdout();
    // The folder NODIR does not exist, so a real failure takes the stream version through the same
    // reporting, with a null pointer as its result.
    EXPECT_EQ(chkfopen("NODIR\\REPORT.TXT", "w"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Error Opening File"), std::string::npos);
    EXPECT_EQ(exitcode, 1);
}

}  // namespace

namespace {

struct widthcase {
    size_t pathlength;
    int countdown;
    size_t width;  // text width w: the top and bottom edges have w + 2 characters each
};

// The window is as wide as its widest text, at least 52 with the countdown and 25
// without, and never wider than the screen.
TEST_F(DosFixture, WindowWidthFollowsItsTexts) {
    const widthcase cases[] = {
        {10, 1, 52}, {10, 0, 40}, {60, 1, 60}, {60, 0, 60}, {75, 0, 75}, {100, 0, 75}, {100, 1, 75},
    };
    // errwindow takes its code and action from these globals. "(5:3) Error Opening File - Access
    // denied" is 40 characters long, which is the width expected for a short path without
    // countdown.
    lasterror = 5;
    erraction = 3;
    for (const widthcase& c : cases) {
        cleartap();
        keys({headless::charkey('x')});
        // The drive prefix takes three characters, so the whole path is pathlength long.
        const std::string path = "C:\\" + std::string(c.pathlength - 3, 'P');
        EXPECT_EQ(errwindow(path.c_str(), "Opening", c.countdown), 0);
        const std::string edge(2 * (c.width + 2), '\xC4');  // drawn one after the other
        EXPECT_NE(tap().find(edge), std::string::npos) << c.pathlength << " " << c.countdown;
        // One character more must not be found, which makes the width exact: for 40 the run is 2 *
        // 42 = 84 characters, neither fewer nor more.
        EXPECT_EQ(tap().find(edge + '\xC4'), std::string::npos) << c.pathlength;
    }
}

}  // namespace
