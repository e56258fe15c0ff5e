/*
 * Tests checkpath, which turns a path into an absolute one and reports whether it fits the type
 * asked for, and askpath, which shows a problem to the user and can create a missing directory.
 * The type sets what is allowed: PATH_NEWFILE and PATH_NEWDIR create missing directories without
 * asking, while PATH_FILE and PATH_DIR leave the disk alone in checkpath. Askpath works on the
 * caller's buffer and returns 0 when the path is usable, otherwise the code of the problem.
 */
#include <gtest/gtest.h>

#include <string>

#include "fileio/dosfixture.h"
#include "fileio/progstate.h"
#include "listing/pathcheck.h"
#include "platform/console.h"

namespace {

class PathCheck : public DosFixture {
  protected:
    void SetUp() override {
        DosFixture::SetUp();
        put("c/WORK/FILE.TXT", "x");
        std::filesystem::create_directories(host("c/WORK/DIR"));
    }
};

struct pathcase {
    const char* path;
    int type;
    int result;
    const char* out;
    const char* made;  // a directory the check created, or ""
};

TEST_F(PathCheck, ResultsAndAbsolutePaths) {
    // Creating the directories does not create the file, so a new file reports PATH_NOFILE even
    // when its path is now ready. The result is in capitals, with backslashes and no trailing one
    // except at the root, but dot names are kept. A drive that is not valid still gets its path
    // written out. A path that starts with a backslash and has no drive is given back without one.
    const pathcase cases[] = {
        {"SUB\\NEW.TXT", PATH_NEWFILE, PATH_NOFILE, "C:\\WORK\\SUB\\NEW.TXT", "c/WORK/SUB"},
        {"A\\B\\C\\NEW.TXT", PATH_NEWFILE, PATH_NOFILE, "C:\\WORK\\A\\B\\C\\NEW.TXT",
         "c/WORK/A/B/C"},
        {"file.txt", PATH_NEWFILE, PATH_OK, "C:\\WORK\\FILE.TXT", ""},
        {"DIR", PATH_NEWFILE, PATH_ISDIR, "C:\\WORK\\DIR", ""},
        {"C:\\WORK\\FILE.TXT", PATH_FILE, PATH_OK, "C:\\WORK\\FILE.TXT", ""},
        {"C:\\WORK\\NEW.TXT", PATH_FILE, PATH_NOFILE, "C:\\WORK\\NEW.TXT", ""},
        {"C:\\NONE\\NEW.TXT", PATH_FILE, PATH_NODIR, "C:\\NONE\\NEW.TXT", ""},
        {"C:\\WORK\\DIR\\", PATH_DIR, PATH_OK, "C:\\WORK\\DIR", ""},
        {"c:/work/dir", PATH_DIR, PATH_OK, "C:\\WORK\\DIR", ""},
        {"C:FILE.TXT", PATH_DIR, PATH_ISFILE, "C:\\WORK\\FILE.TXT", ""},
        {"\\WORK\\NOPE", PATH_DIR, PATH_NODIR, "\\WORK\\NOPE", ""},
        {"D:\\X\\Y", PATH_NEWDIR, PATH_OK, "D:\\X\\Y", "d/X/Y"},
        {"D:\\", PATH_DIR, PATH_OK, "D:\\", ""},
        {"Q:\\", PATH_DIR, PATH_BADDRIVE, "Q:\\", ""},
        {"Q:\\NEW.TXT", PATH_NEWFILE, PATH_BADDRIVE, "Q:\\NEW.TXT", ""},
        {"Q:NEW.TXT", PATH_FILE, PATH_BADDRIVE, "Q:\\NEW.TXT", ""},
        {"D:\\NEW.TXT", PATH_FILE, PATH_NOFILE, "D:\\NEW.TXT", ""},
        {"", PATH_DIR, PATH_OK, "", ""},
        // "." and ".." name directories as on DOS, which finds their entries.
        {".", PATH_DIR, PATH_OK, "C:\\WORK\\.", ""},
        {"DIR\\..", PATH_DIR, PATH_OK, "C:\\WORK\\DIR\\..", ""},
        {"..", PATH_NEWFILE, PATH_ISDIR, "C:\\WORK\\..", ""},
        {"NEW\\.", PATH_NEWDIR, PATH_OK, "C:\\WORK\\NEW\\.", "c/WORK/NEW"},
        {"NONE\\..", PATH_DIR, PATH_NODIR, "C:\\WORK\\NONE\\..", ""},
    };
    for (const pathcase& c : cases) {
        char out[CHECKPATH_SIZE];
        EXPECT_EQ(checkpath(c.path, out, c.type), c.result) << c.path;
        EXPECT_STREQ(out, c.out) << c.path;
        if (*c.made != '\0') {
            EXPECT_TRUE(std::filesystem::is_directory(host(c.made))) << c.path;
        }
    }
    // The cases that look for NONE with PATH_FILE and PATH_DIR must not have created it.
    EXPECT_FALSE(exists("c/NONE"));
}

// A directory that cannot be made (a name DOS cannot hold) ends the check.
TEST_F(PathCheck, DirectoryThatCannotBeMadeEndsTheCheck) {
    // The output holds the full path even when the check ends early. The last case differs from
    // the others: a file stands where a directory is needed, which gives PATH_ISFILE.
    const pathcase cases[] = {
        {"C:\\BAD+NAME", PATH_NEWDIR, PATH_NODIR, "C:\\BAD+NAME", ""},
        {"C:\\WORK\\BAD+NAME", PATH_NEWDIR, PATH_NODIR, "C:\\WORK\\BAD+NAME", ""},
        {"C:\\WORK\\BAD+NAME\\NEW.TXT", PATH_NEWFILE, PATH_NODIR, "C:\\WORK\\BAD+NAME\\NEW.TXT",
         ""},
        {"C:\\WORK\\FILE.TXT\\NEW.TXT", PATH_NEWFILE, PATH_ISFILE, "C:\\WORK\\FILE.TXT\\NEW.TXT",
         ""},
    };
    for (const pathcase& c : cases) {
        char out[CHECKPATH_SIZE];
        EXPECT_EQ(checkpath(c.path, out, c.type), c.result) << c.path;
        EXPECT_STREQ(out, c.out) << c.path;
    }
}

TEST_F(PathCheck, PathTooLongForTheResultIsRefused) {
    // The path has 203 characters. What fits is still copied and terminated, so the caller has
    // something to show.
    const std::string deep = "C:\\" + std::string(200, 'A');
    char out[CHECKPATH_SIZE];
    EXPECT_EQ(checkpath(deep.c_str(), out, PATH_NEWDIR), PATH_NODIR);
    EXPECT_EQ(std::string(out), deep.substr(0, CHECKPATH_SIZE - 1));
}

TEST_F(PathCheck, AskPathCreatesAMissingBackupDirectoryOnYes) {
    // The trailing blanks are cut in the caller's buffer, so the message and the new directory get
    // the trimmed path.
    char path[80] = "C:\\BACKUP\\OLD   ";
    keys({headless::ENTER});  // the default answer Y
    EXPECT_EQ(askpath(path, PATH_DIR, 0), 0);
    EXPECT_STREQ(path, "C:\\BACKUP\\OLD");
    EXPECT_TRUE(std::filesystem::is_directory(host("c/BACKUP/OLD")));
    EXPECT_NE(tap().find("ERROR IN PATH: C:\\BACKUP\\OLD"), std::string::npos);
    EXPECT_NE(tap().find("The above path does not exist, create it now (Y,N,ESC=stop checking)"),
              std::string::npos);
}

TEST_F(PathCheck, AskPathDeclinedOrCancelledCreatesNothing) {
    for (uint16_t key : {headless::charkey('n'), headless::ESC}) {
        // Set up anew in each pass because askpath may change the buffer.
        char path[80] = "C:\\BACKUP";
        keys({key, headless::ENTER});
        EXPECT_EQ(askpath(path, PATH_DIR, 0), PATH_NODIR) << key;
        EXPECT_FALSE(exists("c/BACKUP")) << key;
    }
}

TEST_F(PathCheck, AskPathListingInANewDirectoryIsFine) {
    // For a listing a missing directory is the problem to solve: after yes, LISTS is created and
    // the call returns 0 although DIR1 itself does not exist yet.
    char path[80] = "C:\\LISTS\\DIR1";
    keys({headless::charkey('y'), headless::ENTER});
    EXPECT_EQ(askpath(path, PATH_FILE, 0), 0);
    EXPECT_TRUE(std::filesystem::is_directory(host("c/LISTS")));
    EXPECT_FALSE(exists("c/LISTS/DIR1"));
}

struct askcase {
    const char* path;
    int type;
    int result;
    const char* message;
};

TEST_F(PathCheck, AskPathExplainsWhatIsWrong) {
    const askcase cases[] = {
        {"C:\\WORK\\FILE.TXT", PATH_DIR, PATH_ISFILE,
         "Expected to find a DIRECTORY but found a FILE instead!"},
        {"C:\\WORK\\DIR", PATH_FILE, PATH_ISDIR,
         "Expected to find a FILE but found a DIRECTORY instead!"},
        {"Q:\\LIST", PATH_FILE, PATH_BADDRIVE, "Disk drive specified is INVALID!"},
    };
    for (const askcase& c : cases) {
        cleartap();
        char path[80];
        // Askpath needs a buffer it can write to, so the text of the case is copied into one.
        std::snprintf(path, sizeof path, "%s", c.path);
        // The row is compared again after the call: the message has to leave the screen as it
        // found it, even though its text stays in the recorded output.
        const std::string before = row(18);
        keys({headless::charkey('x')});
        EXPECT_EQ(askpath(path, c.type, 0), c.result) << c.path;
        EXPECT_NE(tap().find(c.message), std::string::npos) << c.path;
        EXPECT_EQ(tap().find("press any key"), std::string::npos) << c.path;
        EXPECT_EQ(row(18), before) << c.path;
    }
}

TEST_F(PathCheck, AskPathShowsThePathWhileChecking) {
    char path[80] = "C:\\WORK\\DIR";
    // The path is shown at the cursor, so the position is fixed to know where to look afterwards.
    cursorat(5, 10);
    EXPECT_EQ(askpath(path, PATH_DIR, 1), 0);
    EXPECT_NE(tap().find("C:\\WORK\\DIR"), std::string::npos);
    // C:\WORK\DIR has 11 characters. It was written, as the recorded output shows, and must be
    // blanked again when the check is done.
    EXPECT_EQ(text(5, 10, 11), std::string(11, ' '));
    // A path of blanks counts as not set and is accepted without a question.
    char empty[4] = "  ";
    EXPECT_EQ(askpath(empty, PATH_DIR, 1), 0);
}

// Without a terminal the question cannot be answered: the box's lines go to standard
// output, the check gives up, and the exit code tells the run failed.
TEST_F(PathCheck, AskPathWithoutTerminalGivesUpWithExitCode) {
    // The fixture's console is closed first, and the batch console takes its place for the rest of
    // the test.
    consoleclose();
    ASSERT_EQ(consoleopen(consolekind::batch), 0);
    char usable[80] = "C:\\WORK\\DIR";
    // A good path must leave the exit code at 0, so the 1 below can come just from the missing
    // directory.
    EXPECT_EQ(askpath(usable, PATH_DIR, 0), 0);
    EXPECT_EQ(exitcode, 0);

    char missing[80] = "C:\\BACKUP";
    testing::internal::CaptureStdout();
    EXPECT_EQ(askpath(missing, PATH_DIR, 0), PATH_NODIR);
    // The path appears twice, once in the heading of the box and once as its own line; the
    // question is not printed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR IN PATH: C:\\BACKUP\nC:\\BACKUP\n");
    EXPECT_FALSE(exists("c/BACKUP"));
    EXPECT_EQ(exitcode, 1);
}

}  // namespace
