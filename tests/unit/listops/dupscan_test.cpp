/*
 * Runs the duplicate and missing file scan over a small board of two conferences and compares
 * ANALYSIS.RPT byte for byte with text held in constants. The fixture writes the configuration,
 * dated disk files and listings to a temporary drive C:, chooses both conferences and turns batch
 * mode on; most tests then change one of these things before they call dupscan(). The report
 * constants follow from the fixture's files, so a change to a name, size or date there needs the
 * same change in the constants. Keys are queued before the scan starts, and the Esc test depends
 * on the exact number of files and listing lines.
 */
#include <utime.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "listops/dupscan.h"
#include "listopsboard.h"

namespace {

// Puts CR LF after every line, the last one included; an empty vector gives an empty string.
std::string lines(const std::vector<std::string>& all) {
    std::string out;
    for (const std::string& line : all) out += line + "\r\n";
    return out;
}

// The label on the last line is 30 characters long, so its first X falls under the M of the ruler
// and its second under the 1: both conferences are in the scan.
const std::string HEADER =
    "                   Tolvane Duplicate/Missing File Analysis\r\n"
    "                   ---------------------------------------\r\n"
    "\r\n                              M123456789012345678901234567890123456789\r\n"
    "Conferences Included in Scan: XX\r\n";

const std::string DISKDIRS =
    "\r\nDisk directories scanned\r\n========================\r\n"
    "C:\\UP\\\r\nC:\\PV1\\\r\nC:\\DL\\ONE\\\r\nC:\\DL\\TWO\\\r\n\r\n";

// C:\LST\ONE is DIR 1 of both conferences and is listed, and read, once.
const std::string LISTINGS =
    "DIR files "
    "scanned\r\n=================\r\nC:\\LST\\PRIV\r\nC:\\LST\\ONE\r\nC:\\LST\\TWO\r\n\r\n";

// Names are matched with their case: Case.zip in the listing does not match the disk file, which
// the scan reports as CASE.ZIP, so it appears both here and among the files missing from the DIR
// files. Entries marked DELETED or OFF-LINE are reported like dated ones, with the marker in the
// date column. DIR: 0 is the private upload listing.
const std::string MISSINGFROMDISK =
    "\r\n\r\nFiles listed in DIR files but missing from Disk\r\n"
    "-----------------------------------------------\r\n"
    "Case.zip          300  05-06-92  Main Board     DIR: 1\r\n"
    "DEAD.ZIP          500  DELETED   Main Board     DIR: 1\r\n"
    "GONE.ZIP          400  OFF-LINE  Main Board     DIR: 1\r\n"
    "PRIVATE.ZIP        60  07-08-93  Main Board     DIR: 0\r\n"
    "TWOFILE.ZIP        70  08-09-94  Main Board     DIR: 2\r\n";

// The two files have 10 and 11 bytes: an equal name is enough to make a duplicate, whatever the
// size.
const std::string DUPLICATESONDISK =
    "\r\n\r\nDuplicate Files found in Disk subdirectories\r\n"
    "--------------------------------------------\r\n"
    "GAME.ZIP           10  06-15-95  C:\\DL\\ONE\\\r\n"
    "GAME.ZIP           11  06-15-95  C:\\DL\\TWO\\\r\n\r\n";

const std::string MISSINGFROMLISTINGS =
    "\r\n\r\nFiles found on Disk but missing from DIR files\r\n"
    "----------------------------------------------\r\n"
    "CASE.ZIP           30  06-15-95  C:\\DL\\ONE\\\r\n"
    "EXTRA.TXT           7  06-15-95  C:\\DL\\TWO\\\r\n"
    "NEWUP.ZIP           5  06-15-95  C:\\UP\\\r\n";

// The Files conference names C:\LST\ONE again, yet GAME.ZIP gets no third line for it.
const std::string DUPLICATESINLISTINGS =
    "\r\n\r\nDuplicate Files found in DIR files\r\n"
    "----------------------------------\r\n"
    "GAME.ZIP         1000  01-02-90  Main Board     DIR: 1\r\n"
    "GAME.ZIP         1000  01-02-90  Main Board     DIR: 2\r\n\r\n";

class DupScan : public ListopsBoard {
  protected:
    // Main Board: an empty private upload directory, two download paths, the private
    // upload listing and two listings. Files: shares the public upload directory, one
    // download path and one listing with the Main Board.
    void SetUp() override {
        // Must come first: it maps drive C: to the temporary folder and resets batchmode and
        // defrec, which would undo the settings made at the end of this method.
        ListopsBoard::SetUp();
        boardconf main{"Main Board",
                       {{"C:\\LST\\ONE", "C:\\DL\\ONE\\", "One", 1},
                        {"C:\\LST\\TWO", "C:\\DL\\TWO\\", "Two", 1}},
                       {"C:\\DL\\ONE\\", "C:\\DL\\TWO\\"}};
        main.pubupdir = "C:\\UP\\";
        main.privuplist = "C:\\LST\\PRIV";
        boardconf files{
            "Files", {{"C:\\LST\\ONE", "C:\\DL\\ONE\\", "One again", 1}}, {"C:\\DL\\TWO\\"}};
        files.pubupdir = "C:\\UP\\";
        files.privupdir = "C:\\PV1\\";
        // Writes the configuration files and reads them back at once, so both conferences must be
        // complete before this call.
        writeboard({main, files});

        diskfile("C:\\UP\\NEWUP.ZIP", 5);
        makedir("C:\\PV1");
        diskfile("C:\\DL\\ONE\\GAME.ZIP", 10);
        // UTIL.ZIP is on disk and in a listing, so it belongs in no section of the report. Its
        // sizes differ, 20 here and 2000 in the listing, which does not count as a mismatch.
        diskfile("C:\\DL\\ONE\\UTIL.ZIP", 20);
        diskfile("C:\\DL\\ONE\\case.zip", 30);
        diskfile("C:\\DL\\TWO\\GAME.ZIP", 11);
        diskfile("C:\\DL\\TWO\\EXTRA.TXT", 7);
        writefile("C:\\LST\\PRIV", lines({entryline("PRIVATE.ZIP", 60, "07-08-93", "Private")}));
        // The column heading, the secondary line and the trailer text must not be taken for
        // entries: of these eight lines, five are entries.
        writefile("C:\\LST\\ONE",
                  lines({"Filename       Size      Date    Description of File Contents",
                         entryline("GAME.ZIP", 1000, "01-02-90", "Game"), " | a secondary line",
                         entryline("UTIL.ZIP", 2000, "03-04-91", "Util"),
                         entryline("Case.zip", 300, "05-06-92", "Case differs"),
                         entryline("GONE.ZIP", 400, "OFF-LINE", "Off-line"),
                         entryline("DEAD.ZIP", 500, "DELETED ", "Deleted"), "Trailer text"}));
        // A description run on past column 79: what follows there is no entry of its own.
        const std::string runon = entryline("GAME.ZIP", 1000, "01-02-90", "Again") +
                                  std::string(79 - 38, '.') +
                                  entryline("FAKE.ZIP", 1, "01-01-90", "not an entry");
        // The fixed columns take 33 characters and "Again" 5, so 41 dots fill the line to 79 and
        // FAKE.ZIP starts right after them. The whole line has 124 characters and is read in two
        // pieces; the second must not become an entry.
        writefile("C:\\LST\\TWO", lines({runon, entryline("TWOFILE.ZIP", 70, "08-09-94", "Two")}));
        // The trailing blanks are there for the scan to trim; the first test expects "XX"
        // afterwards.
        std::strcpy(defrec.scanconfs, "XX  ");
        batchmode = 1;
        defrec.nonstop = 1;
    }

    // A file of `size` bytes dated 15 June 1995.
    void diskfile(const std::string& dospath, size_t size) {
        writefile(dospath, std::string(size, 'x'));
        // tm_year counts from 1900 and tm_mon from 0, so 95 and 5 mean June 1995, shown in the
        // report as 06-15-95. Noon keeps the date well away from midnight, and tm_isdst = -1 lets
        // mktime work out daylight saving time itself.
        std::tm when{};
        when.tm_year = 95;
        when.tm_mon = 5;
        when.tm_mday = 15;
        when.tm_hour = 12;
        when.tm_isdst = -1;
        const utimbuf times{std::mktime(&when), std::mktime(&when)};
        ASSERT_EQ(utime(linuxpath(dospath).c_str(), &times), 0);
    }
};

TEST_F(DupScan, WritesTheFourSectionsOfTheReport) {
    dupscan();
    EXPECT_EQ(readfile("ANALYSIS.RPT"), HEADER + DISKDIRS + LISTINGS + MISSINGFROMDISK +
                                            DUPLICATESONDISK + MISSINGFROMLISTINGS +
                                            DUPLICATESINLISTINGS);
    // The scan's work files must be gone once it has finished.
    EXPECT_FALSE(exists("TLVPATHS.LST"));
    EXPECT_FALSE(exists("virtdisk.$$$"));
    EXPECT_STREQ(defrec.scanconfs, "XX");
    EXPECT_EQ(outabort, 0);
}

TEST_F(DupScan, FromTheMenuTheScanAsksAboutContentsAndEndsWithAPause) {
    batchmode = 0;
    struct answer {
        std::vector<uint16_t> keys;
        bool contents;
    };
    const answer answers[] = {
        {{headless::ENTER}, false},  // the default, N
        {{headless::charkey('y'), headless::ENTER}, true},
    };
    for (const answer& a : answers) {
        std::vector<uint16_t> pending = a.keys;
        // Queued after the answer, so it is left for the pause; if the scan read one key more or
        // fewer, the check of headlesskeysleft() or the order of the output would show it.
        pending.push_back(headless::charkey('x'));  // the closing pause
        keys(pending);
        cleartap();
        dupscan();
        EXPECT_EQ(headlesskeysleft(), 0u);
        EXPECT_NE(tap().find("Compare file contents too (Y/N)?"), std::string::npos);
        EXPECT_EQ(readfile("ANALYSIS.RPT"), HEADER + DISKDIRS + LISTINGS + MISSINGFROMDISK +
                                                DUPLICATESONDISK + MISSINGFROMLISTINGS +
                                                DUPLICATESINLISTINGS);
        EXPECT_EQ(exists("DUPECONT.RPT"), a.contents);
        const size_t pause = tap().find("press any key to continue");
        ASSERT_NE(pause, std::string::npos);
        const char* last = a.contents ? "Comparing file contents..."
                                      : "Scanning for duplicate files found in DIR files...";
        // The pause must follow the message of the last stage. If that message is missing, find()
        // returns npos, the largest size_t, and the comparison fails as well.
        EXPECT_GT(pause, tap().find(last));
        std::remove(linuxpath("DUPECONT.RPT").c_str());
    }
}

TEST_F(DupScan, EscAtTheContentsQuestionDoesNothing) {
    batchmode = 0;
    keys({headless::ESC});
    dupscan();
    EXPECT_FALSE(exists("ANALYSIS.RPT"));
    EXPECT_FALSE(exists("DUPECONT.RPT"));
    EXPECT_FALSE(exists("TLVPATHS.LST"));
}

TEST_F(DupScan, EscAtEachStage) {
    // Each stage polls the keyboard once per item: 3 download path lines, 6 files on disk,
    // 11 listing lines read in 12 pieces, 2 sorts, then each analysis once for its heading
    // and once per record.
    struct stage {
        const char* name;
        // Number of harmless keys queued ahead of the Esc, which is then read at poll keysbefore +
        // 1.
        size_t keysbefore;
        // Whether ANALYSIS.RPT is still there after the Esc; when false, the report text is not
        // compared.
        bool reportkept;
        std::string report;
    };
    const std::vector<stage> stages = {
        {"configuration", 0, true, HEADER},
        {"download paths", 3, true,
         HEADER + "\r\nDisk directories scanned\r\n"
                  "========================\r\nC:\\UP\\\r\n"},
        {"DIR files", 9, false, ""},
        {"sorting", 21, true, HEADER + DISKDIRS + LISTINGS},
        {"first analysis", 23, false, ""},
        {"last analysis", 23 + 9 + 6 + 7, false, ""},
    };
    for (const stage& s : stages) {
        std::vector<uint16_t> pending(s.keysbefore, headless::charkey('x'));
        pending.push_back(headless::ESC);
        keys(pending);
        dupscan();
        EXPECT_EQ(exists("ANALYSIS.RPT"), s.reportkept) << s.name;
        if (s.reportkept) {
            EXPECT_EQ(readfile("ANALYSIS.RPT"), s.report) << s.name;
        }
        EXPECT_EQ(headlesskeysleft(), 0u) << s.name;
        EXPECT_FALSE(exists("TLVPATHS.LST")) << s.name;
        // Removes a kept report so that the next stage's check for the file starts clean.
        std::remove(linuxpath("ANALYSIS.RPT").c_str());
    }
}

TEST_F(DupScan, AListingThatCannotBeReadIsLeftOutAndRetryLimitForcesExitCode) {
    std::remove(linuxpath("C:\\LST\\TWO").c_str());
    makedir("C:\\LST\\TWO");  // a directory where the listing should be
    retrylimit = 5;
    dupscan();
    EXPECT_EQ(exitcode, 1);
    const std::string report = readfile("ANALYSIS.RPT");
    // The blank line right after C:\LST\ONE shows that the list of scanned listings ends there.
    EXPECT_NE(report.find("C:\\LST\\ONE\r\n\r\n"), std::string::npos);
    EXPECT_EQ(report.find("C:\\LST\\TWO"), std::string::npos);
    EXPECT_EQ(report.find("TWOFILE.ZIP"), std::string::npos);
    // With C:\LST\TWO left out GAME.ZIP is listed only once, but the section still gets its
    // heading.
    EXPECT_NE(report.find("Duplicate Files found in DIR files\r\n"
                          "----------------------------------\r\n"),
              std::string::npos);
}

TEST_F(DupScan, NothingChosenCreatesNoFile) {
    std::strcpy(defrec.scanconfs, "   ");
    dupscan();
    EXPECT_FALSE(exists("ANALYSIS.RPT"));
    EXPECT_FALSE(exists("TLVPATHS.LST"));
}

TEST_F(DupScan, PathLinesTooLongForARecordAreReportedNotScanned) {
    // 36 characters, over the limit of 30 that the report line names.
    const std::string longpath = "C:\\DL\\A-DIRECTORY-NAME-THAT-IS-LONG\\";
    writefile("C:\\TOLVANE\\DLPATH0", "C:\\DL\\ONE\\\r\n" + longpath + "\r\n");
    writefile("C:\\TOLVANE\\DLPATH1", "C:\\DL\\TWO  \r\n" + longpath + "\r\n");
    dupscan();
    const std::string report = readfile("ANALYSIS.RPT");
    const std::string notscanned = longpath + "  (not scanned: path longer than 30 characters)\r\n";
    const size_t at = report.find(notscanned);
    EXPECT_NE(at, std::string::npos);
    // Both path lists hold the long path, so a second search from just past the first hit must
    // find nothing.
    EXPECT_EQ(report.find(notscanned, at + 1), std::string::npos) << "shared by two conferences";
    // "C:\DL\TWO  ", with trailing blanks and without its final backslash, names the
    // directory C:\DL\TWO\, as it does for the disk search and Alt-V.
    EXPECT_NE(report.find("EXTRA.TXT           7  06-15-95  C:\\DL\\TWO\\\r\n"), std::string::npos);
}

TEST_F(DupScan, OneListingSpelledTwoWaysIsReadOnce) {
    // The second conference's DIR 1 names the Main Board's first listing in lower case:
    // its entries are no duplicates of themselves.
    writefile("C:\\TOLVANE\\DIR1.LST",
              dirrecord({"c:\\lst\\one", "C:\\DL\\ONE\\", "One again", 1}));
    // The report keeps the spelling met first, the Main Board's upper case, so it equals the full
    // report of the first test.
    dupscan();
    EXPECT_EQ(readfile("ANALYSIS.RPT"), HEADER + DISKDIRS + LISTINGS + MISSINGFROMDISK +
                                            DUPLICATESONDISK + MISSINGFROMLISTINGS +
                                            DUPLICATESINLISTINGS);
}

TEST_F(DupScan, OneDirectorySpelledTwoWaysIsScannedOnce) {
    // The Main Board's download path C:\DL\TWO\ again, in lower case and without its
    // final backslash: its files are no duplicates of themselves.
    writefile("C:\\TOLVANE\\DLPATH1", "c:\\dl\\two\r\n");
    dupscan();
    EXPECT_EQ(readfile("ANALYSIS.RPT"), HEADER + DISKDIRS + LISTINGS + MISSINGFROMDISK +
                                            DUPLICATESONDISK + MISSINGFROMLISTINGS +
                                            DUPLICATESINLISTINGS);
}

TEST_F(DupScan, TheReportHoldsNoControlBytes) {
    // A conference name coloured with raw escape sequences, a tab and a lone line feed.
    std::strcpy(conftab[0].name, "\x1b[31mMain\tB\nrd");
    dupscan();
    const std::string report = readfile("ANALYSIS.RPT");
    // Each control byte becomes one question mark, so the 14-character name keeps its length and
    // the DIR column its place.
    EXPECT_NE(report.find("?[31mMain?B?rd DIR: 1\r\n"), std::string::npos);
    std::string rest = report;
    // Takes out the CR LF pairs first; a CR or LF standing alone stays behind and is caught by the
    // loop below.
    for (size_t at = rest.find("\r\n"); at != std::string::npos; at = rest.find("\r\n"))
        rest.erase(at, 2);
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // less than a blank.
    for (const char c : rest) EXPECT_FALSE(static_cast<unsigned char>(c) < ' ' || c == 0x7F);
}

}  // namespace
