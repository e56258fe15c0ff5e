/*
 * Checks how listings are sorted, rewritten and colorized, mostly by queuing a listing in
 * changed.lst, running the work list and comparing the resulting file line by line. What precedes
 * the first entry is heading and what follows the last is trailer, and both stay in place; the
 * lines between are sorted, with secondary lines travelling under their entry. Orders 1 and 3 are
 * by name, 2 and 4 by date, the higher number of each pair descending. The deletion tests and the
 * memsort test bypass the work list and load the listing into the record store themselves, where
 * virtinit, loadlisting, writelisting and virtfree must run in that order.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "listing/listingload.h"
#include "listing/virtual.h"
#include "listops/comparelines.h"
#include "listops/worklist.h"
#include "listops/writelisting.h"
#include "listopsboard.h"

namespace {

// These two lines stay on top in every order because they stand before the first entry, not
// because of their text.
const char* const HEAD1 = "Filename       Size      Date    Description of File Contents";
const char* const HEAD2 =
    "============ ========  ========  ============================================";

// Every line gets its CR LF, the last included, so the results can be compared with whole files.
std::string lines(const std::vector<std::string>& all) {
    std::string out;
    for (const std::string& line : all) out += line + "\r\n";
    return out;
}

// Heading, entries with secondary lines, two entries of one name, the two date markers,
// two entries of one date, and a trailer.
const std::string CHARLIE = entryline("CHARLIE.ZIP", 300, "03-01-90", "Charlie");
const std::string CHARLIE1 = " | charlie one";
const std::string CHARLIE2 = " | charlie two";
// Shares its name with ALPHA8 but not its date: by name the two stay as loaded, ALPHA5 first,
// while by date 1991 and 1988 pull them apart.
const std::string ALPHA5 = entryline("ALPHA.ZIP", 100, "05-01-91", "Alpha first");
const std::string BRAVO = entryline("BRAVO.ZIP", 200, "01-01-89", "Bravo");
const std::string BRAVO1 = " | bravo one";
const std::string ALPHA8 = entryline("ALPHA.ZIP", 150, "02-01-88", "Alpha second");
const std::string ALPHA81 = " | alpha second one";
// OFF-LINE and DELETED stand where a date would be. Ascending by date, both come after all real
// dates, DELETED before OFF-LINE.
const std::string DELTA = entryline("DELTA.ZIP", 400, "OFF-LINE", "Delta");
// The same date as CHARLIE, so a sort by date needs a second rule to place the two.
const std::string ECHO = entryline("ECHO.ZIP", 500, "03-01-90", "Echo");
const std::string FOXTROT = entryline("FOXTROT.ZIP", 600, "DELETED ", "Foxtrot");
const std::string TRAIL1 = "--------------------";
const std::string TRAIL2 = "End of the listing";

// Already in none of the four orders, so a sort that did nothing would fail each case.
const std::vector<std::string> LISTING = {HEAD1,  HEAD2, CHARLIE, CHARLIE1, CHARLIE2,
                                          ALPHA5, BRAVO, BRAVO1,  ALPHA8,   ALPHA81,
                                          DELTA,  ECHO,  FOXTROT, TRAIL1,   TRAIL2};

class Sort : public ListopsBoard {
  protected:
    // Queue the listing with this sort order and run the work list.
    void runqueued(const std::string& record) {
        // A record is the listing's path, a blank and the order number; writing the file anew
        // leaves this one record as the whole work list.
        writefile("changed.lst", record + "\r\n");
        runworklist();
    }

    // Loads C:\\LST\\DIR1, marks its record `index` (an entry) for deletion and writes the
    // listing and its colorized copy.
    void removeentry(int index) {
        virtinit(100, FILEENTRY_SIZE);
        ASSERT_EQ(loadlisting("C:\\LST\\DIR1", 0, 1, 0), 0);
        // virtfetch fills a local copy, so the mark takes effect only when virtupdate stores the
        // record again.
        fileentry rec;
        virtfetch(index, &rec);
        // Guards against an index that is off: a heading, secondary line or continuation at this
        // place fails the test.
        ASSERT_EQ(rec.kind, LINE_ENTRY);
        rec.ent.mark = MARK_DELETE;
        virtupdate(index, &rec);
        // The mark removes nothing from memory; the entry is left out as the file is written. The
        // first call writes the listing, the second its colorized copy, whose name ends in G.
        EXPECT_EQ(writelisting("C:\\LST\\DIR1", false), 0);
        EXPECT_EQ(writelisting("C:\\LST\\DIR1", true), 0);
        virtfree(reccount);
    }
};

TEST_F(Sort, TheFourOrdersKeepHeadingTrailerAndSecondaryLines) {
    struct ordercase {
        int order;
        // The lines expected between heading and trailer, which are the same for all orders and
        // are added in the loop.
        std::vector<std::string> middle;
    };
    // Descending order is not the ascending one reversed: in order 3 ALPHA5 still precedes ALPHA8,
    // and in order 4 CHARLIE still precedes ECHO. Secondary lines stay below their entry in their
    // own order.
    const std::vector<ordercase> cases = {
        {1,
         {ALPHA5, ALPHA8, ALPHA81, BRAVO, BRAVO1, CHARLIE, CHARLIE1, CHARLIE2, DELTA, ECHO,
          FOXTROT}},
        {2,
         {ALPHA8, ALPHA81, BRAVO, BRAVO1, CHARLIE, CHARLIE1, CHARLIE2, ECHO, ALPHA5, FOXTROT,
          DELTA}},
        {3,
         {FOXTROT, ECHO, DELTA, CHARLIE, CHARLIE1, CHARLIE2, BRAVO, BRAVO1, ALPHA5, ALPHA8,
          ALPHA81}},
        {4,
         {DELTA, FOXTROT, ALPHA5, CHARLIE, CHARLIE1, CHARLIE2, ECHO, BRAVO, BRAVO1, ALPHA8,
          ALPHA81}},
    };
    for (const ordercase& c : cases) {
        // Written anew for each order, so that no case starts from the result of the one before.
        writefile("C:\\LST\\DIR1", lines(LISTING));
        runqueued("C:\\LST\\DIR1 " + std::to_string(c.order));
        std::vector<std::string> expected = {HEAD1, HEAD2};
        expected.insert(expected.end(), c.middle.begin(), c.middle.end());
        expected.push_back(TRAIL1);
        expected.push_back(TRAIL2);
        EXPECT_EQ(readfile("C:\\LST\\DIR1"), lines(expected)) << "order " << c.order;
        EXPECT_FALSE(exists("C:\\LST\\DIR1G")) << "colorizing was not asked for";
    }
}

// Names that differ only in a late byte, in a byte past 7-bit ASCII, or by one being the
// start of another; dates that differ in the year against the month and day.
TEST_F(Sort, NamesCompareByteByByteAndDatesYearFirst) {
    // The empty element at 0 makes the index equal to the number in the text, so the tables below
    // can name entries 1 to 9.
    const std::vector<std::string> e = {
        "",
        entryline("ABCDEFGH.ZIQ", 1, "01-01-90", "one"),
        entryline("ABCDEFGH.ZIP", 2, "01-01-90", "two"),
        entryline("ABCDEFH.ZIP", 3, "01-01-90", "three"),
        entryline("ABCDEFG.ZIP", 4, "01-01-90", "four"),
        entryline("\x8E.ZIP", 5, "01-02-90", "five"),
        entryline("ZZZ.ZIP", 6, "01-01-90", "six"),
        entryline("ABCDEFGH.ZI", 7, "01-01-90", "seven"),
        entryline("ABCDEGA.ZIP", 8, "01-01-90", "eight"),
        entryline("ZZZZ.ZIP", 9, "12-31-89", "nine"),
    };
    const std::vector<int> loaded = {1, 5, 3, 6, 9, 2, 7, 8, 4};
    // By name, 4 comes before 7 because a dot sorts below H, and 7 before 2 because ABCDEFGH.ZI is
    // the start of ABCDEFGH.ZIP. Entry 5 is last since byte 0x8E counts as 142, not as a negative
    // number. By date, 9 comes first although its month is 12, as 1989 is compared before the
    // month. The seven entries of 01-01-90 follow in ascending name order in both date sorts.
    const std::vector<std::vector<int>> sorted = {
        {4, 7, 2, 1, 3, 8, 6, 9, 5},  // name ascending
        {9, 4, 7, 2, 1, 3, 8, 6, 5},  // date ascending
        {5, 9, 6, 8, 3, 1, 2, 7, 4},  // name descending
        {5, 4, 7, 2, 1, 3, 8, 6, 9},  // date descending
    };
    auto listing = [&](const std::vector<int>& order) {
        std::vector<std::string> all = {HEAD1};
        for (const int n : order) all.push_back(e[static_cast<size_t>(n)]);
        return lines(all);
    };
    for (int order = 1; order <= 4; ++order) {
        writefile("C:\\LST\\DIR1", listing(loaded));
        runqueued("C:\\LST\\DIR1 " + std::to_string(order));
        EXPECT_EQ(readfile("C:\\LST\\DIR1"), listing(sorted[static_cast<size_t>(order - 1)]))
            << "order " << order;
    }
}

TEST_F(Sort, EntriesOfOneNameKeepTheirOrderAndTheirSecondaryLines) {
    std::vector<std::string> same = {HEAD1};
    // Name and date are the same throughout, so position is all that can order the copies. The
    // number in each description and secondary line shows any swap.
    for (int n = 1; n <= 12; ++n) {
        const std::string tag = std::to_string(n);
        same.push_back(entryline("SAME.ZIP", n, "01-01-90", ("copy " + tag).c_str()));
        same.push_back(" | about copy " + tag);
    }
    for (int order = 1; order <= 4; ++order) {
        writefile("C:\\LST\\DIR1", lines(same));
        runqueued("C:\\LST\\DIR1 " + std::to_string(order));
        // The file must come back unchanged in the descending orders too: equal entries are not
        // reversed.
        EXPECT_EQ(readfile("C:\\LST\\DIR1"), lines(same)) << "order " << order;
    }
}

TEST_F(Sort, SubTitlesSortByTheirFirstCharactersAgainstTheNames) {
    const std::string ALPHA = entryline("ALPHA.ZIP", 1, "01-01-90", "A");
    // Stands between entries, so it is sorted with them: after BRAVO, and before CHARLIE because a
    // hyphen is lower than H. TRAIL2 follows the last entry and does not move.
    const std::string CFILES = "C-FILES:";
    writefile("C:\\LST\\DIR1", lines({HEAD1, CHARLIE, BRAVO, CFILES, ALPHA, TRAIL2}));
    runqueued("C:\\LST\\DIR1 1");
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), lines({HEAD1, ALPHA, BRAVO, CFILES, CHARLIE, TRAIL2}));
    // Starts from the ascending result of the first run.
    runqueued("C:\\LST\\DIR1 3");
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), lines({HEAD1, CHARLIE, CFILES, BRAVO, ALPHA, TRAIL2}));
}

// A board listing of sections: "--- Section ---" lines between groups of entries, each
// entry with up to three secondary lines, names and dates repeating across the sections.
std::vector<std::string> sectionedlisting() {
    std::vector<std::string> all = {HEAD1, HEAD2};
    const char* const names[] = {"ZED.ZIP", "ABLE.ZIP", "MID.ARC", "ABLE.ZIP", "QUIET.TXT"};
    const char* const dates[] = {"03-01-90", "01-01-89", "03-01-90", "OFF-LINE", "12-31-99"};
    for (int section = 0; section < 6; ++section) {
        all.push_back("--- Section " + std::to_string(section) + " ---");
        for (int n = 0; n < 5; ++n) {
            const std::string tag = std::to_string(section) + "." + std::to_string(n);
            // Shifting the names by one and the dates by two per section pairs them differently
            // each time. The tag, such as 2.3, is unique and ties each secondary line to its
            // entry.
            all.push_back(entryline(names[(section + n) % 5], section * 10 + n,
                                    dates[(section * 2 + n) % 5], ("file " + tag).c_str()));
            // Gives 0 to 3 secondary lines: section 2, entry 1 gets three, entry 2 of that section
            // none.
            for (int k = 0; k < (section + n) % 4; ++k)
                all.push_back(" | about " + tag + " line " + std::to_string(k));
        }
    }
    all.push_back("");
    all.push_back(TRAIL2);
    return all;
}

// Expects every line, the last included, to end in CR LF. An empty line is kept as an empty
// string, so line counts can be compared.
std::vector<std::string> splitlines(const std::string& text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// Each line with the secondary lines that follow it, in name order: what no sort changes.
std::vector<std::string> linegroups(const std::vector<std::string>& all) {
    std::vector<std::string> groups;
    for (const std::string& line : all) {
        // Secondary lines start with blank, bar, blank. The first line must not be one, as there
        // would be no group to add it to; the listings used here start with HEAD1.
        if (line.rfind(" | ", 0) == 0)
            groups.back() += "\n" + line;
        else
            groups.push_back(line);
    }
    // Sorting the groups removes the order of the listing, so two listings compare equal when each
    // line kept exactly its own secondary lines.
    std::sort(groups.begin(), groups.end());
    return groups;
}

TEST_F(Sort, SecondaryLinesStayUnderTheirEntryBetweenSections) {
    const std::vector<std::string> listing = sectionedlisting();
    for (int order = 1; order <= 4; ++order) {
        SCOPED_TRACE(order);
        writefile("C:\\LST\\DIR1", lines(listing));
        runqueued("C:\\LST\\DIR1 " + std::to_string(order));
        const std::vector<std::string> sorted = splitlines(readfile("C:\\LST\\DIR1"));
        // Checked first, since front() and back() below need a listing that is not empty.
        ASSERT_EQ(sorted.size(), listing.size());
        EXPECT_EQ(sorted.front(), HEAD1);
        EXPECT_EQ(sorted.back(), TRAIL2);
        EXPECT_EQ(linegroups(sorted), linegroups(listing))
            << "an entry lost or gained a secondary line";
        // One consistent order: sorting the sorted listing again changes nothing.
        runqueued("C:\\LST\\DIR1 " + std::to_string(order));
        EXPECT_EQ(splitlines(readfile("C:\\LST\\DIR1")), sorted);
    }
}

TEST_F(Sort, SectionLinesSortByTheirFirstCharactersAmongTheEntries) {
    const std::string ALPHA = entryline("ALPHA.ZIP", 1, "01-01-90", "A");
    const std::string ALPHA1 = " | alpha one";
    const std::string SECTION = "--- Games ---";
    const std::string ZULU = entryline("ZULU.ZIP", 2, "02-01-91", "Z");
    // The secondary line above CHARLIE has no entry before it, so it belongs to the heading and
    // stays there.
    const std::string listing = lines({HEAD1, HEAD2, " | about this area", CHARLIE, CHARLIE1,
                                       SECTION, ZULU, ALPHA, ALPHA1, BRAVO, BRAVO1, TRAIL2});
    writefile("C:\\LST\\DIR1", listing);
    runqueued("C:\\LST\\DIR1 1");
    // A hyphen is lower than any letter, so the section line comes before ALPHA. ZULU, which stood
    // right under it, moves away: a section line does not hold its entries together.
    EXPECT_EQ(readfile("C:\\LST\\DIR1"),
              lines({HEAD1, HEAD2, " | about this area", SECTION, ALPHA, ALPHA1, BRAVO, BRAVO1,
                     CHARLIE, CHARLIE1, ZULU, TRAIL2}));
    // By date the section line has no date: first ascending, last descending.
    writefile("C:\\LST\\DIR1", listing);
    runqueued("C:\\LST\\DIR1 4");
    EXPECT_EQ(readfile("C:\\LST\\DIR1"),
              lines({HEAD1, HEAD2, " | about this area", ZULU, CHARLIE, CHARLIE1, ALPHA, ALPHA1,
                     BRAVO, BRAVO1, SECTION, TRAIL2}));
}

TEST_F(Sort, ATrailerLineOfTwoRecordsStaysLast) {
    // At 90 characters the line is too long for one record. Both parts must be recognised as
    // trailer, or the second would be sorted among the entries.
    const std::string RULE(90, '=');
    writefile("C:\\LST\\DIR1", lines({HEAD1, CHARLIE, BRAVO, RULE, TRAIL2}));
    runqueued("C:\\LST\\DIR1 1");
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), lines({HEAD1, BRAVO, CHARLIE, RULE, TRAIL2}));
}

TEST_F(Sort, ATextOnlyListingIsNotRewrittenButColorized) {
    defrec.colorize = 1;
    const std::string text = lines({"Nothing here yet", "", "Ask the sysop"});
    writefile("C:\\LST\\DIR1", text);
    // Dates the file 400 days back; a rewrite would give it the present time, which isaged() below
    // would notice.
    agefile("C:\\LST\\DIR1");
    runqueued("C:\\LST\\DIR1 1");
    // With no entry in it the listing has nothing to sort, although order 1 was asked for; the
    // colorized copy is made all the same.
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), text);
    EXPECT_TRUE(isaged("C:\\LST\\DIR1"));
    EXPECT_TRUE(exists("C:\\LST\\DIR1G"));
}

TEST_F(Sort, TheWorkListRecordsSayWhatIsDue) {
    // Order 0 colorizes only; " *nc* " sorts without colorizing; the "*nb* " of a listing
    // queued without backup is no part of its path; undo records and empty lines are
    // passed over.
    defrec.colorize = 1;
    writefile("C:\\LST\\DIR1", lines({HEAD1, CHARLIE, BRAVO}));
    writefile("C:\\LST\\UP", lines({HEAD1, CHARLIE, BRAVO}));
    // Only DIR1 is aged, as UP is meant to be rewritten.
    agefile("C:\\LST\\DIR1");
    writefile("changed.lst",
              "-- C:\\DL\\GONE.ZIP\r\n\r\n== C:\\DL\\A.ZIP to C:\\DL\\B.ZIP\r\n"
              "C:\\LST\\DIR1 *nb* 0\r\nC:\\LST\\UP  *nc* *nb* 1\r\n");
    runworklist();
    // Order 0 must leave the listing itself untouched, not merely write the same text again.
    EXPECT_TRUE(isaged("C:\\LST\\DIR1"));
    EXPECT_TRUE(exists("C:\\LST\\DIR1G"));
    EXPECT_EQ(readfile("C:\\LST\\UP"), lines({HEAD1, BRAVO, CHARLIE}));
    // colorize is on for the whole run, so it is the record's *nc* that keeps this copy from being
    // made.
    EXPECT_FALSE(exists("C:\\LST\\UPG"));
    EXPECT_TRUE(onscreen("Colorizing: C:\\LST\\DIR1"));
    EXPECT_TRUE(onscreen("Sorting   : C:\\LST\\UP by Name (Ascending)"));
}

TEST_F(Sort, AnEntryMarkedForDeletionGoesWithItsSecondaryLines) {
    defrec.colorize = 1;
    const std::string SUBTITLE = "Games";
    // Stands after the sub-title and not directly below Charlie's lines. Deleting the entry takes
    // only the secondary lines that follow it without a break, so this one stays.
    const std::string LATE = " | still Charlie's";
    writefile("C:\\LST\\DIR1",
              lines({HEAD1, BRAVO, BRAVO1, CHARLIE, CHARLIE1, CHARLIE2, SUBTITLE, LATE, ECHO}));
    // Each line here fits one record, counted from 0 for HEAD1, which puts CHARLIE at 3.
    removeentry(3);
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), lines({HEAD1, BRAVO, BRAVO1, SUBTITLE, LATE, ECHO}));
    const std::string colored = readfile("C:\\LST\\DIR1G");
    EXPECT_EQ(colored.find("CHARLIE"), std::string::npos);
    EXPECT_EQ(colored.find("charlie"), std::string::npos);
    EXPECT_NE(colored.find("still Charlie's"), std::string::npos);
}

// A character pattern that shows where a piece of a line went.
std::string pattern(size_t length, char first) {
    std::string text;
    // Runs through 26 letters and starts over, so a lost, doubled or swapped piece changes the
    // text, which a single repeated character would not show.
    for (size_t i = 0; i < length; ++i) text += static_cast<char>(first + i % 26);
    return text;
}

TEST_F(Sort, LongLinesAreSortedWholeAndStayWithTheirEntries) {
    defrec.colorize = 1;
    for (size_t length : {100u, 150u, 300u}) {
        SCOPED_TRACE(length);
        const std::string head = entryline("LONG.ZIP", 700, "03-01-90", "");
        // The columns before the description take 33 characters, so the filler brings the line to
        // exactly `length`; the two lines below subtract their own prefixes, 3 and 9, in the same
        // way.
        const std::string LONG = head + pattern(length - head.size(), 'A');
        const std::string LONG1 = " | " + pattern(length - 3, 'a');
        const std::string NOTE = "ZZ-NOTES " + pattern(length - 9, 'a');
        // CHARLIE1 comes after NOTE here but still belongs to CHARLIE: sorting puts it back under
        // its entry, while NOTE moves to the end as a line of its own.
        writefile("C:\\LST\\DIR1", lines({HEAD1, HEAD2, CHARLIE, NOTE, CHARLIE1, LONG, LONG1, LONG1,
                                          ALPHA5, BRAVO, BRAVO1, TRAIL2}));
        runqueued("C:\\LST\\DIR1 1");
        const std::string sorted = lines({HEAD1, HEAD2, ALPHA5, BRAVO, BRAVO1, CHARLIE, CHARLIE1,
                                          LONG, LONG1, LONG1, NOTE, TRAIL2});
        EXPECT_TRUE(readfile("C:\\LST\\DIR1") == sorted) << readfile("C:\\LST\\DIR1");
        // The colorized copy has the same lines, each long one on one line.
        const std::string colored = readfile("C:\\LST\\DIR1G");
        size_t lineends = 0;
        // Counts line ends to show that continuation records did not become lines: 12 lines went
        // in, and a long one broken in two would raise the count.
        for (size_t at = colored.find("\r\n"); at != std::string::npos;
             at = colored.find("\r\n", at + 1))
            ++lineends;
        EXPECT_EQ(lineends, 12u + 1u) << colored;  // and the closing reset line
        for (const std::string& line : {LONG1, NOTE}) {
            EXPECT_NE(colored.find(line), std::string::npos);
        }
        // Looks only for the description, which starts at offset 33.
        EXPECT_NE(colored.find(LONG.substr(33)), std::string::npos);
    }
}

TEST_F(Sort, AnEntryMarkedForDeletionTakesTheRestOfItsLongLinesAlong) {
    defrec.colorize = 1;
    const std::string LONG = entryline("LONG.ZIP", 700, "03-01-90", "") + pattern(200, 'A');
    const std::string LONG1 = " | " + std::string(250, '#');
    const std::string NOTE = "A note " + pattern(150, 'n');
    // The same long note stands before and after the deleted entry, so a deletion that reaches too
    // far in either direction loses one of them. The second also follows the last entry left,
    // BRAVO.
    writefile("C:\\LST\\DIR1", lines({HEAD1, NOTE, LONG, LONG1, LONG1, BRAVO, NOTE}));
    // HEAD1 is record 0 and the note has 7 + 150 = 157 characters, which puts LONG at record 4.
    removeentry(4);  // the note takes records 1-3
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), lines({HEAD1, NOTE, BRAVO, NOTE}));
    const std::string colored = readfile("C:\\LST\\DIR1G");
    // A piece from well inside the long line: finding it would mean that only the start of the
    // entry was dropped.
    EXPECT_EQ(colored.find(LONG.substr(78, 20)), std::string::npos);
    // The two secondary lines are the only source of this character, so a single one would be a
    // leftover.
    EXPECT_EQ(colored.find('#'), std::string::npos);
    EXPECT_NE(colored.find(NOTE), std::string::npos);
}

TEST_F(Sort, MemsortAsksForTheOrder) {
    writefile("C:\\LST\\DIR1", lines({HEAD1, CHARLIE, BRAVO, TRAIL2}));
    virtinit(100, FILEENTRY_SIZE);
    ASSERT_EQ(loadlisting("C:\\LST\\DIR1", 0, 1, 0), 0);
    // Answering 0 chooses no order and memsort returns 0; after a real choice it returns -1.
    type("0\r");
    EXPECT_EQ(memsort(), 0);
    type("1\r");
    EXPECT_EQ(memsort(), -1);
    // memsort orders the records in memory, so the listing on disk changes only with this call.
    EXPECT_EQ(writelisting("C:\\LST\\DIR1", false), 0);
    keys({headless::ESC});
    EXPECT_EQ(memsort(), 0);
    // The Esc must be used up by the question and not remain for whatever reads keystate next.
    EXPECT_EQ(keystate, KS_NONE);
    virtfree(reccount);
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), lines({HEAD1, BRAVO, CHARLIE, TRAIL2}));
}

}  // namespace
