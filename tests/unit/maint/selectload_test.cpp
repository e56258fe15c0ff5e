/*
 * Loads one DIR's listing through loadselection and checks the records it leaves in the store, the
 * load result and, for some cases, the text on the screen. Each test writes a listing and disk
 * files to the scratch drive, sets switches in the global defrec, calls load and reads the records
 * back with store. The store and reccount are global, so a test that loads more than once calls
 * virtfree(reccount) before the next load; a store still open at the end is freed by the fixture's
 * TearDown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hostcfg/defaults.h"
#include "hostcfg/lookup.h"
#include "maint/selectboard.h"
#include "maint/selectlisting.h"

namespace {

class selectload : public selectboard {
  protected:
    // The base SetUp comes first because it resets the store and makes the drive that setboard
    // writes DIR.LST to. The two defrec switches are global, so they start at zero here and a test
    // turns on just what it needs.
    void SetUp() override {
        selectboard::SetUp();
        setboard({{"C:\\L1", "C:\\FILES\\", "One"}, {"C:\\L2", "", "Two"}}, 1);
        defrec.diskfiles = 0;
        defrec.updatedate = 0;
    }

    // Load DIR `dir` of conference 0 as a pass does, into a fresh store.
    loadresult load(uint16_t dir, char mode) {
        // getdirrec reads the record back from DIR.LST, so a test that calls setboard again with
        // other DIRs gets those here.
        dirrec rec;
        EXPECT_EQ(getdirrec(0, dir, &rec), 0);
        return loadselection(rec, 0, dir, mode);
    }

    // The result refers into the caller's vector, so that vector must outlive it. An unknown name
    // fails the test but still returns the first record, which lets the remaining checks run; the
    // vector must therefore not be empty.
    static const entryfields& named(const std::vector<fileentry>& lines, const char* name) {
        for (const fileentry& line : lines)
            if (line.kind == LINE_ENTRY && std::strcmp(line.ent.name, name) == 0) return line.ent;
        ADD_FAILURE() << name << " not in the store";
        return lines.front().ent;
    }
};

// A file that is found keeps FOUND_UNCHECKED, the same value as an entry nobody looked for, so the
// size and olddate are what prove the match.
TEST_F(selectload, ExistenceCheckTakesSizesAndDatesFromTheFilesFound) {
    writefile("L1", {"Files of one", entry("PRESENT.ZIP", 10, "01-02-93", "On disk"),
                     entry("MISSING.ZIP", 20, "01-02-93", "Not anywhere"),
                     entry("OFFZERO.ZIP", 30, "OFF-LINE", "Placeholder left"),
                     entry("OFFFULL.ZIP", 40, "OFF-LINE", "Back again"),
                     entry("INPATH.ZIP", 50, "01-02-93", "In a download path"),
                     entry("DELETED.ZIP", 70, "DELETED ", "Deleted, file still there")});
    diskfile("FILES/PRESENT.ZIP", 1234, 1995, 3, 4);
    diskfile("FILES/DELETED.ZIP", 77, 1998, 9, 10);
    diskfile("FILES/OFFZERO.ZIP", 0, 1995, 3, 4);
    diskfile("FILES/OFFFULL.ZIP", 55, 1996, 5, 6);
    diskfile("DL2/INPATH.ZIP", 66, 1997, 7, 8);
    writefile("DLPATH.LST", {"C:\\NOWHERE", "C:\\DL2"});
    // The DOS date packs years since 1980, month and day: 13 << 9 is 0x1A00, 1 << 5 is 0x20 and
    // the day is 2, together 0x1A22.
    const uint16_t listed = 0x1A22;  // 01-02-93
    const uint16_t present = dosdate(1995, 3, 4);
    const uint16_t full = dosdate(1996, 5, 6);
    const uint16_t inpath = dosdate(1997, 7, 8);

    struct expect {
        const char* name;
        uint16_t found;
        int32_t size;
        uint16_t olddate;
        uint16_t date;
    };
    struct checkcase {
        char mode;
        uint8_t updatedate;
        std::vector<expect> entries;
    };
    // Mode N leaves the listed values alone. Y looks in the DIR's own directory, so INPATH.ZIP
    // counts as missing; A goes on to the download paths and finds it in C:\DL2. With updatedate 0
    // the file's date reaches olddate only, except for OFFFULL.ZIP, whose OFF-LINE mark gives way
    // to the real date in both. A zero-byte file leaves OFF-LINE standing, and a deleted entry
    // keeps its 70 bytes although a file of 77 is there.
    const std::vector<checkcase> cases = {
        {'N', 0, {{"PRESENT.ZIP", FOUND_UNCHECKED, 10, listed, listed}}},
        {'Y',
         0,
         {{"PRESENT.ZIP", FOUND_UNCHECKED, 1234, present, listed},
          {"MISSING.ZIP", FOUND_MISSING, 20, listed, listed},
          {"OFFZERO.ZIP", FOUND_UNCHECKED, 30, DATE_OFFLINE, DATE_OFFLINE},
          {"OFFFULL.ZIP", FOUND_UNCHECKED, 55, full, full},
          {"INPATH.ZIP", FOUND_MISSING, 50, listed, listed},
          {"DELETED.ZIP", FOUND_UNCHECKED, 70, DATE_DELETED, DATE_DELETED}}},
        {'A',
         1,
         {{"PRESENT.ZIP", FOUND_UNCHECKED, 1234, present, present},
          {"MISSING.ZIP", FOUND_MISSING, 20, listed, listed},
          {"OFFZERO.ZIP", FOUND_UNCHECKED, 30, DATE_OFFLINE, DATE_OFFLINE},
          {"INPATH.ZIP", FOUND_UNCHECKED, 66, inpath, inpath},
          {"DELETED.ZIP", FOUND_UNCHECKED, 70, DATE_DELETED, DATE_DELETED}}},
    };
    for (const checkcase& cc : cases) {
        SCOPED_TRACE(std::string("mode ") + cc.mode);
        defrec.updatedate = cc.updatedate;
        ASSERT_EQ(load(1, cc.mode), LOAD_EDIT);
        const std::vector<fileentry> lines = store();
        // The heading and six entries: a missing file is marked, not dropped.
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[0].kind, LINE_TEXT);
        for (const expect& e : cc.entries) {
            SCOPED_TRACE(e.name);
            const entryfields& ent = named(lines, e.name);
            EXPECT_EQ(ent.found, e.found);
            EXPECT_EQ(ent.size, e.size);
            EXPECT_EQ(ent.olddate, e.olddate);
            EXPECT_EQ(ent.date, e.date);
        }
        virtfree(reccount);
    }
}

TEST_F(selectload, WithoutAPathListNothingIsCheckedInModeA) {
    writefile("L1", {entry("PRESENT.ZIP", 10, "01-02-93", "On disk")});
    diskfile("FILES/PRESENT.ZIP", 1234, 1995, 3, 4);
    for (const char* pathlist : {"C:\\NOLIST.LST", ""}) {
        SCOPED_TRACE(pathlist);
        std::snprintf(conftab[0].dlpathfile, sizeof conftab[0].dlpathfile, "%s", pathlist);
        // The key is queued before the load because the window for the list that cannot be opened
        // waits for it inside the load.
        if (pathlist[0] != '\0') headlesskeys({headless::ESC});  // closes the error window
        ASSERT_EQ(load(1, 'A'), LOAD_EDIT);
        const std::vector<fileentry> lines = store();
        EXPECT_EQ(lines[0].ent.found, FOUND_UNCHECKED);
        // The size stays 10 although a file of 1234 bytes lies in the DIR's own directory: without
        // a path list mode A does not look even there.
        EXPECT_EQ(lines[0].ent.size, 10);
        virtfree(reccount);
        // No key left over proves that the error window did open and took the ESC.
        EXPECT_EQ(headlesskeysleft(), 0u);
    }
}

TEST_F(selectload, DiskFilesTheListingLacksAreAddedAtTheEnd) {
    // Only an entry line makes a file known. LOST.ZIP in a heading and NEW.ZIP in a secondary line
    // are mere text, so both files are still added.
    writefile("L1", {"LOST.ZIP is named in this heading only",
                     entry("KNOWN.ZIP", 10, "01-02-93", "Listed"),
                     "                                 | NEW.ZIP in a secondary line",
                     entry("lower.zip", 20, "01-02-93", "Listed in lower case")});
    diskfile("FILES/KNOWN.ZIP", 11, 1995, 3, 4);
    diskfile("FILES/NEW.ZIP", 22, 2024, 5, 6);
    diskfile("FILES/LOST.ZIP", 33, 1996, 1, 2);
    diskfile("FILES/LOWER.ZIP", 44, 1996, 1, 2);
    diskfile("FILES/Long file name.zip", 55, 1996, 1, 2);  // no DOS name: never seen
    mkdir("FILES/SUBDIR");
    // Adding files does not depend on the existence check: the load below runs in mode N.
    defrec.diskfiles = 1;
    ASSERT_EQ(load(1, 'N'), LOAD_EDIT);
    const std::vector<fileentry> lines = store();
    // lower.zip in the listing is LOWER.ZIP on disk: DOS names have no case.
    ASSERT_EQ(lines.size(), 6u);
    const char* const added[] = {"LOST.ZIP", "NEW.ZIP"};  // directory order
    const int32_t sizes[] = {33, 22};
    const uint16_t dates[] = {dosdate(1996, 1, 2), dosdate(2024, 5, 6)};
    for (size_t k = 0; k < 2; ++k) {
        // The listing fills records 0 to 3, so the added files start at record 4.
        const fileentry& line = lines[4 + k];
        SCOPED_TRACE(added[k]);
        ASSERT_EQ(line.kind, LINE_ENTRY);
        EXPECT_STREQ(line.ent.name, added[k]);
        EXPECT_STREQ(line.ent.oldname, added[k]);
        EXPECT_EQ(line.ent.found, FOUND_ADDED);
        EXPECT_EQ(line.ent.size, sizes[k]);
        EXPECT_EQ(line.ent.olddate, dates[k]);
        EXPECT_EQ(line.ent.date, dates[k]);
        EXPECT_EQ(line.ent.desc[0], '\0');
        // An added entry is given the conference and DIR it was loaded for, here 0 and 1.
        EXPECT_EQ(line.ent.toconf, 0);
        EXPECT_EQ(line.ent.todir, 1);
        EXPECT_EQ(line.ent.mark, MARK_NONE);
    }
}

TEST_F(selectload, AddedArchivesAreDescribedFromTheirDiz) {
    writefile("L1", {"Heading", entry("KNOWN.ZIP", 10, "01-02-93", "Listed")});
    mkdir("FILES");
    // The shell's printf turns \033 into a real escape character, so the second line carries
    // colour codes that must vanish while its two leading blanks stay. The description files are
    // removed after zipping, or they would be added as disk files themselves. The test needs the
    // zip command.
    const std::string make =
        "cd '" + root_ +
        "/FILES' && printf 'NEWTOOL v2 - does new things\\r\\n"
        "  \\033[1mbold\\033[0m second line\\r\\nthird line\\r\\n' > FILE_ID.DIZ && "
        "zip -q NEWTOOL.ZIP FILE_ID.DIZ && printf 'The one line\\r\\n' > DESC.SDI && "
        "zip -q SDI.ZIP DESC.SDI && rm FILE_ID.DIZ DESC.SDI && echo plain > PLAIN.TXT";
    ASSERT_EQ(std::system(make.c_str()), 0);
    defrec.diskfiles = 1;
    ASSERT_EQ(load(1, 'N'), LOAD_EDIT);
    std::vector<fileentry> lines = store();
    // Heading, KNOWN.ZIP, NEWTOOL.ZIP with its two further lines, PLAIN.TXT and SDI.ZIP.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_STREQ(lines[2].ent.name, "NEWTOOL.ZIP");
    EXPECT_STREQ(lines[2].ent.desc, "NEWTOOL v2 - does new things");
    EXPECT_EQ(lines[2].ent.lineno, 2);
    const char* const continued[] = {"                               |   bold second line",
                                     "                               | third line"};
    // Each further line names its owner by name, date and line number 2, the owner's place in the
    // store, and seq counts from 1.
    for (int k = 0; k < 2; ++k) {
        const fileentry& line = lines[3 + static_cast<size_t>(k)];
        ASSERT_EQ(line.kind, LINE_SECONDARY);
        EXPECT_STREQ(line.sec.text, continued[k]);
        EXPECT_STREQ(line.sec.ownername, "NEWTOOL.ZIP");
        EXPECT_EQ(line.sec.ownerdate, lines[2].ent.date);
        EXPECT_EQ(line.sec.ownerline, 2);
        EXPECT_EQ(line.sec.seq, k + 1);
        EXPECT_EQ(linekind(line.sec.text), LINE_SECONDARY);  // as the host and a reload read it
    }
    EXPECT_STREQ(lines[5].ent.name, "PLAIN.TXT");
    EXPECT_STREQ(lines[5].ent.desc, "");
    EXPECT_STREQ(lines[6].ent.name, "SDI.ZIP");
    EXPECT_STREQ(lines[6].ent.desc, "The one line");

    virtfree(reccount);
    setenv("TLVDIZ", "N", 1);
    const loadresult off = load(1, 'N');
    // Cleared before the assertion, since a failing ASSERT_EQ leaves the test at once and the
    // variable would stay set for later tests.
    unsetenv("TLVDIZ");
    ASSERT_EQ(off, LOAD_EDIT);
    lines = store();
    // The same files without their descriptions: the two secondary records are gone, which leaves
    // 7 - 2 = 5.
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(lines[i].kind, LINE_ENTRY);
        EXPECT_STREQ(lines[i].ent.desc, "");
    }
}

TEST_F(selectload, FullStoreWhileAddingStopsBeforeTheEditor) {
    writefile("L1", {"Heading", entry("KNOWN.ZIP", 10, "01-02-93", "Listed")});
    diskfile("FILES/A.ZIP", 1, 1995, 3, 4);
    diskfile("FILES/B.ZIP", 2, 1995, 3, 4);
    defrec.diskfiles = 1;
    // Two listing lines and A.ZIP make three records, so B.ZIP no longer fits. The records loaded
    // so far stay in the store, and the result is LOAD_FULL rather than the LOAD_FAILED of a
    // listing that is itself too long.
    defrec.maxlines = 3;
    EXPECT_EQ(load(1, 'N'), LOAD_FULL);
    EXPECT_EQ(reccount, 3);
    EXPECT_NE(tap().find("Error: reached maximum number of records"), std::string::npos);
}

TEST_F(selectload, TheLineLimitCountsTheLinesOfTheFile) {
    // Descriptions over 45 characters take a second record each: 32,000 such lines load
    // at a limit of 32,000 lines, one line more is refused.
    defrec.maxlines = 32000;
    std::vector<std::string> lines;
    for (int i = 0; i < 32000; ++i)
        lines.push_back(entry(("F" + std::to_string(i) + ".ZIP").c_str(), i, "01-02-93",
                              "A description that is longer than forty-five characters"));
    writefile("L1", lines);
    ASSERT_EQ(load(1, 'N'), LOAD_EDIT);
    // Two records for each of 32,000 lines, twice the limit, and still no error: the limit must
    // not be compared with reccount while a listing loads.
    EXPECT_EQ(reccount, 64000);
    EXPECT_EQ(tap().find("Error: reached maximum number of records"), std::string::npos);
    virtfree(reccount);
    lines.push_back("One line past the limit");
    writefile("L1", lines);
    EXPECT_EQ(load(1, 'N'), LOAD_FAILED);
    EXPECT_NE(tap().find("Error: reached maximum number of records"), std::string::npos);
    virtfree(reccount);
}

TEST_F(selectload, ListingPathsFollowTheRamDisk) {
    // Replaces the board made in SetUp; DIR.LST names the original path in both cases, so only the
    // RAM disk settings decide which file is read.
    setboard({{"C:\\BBS\\DIR1", "", "One"}}, 1);
    mkdir("BBS");
    mkdir("RAM");
    writefile("BBS/DIR1", {"Original listing"});
    writefile("RAM/DIR1", {"RAM disk copy"});
    struct ramcase {
        const char* orig;
        const char* copy;
        const char* text;
    };
    const ramcase cases[] = {
        {"C:\\BBS\\", "C:\\RAM\\", "RAM disk copy"},
        {"", "", "Original listing"},
    };
    for (const ramcase& rc : cases) {
        SCOPED_TRACE(rc.text);
        std::snprintf(defrec.ramorigdir, sizeof defrec.ramorigdir, "%s", rc.orig);
        std::snprintf(defrec.ramnewdir, sizeof defrec.ramnewdir, "%s", rc.copy);
        ramactive = static_cast<uint16_t>(rc.orig[0] != '\0' ? std::strlen(rc.orig) - 1 : 0);
        ASSERT_EQ(load(1, 'N'), LOAD_EDIT);
        ASSERT_EQ(reccount, 1);
        EXPECT_STREQ(store()[0].txt.text, rc.text);
        virtfree(reccount);
    }
}

}  // namespace
