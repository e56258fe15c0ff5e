/*
 * Lists ZIP archives with zipview and compares the lines in the frame with expected text. Some
 * archives come from the real zip program and are checked against unzip's own listing; the others
 * are put together byte by byte with the zipbytes helpers to reach odd fields, rounding, Zip64 and
 * damage. Most tests call zipview directly and read the lines back with members(), so a listing
 * must fit the 13 rows or a key must be queued for the page pause. A test that lists several
 * archives has to call freshframe between them.
 */
#include <sstream>

#include "support/zipbytes.h"
#include "viewerfixture.h"
#include "viewers/zipview.h"

using namespace zipbytes;

namespace {

class ZipView : public ViewerFixture {
  protected:
    // Compressible text, a tiny file, and a file in a folder, all with the same date.
    void makefiles() {
        // The numbers take 8893 bytes with their line ends: 18 + 270 + 3600 + 5005 for one to four
        // digits. With 3 bytes for HI.TXT and 900 for READ.ME this gives the 9796 expected in the
        // totals, so changing a file here means changing that figure too.
        std::string numbers;
        for (int i = 1; i <= 2000; ++i) numbers += std::to_string(i) + "\n";
        putdated("src/NUMBERS.TXT", numbers);
        putdated("src/HI.TXT", "hi\n");
        putdated("src/docs/READ.ME", numbers.substr(0, 900));
        // The folder is dated last, because creating READ.ME inside it changes the folder's own
        // time, and its entry is checked for the same date as the files.
        putdated("src/docs", "");
    }

    // Runs inside src so that the stored names carry no src/ prefix; the archives are therefore
    // written to the parent folder with ../.
    void makezip(const std::string& command) {
        ASSERT_EQ(tool({"sh", "-c", "cd src && " + command}), 0) << command;
    }

    struct listed {
        std::string name, size, method, packed;
    };
    // Each member by the archiver's own listing, in its order.
    std::vector<listed> zipinfo(const std::string& zip) {
        std::string listing;
        EXPECT_EQ(tool({"unzip", "-Z", "-l", zip}, &listing), 0);
        std::vector<listed> found;
        std::istringstream lines(listing);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string word; words >> word;) w.push_back(word);
            // A member's line has ten words and begins with ten permission characters; other lines
            // of the listing are skipped. A name with a blank in it would give more words and be
            // skipped too, so the test files have none.
            if (w.size() != 10 || w[0].size() != 10) continue;
            const std::string method = w[6] == "stor" ? " Stored " : "Deflated";
            // Keeps the part after the last slash, but starts looking before the final character
            // so that a folder's closing slash does not count. "docs/READ.ME" becomes "READ.ME",
            // while "docs/" stays whole and can be recognised later.
            found.push_back(
                {w[9].substr(w[9].find_last_of('/', w[9].size() - 2) + 1), w[3], method, w[5]});
        }
        return found;
    }

    // Every member line as the archiver's figures say, and the totals.
    void expectlisted(const std::string& zip) {
        const std::vector<listed> info = zipinfo(zip);
        // Three files and the folder entry. The viewer adds the dashes and the totals, hence six
        // lines below; both counts are asserted before the lines are indexed.
        ASSERT_EQ(info.size(), 4u);
        EXPECT_EQ(zipview(("C:\\" + zip).c_str()), 0);
        const std::vector<std::string> lines = members();
        ASSERT_EQ(lines.size(), 6u);
        for (size_t i = 0; i < info.size(); ++i) {
            const std::string& line = lines[i];
            // The viewer shows what follows the last slash, which for a folder is nothing. Its
            // line still carries figures and a date, so members() does not take it for the empty
            // row that ends the list.
            const std::string name = info[i].name == "docs/" ? "" : info[i].name;
            ASSERT_EQ(line.size(), 71u) << line;
            EXPECT_EQ(line.substr(0, 17), (name + std::string(17, ' ')).substr(0, 17)) << line;
            EXPECT_EQ(line.substr(17, 8), std::string(8 - info[i].size.size(), ' ') + info[i].size);
            EXPECT_EQ(line.substr(27, 8), info[i].method) << line;
            EXPECT_EQ(line.substr(45, 8),
                      std::string(8 - info[i].packed.size(), ' ') + info[i].packed);
            EXPECT_EQ(line.substr(53), "  05 Mar 24  14:06") << line;
            if (info[i].method == " Stored ") {
                EXPECT_EQ(line.substr(38, 3), " 0%") << line;
            }
        }
        EXPECT_EQ(lines[4], "------------   ----------            ----  ----------");
        EXPECT_EQ(lines[5].substr(0, 25), "Total      4         9796");
    }
};

TEST_F(ZipView, ListsWhatInfoZipWrites) {
    makefiles();
    makezip("zip -q -X -r ../PLAIN.ZIP NUMBERS.TXT HI.TXT docs");
    // Streamed to a pipe: zero sizes in the local headers, data descriptors after the data.
    makezip("zip -q -X -r - NUMBERS.TXT HI.TXT docs | cat > ../STREAM.ZIP");
    // Byte 6 is the low half of the flags in the first local header, and bit 3 says that sizes
    // follow the data. Without it this archive would test nothing beyond PLAIN.ZIP.
    ASSERT_EQ(get("STREAM.ZIP")[6] & 0x08, 0x08) << "no data descriptor";
    makezip("zip -q -X -r ../NOTE.ZIP NUMBERS.TXT HI.TXT docs");
    // The comment is stored behind the end record, so the record no longer sits in the last 22
    // bytes and has to be searched for.
    ASSERT_EQ(tool({"zip", "-q", "-z", "NOTE.ZIP"}, nullptr, "A comment\nof two lines\n"), 0);
    // Zip64 forced: 32-bit size fields marked, the true sizes in the extra fields.
    makezip("zip -q -X -fz -r ../BIG.ZIP NUMBERS.TXT HI.TXT docs");
    ASSERT_NE(get("BIG.ZIP").find("PK\1\2"), std::string::npos);
    for (const char* zip : {"PLAIN.ZIP", "STREAM.ZIP", "NOTE.ZIP", "BIG.ZIP"}) {
        SCOPED_TRACE(zip);
        // Four listings of six lines would overrun the 13 rows and wait for a key, and members()
        // would return earlier listings as well.
        freshframe();
        expectlisted(zip);
    }
}

TEST_F(ZipView, StreamedZip64IsFoundBeforeItsEndRecord) {
    // Zip64 to a pipe: the end record's offset is marked, no zip64 locator follows, and
    // the local headers hold no sizes to walk by.
    makefiles();
    makezip("zip -q -X -fz -r - NUMBERS.TXT HI.TXT docs | cat > ../S64.ZIP");
    const std::string bytes = get("S64.ZIP");
    ASSERT_EQ(bytes.find("PK\6\7"), std::string::npos) << "a zip64 locator";
    // Without a comment the end record closes with the 4-byte directory offset and a 2-byte
    // comment length, so the offset starts six bytes from the end. All bits set marks it as held
    // elsewhere.
    ASSERT_EQ(bytes.substr(bytes.size() - 6, 4), le(0xFFFFFFFF, 4));
    EXPECT_EQ(zipview("C:\\S64.ZIP"), 0);
    const std::vector<std::string> lines = members();
    ASSERT_EQ(lines.size(), 6u);
    const std::vector<std::string> names = {"NUMBERS.TXT", "HI.TXT", "", "READ.ME"};
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, 17), names[i] + std::string(17 - names[i].size(), ' '));
    EXPECT_EQ(lines[5].substr(0, 25), "Total      4         9796");
}

TEST_F(ZipView, MemberFieldsAndTotals) {
    const std::vector<zipmember> ms = {
        {"STORED.TXT", 0, 1000, 1000},
        {"GREW.BIN", 8, 103, 100},
        {"dir/sub/DEEP.C", 8, 250, 1000, DATE_5MAR2024, 0},
        {"", 8, 77, 777},                                       // no name: no line, not counted
        {"NOMONTH.TXT", 99, 10, 40, (46 << 9) | (0 << 5) | 1},  // 2026, month 0
        {"Y2005.TXT", 12, 1, 3, (25 << 9) | (13 << 5) | 31},    // month 13
        {"WEIRD.X", 7, 5, 5},
        {"A_NAME_LONGER_THAN_ITS_COLUMN.TXT", 14, 0, 0},
        {"E\x1B[2J\r\nX.TXT", 0, 2, 2},  // drawn as glyphs: the screen stays as it is
    };
    put("T.ZIP", archive(ms));
    EXPECT_EQ(zipview("C:\\T.ZIP"), 0);
    // Eight lines, dashes and totals fit on one page, so no key is needed. The totals leave out
    // the nameless member: 2150 and 1371 would otherwise be 2927 and 1448. The saving is worked
    // out from the sums, 1 - 1371/2150 = 36%, not averaged over the members. A member of size 0
    // shows 0%, with no division by its size.
    const std::vector<std::string> expected = {
        "STORED.TXT           1000   Stored     0%        1000  05 Mar 24  14:06",
        "GREW.BIN              100  Deflated   -3%         103  05 Mar 24  14:06",
        "DEEP.C               1000  Deflated   75%         250  05 Mar 24  00:00",
        "NOMONTH.TXT            40    AES      75%          10  01 ??? 26  14:06",
        "Y2005.TXT               3   BZip2     67%           1  31 ??? 05  14:06",
        "WEIRD.X                 5  Unknown     0%           5  05 Mar 24  14:06",
        "A_NAME_LONGER_TH        0    LZMA      0%           0  05 Mar 24  14:06",
        "E\x1B[2J\r\nX.TXT            2   Stored     0%           2  05 Mar 24  14:06",
        "------------   ----------            ----  ----------",
        "Total      8         2150             36%        1371",
    };
    EXPECT_EQ(members(), expected);
}

TEST_F(ZipView, SavingsRoundToTheNearestPercentAndAShrunkMemberNeverShowsNone) {
    // From 9 to 11 bytes is -22.2%, shown as -22%, and 12 to 14 is -16.7%, shown as -17%. A change
    // of a tenth of a percent would round to 0, so 1000 to 999 shows 1% and 1000 to 1001 shows
    // -1%. TINY saves 99.998% and may show 100%.
    put("R.ZIP", archive({{"G9TO11", 8, 11, 9},
                          {"S25TO18", 8, 18, 25},
                          {"G12TO14", 8, 14, 12},
                          {"TINY", 8, 30, 1234567},
                          {"S1000TO999", 8, 999, 1000},
                          {"G1000TO1001", 8, 1001, 1000}}));
    EXPECT_EQ(zipview("C:\\R.ZIP"), 0);
    std::vector<std::string> savings;
    // Columns 37 to 40 hold the saving. The dashes and the totals are read as well, which accounts
    // for the last two expected values.
    for (const std::string& line : members()) savings.push_back(line.substr(37, 4));
    const std::vector<std::string> expected = {"-22%", " 28%", "-17%", "100%",
                                               "  1%", " -1%", "----", "100%"};
    EXPECT_EQ(savings, expected);
}

TEST_F(ZipView, Zip64SizesShownInFullWideningTheField) {
    zipmember big{"HUGE.DAT", 8, 0xFFFFFFFF, 0xFFFFFFFF};
    // A Zip64 extra field is its id 1, its length and then 8-byte values, full size before packed
    // size, for those fields that are marked in the entry. Both are marked here, so 16 bytes
    // follow.
    big.extra = le(1, 2) + le(16, 2) + le(5000000000ULL, 8) + le(1234567890ULL, 8);
    zipmember half{"HALF.DAT", 8, 1000, 0xFFFFFFFF};  // only the size in the extra field
    // An unrelated field of one byte comes first and must be stepped over by its length. The
    // packed size of 1000 is not marked, so the Zip64 field holds 8 bytes only; reading two values
    // would run past it.
    half.extra = le(0x5455, 2) + le(1, 2) + "\1" + le(1, 2) + le(8, 2) + le(4294967296ULL, 8);
    put("Z.ZIP", archive({big, half}));
    EXPECT_EQ(zipview("C:\\Z.ZIP"), 0);
    // Ten digits do not fit the column of eight, so the rest of the line moves right instead of
    // digits being lost.
    EXPECT_EQ(member(0),
              "HUGE.DAT         5000000000  Deflated   75%    1234567890  05 Mar 24  14:06");
    EXPECT_EQ(member(1),
              "HALF.DAT         4294967296  Deflated  100%        1000  05 Mar 24  14:06");
}

TEST_F(ZipView, ArchiveWithoutEndRecordIsWalkedByItsLocalHeaders) {
    // Local header, central entry, then only the end signature: nothing after it is read.
    const zipmember m{"OLD.TXT", 0, 3, 3};
    // With no fields behind the end signature there is no directory offset to use. The walk skips
    // 30 header bytes, 7 of name and 3 of data and arrives at the central entry, from which the
    // line is made.
    put("OLD.ZIP", local(m, "abc") + central(m) + "PK\5\6");
    EXPECT_EQ(zipview("C:\\OLD.ZIP"), 0);
    EXPECT_EQ(member(0), "OLD.TXT                 3   Stored     0%           3  05 Mar 24  14:06");
    EXPECT_EQ(member(2).substr(0, 25), "Total      1            3");
}

// One damaged or odd archive: a label for the failure trace, the whole file, the expected return
// value of zipview, and every line the frame must show. Result 0 goes with totals, result 1 with a
// message as the last line.
struct badzip {
    const char* what;
    std::string bytes;
    int result;
    std::vector<std::string> lines;
};

TEST_F(ZipView, BadArchivesEndWithTheirMessage) {
    const zipmember m{"A.TXT", 0, 1, 1};
    const std::string good = archive({m, {"B.TXT", 0, 1, 1}});
    const std::string a = "A.TXT                   1   Stored     0%           1  05 Mar 24  14:06";
    const std::string cd = central(m);
    // Offset 18 of a local header is the packed size. This value sends a walk over local headers
    // far past the end, so an archive with it can be listed only if the directory is found another
    // way.
    const std::string bigsize = local(m, "x").replace(18, 4, le(0xFFFFFFF0, 4));
    const std::string dashes = "------------   ----------            ----  ----------";
    const std::string total = "Total      1            1              0%           1";
    // The local part of A.TXT is 36 bytes and its central entry 51. With a wrong offset but the
    // right size, the end record at 87 less 51 gives 36, the true start of the directory. With the
    // size wrong too, only the local headers can lead there. The first cut leaves 21 bytes of the
    // second entry, so A.TXT is listed before the message and no totals follow.
    const std::vector<badzip> cases = {
        {"empty file", "", 1, {"Not a ZIP file"}},
        {"random bytes", "\x12\x34\x56\x78 not at all", 1, {"Not a ZIP file"}},
        {"only an end record", end(0, 0, 0), 1, {"Not a ZIP file"}},
        {"cut inside the second central entry",
         good.substr(0, good.size() - 22 - 30),
         1,
         {a, "Invalid ZIP file format"}},
        {"cut in the local header", good.substr(0, 20), 1, {"Invalid ZIP file format"}},
        {"central offset and size wrong: the local headers still lead to the entries",
         local(m, "x") + cd + end(1, 0, 0x7FFFFF00),
         0,
         {a, dashes, total}},
        {"central offset past the end: the directory ends where the end record begins",
         bigsize + cd + end(1, cd.size(), 0x7FFFFF00),
         0,
         {a, dashes, total}},
        {"central offset and size wrong, and a local size past the end",
         bigsize + cd + end(1, 0, 0x7FFFFF00),
         1,
         {"Invalid ZIP file format"}},
        {"huge name length in the central entry",
         local(m, "x") + cd.substr(0, 28) + le(0xFFFF, 2) + cd.substr(30) + end(1, cd.size(), 36),
         1,
         {"Invalid ZIP file format"}},
    };
    for (const badzip& c : cases) {
        SCOPED_TRACE(c.what);
        freshframe();
        put("BAD.ZIP", c.bytes);
        EXPECT_EQ(zipview("C:\\BAD.ZIP"), c.result);
        EXPECT_EQ(members(), c.lines);
    }
}

// The failed open first shows a window that waits for a key, hence the ESC. The message line is
// written to the frame in addition, and the result is 1.
TEST_F(ZipView, MissingArchiveCannotBeOpened) {
    keys({headless::ESC});  // the error window of the failed open
    EXPECT_EQ(zipview("C:\\NONE.ZIP"), 1);
    EXPECT_EQ(members(), std::vector<std::string>{"unable to open file"});
}

// F0 to F12 fill the page and F13 has to wait. After ESC the waiting line is still drawn on the
// cleared page, then outabort stops the listing. Run to the end, 5002 lines would pause 384 times,
// so the x left in the queue shows that no further pause was reached.
TEST_F(ZipView, EscAtAPagePauseEndsTheListingAtOnce) {
    std::vector<zipmember> ms;
    for (int i = 0; i < 5000; ++i) ms.push_back({"F" + std::to_string(i) + ".TXT", 0, 1, 1});
    put("MANY.ZIP", archive(ms));
    keys({headless::ESC, headless::charkey('x')});
    viewarchive("C:\\MANY.ZIP", VIEW_ZIP);
    EXPECT_EQ(headlesskeysleft(), 1u);  // no more pauses, and no closing pause
    EXPECT_EQ(members(), std::vector<std::string>{"F13.TXT                 1   Stored     0%  "
                                                  "         1  05 Mar 24  14:06"});
    EXPECT_EQ(outabort, 1);
}

}  // namespace
