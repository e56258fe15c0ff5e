#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hostcfg/defaults.h"
#include "kit/fields.h"
#include "setup/defpages.h"
#include "setupfixture.h"

namespace {

using namespace headless;

constexpr const char* SAVE_TITLE = "Exit TLVFiler Defaults Screen";
// Leaves the save question without writing the file; tests that only look at defrec end with it.
constexpr uint16_t ALT_ANSWER = charkey('A');

std::vector<uint16_t> downs(int n) {
    return std::vector<uint16_t>(static_cast<size_t>(n), DOWN);
}

class defpages : public setupfixture {
  protected:
    // Keys: moves, typed text, then Esc to leave the form.
    void script(int moves, const std::string& typed) {
        // Esc is queued last, so keys that a test adds after this call go to the save question.
        keys(downs(moves));
        type(typed);
        keys({ESC});
    }
};

TEST_F(defpages, EscWithoutChangeAsksAndWritesNothing) {
    using page = void (*)();
    for (page run : {defpage1, defpage2, colorchooser}) {
        // The record of drawn text is cleared for each page, so the check for the title sees only
        // this page's output.
        cleartap();
        if (run == colorchooser) keys({ENTER});  // its instructions wait for a key
        keys({ESC});
        EXPECT_TRUE(endsonscript([&] { run(); }));
        EXPECT_FALSE(drawn(SAVE_TITLE));
        EXPECT_FALSE(fileexists("TLVFILER.DEF"));
        EXPECT_EQ(bytesof(defrec), bytesof(defsaved));
        EXPECT_EQ(keystate, KS_NONE);
    }
}

TEST_F(defpages, NumbersThatDoNotFitAreRefused) {
    struct numbercase {
        void (*page)();
        int moves;  // to the question
        const char* typed;
        bool refused;
    };
    // The upper limits differ: the first question of page one takes 32767, while the file limit on
    // page two takes 65535. Zero and negative numbers are refused on both.
    const numbercase cases[] = {
        {defpage1, 0, "70000", true},  {defpage1, 0, "0", true},      {defpage1, 0, "-5", true},
        {defpage1, 0, "32767", false}, {defpage2, 2, "70000", true},  {defpage2, 2, "0", true},
        {defpage2, 2, "-1", true},     {defpage2, 2, "65535", false},
    };
    for (const numbercase& c : cases) {
        // Each case starts from the default record again; otherwise an accepted number from an
        // earlier case would still be in it.
        setdefaults(&defrec);
        setviewers(&defrec);
        defsaved = defrec;
        const unsigned before = beeps();
        // A refused number shows the old value again; Esc then leaves an unchanged page.
        keys(downs(c.moves));
        type(c.typed);
        keys({ENTER, ESC});
        // Only an accepted number makes the record differ from defsaved, so only then is there a
        // question to answer.
        if (!c.refused) keys({ALT_ANSWER, ENTER});
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(endsonscript([&] { c.page(); }));
        if (c.refused) {
            EXPECT_EQ(beeps(), before + 1);
            EXPECT_EQ(bytesof(defrec), bytesof(defsaved));
        } else if (c.page == defpage1) {
            EXPECT_EQ(defrec.maxlines, 32767);
        } else {
            EXPECT_EQ(defrec.maxscanfiles, 65535);
        }
    }
}

TEST_F(defpages, YesSavesTheRecordByteForByte) {
    script(1, "Y");  // "Include files found on DISK ..."
    keys({ENTER});   // the save question's default answer: Y
    EXPECT_TRUE(endsonscript([&] { defpage1(); }));
    EXPECT_EQ(defrec.diskfiles, 1);
    EXPECT_EQ(filebytes("TLVFILER.DEF"), bytesof(defrec));
    EXPECT_EQ(bytesof(defsaved), bytesof(defrec));
}

TEST_F(defpages, AbortKeepsTheFileAndTheNewValueAndAsksAgain) {
    // A file has to exist first, so that the test can show that leaving with A does not touch it.
    ASSERT_EQ(savedefaults(&defsaved), 0);
    const std::string stored = filebytes("TLVFILER.DEF");
    script(0, "500");
    keys({ALT_ANSWER, ENTER});
    EXPECT_TRUE(endsonscript([&] { defpage1(); }));
    EXPECT_EQ(defrec.maxlines, 500);
    EXPECT_EQ(defsaved.maxlines, 1000);
    EXPECT_EQ(filebytes("TLVFILER.DEF"), stored);

    // Still differing from the saved copy: leaving again asks again; N resumes the form.
    cleartap();
    // The first Esc raises the question, N with Enter returns to the form, and the second Esc
    // raises it again for A to leave.
    keys({ESC, charkey('N'), ENTER, ESC, ALT_ANSWER, ENTER});
    EXPECT_TRUE(endsonscript([&] { defpage1(); }));
    EXPECT_TRUE(drawn(SAVE_TITLE));
    EXPECT_EQ(filebytes("TLVFILER.DEF"), stored);
}

TEST_F(defpages, AFailedSaveSaysSoAndKeepsTheOldFile) {
    ASSERT_EQ(savedefaults(&defsaved), 0);
    const std::string stored = filebytes("TLVFILER.DEF");
    const defaultsrec saved = defsaved;
    script(0, "500");
    injectfaults(1, 5, 3);  // the create is refused
    // Y; the error window given up with Esc; the notice; back in the form, Esc and A.
    keys({ENTER, ESC, ENTER, ESC, ALT_ANSWER, ENTER});
    EXPECT_TRUE(endsonscript([&] { defpage1(); }));
    EXPECT_TRUE(drawn("NOT saved"));
    EXPECT_EQ(filebytes("TLVFILER.DEF"), stored);
    EXPECT_EQ(bytesof(defsaved), bytesof(saved));
    EXPECT_EQ(defrec.maxlines, 500);
}

TEST_F(defpages, DirectoriesAreCleanedAfterPageTwo) {
    struct pathcase {
        std::string typed;
        std::string stored;
    };
    const std::string thirty = "C:\\" + std::string(27, 'D');
    const pathcase cases[] = {
        {"d:\\offline", "D:\\OFFLINE\\"},
        {"C:\\OFF\\", "C:\\OFF\\"},
        {"", ""},
        {thirty.substr(0, 29), thirty.substr(0, 29) + "\\"},  // just room for the backslash
        {thirty.substr(0, 29) + "\\", thirty.substr(0, 29) + "\\"},
    };
    for (const pathcase& c : cases) {
        std::strcpy(defrec.offlinedir, "C:\\OLD\\");
        defsaved = defrec;
        keys(downs(3));
        keys({CTRLEND});
        type(c.typed);
        keys({ESC, ALT_ANSWER, ENTER});
        EXPECT_TRUE(endsonscript([&] { defpage2(); })) << c.typed;
        EXPECT_EQ(std::string(defrec.offlinedir), c.stored) << c.typed;
    }
}

// A directory that would be stored without its backslash (every name built from it would
// run into its last part) is refused: a beep, the notice, the old value, the field again.
TEST_F(defpages, DirectoriesWithoutRoomForTheirBackslashAreRefused) {
    struct roomcase {
        int moves;  // to the question
        char* field;
        std::string typed;
        bool refused;
    };
    const std::string thirty = "C:\\DL\\OFFLINE\\ABCDEFGHIJKLMNOP";
    ASSERT_EQ(thirty.size(), 30u);
    const roomcase cases[] = {
        {3, defrec.offlinedir, thirty, true},
        {3, defrec.offlinedir, thirty + "EXTRA", true},  // cut to the field, still no room
        {4, defrec.backupdir, thirty, false},            // a field of 41 bytes has room
        {5, defrec.ramorigdir, thirty, false},
    };
    for (const roomcase& c : cases) {
        SCOPED_TRACE(std::to_string(c.moves) + " " + c.typed);
        setdefaults(&defrec);
        setviewers(&defrec);
        std::strcpy(c.field, "C:\\OLD\\");
        defsaved = defrec;
        cleartap();
        const unsigned before = beeps();
        keys(downs(c.moves));
        keys({CTRLEND});
        type(c.typed);
        // A refused directory shows the old value again; Esc then leaves an unchanged page.
        keys({ENTER});
        if (c.refused) keys({ENTER});  // the notice
        keys({ESC});
        if (!c.refused) keys({ALT_ANSWER, ENTER});
        EXPECT_TRUE(endsonscript([&] { defpage2(); }));
        EXPECT_EQ(drawn("Directory too long: at most 29 characters before its \\"), c.refused);
        if (c.refused) {
            EXPECT_EQ(bytesof(defrec), bytesof(defsaved));
            EXPECT_GE(beeps(), before + 1);
            EXPECT_STREQ(c.field, "C:\\OLD\\");
        } else {
            EXPECT_EQ(std::string(c.field), thirty + "\\");
        }
    }
}

TEST_F(defpages, RamDirectoriesAndViewersAfterPageTwo) {
    keys(downs(5));
    type("c:\\ram");
    keys({DOWN});
    type("e:\\new");
    keys(downs(5));  // to the extension of viewer 2
    type("lst");
    keys({ENTER});
    type("/usr/bin/less -R");
    keys({ESC, ALT_ANSWER, ENTER});
    EXPECT_TRUE(endsonscript([&] { defpage2(); }));
    EXPECT_STREQ(defrec.ramorigdir, "C:\\RAM\\");
    EXPECT_STREQ(defrec.ramnewdir, "E:\\NEW\\");
    EXPECT_EQ(ramactive, 6);
    EXPECT_STREQ(defrec.viewers[2].ext, "LST");
    EXPECT_STREQ(defrec.viewers[2].cmd, "/usr/bin/less -R") << "a command is kept as typed";
    EXPECT_STREQ(defrec.viewers[0].cmd, "INTERNAL");
    EXPECT_STREQ(defrec.backupdir, "") << "an empty directory gets no backslash";
}

TEST_F(defpages, ConferenceStringsTakeBlankAndXOnly) {
    const unsigned before = beeps();
    keys({DOWN});
    // Typing overwrites the forty X's the field starts with: x is stored as X, the blank clears
    // the second place, and y changes nothing, leaving 2 + 38 characters.
    type("x y");  // y is refused with a beep
    keys({ESC, ALT_ANSWER, ENTER});
    EXPECT_TRUE(endsonscript([&] { defpage2(); }));
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_EQ(std::string(defrec.scanconfs), "X " + std::string(38, 'X'));
    EXPECT_EQ(std::string(defrec.listconfs), std::string(40, 'X'));
}

TEST_F(defpages, PageTwoRulerStandsOverTheConferenceFields) {
    keys({ESC});
    EXPECT_TRUE(endsonscript([&] { defpage2(); }));
    // The M stands in column 37 for the first place, so place 10 is in column 47, and the tens
    // digits 1, 2 and 3 fall in columns 47, 57 and 67.
    EXPECT_EQ(text(47, 2, 21), "1         2         3");
    EXPECT_EQ(text(37, 3, 40), "M123456789012345678901234567890123456789");
    EXPECT_EQ(text(37, 4, 40), std::string(40, 'X'));
    EXPECT_EQ(text(2, 7, 75),
              "Maximum number of files allowed in Scan for duplicate/missing files : 10000");
    EXPECT_EQ(text(2, 17, 48), "File Extension : ARC      DOS Command : INTERNAL");
    EXPECT_EQ(attr(37, 3), uicolors[13]);
}

}  // namespace
