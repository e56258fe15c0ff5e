// The BIOS stand-ins and the headless backend: key queue, status byte, clock, speaker.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"

namespace {

// Opens the headless console and freezes the clock at 13:05:09.50 before a test, so times and
// ticks come out the same on every run.
class Bios : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(consoleopen(consolekind::headless), 0);
        dosdatetime when{2026, 12, 22, 0, 13, 5, 9, 50};
        clockset(when);
    }
    void TearDown() override {
        consoleclose();
        // The clock setting is global; without this, later tests would go on seeing the frozen
        // time.
        clockreal();
    }
    static dosdatetime now() {
        dosdatetime t{};
        clocknow(&t);
        return t;
    }
};

TEST_F(Bios, ScriptedKeysComeInOrderThenEscWithoutWaiting) {
    headlesskeys({0x3B00, 0x4800});
    headlesstext("aZ\r\t\x1b");
    EXPECT_EQ(headlesskeysleft(), 7u);
    // The high byte is the scan code and the low byte the character: 'a' is 1Eh and 61h. The first
    // two keys have no character, so their low byte is 0. Two keys and five characters make the
    // seven counted above.
    const uint16_t expected[] = {0x3B00, 0x4800, 0x1E61, 0x2C5A, 0x1C0D, 0x0F09, 0x011B};
    for (uint16_t key : expected) {
        ASSERT_TRUE(bioskeyavail());
        EXPECT_EQ(bioskeyread(), key);
    }
    EXPECT_EQ(headlesskeysleft(), 0u);
    EXPECT_FALSE(bioskeyavail());  // an Esc poll during long work sees no key
    // The Esc is made up for this read and not queued, which is why the poll after it finds
    // nothing again.
    EXPECT_EQ(bioskeyread(), 0x011B);
    EXPECT_FALSE(bioskeyavail());
}

TEST_F(Bios, KeyAvailableLeavesTheKeyQueued) {
    headlesstext("q");
    EXPECT_TRUE(bioskeyavail());
    EXPECT_TRUE(bioskeyavail());
    EXPECT_EQ(headlesskeysleft(), 1u);
    EXPECT_EQ(bioskeyread(), 0x1071);
}

TEST_F(Bios, AnIdleWaitEndsWithEscAndMovesTheFrozenClockToTheNextSecond) {
    EXPECT_FALSE(bioskeyavail());
    consolewait();
    // The wait goes to the start of the next second, from 9.50 to 10.00, rather than a full second
    // on. It also queues the Esc that the poll below finds.
    EXPECT_EQ(now().second, 10);
    EXPECT_EQ(now().hundredths, 0);
    ASSERT_TRUE(bioskeyavail());
    EXPECT_EQ(bioskeyread(), 0x011B);
}

TEST_F(Bios, InsToggleBitSeventhAsTheKeyEntersTheQueue) {
    uint8_t* status = bioskbstatus();
    EXPECT_EQ(*status, 0);
    headlesskeys({0x5200, 0x5200});
    // Polling brings in the first Ins and sets the bit. The second has not entered yet, or the bit
    // would be off again; reading the first does not toggle it a second time.
    EXPECT_TRUE(bioskeyavail());
    EXPECT_EQ(*status, 0x80);
    EXPECT_EQ(bioskeyread(), 0x5200);
    EXPECT_EQ(*status, 0x80);
    EXPECT_EQ(bioskeyread(), 0x5200);
    EXPECT_EQ(*status, 0x00);
    *status = 0x40;  // the kit reads Caps Lock from the same byte
    EXPECT_EQ(*bioskbstatus(), 0x40);
}

TEST_F(Bios, TicksFollowThePlatformClock) {
    // 13:05:09.50 is 47109.5 s after midnight; the timer counts 1193180/65536 per second.
    EXPECT_EQ(biosticks(), 857698u);
    dosdatetime midnight{2026, 12, 22, 0, 0, 0, 0, 0};
    clockset(midnight);
    EXPECT_EQ(biosticks(), 0u);
    // The step is in hundredths: 100 of them are one second, or 18.2 ticks.
    clockadvance(100);
    EXPECT_EQ(biosticks(), 18u);
}

TEST_F(Bios, ToneBeepsAndLastsOnTheFrozenClock) {
    // The tone's length counts in hundredths and moves the frozen clock from 9.50 to 9.70. The
    // sleep of 300 below adds three seconds in the same way.
    speakertone(300, 20);
    EXPECT_EQ(headlessbeeps(), 1u);
    EXPECT_EQ(now().hundredths, 70);
    consolesleep(300);
    EXPECT_EQ(now().second, 12);
    EXPECT_EQ(now().hundredths, 70);
}

TEST_F(Bios, CursorAndShape) {
    uint8_t start = 0, end = 0;
    biosgetshape(&start, &end);
    EXPECT_EQ(start, 0x06);
    EXPECT_EQ(end, 0x07);
    // Bit 5 of the start line (20h) hides the cursor; the shape is kept as given and can be read
    // back.
    biossetshape(0x20, 0x00);
    biosgetshape(&start, &end);
    EXPECT_EQ(start, 0x20);
    EXPECT_EQ(end, 0x00);
    int col = -1, row = -1;
    // A position off the screen is pulled to the nearest edge: column -3 becomes 0 and row 40
    // becomes 24, the last of 25.
    biossetcursor(-3, 40);
    biosgetcursor(&col, &row);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 24);
    EXPECT_TRUE(biosegapresent());
}

TEST_F(Bios, NoColorGivesTheMonochromeMode) {
    // The variable may be set where the tests are run, so it is removed before the colour mode is
    // expected.
    unsetenv("NO_COLOR");
    EXPECT_EQ(biosvideomode(), 3);
    setenv("NO_COLOR", "", 1);  // an empty value does not count
    EXPECT_EQ(biosvideomode(), 3);
    setenv("NO_COLOR", "1", 1);
    // The mode follows the variable at once; the cursor shape is checked after the console has
    // been opened again.
    EXPECT_EQ(biosvideomode(), 7);
    ASSERT_EQ(consoleopen(consolekind::headless), 0);
    uint8_t start = 0, end = 0;
    biosgetshape(&start, &end);
    EXPECT_EQ(start, 0x0B);  // the monochrome adapter's underline
    EXPECT_EQ(end, 0x0C);
    unsetenv("NO_COLOR");
}

TEST_F(Bios, OpeningAgainStartsFromABlankScreen) {
    // Leaves text, a blue background and a moved cursor behind, and the lines below add a key, a
    // status bit and a plain line, so the new open has something to clear.
    dosputs("\033[44mtext\033[3;3H");
    headlesskeys({0x3B00});
    *bioskbstatus() = 0x80;
    consoleplainline("line");
    ASSERT_EQ(consoleopen(consolekind::headless), 0);
    EXPECT_EQ(headlessrow(0), std::string(80, ' '));
    EXPECT_EQ(headlessattr(0, 0), 0x07);
    EXPECT_EQ(headlesskeysleft(), 0u);
    EXPECT_EQ(*bioskbstatus(), 0);
    EXPECT_TRUE(headlessplain().empty());
    EXPECT_TRUE(headlesstap().empty());
    dosputc('x');
    EXPECT_EQ(headlessattr(0, 0), 0x07);  // the driver's attribute is back to 07h
}

TEST_F(Bios, PlainLinesAndLastWordsAreKept) {
    consoleplainline("Sorting DIR1");
    consoleprintafter("FILE: datafile, LINE: 3\n");
    // consoleplainline adds the line end itself, while consoleprintafter's text brings its own.
    EXPECT_EQ(headlessplain(), "Sorting DIR1\nFILE: datafile, LINE: 3\n");
    EXPECT_FALSE(consoleisterminal());
    EXPECT_EQ(consolebackend(), consolekind::headless);
}

TEST(BatchConsole, KeyWaitsAnswerEscAtOnceAndNothingIsDrawn) {
    ASSERT_EQ(consoleopen(consolekind::batch), 0);
    EXPECT_FALSE(consoleisterminal());
    dosputs("\033[2Jhello");
    EXPECT_EQ(videoram()[0], 'h');  // the kit still reads back what it wrote
    EXPECT_FALSE(bioskeyavail());
    // In batch mode a read never waits: it gives Esc although the poll before it saw no key. After
    // consolewait the poll sees an Esc as well.
    EXPECT_EQ(bioskeyread(), 0x011B);
    consolewait();
    EXPECT_TRUE(bioskeyavail());
    EXPECT_EQ(bioskeyread(), 0x011B);
    consoleclose();
}

// What a batch run writes to its real standard output, captured in a file.
std::string batchoutput(void (*run)()) {
    // mkstemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/tlvbatchXXXXXX";
    int file = mkstemp(name);
    // Text still buffered from before would otherwise be written to the file once descriptor 1
    // points there.
    fflush(stdout);
    int saved = dup(1);
    dup2(file, 1);
    run();
    // Flushed while descriptor 1 is still the file, or the end of the run's output would go to the
    // real standard output.
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::string text;
    char buffer[256];
    // Descriptor 1 shared this file's position, which now stands at the end of what was written.
    lseek(file, 0, SEEK_SET);
    for (ssize_t n; (n = read(file, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(file);
    unlink(name);
    return text;
}

TEST(BatchConsole, OnlyPlainLinesReachStandardOutputWithoutEscapeBytes) {
    std::string out = batchoutput([] {
        consoleopen(consolekind::batch);
        dosputs("\033[2J\033[1;31mdrawn\a");
        speakertone(300, 0);
        consoleflush();
        // The Esc and the bell must be taken out, but the characters between them stay:
        // \"[31mMAIN\" arrives as plain text.
        consoleplainline("Sorting \x1B[31mMAIN\x07 \xC9");
        consoleprintafter("last words\n");
        consoleclose();
    });
    EXPECT_EQ(out.find('\x1B'), std::string::npos) << out;
    EXPECT_EQ(out.find('\a'), std::string::npos) << out;
    EXPECT_EQ(out.find("drawn"), std::string::npos) << out;
    EXPECT_NE(out.find("Sorting "), std::string::npos) << out;
    EXPECT_NE(out.find("[31mMAIN"), std::string::npos) << out;
    EXPECT_NE(out.find("last words\n"), std::string::npos) << out;
}

// A write that fails (a full disk here; a closed pipe alike) loses the output for the rest
// of the run, and from then on every poll of the batch run finds Esc, however often.
TEST(BatchConsole, AFailedWriteLosesTheOutputAndEveryPollFindsEsc) {
    // Writes to /dev/full fail with \"no space left\" on Linux, which gives the error without
    // filling a disk.
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    fflush(stdout);
    const int saved = dup(1);
    dup2(full, 1);
    close(full);
    ASSERT_EQ(consoleopen(consolekind::batch), 0);
    // Results are collected in variables and checked after standard output is back, because a
    // failure reported now would itself go to the full device.
    const bool before = consoleoutputlost() || bioskeyavail();
    consoleplainline("Backing up: C:\\LST\\MAIN");
    const bool lost = consoleoutputlost();
    bool esc = true;
    // An Esc that was queued once would be gone after the first read; three rounds show that it
    // keeps coming.
    for (int poll = 0; poll < 3; ++poll) esc = esc && bioskeyavail() && bioskeyread() == 0x011B;
    consoleopen(consolekind::batch);
    const bool again = consoleoutputlost();
    consoleclose();
    dup2(saved, 1);
    close(saved);
    EXPECT_FALSE(before);
    EXPECT_TRUE(lost);
    EXPECT_TRUE(esc);
    EXPECT_FALSE(again) << "a console opened again starts with its output";
}

TEST(TerminalConsole, RefusedWithoutATerminal) {
    // With a terminal on both descriptors the open could succeed, so the refusal cannot be tested
    // there.
    if (isatty(0) && isatty(1)) GTEST_SKIP() << "runs with a terminal attached";
    EXPECT_EQ(consoleopen(consolekind::terminal), -1);
    EXPECT_FALSE(consoleisterminal());
}

}  // namespace
