/*
 * Checks copying and appending of whole files: content, date and time, the result code, the
 * message shown, and what is left on disk after a failure. The fixture builds a source with a
 * known stamp, copyfile or appendfile runs on DOS names, and the outcome is read back on the host.
 * Failures are placed by counting the checked calls that succeed first, so the expected numbers
 * depend on the order in which a copy opens, reads, writes and closes. Appends to a held
 * destination share state from appendhold until appendrelease or a failure ends the hold.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fileio/copy.h"
#include "fileio/dosfixture.h"
#include "fileio/faultinject.h"

namespace {

// DOS packs a date as years since 1980 from bit 9, the month from bit 5 and the day below: 7680 +
// 192 + 15 = 7887.
constexpr uint16_t DATE_1995_06_15 = ((1995 - 1980) << 9) | (6 << 5) | 15;
// Hours start at bit 11, minutes at bit 5, and seconds are stored halved, so an even number is
// needed to come back unchanged: 24576 + 1088 + 28 = 25692.
constexpr uint16_t TIME_12_34_56 = (12 << 11) | (34 << 5) | (56 / 2);

class Copying : public DosFixture {
  protected:
    // The stamp is set through a handle after the content is in place, since a later write would
    // change it.
    void makesource(const std::string& content) {
        put("c/WORK/SRC.TXT", content);
        const int h = dosopen("SRC.TXT", OPEN_READWRITE);
        ASSERT_GE(h, 0);
        ASSERT_EQ(dossetftime(h, DATE_1995_06_15, TIME_12_34_56), 0);
        dosclose(h);
    }
    // When the open fails the assertion leaves this helper only; the caller's zeros stay and its
    // comparison fails as well.
    static void stamp(const char* path, uint16_t* date, uint16_t* time) {
        const int h = dosopen(path, OPEN_READ);
        ASSERT_GE(h, 0);
        dosgetftime(h, date, time);
        dosclose(h);
    }
};

struct copycase {
    const char* name;
    std::string content;
    int stopctrlz;
    std::string copied;
};

void PrintTo(const copycase& c, std::ostream* os) {
    *os << c.name;
}

class CopyContent : public Copying, public ::testing::WithParamInterface<copycase> {};

TEST_P(CopyContent, CopyKeepsDateAndTime) {
    const copycase& c = GetParam();
    makesource(c.content);
    // The destination exists already and is longer than some of the copies, so leftovers of the
    // old content would show.
    put("d/OLD.TXT", "previous content");
    ASSERT_EQ(copyfile("SRC.TXT", "D:\\OLD.TXT", c.stopctrlz), COPY_DONE);
    EXPECT_EQ(get("d/OLD.TXT"), c.copied);
    uint16_t date = 0;
    uint16_t time = 0;
    stamp("D:\\OLD.TXT", &date, &time);
    EXPECT_EQ(date, DATE_1995_06_15);
    EXPECT_EQ(time, TIME_12_34_56);
}

// Two full blocks and 1234 bytes more, which takes three rounds. The letters repeat every 26
// bytes, so a missing or misplaced stretch shows up in the comparison.
const std::string BIG = [] {
    std::string s;
    for (unsigned i = 0; i < 2 * COPY_MAXBLOCK + 1234; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}();

// One source ends exactly on a block boundary. Another has its Ctrl-Z 5000 bytes into the second
// block, so the search for the mark has to go on beyond the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyContent,
    ::testing::Values(
        copycase{"StopsBeforeCtrlZ",
                 "line\r\n\x1a"
                 "after",
                 1, "line\r\n"},
        copycase{"KeepsCtrlZWithout",
                 "line\r\n\x1a"
                 "after",
                 0,
                 "line\r\n\x1a"
                 "after"},
        copycase{"EmptyFile", "", 1, ""}, copycase{"SeveralBlocks", BIG, 0, BIG},
        copycase{"ExactlyOneBlock", BIG.substr(0, COPY_MAXBLOCK), 0, BIG.substr(0, COPY_MAXBLOCK)},
        copycase{"CtrlZInTheSecondBlock", BIG.substr(0, COPY_MAXBLOCK + 5000) + "\x1a" + "tail", 1,
                 BIG.substr(0, COPY_MAXBLOCK + 5000)}),
    [](const ::testing::TestParamInfo<copycase>& info) { return info.param.name; });

TEST_F(Copying, SmallMemoryGivesSmallerBlocks) {
    makesource(BIG.substr(0, 5000));
    // The 5000 bytes do not fit in a budget of 2748, so the copy has to go through a smaller block
    // more than once.
    memsetbudget(2048 + 700);
    ASSERT_EQ(copyfile("SRC.TXT", "DST.TXT", 0), COPY_DONE);
    EXPECT_EQ(get("c/WORK/DST.TXT"), BIG.substr(0, 5000));
    EXPECT_EQ(memfree(), 2048u + 700u);  // the block was given back
}

TEST_F(Copying, NoMemoryLeavesTheDestinationAlone) {
    makesource("data");
    put("c/WORK/DST.TXT", "keep me");
    memsetbudget(1000);
    keys({headless::charkey('x')});
    EXPECT_EQ(copyfile("SRC.TXT", "DST.TXT", 0), COPY_NOMEMORY);
    EXPECT_NE(tap().find("Insufficient memory to perform copy"), std::string::npos);
    EXPECT_NE(tap().find("SRC.TXT"), std::string::npos);
    EXPECT_EQ(beeps(), 1u);
    // Running out of memory must be noticed before the destination is emptied.
    EXPECT_EQ(get("c/WORK/DST.TXT"), "keep me");
    keys({headless::charkey('x')});
    EXPECT_EQ(appendfile("SRC.TXT", "DST.TXT", 0), COPY_NOMEMORY);
    EXPECT_NE(tap().find("Insufficient memory to perform append"), std::string::npos);
}

TEST_F(Copying, SameNameIsDoneAtOnce) {
    makesource("data");
    EXPECT_EQ(copyfile("SRC.TXT", "SRC.TXT", 0), COPY_DONE);
    // Carried out in earnest, this append would turn "data" into "datadata".
    EXPECT_EQ(appendfile("SRC.TXT", "SRC.TXT", 0), COPY_DONE);
    EXPECT_EQ(get("c/WORK/SRC.TXT"), "data");
}

// For this small file the skip count follows the order of the work: 0 fails the opening of the
// source, 1 the creation of the destination, 2 the read, 3 the write and 4 the close of the
// destination. A checked call added to or removed from copyfile shifts these numbers.
struct failcase {
    const char* name;
    int skip;  // checked calls that succeed before the injected failure
    uint16_t error;
    int result;
};

void PrintTo(const failcase& c, std::ostream* os) {
    *os << c.name;
}

class CopyFailure : public Copying, public ::testing::WithParamInterface<failcase> {};

TEST_P(CopyFailure, FailedCopyLeavesNoDestination) {
    const failcase& c = GetParam();
    makesource("data");
    keys({headless::charkey('x')});
    injectfaults(1, c.error, 3, 0, c.skip);
    EXPECT_EQ(copyfile("SRC.TXT", "DST.TXT", 0), c.result);
    // Even a failure at the close, after all bytes were written, leaves no file that could pass
    // for a finished copy.
    EXPECT_FALSE(exists("c/WORK/DST.TXT"));
    EXPECT_EQ(get("c/WORK/SRC.TXT"), "data");
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyFailure,
                         ::testing::Values(failcase{"SourceOpen", 0, 2, COPY_OPENFAIL},
                                           failcase{"DestinationCreate", 1, 5, COPY_OPENFAIL},
                                           failcase{"Read", 2, 30, COPY_READFAIL},
                                           failcase{"Write", 3, 39, COPY_WRITEFAIL},
                                           failcase{"DestinationClose", 4, 5, COPY_WRITEFAIL}),
                         [](const ::testing::TestParamInfo<failcase>& info) {
                             return info.param.name;
                         });

TEST_F(Copying, ASourceThatIsNoOrdinaryFileIsNotCopied) {
    // Opening a FIFO for reading can wait for a writer without end, and /dev/null reads as an
    // empty file, which would replace the good backup by nothing.
    ASSERT_EQ(mkfifo((root / "c" / "WORK" / "FIFO.LST").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/null", root / "c" / "WORK" / "NULL.LST");
    for (const char* source : {"FIFO.LST", "NULL.LST"}) {
        SCOPED_TRACE(source);
        put("d/DIR1.BAK", "the last backup");
        keys({headless::charkey('x')});
        EXPECT_EQ(copyfile(source, "D:\\DIR1.BAK", 0), COPY_OPENFAIL);
        EXPECT_EQ(get("d/DIR1.BAK"), "the last backup");
        EXPECT_NE(tap().find("Error Opening File - Access denied"), std::string::npos);
    }
}

TEST_F(Copying, AppendAddsToTheEndWithoutTheDate) {
    makesource("two\r\n\x1a");
    put("c/WORK/LIST.TXT", "one\r\n");
    ASSERT_EQ(appendfile("SRC.TXT", "LIST.TXT", 1), COPY_DONE);
    EXPECT_EQ(get("c/WORK/LIST.TXT"), "one\r\ntwo\r\n");
    uint16_t date = 0;
    uint16_t time = 0;
    stamp("LIST.TXT", &date, &time);
    // The list keeps a date of its own; taking over the source's stamp belongs to copyfile.
    EXPECT_NE(date, DATE_1995_06_15);
}

TEST_F(Copying, FailedAppendKeepsWhatTheDestinationHeld) {
    makesource("two\r\n");
    put("c/WORK/LIST.TXT", "one\r\n");
    keys({headless::charkey('x')});
    // The three calls that succeed are the two opens and the read.
    injectfaults(1, 39, 3, 0, 3);  // the write of the appended block fails
    EXPECT_EQ(appendfile("SRC.TXT", "LIST.TXT", 1), COPY_WRITEFAIL);
    EXPECT_EQ(get("c/WORK/LIST.TXT"), "one\r\n");
}

TEST_F(Copying, AppendNeedsAnExistingDestination) {
    makesource("two\r\n");
    keys({headless::charkey('x')});
    EXPECT_EQ(appendfile("SRC.TXT", "NONE.TXT", 1), COPY_OPENFAIL);
    // Appending does not create a missing destination, in contrast to copying.
    EXPECT_FALSE(exists("c/WORK/NONE.TXT"));
}

// A held destination takes the appends in turn without being reopened (nobody else can
// open it meanwhile), and what they add is written when it is released.
TEST_F(Copying, HeldDestinationTakesAppendsInTurn) {
    EXPECT_EQ(appendhold("NONE.TXT"), -1);
    put("c/WORK/LIST.TXT", "one\r\n");
    put("c/WORK/TWO.TXT", "two\r\n\x1a and not this");
    put("c/WORK/THREE.TXT", "three\r\n");
    ASSERT_EQ(appendhold("LIST.TXT"), 0);
    ASSERT_EQ(appendfile("TWO.TXT", "LIST.TXT", 1), COPY_DONE);
    ASSERT_EQ(appendfile("THREE.TXT", "LIST.TXT", 1), COPY_DONE);
    // Shows that the hold keeps the file open between the appends.
    EXPECT_LT(dosopen("LIST.TXT", OPEN_READ), 0);
    EXPECT_EQ(appendrelease(), 0);
    EXPECT_EQ(get("c/WORK/LIST.TXT"), "one\r\ntwo\r\nthree\r\n");
    // With nothing held a release is a success, so it may be called twice.
    EXPECT_EQ(appendrelease(), 0);
}

// A failure never leaves the held file ending inside an appended file: a failed read
// gives back only that file's bytes; a failed write cuts back to the last whole file it
// had written (what waited in the same write is lost with it). Either way it is closed.
TEST_F(Copying, AHeldDestinationEndsAfterAWholeFileWhateverFails) {
    const std::string big = std::string(3u << 20, 'b') + "\r\n";  // written in two parts
    put("c/WORK/BIG.TXT", big);
    put("c/WORK/TWO.TXT", "two\r\n");
    // Tells whether the list can be opened, which the test above shows to fail while it is held.
    auto reopened = [] {
        const int h = dosopen("LIST.TXT", OPEN_READ);
        dosclose(h);
        return h >= 0;
    };
    struct failcase {
        const char* name;
        std::vector<const char*> appended;  // the last one is the one that fails
        int skip;                           // checked calls of that append before the fault
        uint16_t error;
        int result;
        std::string left;
    };
    // The calls counted are those for BIG.TXT: open, read, write, read, write. The first write
    // also carries the waiting "two", so its failure leaves just "one"; with skip 4 that write has
    // succeeded, and the cut goes back to the end of "two".
    const failcase cases[] = {
        {"ReadAfterOneWaiting", {"TWO.TXT", "BIG.TXT"}, 1, 30, COPY_READFAIL, "one\r\ntwo\r\n"},
        {"ReadAfterAPartWritten", {"TWO.TXT", "BIG.TXT"}, 3, 30, COPY_READFAIL, "one\r\ntwo\r\n"},
        {"WriteOfWhatWaited", {"TWO.TXT", "BIG.TXT"}, 2, 39, COPY_WRITEFAIL, "one\r\n"},
        {"WriteOfTheLastPart", {"TWO.TXT", "BIG.TXT"}, 4, 39, COPY_WRITEFAIL, "one\r\ntwo\r\n"},
    };
    for (const failcase& c : cases) {
        put("c/WORK/LIST.TXT", "one\r\n");
        ASSERT_EQ(appendhold("LIST.TXT"), 0) << c.name;
        // The appends before the last one run before the fault is armed and must succeed.
        for (size_t i = 0; i + 1 < c.appended.size(); ++i)
            ASSERT_EQ(appendfile(c.appended[i], "LIST.TXT", 1), COPY_DONE) << c.name;
        keys({headless::charkey('x')});
        injectfaults(1, c.error, 3, 0, c.skip);
        EXPECT_EQ(appendfile(c.appended.back(), "LIST.TXT", 1), c.result) << c.name;
        clearfaults();
        // Looked at before the release, so the failing append itself must have brought the file to
        // this state.
        EXPECT_EQ(get("c/WORK/LIST.TXT"), c.left) << c.name;
        EXPECT_TRUE(reopened()) << c.name << ": the held file was closed";
        EXPECT_EQ(appendrelease(), 0) << c.name;
    }

    // The write at the release: the big file was written whole before it.
    put("c/WORK/LIST.TXT", "one\r\n");
    ASSERT_EQ(appendhold("LIST.TXT"), 0);
    ASSERT_EQ(appendfile("BIG.TXT", "LIST.TXT", 1), COPY_DONE);
    // These few bytes wait in memory, and the write that fails is the one appendrelease makes for
    // them.
    ASSERT_EQ(appendfile("TWO.TXT", "LIST.TXT", 1), COPY_DONE);
    keys({headless::charkey('x')});
    injectfaults(1, 39, 3);
    EXPECT_EQ(appendrelease(), -1);
    clearfaults();
    EXPECT_EQ(get("c/WORK/LIST.TXT"), "one\r\n" + big);
    EXPECT_TRUE(reopened());
}

// A backup that is a link is replaced by the copy; a source that is a link is copied only
// when its file is on a drive, so that no file from outside the board is published.
TEST_F(Copying, LinksAtEitherEnd) {
    makesource("listing");
    put("outside/TOLVANE.DAT", "host data");
    // The link points outside the mapped drives, so writing through it would overwrite a file of
    // the host.
    std::filesystem::create_symlink(host("outside/TOLVANE.DAT"), host("c/WORK/DIR1.BAK"));
    EXPECT_EQ(copyfile("SRC.TXT", "DIR1.BAK", COPY_OWNFILE), COPY_DONE);
    EXPECT_FALSE(std::filesystem::is_symlink(host("c/WORK/DIR1.BAK")));
    EXPECT_EQ(get("c/WORK/DIR1.BAK"), "listing");
    EXPECT_EQ(get("outside/TOLVANE.DAT"), "host data");

    std::filesystem::create_symlink(host("outside/TOLVANE.DAT"), host("c/WORK/AWAY.ZIP"));
    // Its target lies on drive C, so this link may be copied, and the copy holds the target's
    // content.
    std::filesystem::create_symlink(host("c/WORK/SRC.TXT"), host("c/WORK/NEAR.ZIP"));
    keys({headless::charkey('x')});
    EXPECT_EQ(copyfile("AWAY.ZIP", "D:\\AWAY.ZIP", 0), COPY_OPENFAIL);
    EXPECT_NE(tap().find("(55:3) Error Opening File - Link leads outside the mapped drives"),
              std::string::npos);
    EXPECT_FALSE(exists("d/AWAY.ZIP"));
    EXPECT_EQ(copyfile("NEAR.ZIP", "D:\\NEAR.ZIP", 0), COPY_DONE);
    EXPECT_EQ(get("d/NEAR.ZIP"), "listing");
}

}  // namespace
