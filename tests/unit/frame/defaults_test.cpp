/*
 * Follows the defaults record from TLVFILER.DEF into memory and back. loaddefaults accepts two
 * sizes, 477 bytes as current and 267 as the older layout without the viewer table, and starts
 * from the defaults for others. It then fills defrec, the live copy whose paths are tidied, along
 * with defsaved and ramactive. The tests compare whole records byte by byte, so an unset or
 * shifted field shows up, and read the file again to see whether it was rewritten.
 */
#include "hostcfg/defaults.h"

#include <cstring>
#include <string>

#include "fileio/faultinject.h"
#include "fileio/fileerror.h"
#include "hostcfg/boardfixture.h"

namespace {

std::string bytes(const defaultsrec& rec) {
    return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

class Defaults : public boardfixture {
  protected:
    void SetUp() override {
        boardfixture::SetUp();
        std::strcpy(defpath, "TLVFILER.DEF");
        // A pattern that no test expects: a byte or a ramactive that loaddefaults leaves untouched
        // then fails the comparison.
        std::memset(&defrec, 0xEE, sizeof defrec);
        std::memset(&defsaved, 0xEE, sizeof defsaved);
        ramactive = 0xEEEE;
    }

    // A record with settings that differ from every default.
    static defaultsrec custom() {
        // Cleared before it is filled, so bytes past the end of each copied string are zero and
        // two calls give identical records.
        defaultsrec rec{};
        setdefaults(&rec);
        rec.updatedate = 1;
        rec.deletetagged = 'A';
        rec.maxlines = 2500;
        rec.colorize = 1;
        std::strcpy(rec.offlinedir, "D:\\OFFLINE\\");
        std::memset(rec.scanconfs, ' ', 40);
        rec.scanconfs[3] = 'X';
        rec.colors[0] = 0x1F;
        rec.maxscanfiles = 1234;
        std::strcpy(rec.backupdir, "C:\\BAK\\");
        rec.zerobyte = 0;
        return rec;
    }

    bool createdline() const {
        // The notice has to start at column 0 of row 1; text found further along the row doesn't
        // count.
        return headlessrow(1).find("Creating a new TLVFILER.DEF file") == 0;
    }
};

}  // namespace

TEST_F(Defaults, NoFileGivesTheDefaultsAndWritesThem) {
    loaddefaults();
    // The expected record is built in the same two steps wherever defaults apply: setdefaults for
    // the settings, then setviewers for the viewer table.
    defaultsrec expected{};
    setdefaults(&expected);
    setviewers(&expected);
    EXPECT_EQ(bytes(defsaved), bytes(expected));
    EXPECT_EQ(bytes(defrec), bytes(expected));
    EXPECT_EQ(readfile("TLVFILER.DEF"), bytes(expected));
    EXPECT_TRUE(createdline());
    EXPECT_EQ(headlessattr(0, 1), 15);
    EXPECT_EQ(ramactive, 0);
    EXPECT_STREQ(defrec.viewers[0].ext, "ARC");
    EXPECT_STREQ(defrec.viewers[1].cmd, "INTERNAL");
    EXPECT_EQ(defrec.maxlines, 1000);
    EXPECT_EQ(defrec.deletetagged, 'N');
    EXPECT_EQ(std::string(defrec.listconfs), std::string(40, 'X'));
}

TEST_F(Defaults, ACurrentFileIsTakenAndNotRewritten) {
    defaultsrec stored = custom();
    std::strcpy(stored.viewers[2].ext, "GIF");
    std::strcpy(stored.viewers[2].cmd, "VIEWGIF");
    writefile("TLVFILER.DEF", bytes(stored));
    loaddefaults();
    EXPECT_EQ(bytes(defrec), bytes(stored));
    EXPECT_EQ(bytes(defsaved), bytes(stored));
    EXPECT_FALSE(createdline());
}

TEST_F(Defaults, AnOlderFileKeepsItsSettingsAndGetsTheViewers) {
    const defaultsrec stored = custom();
    // The first 267 bytes are the older layout; the 210 that follow, up to 477, are the viewer
    // table.
    writefile("TLVFILER.DEF", bytes(stored).substr(0, DEFREC_OLDSIZE));
    loaddefaults();
    defaultsrec expected = stored;
    std::memset(expected.viewers, 0, sizeof expected.viewers);
    setviewers(&expected);
    EXPECT_EQ(bytes(defrec), bytes(expected));
    EXPECT_EQ(readfile("TLVFILER.DEF"), bytes(expected));
    // The notice appears for a conversion too, not just for a missing file.
    EXPECT_TRUE(createdline());
}

// 266 and 268 sit around the older size, 476 and 478 around the current one. Even at 476 bytes,
// one short of complete, none of the stored settings may survive.
TEST_F(Defaults, AnyOtherSizeCountsAsMissing) {
    const std::string full = bytes(custom());
    for (size_t size : {size_t{0}, size_t{266}, size_t{268}, size_t{476}, size_t{478}}) {
        std::string stored = full.substr(0, std::min(size, full.size()));
        // Adds the one byte that 478 needs beyond a full record; the shorter sizes are already
        // exact.
        stored.resize(size, 'Z');
        writefile("TLVFILER.DEF", stored);
        loaddefaults();
        defaultsrec expected{};
        setdefaults(&expected);
        setviewers(&expected);
        EXPECT_EQ(bytes(defrec), bytes(expected)) << size;
        EXPECT_EQ(readfile("TLVFILER.DEF"), bytes(expected)) << size;
    }
}

// Trailing blanks go first, then a backslash is added where the path lacks one: "C:\BAK   "
// becomes "C:\BAK\". Viewer texts lose their blanks but gain nothing. The tidying happens in
// memory only.
TEST_F(Defaults, DirectoriesLoseTheirBlanksAndGainOneBackslash) {
    defaultsrec stored = custom();
    std::memset(stored.offlinedir, ' ', sizeof stored.offlinedir);
    std::memcpy(stored.offlinedir, "D:\\OFF", 6);  // blanks up to byte 40, no NUL
    std::strcpy(stored.backupdir, "C:\\BAK   ");
    std::strcpy(stored.viewers[0].ext, "ZIP ");
    std::strcpy(stored.viewers[0].cmd, "PKZIP -V  ");
    writefile("TLVFILER.DEF", bytes(stored));
    loaddefaults();
    EXPECT_STREQ(defrec.offlinedir, "D:\\OFF\\");
    EXPECT_STREQ(defrec.backupdir, "C:\\BAK\\");
    EXPECT_STREQ(defrec.viewers[0].ext, "ZIP");
    EXPECT_STREQ(defrec.viewers[0].cmd, "PKZIP -V");
    EXPECT_EQ(readfile("TLVFILER.DEF"), bytes(stored));  // current: never rewritten
}

// ramactive is the length of the original directory after its blanks are cut and before a
// backslash is added: "C:\BBS  " gives 6, though the stored path ends up 7 long. With an empty
// original directory it is 0 and the new directory stays as typed. An empty new directory gets no
// backslash either.
TEST_F(Defaults, RamDiskPathsFollowTheOriginalDirectory) {
    const struct {
        const char* orig;
        const char* newdir;
        uint16_t active;
        const char* origafter;
        const char* newafter;
    } cases[] = {
        {"", "D:\\RAM", 0, "", "D:\\RAM"},
        {"C:\\BBS", "D:\\RAM", 6, "C:\\BBS\\", "D:\\RAM\\"},
        {"C:\\FILES\\", "E:\\", 9, "C:\\FILES\\", "E:\\"},
        {"C:\\BBS  ", "", 6, "C:\\BBS\\", ""},
    };
    for (const auto& c : cases) {
        defaultsrec stored = custom();
        std::strcpy(stored.ramorigdir, c.orig);
        std::strcpy(stored.ramnewdir, c.newdir);
        writefile("TLVFILER.DEF", bytes(stored));
        loaddefaults();
        EXPECT_EQ(ramactive, c.active) << c.orig;
        EXPECT_STREQ(defrec.ramorigdir, c.origafter) << c.orig;
        EXPECT_STREQ(defrec.ramnewdir, c.newafter) << c.orig;
    }
}

TEST_F(Defaults, FieldsWithoutTerminatorsAreCutToTheirSize) {
    std::string stored = bytes(custom());
    // 3 * 41 = 123 bytes, from 143 up to 266. Byte 266 belongs to neither run and keeps its value.
    for (size_t at = 143; at < 266; ++at) stored[at] = 'P';  // the three 41-byte paths
    for (size_t at = 267; at < 477; ++at) stored[at] = 'V';  // the viewer table
    writefile("TLVFILER.DEF", stored);
    loaddefaults();
    // The last of the 41 bytes is given up for the terminator, which leaves 40 characters and no
    // room for a backslash. ramactive below is therefore 40 as well.
    EXPECT_EQ(std::string(defrec.backupdir), std::string(40, 'P'));
    EXPECT_EQ(std::string(defrec.ramorigdir), std::string(40, 'P'));
    EXPECT_EQ(ramactive, 40);
    EXPECT_EQ(std::string(defrec.viewers[5].ext), "VVV");
    EXPECT_EQ(std::string(defrec.viewers[5].cmd), std::string(30, 'V'));
}

// A backslash after these 30 characters would push the terminator into scanconfs, whose first byte
// custom() set to a blank.
TEST_F(Defaults, AFullOfflinePathGetsNoBackslashPastItsField) {
    defaultsrec stored = custom();
    std::memset(stored.offlinedir, 'O', 30);
    stored.offlinedir[30] = '\0';
    writefile("TLVFILER.DEF", bytes(stored));
    loaddefaults();
    EXPECT_EQ(std::string(defrec.offlinedir), std::string(30, 'O'));
    EXPECT_EQ(static_cast<uint8_t>(defrec.scanconfs[0]), ' ');  // the next field is intact
}

TEST_F(Defaults, SavingWritesTheRecordWithoutTheAddedBackslashes) {
    defaultsrec stored = custom();
    std::strcpy(stored.backupdir, "C:\\BAK");
    // The older size forces loaddefaults to write the file, which shows what it stores: the path
    // as it was before the backslash was added in memory.
    writefile("TLVFILER.DEF", bytes(stored).substr(0, DEFREC_OLDSIZE));
    loaddefaults();
    EXPECT_STREQ(defrec.backupdir, "C:\\BAK\\");
    const std::string file = readfile("TLVFILER.DEF");
    // Has to stop the test on a short file, because the next check reads at a fixed offset inside
    // it.
    ASSERT_EQ(file.size(), DEFREC_SIZE);
    EXPECT_STREQ(file.c_str() + offsetof(defaultsrec, backupdir), "C:\\BAK");

    defrec.maxlines = 42;
    EXPECT_EQ(savedefaults(&defrec), 0);
    defaultsrec back{};
    // The string returned by readfile lives until the end of this statement, long enough for the
    // copy.
    std::memcpy(&back, readfile("TLVFILER.DEF").data(), sizeof back);
    EXPECT_EQ(back.maxlines, 42);
}

// The handle's last checked open was of another file: the read error must name this one.
TEST_F(Defaults, AReadErrorNamesTheDefaultsFile) {
    writefile("TLVFILER.DEF", bytes(custom()));
    for (int handle = 5; handle < DOS_MAXHANDLES; ++handle) sethandlepath(handle, "OTHER.TXT");
    headlesskeys({0x011B});
    injectfaults(1, 30, 3);
    loaddefaults();
    // Ends the injected fault right after the call, so it can't reach the code that follows.
    clearfaults();
    EXPECT_NE(headlesstap().find("TLVFILER.DEF"), std::string::npos);
    EXPECT_EQ(headlesstap().find("OTHER.TXT"), std::string::npos);
}

TEST_F(Defaults, AFailedCloseIsAFailedSave) {
    const std::string before = bytes(custom());
    writefile("TLVFILER.DEF", before);
    defaultsrec changed = custom();
    changed.maxlines = 42;
    injectfaults(1, 5, 3, 0, 2);  // the create and the write succeed, the close fails
    EXPECT_EQ(savedefaults(&changed), -1);
    clearfaults();
    // The old record is still complete on disk, although the new one had been written when the
    // close failed.
    EXPECT_TRUE(readfile("TLVFILER.DEF") == before);
    EXPECT_NE(headlesstap().find("Error Writing File"), std::string::npos);
}
