/*
 * Exercises buffered file access: lines and blocks read, seeks, rewinds, writes, appends and bytes
 * taken back, with faults and memory shortage forced on the way. Test files are put on the host
 * under the fixture's root, opened by their DOS names through bopen or chkbopen, and written ones
 * are compared on the host after bclose, because bytes may wait in the buffer until then. Many
 * sizes are built from BFILE_BUFSIZE so that the byte of interest lands at the edge of a refill.
 * Faults are armed after the open where the open itself has to succeed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fileio/bfile.h"
#include "fileio/dosfixture.h"
#include "fileio/faultinject.h"
#include "fileio/fileerror.h"

namespace {

// The size is what bgets is told the line buffer holds, terminating zero included, so a piece has
// at most size - 1 characters. The lines are the pieces in the order bgets delivers them, without
// their line ends.
struct linecase {
    const char* name;
    std::string content;
    int size;
    std::vector<std::string> lines;
};

// GoogleTest finds this overload by the argument's type and prints the case's name on a failure
// instead of a dump of its bytes.
void PrintTo(const linecase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already brings the test base class, so the parameter is mixed in through the
// interface alone; TestWithParam would add a second test base.
class LineReading : public DosFixture, public ::testing::WithParamInterface<linecase> {};

TEST_P(LineReading, EveryLineThenTheEnd) {
    const linecase& c = GetParam();
    put("c/WORK/LINES.TXT", c.content);
    bfile bf{};
    ASSERT_EQ(bopen("LINES.TXT", OPEN_READ, &bf), 0);
    std::vector<std::string> got;
    std::vector<char> buf(static_cast<size_t>(c.size));
    while (bgets(buf.data(), c.size, &bf) == 0) got.emplace_back(buf.data());
    EXPECT_EQ(got, c.lines);
    // The loop above stops on -1, which a read failure returns as well; the flag is what tells
    // that the end was reached.
    EXPECT_NE(bf.flags & BF_EOF, 0);
    // Asking again at the end must give -1 again and not an empty line.
    EXPECT_EQ(bgets(buf.data(), c.size, &bf), -1);
    EXPECT_EQ(bclose(&bf), 0);
}

const std::string BUFLESS1(BFILE_BUFSIZE - 1, 'b');  // a line that fills the buffer but one byte
const std::string BUFFULL(BFILE_BUFSIZE, 'c');
constexpr int PASTBUF = BFILE_BUFSIZE + 904;  // a line buffer longer than the file's buffer

// With size 102 a piece holds 101 characters, so 150 come back as 101 and 49, while a line of
// exactly 101 is followed by no empty piece. CR CR LF is one line end, yet two CRs before other
// text are two, which is why "a\r\rb" has an empty line in the middle. The cases built on
// BFILE_BUFSIZE place the boundary before, inside and after such a line end, where the decision
// needs bytes of the next fill.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineReading,
    ::testing::Values(
        linecase{"CrLfThenCtrlZ",
                 "one\r\ntwo\r\n\x1a"
                 "after\r\n",
                 80,
                 {"one", "two"}},
        linecase{"LongLineSplit",
                 std::string(150, 'a') + "\r\nnext\r\n",
                 102,
                 {std::string(101, 'a'), std::string(49, 'a'), "next"}},
        linecase{"LastLineWithoutCr", "first\r\nlast", 80, {"first", "last"}},
        linecase{"LastLineEndsAtCtrlZ", "first\r\nlast\x1a", 80, {"first", "last"}},
        linecase{"LineOfSizeMinusOneIsOneLine",
                 std::string(101, 'e') + "\r\nnext\r\n",
                 102,
                 {std::string(101, 'e'), "next"}},
        linecase{"EmptyLines", "\r\n\r\nx\r\n", 80, {"", "", "x"}},
        linecase{"LinuxLineEnds", "one\n\ntwo\nlast", 80, {"one", "", "two", "last"}},
        linecase{"LoneCrThenLf", "a\r\rb\n\r\n", 80, {"a", "", "b", ""}},
        linecase{"CrCrLfIsOneLineEnd", "AAA\r\r\nBBB\r\r\n", 80, {"AAA", "BBB"}},
        linecase{"CrCrLfAfterTheBuffersEnd", BUFLESS1 + "\r\r\nz\r\r\n", PASTBUF, {BUFLESS1, "z"}},
        linecase{"CrCrLfWithTheLfInTheNextBuffer",
                 std::string(BFILE_BUFSIZE - 2, 'd') + "\r\r\nz\r\n",
                 PASTBUF,
                 {std::string(BFILE_BUFSIZE - 2, 'd'), "z"}},
        linecase{"EmptyFile", "", 80, {}}, linecase{"OnlyCtrlZ", "\x1a\x1a\x1a", 80, {}},
        linecase{"LineFeedStartsTheNextBuffer", BUFLESS1 + "\r\nz\r\n", PASTBUF, {BUFLESS1, "z"}},
        linecase{"CrStartsTheNextBuffer", BUFFULL + "\r\nq\r\n", BFILE_BUFSIZE + 1, {BUFFULL, "q"}},
        linecase{
            "LinesAcrossBuffers",
            std::string(BFILE_BUFSIZE * 3 / 4, 'x') + "\r\n" +
                std::string(BFILE_BUFSIZE * 3 / 4, 'y') + "\r\n",
            BFILE_BUFSIZE,
            {std::string(BFILE_BUFSIZE * 3 / 4, 'x'), std::string(BFILE_BUFSIZE * 3 / 4, 'y')}}),
    [](const ::testing::TestParamInfo<linecase>& info) { return info.param.name; });

// A buffer without room for one character could only return empty pieces forever.
TEST_F(DosFixture, BufferWithoutRoomIsRefused) {
    put("c/WORK/LINES.TXT", "abc\r\n");
    bfile bf{};
    ASSERT_EQ(bopen("LINES.TXT", OPEN_READ, &bf), 0);
    // The buffer starts out non-empty so that the zero found below must have been stored by the
    // refused call.
    char buf[2] = "x";
    EXPECT_EQ(bgets(buf, 1, &bf), -1);
    EXPECT_EQ(buf[0], '\0');
    // Two bytes are the smallest buffer that works, one character and the zero. Getting "a" also
    // shows that the refused call consumed nothing.
    ASSERT_EQ(bgets(buf, 2, &bf), 0);
    EXPECT_STREQ(buf, "a");
    bclose(&bf);
}

TEST_F(DosFixture, SplitFlagTellsAPieceFromAWholeLine) {
    put("c/WORK/LINES.TXT", "abcdef\r\nabc\r\n");
    bfile bf{};
    ASSERT_EQ(bopen("LINES.TXT", OPEN_READ, &bf), 0);
    // Room for three characters: "abcdef" comes as "abc" and "def", and the second line "abc" fits
    // whole. The first and third results are the same text, so BF_SPLIT is the one thing that
    // distinguishes them.
    char buf[4];
    ASSERT_EQ(bgets(buf, sizeof buf, &bf), 0);
    EXPECT_STREQ(buf, "abc");
    EXPECT_NE(bf.flags & BF_SPLIT, 0);
    ASSERT_EQ(bgets(buf, sizeof buf, &bf), 0);
    EXPECT_STREQ(buf, "def");
    // The line end follows "def" directly, so this last piece counts as the end of its line and
    // the flag from the first piece has to be cleared.
    EXPECT_EQ(bf.flags & BF_SPLIT, 0);
    ASSERT_EQ(bgets(buf, sizeof buf, &bf), 0);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(bf.flags & BF_SPLIT, 0);
    bclose(&bf);
}

// A read failure is neither the end of the file nor the end of a line: the text read
// before it in a line that runs on into the failed buffer is not delivered.
TEST_F(DosFixture, ReadFailureIsNotTheEnd) {
    struct failcase {
        std::string content;
        int skip;  // reads that succeed before the failure
    };
    // In the first case the very first fill fails. In the second the line is 904 bytes longer than
    // the buffer, so one read succeeds and the one needed to finish the line fails.
    const failcase cases[] = {
        {"one\r\n", 0},
        {std::string(BFILE_BUFSIZE + 904, 'w') + "\r\n", 1},
    };
    for (const failcase& c : cases) {
        put("c/WORK/LINES.TXT", c.content);
        bfile bf{};
        ASSERT_EQ(bopen("LINES.TXT", OPEN_READ, &bf), 0);
        keys({headless::charkey('x')});
        // One fault with error code 30, met after c.skip successful calls. It is armed after
        // bopen, which would otherwise use up the count.
        injectfaults(1, 30, 3, 0, c.skip);
        // Larger than the longest content, so bgets cannot return early with a full piece before
        // it meets the fault.
        std::vector<char> buf(BFILE_BUFSIZE + 2000);
        EXPECT_EQ(bgets(buf.data(), static_cast<int>(buf.size()), &bf), -1) << c.skip;
        EXPECT_EQ(bf.flags & BF_EOF, 0) << c.skip;
        // Proves that the fault was really met and that the -1 did not come from somewhere else.
        EXPECT_EQ(faultsleft(), 0) << c.skip;
        bclose(&bf);
    }
}

TEST_F(DosFixture, ShortOfMemoryTheBufferShrinks) {
    put("c/WORK/LINES.TXT", std::string(300, 'm') + "\r\nend\r\n");
    limitblocks(100);
    bfile bf{};
    ASSERT_EQ(bopen("LINES.TXT", OPEN_READ, &bf), 0);
    // A limit of 100 gives a buffer of 64, so the line of 300 characters has to be put together
    // from five fills.
    EXPECT_EQ(bf.size, 64);
    char buf[400];
    ASSERT_EQ(bgets(buf, sizeof buf, &bf), 0);
    EXPECT_EQ(std::string(buf), std::string(300, 'm'));
    ASSERT_EQ(bgets(buf, sizeof buf, &bf), 0);
    EXPECT_STREQ(buf, "end");
    bclose(&bf);

    // One byte below the 64 that was accepted above, and the open fails as a whole instead of
    // going on with a smaller buffer.
    limitblocks(63);
    EXPECT_EQ(bopen("LINES.TXT", OPEN_READ, &bf), -1);
    EXPECT_EQ(lasterror, 41);
    EXPECT_EQ(bf.handle, -1);
    // The handle was given back: the next open gets the first handle again.
    limitblocks(0);
    ASSERT_EQ(bopen("LINES.TXT", OPEN_READ, &bf), 0);
    EXPECT_EQ(bf.handle, DOS_FIRSTHANDLE);
    bclose(&bf);

    // Without a buffer a file opened for writing is not replaced by an empty one.
    limitblocks(63);
    EXPECT_EQ(bopen("LINES.TXT", OPEN_WRITE, &bf), -1);
    limitblocks(0);
    EXPECT_EQ(get("c/WORK/LINES.TXT"), std::string(300, 'm') + "\r\nend\r\n");
}

TEST_F(DosFixture, WritesGoOutAsTheBufferFillsAndAtClose) {
    bfile bf{};
    ASSERT_EQ(bopen("OUT.TXT", OPEN_WRITE, &bf), 0);
    std::string expected;
    for (int i = 0; i < 500; ++i) {
        const std::string line = "line " + std::to_string(i) + "\r\n";
        ASSERT_EQ(bputs(line.c_str(), &bf), 0);
        // Comparing the whole text at the end shows a line lost, doubled or moved at any place
        // where the buffer was written out.
        expected += line;
    }
    EXPECT_EQ(bclose(&bf), 0);
    EXPECT_EQ(get("c/WORK/OUT.TXT"), expected);
}

// A line end is taken back wherever it lies: also when the buffer was written out
// between its first and its last byte, or right after it.
TEST_F(DosFixture, TheLastBytesWrittenCanBeTakenBackAtEveryOffset) {
    // Tails of 2, 5 and 8 bytes.
    for (const char* tail : {"\r\n", "\033[K\r\n", "1234567\r"}) {
        const size_t n = std::strlen(tail);
        // The offsets run from 12 bytes before the buffer's end to 4 past it. The 8-byte tail thus
        // lies wholly inside the buffer at first, ends exactly at its edge when 8 bytes are left,
        // straddles it for the next seven offsets, and then starts at or behind it.
        for (size_t before = BFILE_BUFSIZE - 12; before <= BFILE_BUFSIZE + 4; ++before) {
            SCOPED_TRACE(std::to_string(n) + " bytes after " + std::to_string(before));
            bfile bf{};
            ASSERT_EQ(bopen("OUT.TXT", OPEN_WRITE, &bf), 0);
            const std::string text(before, 't');
            ASSERT_EQ(bputs(text.c_str(), &bf), 0);
            // Longer than is kept: refused at every offset, not only where it is gone.
            EXPECT_EQ(bretract(std::string(BFILE_TAILKEPT + 1, 't').c_str(), &bf), -1);
            ASSERT_EQ(bputs(tail, &bf), 0);
            EXPECT_EQ(bretract("\r\n\r\n", &bf), -1);  // not how the text ends
            ASSERT_EQ(bretract(tail, &bf), 0);
            // Writing on after the retraction shows that the position went back too: a stale one
            // would leave a gap or part of the tail in the file.
            ASSERT_EQ(bputs("rest", &bf), 0);
            ASSERT_EQ(bclose(&bf), 0);
            ASSERT_EQ(get("c/WORK/OUT.TXT"), text + "rest");
        }
    }
}

TEST_F(DosFixture, FailedFinalWriteIsReportedByClose) {
    bfile bf{};
    ASSERT_EQ(bopen("OUT.TXT", OPEN_WRITE, &bf), 0);
    // Four bytes stay in the buffer, so this succeeds and the first write to the file is the one
    // made by bclose, where the fault is waiting.
    ASSERT_EQ(bputs("text", &bf), 0);
    keys({headless::charkey('x')});
    injectfaults(1, 39, 3);
    EXPECT_EQ(bclose(&bf), -1);
    // The buffer is given up even when the close reports a failure, so the caller has nothing left
    // to release.
    EXPECT_EQ(bf.buffer, nullptr);
}

// The new content is put in place at the close: when that fails (here the name became
// a directory meanwhile) the close is a failure, told once.
TEST_F(DosFixture, FailedCloseOfANewFileIsReported) {
    put("c/WORK/OUT.TXT", "old");
    bfile bf{};
    ASSERT_EQ(chkbopen("OUT.TXT", OPEN_WRITE, &bf), 0);
    ASSERT_EQ(bputs("new text", &bf), 0);
    // The name is taken over by a directory while the new text is still on its way, which makes
    // the last step of the close fail without an injected fault.
    std::filesystem::remove(root / "c" / "WORK" / "OUT.TXT");
    std::filesystem::create_directory(root / "c" / "WORK" / "OUT.TXT");
    keys({headless::charkey('x')});
    EXPECT_EQ(bclose(&bf), -1);
    EXPECT_NE(tap().find("Error Writing File - Access denied"), std::string::npos);
    EXPECT_NE(tap().find("OUT.TXT"), std::string::npos);
    // The failed close must leave alone what now stands under the name.
    EXPECT_TRUE(std::filesystem::is_directory(root / "c" / "WORK" / "OUT.TXT"));
}

struct appendcase {
    const char* name;
    std::string before;
    std::string after;
};

void PrintTo(const appendcase& c, std::ostream* os) {
    *os << c.name;
}

class Appending : public DosFixture, public ::testing::WithParamInterface<appendcase> {};

// Opening for append places the file before any Ctrl-Z marks at its end, because text written
// behind them would lie past the end of the text for a line reader. With "old\r\n" and two marks,
// writing starts at offset 5, and the five new bytes cover both marks.
TEST_P(Appending, WritesOverTheEndMarks) {
    put("c/WORK/LOG.TXT", GetParam().before);
    bfile bf{};
    ASSERT_EQ(bopen("LOG.TXT", OPEN_WRITE | OPEN_APPEND, &bf), 0);
    ASSERT_EQ(bputs("new\r\n", &bf), 0);
    ASSERT_EQ(bclose(&bf), 0);
    EXPECT_EQ(get("c/WORK/LOG.TXT"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Appending,
    ::testing::Values(appendcase{"PlainText", "old\r\n", "old\r\nnew\r\n"},
                      appendcase{"TrailingCtrlZ", "old\r\n\x1a\x1a", "old\r\nnew\r\n"},
                      appendcase{"EmptyFile", "", "new\r\n"},
                      appendcase{"OnlyCtrlZ", "\x1a\x1a", "new\r\n"}),
    [](const ::testing::TestParamInfo<appendcase>& info) { return info.param.name; });

TEST_F(DosFixture, AppendCreatesAMissingFile) {
    bfile bf{};
    ASSERT_EQ(bopen("NEW.TXT", OPEN_WRITE | OPEN_APPEND, &bf), 0);
    ASSERT_EQ(bputs("first\r\n", &bf), 0);
    ASSERT_EQ(bclose(&bf), 0);
    EXPECT_EQ(get("c/WORK/NEW.TXT"), "first\r\n");
}

// The file is opened once for each test and shared through bf. It is closed before the base class
// takes down its surroundings.
class BlockReading : public DosFixture {
  protected:
    static constexpr int SIZE = 2 * BFILE_BUFSIZE + 1808;  // more than two buffers
    void SetUp() override {
        DosFixture::SetUp();
        std::string data;
        // The byte at offset i is i % 251, so offset 260 holds 9, and a byte read back tells where
        // the read took place.
        for (int i = 0; i < SIZE; ++i) data += static_cast<char>(i % 251);
        put("c/WORK/DATA.BIN", data);
        ASSERT_EQ(bopen("DATA.BIN", OPEN_READ | SHARE_DENYWRITE, &bf), 0);
    }
    void TearDown() override {
        bclose(&bf);
        DosFixture::TearDown();
    }
    // Returns the byte at the current position and moves on by one, or -1 when bread fails. The
    // data stays within 0 to 250, so -1 cannot be mistaken for a byte.
    int next() {
        uint8_t byte = 0;
        return bread(&byte, 1, &bf) == 0 ? byte : -1;
    }
    bfile bf{};
};

TEST_F(BlockReading, SeeksWithinAndBeyondTheBuffer) {
    uint8_t block[10];
    ASSERT_EQ(bread(block, sizeof block, &bf), 0);
    EXPECT_EQ(block[9], 9);
    // From position 10 this leads to 30, yet the result is 0: a relative seek that stays in the
    // buffer does not report the new position, unlike the longer ones below.
    EXPECT_EQ(bseek(&bf, 20, 1), 0);  // inside the buffer: DOS is not asked
    EXPECT_EQ(next(), 30);
    constexpr int far = BFILE_BUFSIZE + 904;  // past what the buffer holds
    EXPECT_EQ(bseek(&bf, far, 1), 31 + far);
    EXPECT_EQ(next(), (31 + far) % 251);
    // The read before left the position at far + 32, so two back is far + 30.
    EXPECT_EQ(bseek(&bf, -2, 1), far + 30);
    EXPECT_EQ(next(), (far + 30) % 251);
    EXPECT_EQ(bseek(&bf, far + 2000, 0), far + 2000);
    EXPECT_EQ(next(), (far + 2000) % 251);
    EXPECT_EQ(bseek(&bf, -1, 2), SIZE - 1);
    EXPECT_EQ(next(), (SIZE - 1) % 251);
    EXPECT_EQ(next(), -1);
}

TEST_F(BlockReading, ReadAcrossRefillsAndPastTheEnd) {
    // All but the last ten bytes are asked for in one call, so bread has to refill more than once
    // on the way.
    std::vector<uint8_t> all(SIZE - 10);
    ASSERT_EQ(bread(all.data(), static_cast<unsigned>(all.size()), &bf), 0);
    // The first byte that does not fit in the first fill.
    EXPECT_EQ(all[BFILE_BUFSIZE], BFILE_BUFSIZE % 251);
    EXPECT_EQ(all[SIZE - 11], (SIZE - 11) % 251);
    uint8_t tail[20];
    // Ten bytes are left and twenty are wanted: a block that cannot be filled is a failure, not a
    // short success.
    EXPECT_EQ(bread(tail, sizeof tail, &bf), -1);
}

TEST_F(BlockReading, FailedSeekSetsTheFlag) {
    // A target before the start fails and sets the same flag as the end of the file. The next seek
    // that succeeds clears it, and reading goes on from there.
    EXPECT_EQ(bseek(&bf, -5, 0), -1);
    EXPECT_NE(bf.flags & BF_EOF, 0);
    EXPECT_EQ(bseek(&bf, 3, 0), 3);
    EXPECT_EQ(bf.flags & BF_EOF, 0);
    EXPECT_EQ(next(), 3);
}

TEST_F(DosFixture, RewindWritesWaitingBytesAndReadsAgain) {
    bfile bf{};
    ASSERT_EQ(bopen("RW.TXT", OPEN_READWRITE, &bf), 0);
    ASSERT_EQ(bputs("alpha\r\nbeta\r\n", &bf), 0);
    // A leftover error is planted so that its disappearance can be put down to brewind.
    lasterror = 5;
    ASSERT_EQ(brewind(&bf), 0);
    EXPECT_EQ(lasterror, 0);
    char buf[20];
    ASSERT_EQ(bgets(buf, sizeof buf, &bf), 0);
    EXPECT_STREQ(buf, "alpha");
    ASSERT_EQ(bgets(buf, sizeof buf, &bf), 0);
    EXPECT_STREQ(buf, "beta");
    EXPECT_EQ(bgets(buf, sizeof buf, &bf), -1);
    EXPECT_EQ(bclose(&bf), 0);
    // What was read back is not written out again at the close.
    EXPECT_EQ(get("c/WORK/RW.TXT"), "alpha\r\nbeta\r\n");

    ASSERT_EQ(bopen("RW.TXT", OPEN_READWRITE | OPEN_APPEND, &bf), 0);
    // Opening with append starts behind the last byte even when the file may also be read, so
    // there is no line to get until the seek to the start.
    ASSERT_EQ(bgets(buf, sizeof buf, &bf), -1);  // at the end of the data
    ASSERT_EQ(bseek(&bf, 0, 0), 0);
    ASSERT_EQ(bgets(buf, sizeof buf, &bf), 0);
    EXPECT_STREQ(buf, "alpha");
    // The 7 bytes of the first line and the 6 of the second make 13.
    ASSERT_EQ(bseek(&bf, 0, 2), 13);
    EXPECT_EQ(bclose(&bf), 0);
    EXPECT_EQ(get("c/WORK/RW.TXT"), "alpha\r\nbeta\r\n");
}

// After a rewind the lines come from the file's start, whatever was read or sought before.
// A file that its first fill read whole is not read again.
TEST_F(DosFixture, ARewoundFileReadsFromItsStart) {
    struct rewindcase {
        const char* name;
        std::string content;
        int32_t seek;    // sought to before reading on, or -1
        bool readagain;  // the rewind has to read the file again
        std::vector<std::string> lines;
    };
    const std::string longline(BFILE_BUFSIZE, 'w');
    // The seek to 5 lands on "two", so what the buffer holds afterwards need not start at the
    // file's first byte. In the case with the Ctrl-Z the text ends before the data does.
    const rewindcase cases[] = {
        {"read whole", "one\r\ntwo\r\n", -1, false, {"one", "two"}},
        {"sought into, then read to its end", "one\r\ntwo\r\n", 5, true, {"one", "two"}},
        {"a Ctrl-Z ends the text", "one\r\n\x1Atail\r\n", -1, true, {"one"}},
        {"larger than the buffer", longline + "\r\nend\r\n", -1, true, {longline, "end"}},
    };
    for (const rewindcase& c : cases) {
        put("c/WORK/LINES.TXT", c.content);
        bfile bf{};
        ASSERT_EQ(bopen("LINES.TXT", OPEN_READ, &bf), 0) << c.name;
        std::vector<char> buf(BFILE_BUFSIZE + 16);
        const int size = static_cast<int>(buf.size());
        if (c.seek >= 0) {
            ASSERT_EQ(bseek(&bf, c.seek, 0), c.seek) << c.name;
        }
        // Reads to the end of the text so that the rewind starts from a finished file; the lines
        // themselves are not wanted yet.
        while (bgets(buf.data(), size, &bf) == 0) {
        }
        ASSERT_EQ(brewind(&bf), 0) << c.name;
        // A file kept whole is read from the buffer: a read now would fail.
        if (!c.readagain) injectfaults(1, 30, 3);
        std::vector<std::string> got;
        while (bgets(buf.data(), size, &bf) == 0) got.emplace_back(buf.data());
        EXPECT_TRUE(got == c.lines) << c.name << ": " << got.size() << " lines";
        if (!c.readagain) {
            // The armed fault is still there, so not one read took place after the rewind.
            EXPECT_EQ(faultsleft(), 1) << c.name;
        }
        // An unused fault would otherwise strike in the next case.
        clearfaults();
        bclose(&bf);
    }
    // Read as bytes after the rewind, a file that its text ended early holds all of them.
    const std::string content = "one\r\n\x1Atail\r\n";
    put("c/WORK/LINES.TXT", content);
    bfile bf{};
    ASSERT_EQ(bopen("LINES.TXT", OPEN_READ, &bf), 0);
    char line[20];
    while (bgets(line, sizeof line, &bf) == 0) {
    }
    ASSERT_EQ(brewind(&bf), 0);
    std::string bytes(content.size(), '\0');
    ASSERT_EQ(bread(bytes.data(), static_cast<unsigned>(bytes.size()), &bf), 0);
    EXPECT_EQ(bytes, content);
    bclose(&bf);
}

TEST_F(DosFixture, CheckedOpenRetriesAndRecordsThePath) {
    put("c/WORK/DATA.TXT", "x\r\n");
    // Two failures followed by success: chkbopen has to try again by itself, as no key is queued
    // here to answer a message.
    injectfaults(2, 32, 2);
    bfile bf{};
    ASSERT_EQ(chkbopen("DATA.TXT", OPEN_READ, &bf), 0);
    EXPECT_EQ(faultsleft(), 0);
    EXPECT_STREQ(handlepath[bf.handle], "DATA.TXT");
    bclose(&bf);
    keys({headless::charkey('x')});
    EXPECT_EQ(chkbopen("MISSING.TXT", OPEN_READ, &bf), -1);
    EXPECT_NE(tap().find("File not found"), std::string::npos);
}

}  // namespace
