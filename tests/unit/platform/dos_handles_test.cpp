/*
 * Drives DOS file handles through open, create, read, write, seek, append and close, and compares
 * the outcome with the real files on the Linux side. Each test puts its files in place, acts
 * through the DOS calls, then checks the return value together with lasterror and, in some places,
 * erraction. A handle has to be closed before its row or test is over, because open files take up
 * a limited table and their sharing modes bear on later opens of the same file. File content is
 * mostly compared after the close, since a created file is put in place only then.
 */
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dos_testtree.h"
#include "platform/dos.h"

namespace {

using doshandles = dostree;

// Follows one file pointer through the three seek origins, so each expected position depends on
// the call before it. Reordering the calls changes the numbers that follow.
TEST_F(doshandles, ReadWriteAndSeekThroughAHandle) {
    put(c + "/data.txt", "0123456789");
    int h = dosopen("C:\\DATA.TXT", OPEN_READWRITE);
    // Numbers from 5 up are given to files; HandleErrors expects 0, 1 and 4 to be refused.
    ASSERT_GE(h, 5);
    EXPECT_EQ(lasterror, 0);
    char buf[16] = {};
    EXPECT_EQ(dosread(h, buf, 4), 4);
    EXPECT_STREQ(buf, "0123");
    // Origin 2 counts from the end: 10 - 2 = 8. The two bytes written there replace "89" and leave
    // the pointer at 10, which the next seek, relative to the pointer, confirms.
    EXPECT_EQ(dosseek(h, -2, 2), 8);
    EXPECT_EQ(doswrite(h, "AB", 2), 2);
    EXPECT_EQ(dosseek(h, 0, 1), 10);
    EXPECT_EQ(dosseek(h, 3, 0), 3);
    // The cleared buffer supplies the terminator the string comparison needs, as the read fills in
    // only seven bytes.
    std::memset(buf, 0, sizeof buf);
    EXPECT_EQ(dosread(h, buf, 10), 7);  // a short read is no failure, but says so
    EXPECT_STREQ(buf, "34567AB");
    EXPECT_EQ(lasterror, 40);
    EXPECT_EQ(erraction, 3);
    EXPECT_EQ(dosclose(h), 0);
    EXPECT_EQ(get(c + "/data.txt"), "01234567AB");

    // A write of nothing cuts the file where the pointer is, as on DOS.
    h = dosopen("DATA.TXT", OPEN_WRITE);
    ASSERT_GE(h, 5);
    // With the pointer at 4, the empty write keeps bytes 0 to 3, so ten bytes become "0123".
    EXPECT_EQ(dosseek(h, 4, 0), 4);
    EXPECT_EQ(doswrite(h, "", 0), 0);
    EXPECT_EQ(dosread(h, buf, 1), -1);  // not opened for reading
    EXPECT_EQ(lasterror, 5);
    EXPECT_EQ(dosclose(h), 0);
    EXPECT_EQ(get(c + "/data.txt"), "0123");
}

// The size an open found bounds a copy, so that a file growing meanwhile cannot keep it
// going; a created file's handle answers its size now.
TEST_F(doshandles, TheOpenedSizeIsTheSizeTheOpenFound) {
    put(c + "/data.txt", "0123456789");
    const int h = dosopen("C:\\DATA.TXT", OPEN_READ);
    ASSERT_GE(h, 5);
    std::ofstream(c + "/data.txt", std::ios::app) << " and more";  // the same file grows
    // The file now holds 10 + 9 = 19 bytes, yet the handle keeps answering with the 10 found at
    // the open.
    EXPECT_EQ(dosopenedsize(h), 10);
    EXPECT_EQ(dosseek(h, 0, 1), 0) << "the pointer did not move";
    EXPECT_EQ(dosclose(h), 0);

    const int made = doscreate("C:\\NEW.TXT", OPEN_WRITE, 0);
    ASSERT_GE(made, 5);
    EXPECT_EQ(doswrite(made, "abc", 3), 3);
    EXPECT_EQ(dosopenedsize(made), 3);
    EXPECT_EQ(dosclose(made), 0);
    EXPECT_EQ(dosopenedsize(made), -1);
}

// Separates the failures by code: 5 for access the mode does not give, 9 for a null buffer, 6 for
// a number that is no open handle, 12 for a bad mode and 3 or 5 for a directory.
TEST_F(doshandles, HandleErrors) {
    put(c + "/data.txt", "x");
    int h = dosopen("C:\\DATA.TXT", OPEN_READ);
    ASSERT_GE(h, 5);
    EXPECT_EQ(doswrite(h, "y", 1), -1);
    EXPECT_EQ(lasterror, 5);
    EXPECT_EQ(dosread(h, nullptr, 1), -1);
    EXPECT_EQ(lasterror, 9);
    EXPECT_EQ(dosclose(h), 0);

    // The list includes h because it was closed just above, and 21 because sixteen files take the
    // handles 5 to 20.
    for (int bad : {-1, 0, 1, 4, h, 21, 1000}) {
        char b = 0;
        lasterror = 0;
        EXPECT_EQ(dosread(bad, &b, 1), -1) << bad;
        EXPECT_EQ(lasterror, 6) << bad;
        EXPECT_EQ(dosclose(bad), -1) << bad;
        EXPECT_EQ(lasterror, 6) << bad;
    }

    // A failed seek leaves lasterror alone; doserror() then reports it.
    h = dosopen("C:\\DATA.TXT", OPEN_READ);
    lasterror = 0;
    // The first seek would land before the start of the file, and the second names an origin
    // beyond 0, 1 and 2.
    EXPECT_EQ(dosseek(h, -5, 0), -1);
    EXPECT_EQ(dosseek(h, 0, 3), -1);
    EXPECT_EQ(lasterror, 0);
    doserror();
    EXPECT_EQ(lasterror, 1);
    EXPECT_EQ(dosclose(h), 0);

    // The file exists and nobody holds it, so the 12 can come only from the mode.
    for (int mode : {0x03, 0x50, 0x70}) {
        EXPECT_EQ(dosopen("C:\\DATA.TXT", mode), -1) << mode;
        EXPECT_EQ(lasterror, 12) << mode;
    }
    // The root of a drive answers 3, while a directory below it answers 5.
    EXPECT_EQ(dosopen("C:\\", OPEN_READ), -1);
    EXPECT_EQ(lasterror, 3);
    std::filesystem::create_directories(c + "/dir");
    EXPECT_EQ(dosopen("C:\\DIR", OPEN_READ), -1);
    EXPECT_EQ(lasterror, 5);
}

// Fills the handle table, then checks that a refusal leaves nothing on disk and that a freed
// number is given out again.
TEST_F(doshandles, SixteenFilesOpenAtMostAndTheLowestHandleComesFirst) {
    put(c + "/data.txt", "x");
    std::vector<int> handles;
    for (int i = 0; i < 16; ++i) {
        // Reading and denying nothing lets sixteen opens of one file live side by side, so only
        // the table's size can stop the next one.
        int h = dosopen("C:\\DATA.TXT", OPEN_READ | SHARE_DENYNONE);
        ASSERT_EQ(h, 5 + i);
        handles.push_back(h);
    }
    EXPECT_EQ(dosopen("C:\\DATA.TXT", OPEN_READ), -1);
    EXPECT_EQ(lasterror, 4);
    EXPECT_EQ(doscreate("C:\\NEW.TXT", OPEN_WRITE, 0), -1);
    EXPECT_EQ(lasterror, 4);
    EXPECT_FALSE(exists(c + "/NEW.TXT"));
    EXPECT_EQ(entries(c), 1u);  // no temporary file either
    EXPECT_EQ(dosclose(9), 0);
    EXPECT_EQ(dosopen("C:\\DATA.TXT", OPEN_READ), 9);
    // The list still contains 9, which now belongs to the file just reopened, so this closes all
    // sixteen.
    for (int h : handles) EXPECT_EQ(dosclose(h), 0);
}

// Two opens get along only if neither denies an access the other has, so both directions count. A
// row without a SHARE_ flag denies nothing itself.
TEST_F(doshandles, SharingModesConflictAsOnDos) {
    put(c + "/list.txt", "x");
    struct {
        int first;
        int second;
        bool allowed;
    } cases[] = {
        {OPEN_WRITE | SHARE_DENYALL, OPEN_READ, false},
        {OPEN_WRITE | SHARE_DENYALL, OPEN_READ | SHARE_DENYNONE, false},
        {OPEN_READ | SHARE_DENYWRITE, OPEN_READ | SHARE_DENYNONE, true},
        {OPEN_READ | SHARE_DENYWRITE, OPEN_WRITE, false},
        {OPEN_READ | SHARE_DENYWRITE, OPEN_READWRITE | SHARE_DENYNONE, false},
        {OPEN_READ | SHARE_DENYNONE, OPEN_WRITE | SHARE_DENYALL, false},
        {OPEN_READ | SHARE_DENYNONE, OPEN_READ | SHARE_DENYWRITE, true},
        {OPEN_WRITE, OPEN_READ | SHARE_DENYWRITE, false},
        {OPEN_WRITE, OPEN_WRITE, true},
        {OPEN_READ, OPEN_WRITE | SHARE_DENYREAD, false},
        {OPEN_WRITE, OPEN_WRITE | SHARE_DENYREAD, true},
        {OPEN_READ | SHARE_DENYWRITE, OPEN_READ | SHARE_DENYWRITE, true},
        {OPEN_WRITE | SHARE_DENYREAD, OPEN_WRITE | SHARE_DENYREAD, true},
        {OPEN_READ | SHARE_DENYREAD, OPEN_WRITE, true},
        {OPEN_READ | SHARE_DENYREAD, OPEN_READ | SHARE_DENYNONE, false},
        {OPEN_WRITE | SHARE_DENYNONE, OPEN_READ | SHARE_DENYREAD, true},
        {OPEN_READ | SHARE_DENYNONE, OPEN_READ | SHARE_DENYALL, false},
        {OPEN_READWRITE | SHARE_DENYALL, OPEN_READ | SHARE_DENYNONE, false},
        {OPEN_READWRITE | SHARE_DENYWRITE, OPEN_READ | SHARE_DENYWRITE, false},
        {OPEN_READWRITE | SHARE_DENYWRITE, OPEN_READ | SHARE_DENYNONE, true},
    };
    // For example, a read-write open denying writes accepts a reader that denies nothing, but
    // refuses one that denies writes, because the first open is itself writing.
    for (const auto& t : cases) {
        int a = dosopen("C:\\LIST.TXT", t.first);
        ASSERT_GE(a, 5);
        int b = dosopen("C:\\LIST.TXT", t.second);
        EXPECT_EQ(b >= 0, t.allowed) << std::hex << t.first << " then " << t.second;
        if (b >= 0) {
            EXPECT_EQ(dosclose(b), 0);
        } else {
            // A sharing conflict has its own pair, error 32 with action 2; the other failures
            // checked here give action 3.
            EXPECT_EQ(lasterror, 32);
            EXPECT_EQ(erraction, 2);
        }
        // A handle left open would go on denying access in the next row, which uses the same file.
        EXPECT_EQ(dosclose(a), 0);
    }

    // A create over a file that another open keeps from being written is refused, and
    // the sharing rules apply to the new content too.
    int reader = dosopen("C:\\LIST.TXT", OPEN_READ | SHARE_DENYWRITE);
    ASSERT_GE(reader, 5);
    EXPECT_EQ(doscreate("C:\\LIST.TXT", OPEN_WRITE | SHARE_DENYALL, 0), -1);
    EXPECT_EQ(lasterror, 32);
    EXPECT_EQ(dosclose(reader), 0);
    int writer = doscreate("C:\\LIST.TXT", OPEN_WRITE | SHARE_DENYALL, 0);
    ASSERT_GE(writer, 5);
    EXPECT_EQ(dosopen("C:\\LIST.TXT", OPEN_READ), -1);
    EXPECT_EQ(lasterror, 32);
    EXPECT_EQ(dosclose(writer), 0);
    // Neither the refused create nor the finished one may leave a second entry behind.
    EXPECT_EQ(entries(c), 1u);

    // So they do to a file that was not there, and a second open they allow sees it.
    for (const auto& [mode, allowed] : {std::pair{OPEN_WRITE | SHARE_DENYREAD, false},
                                        std::pair{OPEN_WRITE | SHARE_DENYNONE, true}}) {
        writer = doscreate("C:\\NEW.TXT", mode, 0);
        ASSERT_GE(writer, 5);
        ASSERT_EQ(doswrite(writer, "new", 3), 3);
        const int second = dosopen("C:\\NEW.TXT", OPEN_READ);
        EXPECT_EQ(second >= 0, allowed) << std::hex << mode;
        if (second >= 0) {
            char buf[4] = {};
            // The writer is still open here, so its bytes must be readable before its close.
            EXPECT_EQ(dosread(second, buf, 3), 3);
            EXPECT_STREQ(buf, "new");
            EXPECT_EQ(dosclose(second), 0);
        } else {
            EXPECT_EQ(lasterror, 32);
        }
        EXPECT_EQ(dosclose(writer), 0);
    }
}

// Tries each way of changing a read-only file, then shows that reading still works and the content
// is intact.
TEST_F(doshandles, ReadOnlyFilesRefuseWriting) {
    // Mode bits without any write permission mean read-only even for root.
    put(c + "/locked.txt", "keep");
    chmod((c + "/locked.txt").c_str(), 0444);
    for (int mode : {OPEN_WRITE, OPEN_READWRITE}) {
        EXPECT_EQ(dosopen("C:\\LOCKED.TXT", mode), -1);
        EXPECT_EQ(lasterror, 5);
    }
    EXPECT_EQ(doscreate("C:\\LOCKED.TXT", OPEN_WRITE, 0), -1);
    EXPECT_EQ(lasterror, 5);
    EXPECT_EQ(dosappend("C:\\LOCKED.TXT", OPEN_WRITE), -1);
    EXPECT_EQ(lasterror, 5);
    // Linux would allow this removal, since it asks for write permission on the directory and not
    // on the file. The refusal therefore has to come from the DOS layer.
    EXPECT_EQ(dosdelete("C:\\LOCKED.TXT"), -1);
    EXPECT_EQ(lasterror, 5);
    int h = dosopen("C:\\LOCKED.TXT", OPEN_READ);
    EXPECT_GE(h, 5);
    EXPECT_EQ(dosclose(h), 0);
    EXPECT_EQ(get(c + "/locked.txt"), "keep");
}

// An endless device or a FIFO behind a file's name would make a copy or a load run
// for ever: only ordinary files open, in every mode.
TEST_F(doshandles, OnlyOrdinaryFilesOpen) {
    // A plain Linux open of a FIFO waits for the other end, so a lapse here would show as a test
    // that hangs.
    ASSERT_EQ(mkfifo((c + "/fifo.lst").c_str(), 0644), 0);
    // The link itself is harmless to look at; what it leads to must decide.
    std::filesystem::create_symlink("/dev/zero", c + "/zero.lst");
    for (const char* path : {"C:\\FIFO.LST", "C:\\ZERO.LST"}) {
        for (int mode : {0x00, 0x40, 0x02}) {
            SCOPED_TRACE(std::string(path) + " mode " + std::to_string(mode));
            EXPECT_EQ(dosopen(path, mode), -1);
            EXPECT_EQ(lasterror, 5);
        }
        EXPECT_EQ(dosappend(path, OPEN_WRITE), -1);
    }
}

TEST_F(doshandles, AccessDeniedByPermissionsForOrdinaryUsers) {
    if (geteuid() == 0) GTEST_SKIP() << "root is refused nothing by permissions";
    put(c + "/secret.txt", "x");
    // Mode 0200 has a write bit, so the file is not read-only in the DOS sense, and only the
    // system's permission check can refuse the read.
    chmod((c + "/secret.txt").c_str(), 0200);
    EXPECT_EQ(dosopen("C:\\SECRET.TXT", OPEN_READ), -1);
    EXPECT_EQ(lasterror, 5);
    EXPECT_EQ(erraction, 3);
}

// Sets a time through a handle and reads it back both through that handle and from the directory
// search after the close.
TEST_F(doshandles, FileDateAndTimeSetAndReadBack) {
    put(c + "/stamp.txt", "x");
    // The year since 1980 starts at bit 9, the month at bit 5 and the day at bit 0: 43, 11 and 30
    // make 22398.
    const uint16_t date = ((2023 - 1980) << 9) | (11 << 5) | 30;  // 30 November 2023
    // Seconds are kept in steps of two, so 29 stands for 58 and an odd second could not be read
    // back.
    const uint16_t time = (23 << 11) | (59 << 5) | 29;            // 23:59:58
    int h = dosopen("C:\\STAMP.TXT", OPEN_READWRITE);
    ASSERT_GE(h, 5);
    EXPECT_EQ(dossetftime(h, date, time), 0);
    // A write on Linux moves the modification time to now, so the time that was set has to be held
    // against it.
    EXPECT_EQ(doswrite(h, "more", 4), 4);  // writing afterwards does not move it
    uint16_t d = 0, t = 0;
    EXPECT_EQ(dosgetftime(h, &d, &t), 0);
    EXPECT_EQ(d, date);
    EXPECT_EQ(t, time);
    EXPECT_EQ(dosclose(h), 0);

    findarea area{};
    ASSERT_EQ(dosfindfirst("C:\\STAMP.TXT", 0x20, &area), 0);
    EXPECT_EQ(area.date, date);
    EXPECT_EQ(area.time, time);

    // The same through a create, whose file appears only at close.
    h = doscreate("C:\\COPY.TXT", OPEN_WRITE, 0);
    ASSERT_GE(h, 5);
    EXPECT_EQ(doswrite(h, "copy", 4), 4);
    EXPECT_EQ(dossetftime(h, date, time), 0);
    EXPECT_EQ(dosclose(h), 0);
    ASSERT_EQ(dosfindfirst("C:\\COPY.TXT", 0x20, &area), 0);
    EXPECT_EQ(area.date, date);
    EXPECT_EQ(area.time, time);
}

// Each row gives the content before the append and the start of the file after "new" is written.
TEST_F(doshandles, AppendGoesAfterTheLastByteThatIsNotCtrlZ) {
    struct {
        std::string before;
        std::string after;
    } cases[] = {
        {"AB\x1a\x1a", "ABnew"},
        {"", "new"},
        {"\x1a\x1a\x1a", "new"},
        {"AB", "ABnew"},
        {"A\x1a"
         "B",
         "A\x1a"
         "Bnew"},
        {std::string(1500, 'x') + std::string(1200, '\x1a'), std::string(1500, 'x') + "new"},
    };
    for (const auto& t : cases) {
        put(c + "/log.txt", t.before);
        int h = dosappend("C:\\LOG.TXT", OPEN_WRITE);
        ASSERT_GE(h, 5);
        EXPECT_EQ(lasterror, 0);
        EXPECT_EQ(doswrite(h, "new", 3), 3);
        // The append overwrites trailing Ctrl-Z bytes but does not cut the file. In the last row
        // 2700 bytes stay 2700, as the text ends at 1503; "AB" with two Ctrl-Z grows from 4 to 5.
        EXPECT_EQ(dosseek(h, 0, 2),
                  static_cast<int32_t>(t.before.size() > t.after.size() ? t.before.size()
                                                                        : t.after.size()));
        EXPECT_EQ(dosclose(h), 0);
        std::string have = get(c + "/log.txt");
        // Only the beginning is compared, because old Ctrl-Z bytes may still follow the new text.
        EXPECT_EQ(have.substr(0, t.after.size()), t.after);
    }

    // A missing file is created; a file that cannot be opened for another reason is left.
    int h = dosappend("C:\\FRESH.TXT", OPEN_WRITE);
    ASSERT_GE(h, 5);
    EXPECT_EQ(doswrite(h, "one", 3), 3);
    EXPECT_EQ(dosclose(h), 0);
    EXPECT_EQ(get(c + "/FRESH.TXT"), "one");
    int holder = dosopen("C:\\FRESH.TXT", OPEN_READ | SHARE_DENYWRITE);
    ASSERT_GE(holder, 5);
    // Falling back to a create after this failure would empty a file that another open protects,
    // which the unchanged content below rules out.
    EXPECT_EQ(dosappend("C:\\FRESH.TXT", OPEN_WRITE), -1);
    EXPECT_EQ(lasterror, 32);
    EXPECT_EQ(dosclose(holder), 0);
    EXPECT_EQ(get(c + "/FRESH.TXT"), "one");
}

}  // namespace
