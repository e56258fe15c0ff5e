/*
 * Checks the DIR.LST code: counting records, reading them all or singly, and writing them back. A
 * record on disk is 96 bytes without terminators: path 30, subdir 30, description 35 and one sort
 * byte, padded with blanks. The tests build such bytes by hand and compare them with dirrec
 * fields, which do end in a zero, so both layouts are held to the same contents.
 */
#include "hostcfg/dirlst.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "fileio/faultinject.h"
#include "hostcfg/boardfixture.h"
#include "hostcfg/hostfiles.h"

namespace {

constexpr uint16_t KEY_ESCAPE = 0x011B;

class dirlst : public boardfixture {
  protected:
    void TearDown() override {
        // Faults go first, so that one left armed cannot disturb the clearing up that follows.
        clearfaults();
        datafree();
        boardfixture::TearDown();
    }
};

TEST_F(dirlst, CountsWholeRecordsOfOrdinaryFiles) {
    struct countcase {
        size_t bytes;
        int16_t count;
    };
    for (const countcase cc : {countcase{0, 0}, {95, 0}, {96, 1}, {250, 2}, {960, 10}}) {
        // Only whole records count: 95 bytes give 0, and 250 bytes give 2 with 58 left over.
        writefile("DIR.LST", std::string(cc.bytes, 'x'));
        EXPECT_EQ(countdirlst("DIR.LST"), cc.count) << cc.bytes;
    }
    EXPECT_EQ(countdirlst("MISSING.LST"), 0);
    EXPECT_EQ(countdirlst(""), 0);
    writefile("SUB/X", "");
    EXPECT_EQ(countdirlst("SUB"), 0);
    // DIR.LST exists at this point, so a pattern that was expanded would give 10 instead of 0.
    EXPECT_EQ(countdirlst("*.LST"), 0);
    // Opening a FIFO for reading normally waits for a writer, so a count that simply opened it
    // would hang.
    ASSERT_EQ(mkfifo(pathof("FIFO.LST").c_str(), 0644), 0);
    EXPECT_EQ(countdirlst("FIFO.LST"), 0);
}

TEST_F(dirlst, FillsTheCountOfEveryConference) {
    writefile("tolvane.dat", datfile("2").text());
    writefile("CNAMES", cnames(conferences(3)));
    writefile("DIR1.LST", std::string(3 * 96, 'x'));
    writefile("DIR2.LST", std::string(250, 'x'));
    ASSERT_EQ(readdatafile("14.", 1), 0);
    // Conferences end at 2 here; the old count behind them must be reset to 0, not left standing.
    dircounts[3] = 99;
    filldircounts();
    EXPECT_EQ(dircounts[0], 0);
    EXPECT_EQ(dircounts[1], 3);
    EXPECT_EQ(dircounts[2], 2);
    EXPECT_EQ(dircounts[3], 0);
}

TEST_F(dirlst, ReadsFieldsWholeAndKeepsTheirBlanks) {
    // All fields are full, with no blank between them, so a read one byte too long would pick up
    // the next field's letter.
    const std::string full =
        std::string(30, 'P') + std::string(30, 'S') + std::string(35, 'D') + "\x03";
    std::string withnul = rawrecord("AB", "C:\\X\\", "desc", 4);
    // A zero byte inside the path ends it as a string, so the Z behind it does not show.
    withnul[2] = '\0';
    withnul[3] = 'Z';
    writefile("DIR.LST", full + rawrecord("DIR2", "C:\\D2\\", "Second", 0) + withnul);

    dirrec recs[3] = {};
    readdirlst(recs, 3, "DIR.LST");
    EXPECT_EQ(std::string(recs[0].path), std::string(30, 'P'));
    EXPECT_EQ(std::string(recs[0].subdir), std::string(30, 'S'));
    EXPECT_EQ(std::string(recs[0].descr), std::string(35, 'D'));
    EXPECT_EQ(recs[0].sort, 3);
    EXPECT_EQ(std::string(recs[1].path), "DIR2" + std::string(26, ' '));
    EXPECT_EQ(std::string(recs[1].descr), "Second" + std::string(29, ' '));
    EXPECT_EQ(recs[1].sort, 0);
    EXPECT_STREQ(recs[2].path, "AB");
    EXPECT_EQ(recs[2].sort, 4);
}

TEST_F(dirlst, TrailingFragmentAndMissingFile) {
    writefile("DIR.LST", rawrecord("DIR1", "C:\\D1\\", "First", 1) +
                             rawrecord("DIR2", "C:\\D2\\", "Second", 2) +
                             rawrecord("DIR3", "C:\\D3\\", "Third", 3).substr(0, 58));
    dirrec recs[4] = {};
    // The third record has 58 bytes: the path and 28 of the subdir. The missing part reads as
    // blanks and the sort as 0, while the fourth entry, wholly past the end, keeps the zeros it
    // had.
    readdirlst(recs, 4, "DIR.LST");
    EXPECT_EQ(recs[1].sort, 2);
    EXPECT_EQ(std::string(recs[2].path), "DIR3" + std::string(26, ' '));
    EXPECT_EQ(std::string(recs[2].subdir), "C:\\D3\\" + std::string(24, ' '));
    EXPECT_EQ(std::string(recs[2].descr), std::string(35, ' '));
    EXPECT_EQ(recs[2].sort, 0);
    EXPECT_STREQ(recs[3].path, "");

    dirrec blank[2] = {};
    readdirlst(blank, 2, "NOPE.LST");
    EXPECT_STREQ(blank[0].path, "");
    EXPECT_STREQ(blank[1].descr, "");
}

TEST_F(dirlst, WritesRecordsWithAPathOnly) {
    // Longer than the two records saved below, so old bytes left at the end would show.
    writefile("DIR.LST", std::string(5 * 96, 'o'));
    dirrec recs[4] = {};
    std::strcpy(recs[0].path, "DIR1     ");
    std::strcpy(recs[0].subdir, "C:\\D1\\");
    std::strcpy(recs[0].descr, "First");
    recs[0].sort = 3;
    std::strcpy(recs[1].subdir, "C:\\EMPTY\\");  // no path
    std::strcpy(recs[2].path, "  LEADING");      // begins with a blank
    // Fills the path without adding a terminator; the zeroed array supplies the one behind it.
    std::memset(recs[3].path, 'P', 30);
    std::memset(recs[3].subdir, 'S', 30);
    std::memset(recs[3].descr, 'D', 35);
    recs[3].sort = 4;

    ASSERT_EQ(writedirlst(recs, 4, "DIR.LST"), 0);
    // The save also trims trailing blanks in the caller's own record.
    EXPECT_STREQ(recs[0].path, "DIR1");
    // The two entries passed over leave no gap: four go in, and two adjoining records come out.
    const std::string expected = rawrecord("DIR1", "C:\\D1\\", "First", 3) + std::string(30, 'P') +
                                 std::string(30, 'S') + std::string(35, 'D') + "\x04";
    EXPECT_EQ(readfile("DIR.LST"), expected);

    dirrec back[2] = {};
    readdirlst(back, 2, "DIR.LST");
    EXPECT_EQ(back[0].sort, 3);
    EXPECT_EQ(std::string(back[1].descr), std::string(35, 'D'));
}

TEST_F(dirlst, FailedCreateKeepsTheOldFile) {
    const std::string old = rawrecord("OLD", "C:\\OLD\\", "Old", 1);
    writefile("DIR.LST", old);
    dirrec rec = {};
    std::strcpy(rec.path, "NEW");
    // Armed after the old file is in place, so the save is what meets the fault. The queued Escape
    // declines to go on, and the call returns -1.
    injectfaults(1, 5, 3);
    headlesskeys({KEY_ESCAPE});
    EXPECT_EQ(writedirlst(&rec, 1, "DIR.LST"), -1);
    EXPECT_EQ(readfile("DIR.LST"), old);
}

// One record at a time outside a walk; within one, a window of records read at once, which
// must give the same records across its edges, at a trailing fragment and past the end,
// and which a save of the file drops.
TEST_F(dirlst, RecordsReadSinglyOrAWindowAtATimeGiveTheSameFields) {
    std::string bytes;
    for (int i = 0; i < 150; ++i)
        bytes += rawrecord("L" + std::to_string(i), "S", "D" + std::to_string(i),
                           static_cast<uint8_t>(i % 5));
    // Index 150 is this 40-byte fragment and index 151 lies past the end.
    bytes += rawrecord("TAIL", "C:\\T\\", "cut", 2).substr(0, 40);
    writefile("DIR.LST", bytes);
    dirrec whole[152] = {};
    readdirlst(whole, 152, "DIR.LST");
    const uint8_t none[1] = {};
    // readdirlst leaves such an entry zeroed, but a single read fills it with blanks, so the
    // expected value is made from no bytes at all.
    dirfromraw(none, 0, &whole[151]);  // past the end: a blank record

    auto same = [&whole](uint32_t index) {
        dirrec rec{};
        ASSERT_EQ(readdirrecord("DIR.LST", index, &rec), 0) << index;
        EXPECT_STREQ(rec.path, whole[index].path) << index;
        EXPECT_STREQ(rec.subdir, whole[index].subdir) << index;
        EXPECT_STREQ(rec.descr, whole[index].descr) << index;
        EXPECT_EQ(rec.sort, whole[index].sort) << index;
    };
    for (uint32_t index : {0u, 63u, 64u, 151u, 150u}) same(index);
    {
        // The walk lasts as long as this object, so the braces end it before the file is changed
        // below.
        const dirwalk walk;
        for (uint32_t index = 0; index < 152; ++index) same(index);
        // Jumping back and forth makes records before the current window be read again.
        for (uint32_t index : {5u, 130u, 2u, 151u, 64u}) same(index);
    }

    dirrec rec{};
    ASSERT_EQ(readdirrecord("DIR.LST", 1, &rec), 0);
    // Written without writedirlst, so nothing announces the change; outside a walk the next read
    // must see it all the same.
    writefile("DIR.LST", rawrecord("A", "", "", 0) + rawrecord("CHANGED", "", "", 0));
    ASSERT_EQ(readdirrecord("DIR.LST", 1, &rec), 0);
    EXPECT_EQ(std::string(rec.path), "CHANGED" + std::string(23, ' '));  // read anew

    const dirwalk walk;
    // Loads the window while index 1 is still "CHANGED"; if the save below did not drop it, that
    // old name would come back.
    ASSERT_EQ(readdirrecord("DIR.LST", 0, &rec), 0);
    dirrec saved[2] = {};
    std::strcpy(saved[0].path, "A");
    std::strcpy(saved[1].path, "SAVED");
    ASSERT_EQ(writedirlst(saved, 2, "DIR.LST"), 0);
    ASSERT_EQ(readdirrecord("DIR.LST", 1, &rec), 0);
    EXPECT_EQ(std::string(rec.path), "SAVED" + std::string(25, ' '));
    // Still inside the walk: records held for DIR.LST must not answer for another file name.
    EXPECT_EQ(readdirrecord("NOPE.LST", 0, &rec), -1);
}

}  // namespace
