/*
 * Checks the buffered streams on top of the DOS handles: line end translation in text mode,
 * untouched bytes in binary mode, positions when reading and writing alternate, and the reporting
 * of errors. Written data waits in a buffer, so a failure may surface later, at chkferror or at
 * the close. The chk functions show an error window for it, while the plain ones just return a
 * failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "fileio/dosfixture.h"
#include "fileio/fileerror.h"
#include "fileio/stream.h"

namespace {

TEST_F(DosFixture, TextStreamWritesCrLfAndReadsLines) {
    dosstream* s = chkfopen("changed.lst", "w+t");
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(handlepath[streamhandle(s)], "changed.lst");
    // The count covers the characters before translation: ten here, although the line takes eleven
    // bytes on disk.
    EXPECT_EQ(streamprintf(s, "%s %s%d\n", "C:\\DIR1", "", 3), 10);
    EXPECT_EQ(streamputs("-- C:\\FILE.ZIP\n", s), 0);
    EXPECT_EQ(chkferror(s), 0);

    const int32_t end = streamtell(s);
    // The position counts bytes as stored, with a CR added to each line, and includes data still
    // in the buffer: 11 + 16 = 27.
    EXPECT_EQ(end, 11 + 16);
    streamrewind(s);
    char line[80];
    ASSERT_NE(streamgets(line, sizeof line, s), nullptr);
    EXPECT_STREQ(line, "C:\\DIR1 3\n");
    ASSERT_NE(streamgets(line, sizeof line, s), nullptr);
    EXPECT_STREQ(line, "-- C:\\FILE.ZIP\n");
    EXPECT_EQ(streamgets(line, sizeof line, s), nullptr);
    EXPECT_TRUE(streameof(s));

    // Back to where the writer was, and on.
    ASSERT_EQ(streamseek(s, end, 0), 0);
    EXPECT_EQ(streamputs("C:\\DIR2 0\n", s), 0);
    EXPECT_EQ(streamclose(s), 0);
    EXPECT_EQ(get("c/WORK/changed.lst"), "C:\\DIR1 3\r\n-- C:\\FILE.ZIP\r\nC:\\DIR2 0\r\n");
}

TEST_F(DosFixture, ReadingInTheMiddleThenWritingKeepsThePosition) {
    dosstream* s = chkfopen("LIST.TXT", "w+t");
    ASSERT_NE(s, nullptr);
    streamputs("aaa\nbbb\n", s);
    streamrewind(s);
    char line[80];
    ASSERT_NE(streamgets(line, sizeof line, s), nullptr);
    // The buffer may have read further, but the position is that of the caller: behind "aaa", CR
    // and LF. The next write has to land there.
    EXPECT_EQ(streamtell(s), 5);
    streamputs("XYZ\n", s);  // overwrites "bbb" as C streams do after a read
    EXPECT_EQ(streamclose(s), 0);
    EXPECT_EQ(get("c/WORK/LIST.TXT"), "aaa\r\nXYZ\r\n");
}

TEST_F(DosFixture, BinaryStreamLeavesBytesAlone) {
    dosstream* s = chkfopen("RAW.BIN", "wb");
    ASSERT_NE(s, nullptr);
    streamputs(
        "a\nb\r\n\x1a"
        "c",
        s);
    EXPECT_EQ(streamclose(s), 0);
    EXPECT_EQ(get("c/WORK/RAW.BIN"),
              "a\nb\r\n\x1a"
              "c");

    // Without a t the mode is binary, so the CR stays in the line and Ctrl-Z is ordinary data.
    s = chkfopen("RAW.BIN", "r");
    ASSERT_NE(s, nullptr);
    char line[80];
    ASSERT_NE(streamgets(line, sizeof line, s), nullptr);
    EXPECT_STREQ(line, "a\n");
    ASSERT_NE(streamgets(line, sizeof line, s), nullptr);
    EXPECT_STREQ(line, "b\r\n");
    ASSERT_NE(streamgets(line, sizeof line, s), nullptr);
    EXPECT_STREQ(line,
                 "\x1a"
                 "c");
    streamclose(s);
}

TEST_F(DosFixture, TextReadStopsAtCtrlZ) {
    put("c/WORK/OLD.LST",
        "one\r\ntwo\r\n\x1a"
        "junk\r\n");
    dosstream* s = chkfopen("OLD.LST", "rt");
    ASSERT_NE(s, nullptr);
    char line[80];
    int lines = 0;
    while (streamgets(line, sizeof line, s) != nullptr) ++lines;
    EXPECT_EQ(lines, 2);
    streamclose(s);
}

TEST_F(DosFixture, AppendStreamWritesAfterTheData) {
    // The old Ctrl-Z must go before the new line is written; left in place, it would hide the line
    // from text readers.
    put("c/WORK/LOG.TXT", "old\r\n\x1a");
    dosstream* s = chkfopen("LOG.TXT", "at");
    ASSERT_NE(s, nullptr);
    streamputs("new\n", s);
    EXPECT_EQ(streamclose(s), 0);
    EXPECT_EQ(get("c/WORK/LOG.TXT"), "old\r\nnew\r\n");
}

TEST_F(DosFixture, FailedStreamOpenShowsOneWindowAndRecordsNothing) {
    // Marks the entry a first open would use, so a name recorded despite the failure would be
    // noticed.
    std::snprintf(handlepath[DOS_FIRSTHANDLE], HANDLEPATH_SIZE, "%s", "EARLIER.TXT");
    keys({headless::charkey('x')});
    EXPECT_EQ(chkfopen("C:\\NODIR\\X.LST", "w+t"), nullptr);
    EXPECT_NE(tap().find("Error Opening File - Path not found"), std::string::npos);
    EXPECT_NE(tap().find("press any key to continue"), std::string::npos);
    EXPECT_EQ(tap().find("Automatic retry"), std::string::npos);
    EXPECT_STREQ(handlepath[DOS_FIRSTHANDLE], "EARLIER.TXT");
}

TEST_F(DosFixture, WriteErrorIsReportedOnce) {
    put("c/WORK/READONLY.TXT", "x");
    dosstream* s = chkfopen("READONLY.TXT", "r");
    ASSERT_NE(s, nullptr);
    // The stream is open for reading, yet the text is accepted into the buffer.
    EXPECT_EQ(streamputs("text\n", s), 0);  // buffered: the failure comes with the write
    keys({headless::charkey('x')});
    // Forces the buffered text out, shows the window and leaves the error set on the stream.
    EXPECT_EQ(chkferror(s), -1);
    EXPECT_TRUE(streamerror(s));
    EXPECT_NE(tap().find("Error Writing File"), std::string::npos);
    EXPECT_NE(tap().find("READONLY.TXT"), std::string::npos);
    streamclose(s);
    EXPECT_EQ(get("c/WORK/READONLY.TXT"), "x");
}

TEST_F(DosFixture, FailedCloseOfANewStreamIsReported) {
    for (bool checked : {false, true}) {
        SCOPED_TRACE(checked);
        dosstream* s = chkfopen("OUT.LST", "w+t");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(streamputs("line\n", s), 0);
        // Takes the name while the stream is open. This works because the new file does not appear
        // under its name before the close, which then cannot put it there.
        std::filesystem::create_directory(root / "c" / "WORK" / "OUT.LST");
        keys({headless::charkey('x')});
        tap().clear();
        // Both closes return -1, but just chkfclose shows the window.
        EXPECT_EQ(checked ? chkfclose(s) : streamclose(s), -1);
        EXPECT_EQ(tap().find("Error Writing File - Access denied") != std::string::npos, checked);
        std::filesystem::remove(root / "c" / "WORK" / "OUT.LST");
    }
}

TEST_F(DosFixture, UnknownModeIsRefused) {
    EXPECT_EQ(streamopen("X.TXT", "q"), nullptr);
    // A valid first letter does not excuse an unknown second one.
    EXPECT_EQ(streamopen("X.TXT", "rz"), nullptr);
    EXPECT_EQ(lasterror, 12);
    EXPECT_FALSE(exists("c/WORK/X.TXT"));
}

}  // namespace
