/*
 * Opens files through viewfile and runviewer and checks which viewer answers: the built-in ZIP
 * listing, an external program, or none. Each test fills the viewer table, queues its keys, and
 * then calls view(), which marks the screen, runs viewfile and checks that the mark and cursor are
 * back. The keys must be queued beforehand, and the count left over shows how many pauses took
 * place. What a viewer drew is read from the tap, and what an external program received is read
 * from ARGS.OUT.
 */
#include <sys/stat.h>

#include <cstring>

#include "support/zipbytes.h"
#include "viewerfixture.h"
#include "viewers/runviewer.h"
#include "viewers/viewfile.h"

namespace {

using headless::charkey;
using headless::ENTER;
using headless::ESC;

// Dispatch on a small board: C:\FILES\ attached, C:\OTHER\ in the download path list,
// and a viewer program on PATH that writes the arguments it got, one per line.
class ViewFile : public ViewerFixture {
  protected:
    // The base SetUp comes first, since the files written here need the scratch drive and the
    // viewer table belongs to the defaults it loads. Emptying the entries and calling setviewers
    // again gives the table that the first test relies on; other tests then overwrite single slots
    // with setviewer.
    void SetUp() override {
        ViewerFixture::SetUp();
        put("FILES/FOO.ZIP", zipbytes::archive({{"INSIDE.TXT", 0, 1, 1}}));
        put("FILES/FOO.TXT", "text\r\n");
        put("OTHER/FAR.ZIP", zipbytes::archive({{"FARAWAY.TXT", 0, 1, 1}}));
        put("DLPATH.LST", "C:\\OTHER\r\n");
        // One line per argument keeps word boundaries visible: a path split in two would give two
        // lines. The script is named in lower case while one test's command says LIST, so that
        // test also needs the name to be found in the other case.
        put("bin/list", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + root_ +
                            "/ARGS.OUT\n");
        chmod(host("bin/list").c_str(), 0755);
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null. The text is copied before setenv replaces the value, so that TearDown can put it
        // back for later tests in the same process.
        oldpath = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", (root_ + "/bin:" + oldpath).c_str(), 1);
        for (viewerentry& entry : defrec.viewers) entry = viewerentry{};
        setviewers(&defrec);
    }
    void TearDown() override {
        setenv("PATH", oldpath.c_str(), 1);
        ViewerFixture::TearDown();
    }

    // The slot number matters, because an earlier entry wins over a later one. It is not checked
    // here, so it must lie within defrec.viewers. snprintf cuts a text that is too long for its
    // field and still ends it with a null.
    static void setviewer(int index, const char* ext, const char* cmd) {
        snprintf(defrec.viewers[index].ext, sizeof defrec.viewers[index].ext, "%s", ext);
        snprintf(defrec.viewers[index].cmd, sizeof defrec.viewers[index].cmd, "%s", cmd);
    }

    // Runs viewfile from a screen with a mark on it, which must be there again after,
    // with the cursor where it was.
    void view(const char* name, const char* subdir, const char* pathlist) {
        printat(30, 12, "EDITOR SCREEN", 0x1E);
        cursorat(5, 9);
        // The tap is emptied after the mark is drawn, so shown() finds only what viewfile itself
        // put out, not text from an earlier call in the same test.
        cleartap();
        viewfile(name, subdir, pathlist);
        EXPECT_EQ(text(30, 12, 13), "EDITOR SCREEN");
        EXPECT_EQ(cursorcol(), 5);
        EXPECT_EQ(cursorrow(), 9);
    }
    // Searches the recorded output instead of the screen, because viewfile has put the old screen
    // back by the time a test looks.
    static bool shown(const std::string& what) { return tap().find(what) != std::string::npos; }

    std::string oldpath;
};

// The same key is queued for both files. The ZIP listing uses it up at its closing pause; the text
// file has no viewer, so nothing is drawn and the key is still there.
TEST_F(ViewFile, DefaultTableOpensTheZipViewerAndIgnoresOtherFiles) {
    keys({charkey('x')});
    view("FOO.ZIP", "C:\\FILES\\", "");
    EXPECT_TRUE(shown("C:\\FILES\\FOO.ZIP"));
    EXPECT_TRUE(shown("  Filename       Length     Method"));
    EXPECT_TRUE(shown("INSIDE.TXT"));
    EXPECT_EQ(headlesskeysleft(), 0u);

    keys({charkey('x')});
    view("FOO.TXT", "C:\\FILES\\", "");
    EXPECT_FALSE(shown("Filename"));
    EXPECT_FALSE(shown("View completed."));
    EXPECT_EQ(headlesskeysleft(), 1u) << "nothing waited for a key";
}

// Commands are stored as typed: a lower-case "internal" is the built-in viewer too.
TEST_F(ViewFile, InternalInAnyCaseOpensTheBuiltInViewer) {
    setviewer(1, "ZIP", "internal");
    keys({charkey('x')});
    view("FOO.ZIP", "C:\\FILES\\", "");
    EXPECT_TRUE(shown("  Filename       Length     Method"));
    EXPECT_TRUE(shown("INSIDE.TXT"));
    EXPECT_FALSE(shown("View completed."));
}

TEST_F(ViewFile, ExternalViewerGetsItsWordsAndTheLinuxPathWithoutAShell) {
    setviewer(2, "txt", "LIST /S  -x");
    // A name a shell would run as a command substitution and a background job.
    put("FILES/$(ID)&X.TXT", "text");
    keys({charkey('x')});
    view("$(ID)&X.TXT", "C:\\FILES\\", "");
    EXPECT_EQ(get("ARGS.OUT"), "/S\n-x\n" + root_ + "/FILES/$(ID)&X.TXT\n");
    EXPECT_TRUE(shown("View completed.  Press any key to continue..."));
    EXPECT_EQ(headlesskeysleft(), 0u);
    EXPECT_EQ(statusflag, 1) << "the status line is switched back on";
}

// Calls runviewer directly, because viewfile would restore the old screen before it could be
// examined. The cleared screen leaves the cursor on row 0 and the script prints nothing, so the
// prompt lands on row 1. It is 45 characters long: 35 blanks fill the row to 80, and the cursor
// waits in column 45.
TEST_F(ViewFile, ViewerRunsOnAClearedScreenAndPromptsBelowTheCursor) {
    printat(0, 0, "OLD TEXT", 0x1E);
    keys({charkey('x')});
    runviewer("list", "C:\\FILES\\FOO.TXT");
    EXPECT_EQ(get("ARGS.OUT"), root_ + "/FILES/FOO.TXT\n");
    EXPECT_EQ(row(0), std::string(80, ' '));
    EXPECT_EQ(row(1), "View completed.  Press any key to continue..." + std::string(35, ' '));
    EXPECT_EQ(attr(0, 1), uicolors[13]);
    EXPECT_EQ(cursorcol(), 45);
    EXPECT_EQ(headlesskeysleft(), 0u);
}

// Both entries match FOO.ZIP, and slot 0 is taken before slot 1. The program gets the archive and
// the built-in listing never appears.
TEST_F(ViewFile, AnyExtensionEntryBeforeZipTakesZipArchives) {
    setviewer(0, "???", "list");
    setviewer(1, "ZIP", "INTERNAL");
    keys({charkey('x')});
    view("FOO.ZIP", "C:\\FILES\\", "");
    EXPECT_EQ(get("ARGS.OUT"), root_ + "/FILES/FOO.ZIP\n");
    EXPECT_FALSE(shown("Filename"));
}

// No NOSUCHVW exists in the scratch bin folder. The prompt must come all the same and use up the
// key.
TEST_F(ViewFile, ViewerThatCannotBeStartedStillEndsWithThePrompt) {
    setviewer(2, "TXT", "NOSUCHVW /S");
    keys({charkey('x')});
    view("FOO.TXT", "C:\\FILES\\", "");
    EXPECT_TRUE(shown("View completed.  Press any key to continue..."));
    EXPECT_EQ(headlesskeysleft(), 0u);
}

// The built-in viewer handles ZIP only, so this entry must neither draw a listing nor run a
// program called INTERNAL. No key is queued because no pause is expected.
TEST_F(ViewFile, InternalForAnotherExtensionDoesNothing) {
    setviewer(2, "TXT", "INTERNAL");
    view("FOO.TXT", "C:\\FILES\\", "");
    EXPECT_FALSE(shown("Filename"));
    EXPECT_FALSE(shown("View completed."));
}

// The list file holds C:\OTHER without a closing backslash, yet the path shown has one before the
// file name, so the search has to add it.
TEST_F(ViewFile, NoAttachedSubdirectorySearchesTheDownloadPathsWithoutAsking) {
    keys({charkey('x')});
    view("FAR.ZIP", "", "C:\\DLPATH.LST");
    EXPECT_FALSE(shown("Search directories in download path"));
    EXPECT_TRUE(shown("C:\\OTHER\\FAR.ZIP"));
    EXPECT_TRUE(shown("FARAWAY.TXT"));
    EXPECT_EQ(headlesskeysleft(), 0u);
}

TEST_F(ViewFile, NotInTheSubdirectoryAsksBeforeSearchingTheDownloadPaths) {
    // The two flags tell what follows the question: viewed when the archive was found and listed,
    // notfound when the search was made without success. Both are false when the user declines.
    struct askcase {
        const char* name;
        std::vector<uint16_t> keys;
        bool viewed;
        bool notfound;
    };
    // Typing n and ENTER declines, as does ESC alone, while ENTER alone accepts the offered yes.
    // After a yes, one more key is needed, either for the listing's closing pause or for the
    // message that GONE.ZIP is nowhere.
    const askcase cases[] = {
        {"FAR.ZIP", {charkey('n'), ENTER}, false, false},
        {"FAR.ZIP", {ESC}, false, false},
        {"FAR.ZIP", {ENTER, charkey('x')}, true, false},
        {"GONE.ZIP", {ENTER, charkey('x')}, false, true},
    };
    for (const askcase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(c.keys.front()));
        keys(c.keys);
        view(c.name, "C:\\FILES\\", "C:\\DLPATH.LST");
        EXPECT_TRUE(shown("Search directories in download path"));
        EXPECT_TRUE(shown(c.name));
        EXPECT_EQ(shown("FARAWAY.TXT"), c.viewed);
        // The listing and the not-found message end with the same words, so either one satisfies
        // this check. The prompt after an external program has a capital P and would not match.
        EXPECT_EQ(shown("press any key to continue"), c.viewed || c.notfound);
        EXPECT_EQ(headlesskeysleft(), 0u);
    }
}

}  // namespace
