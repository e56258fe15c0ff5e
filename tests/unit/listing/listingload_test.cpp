/*
 * Loads directory listings from host files into the record store and checks what arrives there,
 * often by writing the records back and comparing the result with the file. A test puts bytes in
 * the board folder, calls loadlisting or readlisting, and fetches reccount records with virtfetch.
 * The store and reccount are shared state, so a store must be open before loadlisting, and a test
 * that wants a fresh store or another size frees the open one first. Keys that answer a prompt are
 * queued before the call that shows it.
 */
#include "listing/listingload.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fileio/bfile.h"
#include "fileio/faultinject.h"
#include "hostcfg/boardfixture.h"
#include "listing/busy.h"
#include "listing/listingdate.h"
#include "listing/virtual.h"

namespace {

// Each code holds the scan code in the high byte and the character in the low one: 0x1559 is 0x15
// with an upper-case Y, 0x316E is 0x31 with a lower-case n.
constexpr uint16_t KEY_ESCAPE = 0x011B;
constexpr uint16_t KEY_Y = 0x1559;
constexpr uint16_t KEY_N = 0x316E;
constexpr uint16_t KEY_RETURN = 0x1C0D;

// Lays out the fixed columns of an entry line: name from 0, size right-aligned in 12 to 20, date
// from 23, description from 33. The date must be eight characters wide to keep the description in
// place, so DELETED is passed with a trailing blank. A line past 127 characters would be cut.
std::string entryline(const char* name, const char* size, const char* date, const char* desc) {
    char line[128];
    std::snprintf(line, sizeof line, "%-12s%9s  %s  %s", name, size, date, desc);
    return line;
}

class listingload : public boardfixture {
  protected:
    void SetUp() override {
        boardfixture::SetUp();
        virtinit(1000, FILEENTRY_SIZE);
    }
    void TearDown() override {
        // The store is given back and injected faults are cleared before the base class removes
        // the folder, so neither reaches the next test.
        virtfree(reccount);
        clearfaults();
        boardfixture::TearDown();
    }

    // Sized by reccount, so the copy is right only while the store still holds the load that set
    // it.
    static std::vector<fileentry> records() {
        std::vector<fileentry> all(reccount);
        for (int i = 0; i < reccount; ++i) EXPECT_EQ(virtfetch(i, &all[i]), 0);
        return all;
    }

    // The listing written back from the store with plainline.
    std::string rewrite() const {
        bfile out{};
        EXPECT_EQ(bopen("OUT.TXT", OPEN_WRITE, &out), 0);
        for (const fileentry& rec : records()) EXPECT_EQ(plainline(&out, &rec), 0);
        // The close has to come before the read, or bytes still in the write buffer would not be
        // in OUT.TXT yet.
        EXPECT_EQ(bclose(&out), 0);
        return readfile("OUT.TXT");
    }
};

TEST_F(listingload, ReadsEachKindOfLineWithItsOwner) {
    // Lines count from 0 in file order, so FIRST.ZIP gets line number 1 and SECOND.ARC 6. The
    // secondary line ahead of both has no entry to belong to and is expected with an empty owner
    // name.
    const std::string lines[] = {
        "                     | before any entry",
        entryline("FIRST.ZIP", "12,345", "01-15-26", "New this year"),
        " | one",
        " | two",
        "-- a sub-title --",
        " | three",
        entryline("SECOND.ARC", "21504", "DELETED ", "Gone"),
        " no bar, so text",
    };
    std::string file;
    for (const auto& l : lines) file += l + "\r\n";
    // The byte 0x1A ends the listing, so the text after it gives no ninth record. The literal is
    // split because the a and f of "after" are hex digits and would be taken into the escape.
    writefile("DIR1", file +
                          "\x1A"
                          "after the end\r\n");

    ASSERT_EQ(loadlisting("DIR1", 3, 4, 0), 0);
    const auto recs = records();
    ASSERT_EQ(recs.size(), 8u);

    EXPECT_EQ(recs[0].kind, LINE_SECONDARY);
    EXPECT_STREQ(recs[0].sec.ownername, "");
    EXPECT_EQ(recs[0].sec.ownerline, 0);
    EXPECT_EQ(recs[0].sec.seq, 1);

    EXPECT_EQ(recs[1].kind, LINE_ENTRY);
    EXPECT_STREQ(recs[1].ent.name, "FIRST.ZIP");
    EXPECT_EQ(recs[1].ent.size, 12345);
    EXPECT_EQ(recs[1].ent.date, packdate("01-15-26"));
    EXPECT_EQ(recs[1].ent.lineno, 1);
    EXPECT_EQ(recs[1].ent.toconf, 3);
    EXPECT_EQ(recs[1].ent.todir, 4);

    // Expected sequence numbers of records 2 to 5, with 0 marking the sub-title. That text line
    // restarts the count at 1 but leaves FIRST.ZIP as the owner.
    const int seqs[] = {1, 2, 0, 1};
    for (int i = 2; i < 6; ++i) {
        if (seqs[i - 2] == 0) {
            EXPECT_EQ(recs[i].kind, LINE_TEXT);
            continue;
        }
        EXPECT_EQ(recs[i].kind, LINE_SECONDARY) << i;
        EXPECT_EQ(recs[i].sec.seq, seqs[i - 2]) << i;
        EXPECT_STREQ(recs[i].sec.ownername, "FIRST.ZIP");
        EXPECT_EQ(recs[i].sec.ownerline, 1);
        EXPECT_EQ(recs[i].sec.ownerdate, packdate("01-15-26"));
    }
    EXPECT_EQ(recs[6].ent.date, DATE_DELETED);
    EXPECT_EQ(recs[6].ent.lineno, 6);
    EXPECT_EQ(recs[7].kind, LINE_TEXT);

    // Written back: the size keeps its value without the comma, everything else is as
    // it was.
    std::string expected = file;
    // Both strings are nine characters wide, so the columns after the size do not shift.
    expected.replace(expected.find("   12,345"), 9, "    12345");
    EXPECT_EQ(rewrite(), expected);
}

// A character pattern that shows where a piece of a line went.
std::string pattern(size_t length, char first) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>(first + i % 26);
    return text;
}

TEST_F(listingload, LongLinesOfEveryKindAreWrittenBackWhole) {
    for (size_t length : {100u, 150u, 300u}) {
        SCOPED_TRACE(length);
        const std::string head = entryline("LONG.ZIP", "1234", "01-01-91", "");
        const std::string entry = head + pattern(length - head.size(), 'A');
        const std::string text = pattern(length, 'a');
        const std::string secondary = " | " + pattern(length - 3, 'a');
        const std::string file = entry + "\r\n" + secondary + "\r\n" + secondary + "\r\n" + text +
                                 "\r\n" + secondary + "\r\n";
        writefile("LONG", file);
        ASSERT_EQ(loadlisting("LONG", 0, 1, 0), 0);
        std::vector<uint16_t> seqs;
        for (const fileentry& rec : records()) {
            if (rec.kind == LINE_SECONDARY) seqs.push_back(rec.sec.seq);
            if (rec.kind == LINE_ENTRY) {
                // The description starts at column 33 (12 + 9 + 2 + 8 + 2), and the entry record
                // keeps its first 45 characters; the rest must still come back through rewrite.
                EXPECT_EQ(std::string(rec.ent.desc), entry.substr(33, 45));
            }
        }
        // The rest of a long secondary line does not end the run of secondary lines, and
        // the secondary line after the long text line still belongs to the same entry.
        EXPECT_EQ(seqs, (std::vector<uint16_t>{1, 2, 1}));
        EXPECT_TRUE(rewrite() == file) << rewrite();
    }
}

// Heading text lines of exactly `bytes` bytes with their CR LF (at least 19): whatever
// follows them starts at that offset of the file.
std::string headingof(size_t bytes) {
    // Rows of 62 bytes are added while more than 80 remain, which leaves 19 to 80 for the last
    // row. For 200 bytes: two rows make 124, and the last row is 74 characters and its CR LF.
    std::string heading;
    while (bytes - heading.size() > 80) heading += std::string(60, '-') + "\r\n";
    return heading + std::string(bytes - heading.size() - 2, '=') + "\r\n";
}

// Each line end of a long line, the ends taken back for its LINE_MORE records included,
// falls on the last byte of the write buffer at one of these offsets.
TEST_F(listingload, ALongLineIsWrittenWholeWhereverItStarts) {
    const std::string head = entryline("LONG.ZIP", "1234", "01-01-91", "");
    const std::string longlines[] = {
        head + pattern(150 - head.size(), 'A'),  // entry: a description past 45 characters
        " | " + pattern(123, 'a'),               // secondary line of 126 characters
        pattern(300, 'a'),                       // text line in four records
    };
    for (const std::string& line : longlines) {
        // The range lets the longest line end before, on and after the buffer's edge. The
        // 300-character line with its CR LF ends at offset + 301, which is the buffer's last byte
        // when offset is BFILE_BUFSIZE - 302.
        for (size_t offset = BFILE_BUFSIZE - 316; offset <= BFILE_BUFSIZE + 4; ++offset) {
            SCOPED_TRACE(line.substr(0, 12) + " at " + std::to_string(offset));
            const std::string file = headingof(offset) + line + "\r\nafter\r\n";
            writefile("LONG", file);
            ASSERT_EQ(loadlisting("LONG", 0, 1, 0), 0);
            const std::string written = rewrite();
            ASSERT_EQ(written.substr(0, offset), file.substr(0, offset));
            // This substr would throw if the output were shorter than offset; the check before it
            // has already stopped the test in that case.
            ASSERT_EQ(written.substr(offset), file.substr(offset));
            virtfree(reccount);
            virtinit(1000, FILEENTRY_SIZE);
        }
    }
}

// The store readlisting opens holds `maxlines` lines of the file, however many records
// its long lines take; a line more is refused as the store's limit.
TEST_F(listingload, TheStoreOfAListingHoldsItsLineLimitInFileLines) {
    struct limitcase {
        std::vector<std::string> lines;
        int result;
        int records;
    };
    const std::string longline(200, 'a');  // three records: 78, 76 and 46 characters
    // One short line and two long ones make 1 + 3 + 3 = 7 records, yet only three lines count
    // against the limit. The fourth short line is refused, and the three before it stay in the
    // store.
    const limitcase cases[] = {
        {{"one", "two", "three"}, 0, 3},
        {{"one", longline, longline}, 0, 7},
        {{"one", "two", "three", "four"}, -1, 3},
    };
    for (const limitcase& c : cases) {
        std::string file;
        for (const std::string& line : c.lines) file += line + "\r\n";
        writefile("LIMIT", file);
        // readlisting opens a store of its own, so the one that is open goes back first.
        virtfree(reccount);
        headlesskeys({KEY_ESCAPE});
        EXPECT_EQ(readlisting("LIMIT", 3, 0, 1, 0), c.result) << c.lines.size();
        EXPECT_EQ(reccount, c.records) << c.lines.size();
        if (c.result == 0) {
            EXPECT_EQ(rewrite(), file);
        }
    }
}

TEST_F(listingload, EmptyPathIsReported) {
    headlesskeys({KEY_ESCAPE});
    EXPECT_EQ(loadlisting("", 0, 7, 0), -1);
    // The number in the message is the directory argument, 7 here.
    EXPECT_TRUE(shown("No filename found in DIR.LST for Directory #7"));
    EXPECT_EQ(reccount, 0);
}

TEST_F(listingload, MissingListingIsCreatedOnlyWhenAskedTo) {
    struct answer {
        std::vector<uint16_t> keys;
        bool created;
    };
    // The answer that creates the file comes last: once NEWDIR exists, the question would not be
    // asked again.
    const answer answers[] = {
        {{KEY_RETURN}, false},  // the default is N
        {{KEY_N, KEY_RETURN}, false},
        {{KEY_ESCAPE}, false},
        {{KEY_Y, KEY_RETURN}, true},
    };
    for (const auto& a : answers) {
        headlesskeys(a.keys);
        const int result = loadlisting("NEWDIR", 0, 1, 0);
        EXPECT_TRUE(shown("Do you want to create it"));
        ASSERT_EQ(exists("NEWDIR"), a.created);
        if (!a.created) {
            EXPECT_EQ(result, -1);
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(readfile("NEWDIR"),
                  std::string(LISTING_HEADER1) + "\r\n" + LISTING_HEADER2 + "\r\n");
        // The new file is loaded at once, and its two header lines are the two records.
        EXPECT_EQ(reccount, 2);
    }
}

TEST_F(listingload, ListingThatIsThereButDoesNotOpenIsNotReplaced) {
    const std::string lines = entryline("KEEP.ZIP", "1", "01-01-91", "Keep me") + "\r\n";
    writefile("DIR1", lines);
    limitblocks(1);  // no buffer for the listing: it cannot be opened for reading
    // These keys would say yes to creating the file, so a wrongly shown question would overwrite
    // the listing and fail the last check.
    headlesskeys({KEY_Y, KEY_RETURN});
    EXPECT_EQ(loadlisting("DIR1", 0, 1, 0), -1);
    limitblocks(0);
    EXPECT_TRUE(shown("Unable to open file"));
    EXPECT_FALSE(shown("Do you want to create it"));
    EXPECT_EQ(readfile("DIR1"), lines);
}

TEST_F(listingload, AListingThatIsNoOrdinaryFileIsReportedAndNotRead) {
    // A plain open of a fifo for reading waits for a writer, and none comes here, so the kind of
    // file has to be found out without such a wait.
    ASSERT_EQ(mkfifo(pathof("FIFO").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/null", pathof("NULL"));
    for (const char* path : {"FIFO", "NULL"}) {
        SCOPED_TRACE(path);
        // shown searches everything written so far, so without this the message of the first path
        // would satisfy the second.
        headlesstap().clear();
        headlesskeys({KEY_Y, KEY_RETURN});
        EXPECT_EQ(loadlisting(path, 0, 1, 0), -1);
        EXPECT_TRUE(shown("Unable to open file"));
        EXPECT_FALSE(shown("Do you want to create it"));
    }
}

TEST_F(listingload, MoreLinesThanTheStoreHoldsIsRefused) {
    virtfree(0);
    // Room for three of the five lines: the fourth is refused, and the result is -1 although three
    // records remain.
    virtinit(3, FILEENTRY_SIZE);
    writefile("DIR1", "a\r\nb\r\nc\r\nd\r\ne\r\n");
    headlesskeys({KEY_ESCAPE});
    EXPECT_EQ(loadlisting("DIR1", 0, 1, 0), -1);
    EXPECT_EQ(reccount, 3);
    EXPECT_TRUE(shown("Error: reached maximum number of records"));
}

TEST_F(listingload, ReadErrorIsNotAWholeListing) {
    writefile("DIR1", "one\r\ntwo\r\n");
    // The file itself is complete; the failure comes from the injected fault. The result must be
    // -1 so that a caller does not take the part read for the whole listing.
    injectfaults(1, 5, 3);
    headlesskeys({KEY_ESCAPE});
    EXPECT_EQ(loadlisting("DIR1", 0, 1, 0), -1);
}

TEST_F(listingload, RandomBytesLoadWithinTheFields) {
    virtfree(0);
    // A round has at most 6000 bytes, so even a line for each byte would fit in 10000 records.
    virtinit(10000, FILEENTRY_SIZE);
    busystart('.', 0, 32);
    // The seed is fixed, so a failing round comes up again on the next run.
    std::mt19937 random(20261222);
    for (int round = 0; round < 40; ++round) {
        std::string bytes(1 + random() % 6000, '\0');
        for (char& b : bytes) {
            const unsigned pick = random() % 10;
            // CR, blank and bar each get a tenth of the bytes, so that line ends and secondary
            // lines turn up often; the rest can be any value, NUL and 0x1A included.
            b = pick == 0 ? '\r' : pick == 1 ? ' ' : pick == 2 ? '|' : static_cast<char>(random());
        }
        writefile("FUZZ", bytes);
        const int result = loadlisting("FUZZ", 0, 1, 1);
        ASSERT_TRUE(result == 0 || result == -1);
        for (const fileentry& rec : records()) {
            ASSERT_LE(rec.kind, LINE_SECONDARY);
            if (rec.kind == LINE_TEXT) {
                // A length below the bound shows that the terminator lies inside the field: a
                // description, for one, has 45 characters at most and its NUL in 46 bytes.
                ASSERT_LT(strnlen(rec.txt.text, 100), 100u);
            } else if (rec.kind == LINE_SECONDARY) {
                ASSERT_LT(strnlen(rec.sec.text, 81), 81u);
            } else {
                ASSERT_LT(strnlen(rec.ent.name, 13), 13u);
                ASSERT_LT(strnlen(rec.ent.desc, 46), 46u);
                ASSERT_NE(rec.ent.date, 0);
            }
        }
        const std::string out = rewrite();
        // Even an empty line is written with its line end, so the output is empty only when there
        // are no records.
        ASSERT_EQ(out.empty(), reccount == 0);
        virtfree(reccount);
        virtinit(10000, FILEENTRY_SIZE);
    }
}

}  // namespace
