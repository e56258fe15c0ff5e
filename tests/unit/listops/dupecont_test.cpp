// /SCAN;SAME: DUPECONT.RPT beside the scan's own report, on a board with equal files
// under other names in two conferences.
#include <filesystem>
#include <string>
#include <vector>

#include "listops/dupscan.h"
#include "listopsboard.h"

namespace {

// Ends each line in CR LF, the last one too, so the result can be compared byte for byte with a
// report or written as a listing. An empty list gives an empty string.
std::string lines(const std::vector<std::string>& all) {
    std::string out;
    for (const std::string& line : all) out += line + "\r\n";
    return out;
}

// Bytes that are not all alike, `size` of them.
std::string pattern(size_t size, char salt) {
    // Byte i is (i * 13 + salt) % 256, so salt 1 gives 1, 14, 27 and salt 2 gives 2, 15, 28. The
    // same size and salt always give the same bytes.
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 13 + salt) % 256);
    return bytes;
}

// The file sizes, the listing lines and their number are all part of the expected report and of
// the key count in the Esc test; a file or line added here changes both.
class DupeContents : public ListopsBoard {
  protected:
    // Main Board: DIR 1 in C:\DL\ONE\. Files: DIR 1 in C:\DL\TWO\.
    void SetUp() override {
        ListopsBoard::SetUp();
        writeboard(
            {{"Main Board", {{"C:\\LST\\ONE", "C:\\DL\\ONE\\", "One", 1}}, {"C:\\DL\\ONE\\"}},
             {"Files", {{"C:\\LST\\TWO", "C:\\DL\\TWO\\", "Two", 1}}, {"C:\\DL\\TWO\\"}}});
        // One string goes into three files, but the long-named one is expected in the section of
        // files callers cannot see, not as a third member of the 6000-byte group.
        const std::string game = pattern(6000, 1);
        writefile("C:\\DL\\ONE\\GAME.ZIP", game);
        writefile("C:\\DL\\TWO\\PLAY.ZIP", game);  // the same upload under another name
        // A hard link takes no space of its own, so the group still counts 2 files and 6000 extra
        // bytes, with the link shown under the name it shares.
        std::filesystem::create_hard_link(linuxpath("C:\\DL\\ONE\\GAME.ZIP"),
                                          linuxpath("C:\\DL\\ONE\\GAMECOPY.ZIP"));
        // 5000 bytes is more than 4096, so a comparison that stopped after the first 4 KB would
        // wrongly report this pair as equal.
        std::string last = pattern(5000, 2);
        writefile("C:\\DL\\ONE\\SAMEA.BIN", last);
        last.back() ^= 1;  // the first 4 KB alike, the last byte not
        writefile("C:\\DL\\TWO\\SAMEB.BIN", last);
        // The text is 12 bytes long: three equal files make two extra copies, 24 bytes. With the
        // 6000 of the other group that gives the 6024 in the totals.
        for (const char* small :
             {"C:\\DL\\ONE\\NOTE.TXT", "C:\\DL\\TWO\\NOTE.TXT", "C:\\DL\\TWO\\NOTE2.TXT"})
            writefile(small, "a short note");
        // Both are empty and so equal to each other, yet the report must not show them as a group.
        writefile("C:\\DL\\ONE\\OFFLINE1.ZIP", "");  // off-line placeholders
        writefile("C:\\DL\\TWO\\OFFLINE2.ZIP", "");
        writefile("C:\\DL\\ONE\\A long file name.zip", game);
        // The name is UTF-8 on disk, two bytes for the accented letter; the report shows that
        // letter as the single byte 0x82.
        writefile("C:\\DL\\ONE\\caf\xC3\xA9.zip", "x");
        // Two files on a case-sensitive file system, but one name to DOS. Their different lengths,
        // 3 and 5 bytes, tell them apart in the report.
        writefile("C:\\DL\\TWO\\Readme.txt", "one");
        writefile("C:\\DL\\TWO\\README.TXT", "other");
        // The escape byte in the NOTE.TXT description must come out as a question mark in the
        // report. GAMECOPY.ZIP and NOTE2.TXT are left out of both listings to give the "not
        // listed" lines.
        writefile("C:\\LST\\ONE",
                  lines({entryline("GAME.ZIP", 6000, "01-02-90", "The game"), " | a secondary line",
                         entryline("NOTE.TXT", 12, "03-04-91", "A note \x1B[1mbold"),
                         entryline("SAMEA.BIN", 5000, "05-06-92", "Almost")}));
        // Lower case names must still match the upper case files. game.zip is listed here though
        // its file lies in the other conference's directory, so GAME.ZIP is expected with an entry
        // from each conference.
        writefile("C:\\LST\\TWO", lines({entryline("play.zip", 6000, "07-08-93", "Play it"),
                                         entryline("game.zip", 6000, "01-02-90", "Listed here too"),
                                         entryline("note.txt", 12, "03-04-91", "Other case")}));
        std::strcpy(defrec.scanconfs, "XX");
        batchmode = 1;
        defrec.nonstop = 1;
    }
};

// Compares the whole report, so order counts too: the larger size comes first, and the unseen
// files follow in byte order, README.TXT before Readme.txt.
TEST_F(DupeContents, ReportsEqualFilesWithTheirEntriesAndFilesCallersCannotSee) {
    // scanword is global and outlives the test, so it is set back to nullptr after the scan; a
    // later test that expects a plain scan would otherwise run the pass as well.
    scanword = "SAME";
    dupscan();
    scanword = nullptr;
    // Files callers cannot see are reported by their Linux path, the groups of equal files by
    // their DOS path.
    const std::string d = root + "/DL/";
    const std::string expected = lines({
        "                   Tolvane Duplicate File Contents Analysis",
        "                   ----------------------------------------",
        "",
        "                              M123456789012345678901234567890123456789",
        "Conferences Included in Scan: XX",
        "",
        "",
        "Files with equal contents",
        "-------------------------",
        "Size 6000 bytes, 2 files, 6000 bytes in the extra copies",
        "C:\\DL\\ONE\\GAME.ZIP",
        "    Conference 0, DIR 1: " + entryline("GAME.ZIP", 6000, "01-02-90", "The game"),
        "    Conference 1, DIR 1: " + entryline("game.zip", 6000, "01-02-90", "Listed here too"),
        "C:\\DL\\ONE\\GAMECOPY.ZIP  (a link to the same file as the one above)",
        "    not listed",
        "C:\\DL\\TWO\\PLAY.ZIP",
        "    Conference 1, DIR 1: " + entryline("play.zip", 6000, "07-08-93", "Play it"),
        "",
        "Size 12 bytes, 3 files, 24 bytes in the extra copies",
        "C:\\DL\\ONE\\NOTE.TXT",
        "    Conference 0, DIR 1: " + entryline("NOTE.TXT", 12, "03-04-91", "A note ?[1mbold"),
        "    Conference 1, DIR 1: " + entryline("note.txt", 12, "03-04-91", "Other case"),
        "C:\\DL\\TWO\\NOTE.TXT",
        "    Conference 0, DIR 1: " + entryline("NOTE.TXT", 12, "03-04-91", "A note ?[1mbold"),
        "    Conference 1, DIR 1: " + entryline("note.txt", 12, "03-04-91", "Other case"),
        "C:\\DL\\TWO\\NOTE2.TXT",
        "    not listed",
        "",
        "Groups of equal files:        2",
        "Files in these groups:        5",
        "Bytes the extra copies take:  6024",
        "",
        "",
        "Files that could not be read",
        "----------------------------",
        "",
        "",
        "Files callers cannot see",
        "------------------------",
        "        6000  " + d + "ONE/A long file name.zip",
        "           1  " + d + "ONE/caf\x82.zip",
        "           5  " + d + "TWO/README.TXT  (two spellings of README.TXT)",
        "           3  " + d + "TWO/Readme.txt  (two spellings of README.TXT)",
    });
    EXPECT_EQ(readfile("DUPECONT.RPT"), expected);
    EXPECT_FALSE(exists("TLVPATHS.LST"));
    EXPECT_EQ(outabort, 0);
}

TEST_F(DupeContents, TheScansOwnReportIsTheSameWithOrWithoutThePass) {
    dupscan();
    // Kept in memory because the second scan writes ANALYSIS.RPT again under the same name.
    const std::string alone = readfile("ANALYSIS.RPT");
    EXPECT_FALSE(exists("DUPECONT.RPT"));
    scanword = "SAME";
    dupscan();
    scanword = nullptr;
    EXPECT_EQ(readfile("ANALYSIS.RPT"), alone);
    EXPECT_TRUE(exists("DUPECONT.RPT"));
}

// A link in the report's place is replaced, never written through to the file it names.
TEST_F(DupeContents, ALinkInTheReportsPlaceIsReplaced) {
    const std::string before = readfile("C:\\TOLVANE\\tolvane.dat");
    std::filesystem::create_symlink(linuxpath("C:\\TOLVANE\\tolvane.dat"),
                                    linuxpath("C:\\TOLVANE\\DUPECONT.RPT"));
    scanword = "SAME";
    dupscan();
    scanword = nullptr;
    EXPECT_EQ(readfile("C:\\TOLVANE\\tolvane.dat"), before);
    // is_symlink looks at the name itself without following it, and is also false when nothing is
    // there; the next check proves that a report was written.
    EXPECT_FALSE(std::filesystem::is_symlink(linuxpath("C:\\TOLVANE\\DUPECONT.RPT")));
    EXPECT_NE(readfile("DUPECONT.RPT").find("Files callers cannot see"), std::string::npos);
}

TEST_F(DupeContents, EscDuringThePassLeavesAnIncompleteReport) {
    // The scan polls the keyboard once per item: 2 download path lines, 11 files, 7
    // listing lines, 2 sorts, the 4 analyses (their headings and 6 + 10 + 11 + 5
    // records). The pass then polls after each file it reads and each size it settles:
    // the 6000-byte pair takes 6 polls, and Esc comes at the first of the next size.
    std::vector<uint16_t> pending(2 + 11 + 7 + 2 + 4 + 6 + 10 + 11 + 5 + 6, headless::charkey('x'));
    // The counts above add up to 64 keys that stop nothing, 58 for the scan and 6 for the first
    // pair, so ESC is the 65th key read.
    pending.push_back(headless::ESC);
    keys(pending);
    scanword = "SAME";
    dupscan();
    scanword = nullptr;
    // No key left means ESC was really read. Had the scan polled less often, keys would remain
    // here.
    EXPECT_EQ(headlesskeysleft(), 0u);
    const std::string report = readfile("DUPECONT.RPT");
    EXPECT_NE(report.find("\r\nINCOMPLETE: the comparison was stopped with ESC; files of the "
                          "sizes it had not\r\nreached yet were not compared.\r\n"),
              std::string::npos);
    // These two checks fix the moment of the stop: the 6000-byte group was already settled, the
    // 12-byte one not yet reached.
    EXPECT_NE(report.find("Size 6000 bytes"), std::string::npos);
    EXPECT_EQ(report.find("Size 12 bytes"), std::string::npos);
    // The stop ends the comparing, not the report: this later section is still written, and the
    // scan's own report exists as well.
    EXPECT_NE(report.find("Files callers cannot see"), std::string::npos);
    EXPECT_TRUE(exists("ANALYSIS.RPT"));
}

}  // namespace
