#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include "dos_testtree.h"
#include "platform/dos.h"

namespace {

using dosreplace = dostree;

// Run `work` in a child process and return its exit status (or -1 when it died).
int inchild(const std::function<int()>& work) {
    pid_t pid = fork();
    if (pid == 0) _exit(work());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(dosreplace, TheOldFileStaysUntilTheNewOneIsClosedComplete) {
    put(c + "/list.txt", "old content");
    chmod((c + "/list.txt").c_str(), 0640);
    int h = doscreate("C:\\LIST.TXT", OPEN_READWRITE, 0);
    ASSERT_GE(h, 5);
    EXPECT_EQ(lasterror, 0);
    EXPECT_EQ(doswrite(h, "new", 3), 3);
    EXPECT_EQ(get(c + "/list.txt"), "old content");  // another program still sees the old

    // The handle reads and seeks like any other, and the program itself sees the new file.
    char buf[8] = {};
    EXPECT_EQ(dosseek(h, 0, 0), 0);
    EXPECT_EQ(dosread(h, buf, 3), 3);
    EXPECT_STREQ(buf, "new");
    int again = dosopen("C:\\LIST.TXT", OPEN_READ);
    ASSERT_GE(again, 5);
    EXPECT_EQ(dosread(again, buf, 8), 3);
    EXPECT_EQ(dosclose(again), 0);
    findarea area{};
    ASSERT_EQ(dosfindfirst("C:\\*.*", 0x1F, &area), 0);  // the temporary file is not seen
    EXPECT_STREQ(area.name, "LIST.TXT");
    EXPECT_EQ(dosfindnext(&area), -1);

    EXPECT_EQ(dosclose(h), 0);
    EXPECT_EQ(get(c + "/list.txt"), "new");
    EXPECT_EQ(entries(c), 1u);
    struct stat st {};
    ASSERT_EQ(stat((c + "/list.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the replacement keeps the permissions
}

TEST_F(dosreplace, ADiscardedCreateLeavesTheOldFileOrNone) {
    put(c + "/list.txt", "old content");
    int h = doscreate("C:\\LIST.TXT", OPEN_WRITE, 0);
    ASSERT_GE(h, 5);
    EXPECT_EQ(doswrite(h, "partial", 7), 7);
    EXPECT_EQ(dosdiscard(h), 0);
    EXPECT_EQ(get(c + "/list.txt"), "old content");
    h = doscreate("C:\\NEW.TXT", OPEN_WRITE, 0);
    ASSERT_GE(h, 5);
    EXPECT_EQ(dosdiscard(h), 0);
    EXPECT_EQ(entries(c), 1u) << "neither the new name nor a temporary file is left";
    h = dosopen("C:\\LIST.TXT", OPEN_READ);
    ASSERT_GE(h, 5);
    EXPECT_EQ(dosdiscard(h), 0) << "a plain open is simply closed";
    EXPECT_EQ(get(c + "/list.txt"), "old content");
}

TEST_F(dosreplace, AWriteThatFailsHalfWayLeavesTheOldFile) {
    put(c + "/list.txt", "the old listing");
    const std::string block(4096, 'n');
    int status = inchild([&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit small{8192, 8192};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 10;
        int h = doscreate("C:\\LIST.TXT", OPEN_WRITE, 0);
        if (h < 0) return 11;
        if (doswrite(h, block.data(), 4096) != 4096) return 12;
        if (doswrite(h, block.data(), 4096) != 4096) return 13;
        int short_count = doswrite(h, block.data(), 4096);  // past the limit
        if (short_count != 0 || lasterror != 39 || erraction != 3) return 14;
        if (dosclose(h) != -1 || lasterror != 39) return 15;
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(get(c + "/list.txt"), "the old listing");
    EXPECT_EQ(entries(c), 1u);

    // A program that ends with the handle still open has not finished the file either.
    status = inchild([&] {
        int h = doscreate("C:\\LIST.TXT", OPEN_WRITE, 0);
        if (h < 0 || doswrite(h, "partial", 7) != 7) return 20;
        std::exit(0);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(get(c + "/list.txt"), "the old listing");
    EXPECT_EQ(entries(c), 1u);
}

// A write that the retry policy repeats after a failure must give the whole file; a
// failure that is never made good must still leave the old one.
TEST_F(dosreplace, AFailedWriteRetriedWithTheSameBytesGivesTheWholeFile) {
    const std::string head(6000, 'h');
    std::string tail(4096, 't');
    tail[0] = 'T';
    struct attempt {
        const char* what;
        bool sameagain;  // the failed bytes are written again, else other bytes follow
    };
    for (const attempt& a : {attempt{"retried", true}, attempt{"given up", false}}) {
        SCOPED_TRACE(a.what);
        put(c + "/list.txt", "the old listing");
        int status = inchild([&] {
            signal(SIGXFSZ, SIG_IGN);
            rlimit small{8192, RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 10;
            int h = doscreate("C:\\LIST.TXT", OPEN_WRITE, 0);
            if (h < 0) return 11;
            if (doswrite(h, head.data(), 6000) != 6000) return 12;
            if (doswrite(h, tail.data(), 4096) == 4096) return 13;  // cut at the limit
            rlimit large{RLIM_INFINITY, RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &large) != 0) return 14;
            const std::string next = a.sameagain ? tail : std::string(4096, 'x');
            if (doswrite(h, next.data(), 4096) != 4096) return 15;
            return dosclose(h) == 0 ? 0 : 16;
        });
        if (a.sameagain) {
            EXPECT_EQ(status, 0);
            const std::string written = get(c + "/list.txt");
            EXPECT_EQ(written.size(), head.size() + tail.size());
            EXPECT_TRUE(written == head + tail) << "the retried bytes are where they belong";
        } else {
            EXPECT_EQ(status, 16);
            EXPECT_EQ(get(c + "/list.txt"), "the old listing");
        }
        EXPECT_EQ(entries(c), 1u);
    }
}

TEST_F(dosreplace, ACloseThatCannotPutTheFileInPlaceFails) {
    int h = doscreate("C:\\LIST.TXT", OPEN_WRITE, 0);
    ASSERT_GE(h, 5);
    EXPECT_EQ(doswrite(h, "new", 3), 3);
    std::filesystem::create_directory(c + "/LIST.TXT");  // the name is taken meanwhile
    EXPECT_EQ(dosclose(h), -1);
    EXPECT_EQ(lasterror, 5);
    EXPECT_EQ(erraction, 3);
    EXPECT_TRUE(std::filesystem::is_directory(c + "/LIST.TXT"));
    EXPECT_EQ(entries(c), 1u) << "no temporary file is left";
}

TEST_F(dosreplace, DeletingAFileBeingCreatedMakesItGone) {
    put(c + "/work.lst", "old");
    int h = doscreate("C:\\WORK.LST", OPEN_WRITE, 0);
    ASSERT_GE(h, 5);
    EXPECT_EQ(doswrite(h, "new", 3), 3);
    EXPECT_EQ(dosdelete("C:\\WORK.LST"), 0);
    EXPECT_FALSE(exists(c + "/work.lst"));
    EXPECT_EQ(doswrite(h, "more", 4), 4);  // the handle goes on working
    EXPECT_EQ(dosclose(h), 0);
    EXPECT_FALSE(exists(c + "/work.lst"));
    EXPECT_EQ(entries(c), 0u);

    // A new file deleted before its close: there is nothing to delete on disk yet.
    h = doscreate("C:\\SWAP.$$$", OPEN_READWRITE, 0);
    ASSERT_GE(h, 5);
    EXPECT_EQ(dosdelete("C:\\SWAP.$$$"), 0);
    EXPECT_EQ(dosclose(h), 0);
    EXPECT_EQ(entries(c), 0u);
    EXPECT_EQ(dosdelete("C:\\SWAP.$$$"), -1);
    EXPECT_EQ(lasterror, 2);

    // A delete that is refused leaves the create to finish.
    put(c + "/keep.txt", "old");
    h = doscreate("C:\\KEEP.TXT", OPEN_WRITE, 0);
    ASSERT_GE(h, 5);
    EXPECT_EQ(doswrite(h, "new", 3), 3);
    chmod((c + "/keep.txt").c_str(), 0444);
    EXPECT_EQ(dosdelete("C:\\KEEP.TXT"), -1);
    EXPECT_EQ(lasterror, 5);
    EXPECT_EQ(dosclose(h), 0);
    EXPECT_EQ(get(c + "/keep.txt"), "new");
}

TEST_F(dosreplace, CreatesKeepLinksAndMakeReadOnlyFilesOnRequest) {
    put(d + "/real.txt", "real");
    std::filesystem::create_symlink(d + "/real.txt", c + "/link.txt");
    int h = doscreate("C:\\LINK.TXT", OPEN_WRITE, 0);
    ASSERT_GE(h, 5);
    EXPECT_EQ(doswrite(h, "through", 7), 7);
    int reader = dosopen("C:\\LINK.TXT", OPEN_READ);
    char buf[8] = {};
    EXPECT_EQ(dosread(reader, buf, 7), 7);
    EXPECT_STREQ(buf, "through");
    EXPECT_EQ(dosclose(reader), 0);
    EXPECT_EQ(dosclose(h), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(c + "/link.txt"));
    EXPECT_EQ(get(d + "/real.txt"), "through");

    h = doscreate("C:\\FIXED.TXT", OPEN_WRITE, ATTR_READONLY);
    ASSERT_GE(h, 5);
    EXPECT_EQ(doswrite(h, "fixed", 5), 5);  // the new handle may still write
    EXPECT_EQ(dosclose(h), 0);
    uint8_t attr = 0;
    EXPECT_EQ(dosgetattr("C:\\FIXED.TXT", &attr), 0);
    EXPECT_EQ(attr, ATTR_ARCHIVE | ATTR_READONLY);
    EXPECT_EQ(get(c + "/FIXED.TXT"), "fixed");

    std::filesystem::create_directories(c + "/dir");
    EXPECT_EQ(doscreate("C:\\DIR", OPEN_WRITE, 0), -1);
    EXPECT_EQ(lasterror, 5);
}

// A link is followed only to a file on a drive; the program's own outputs replace it.
TEST_F(dosreplace, LinksLeadOnlyToFilesOfTheDrives) {
    const std::string out = top + "/out";
    put(out + "/host.dat", "outside");
    put(d + "/real.txt", "inside");
    std::filesystem::create_symlink(out + "/host.dat", c + "/away.lst");
    std::filesystem::create_symlink(d + "/real.txt", c + "/near.lst");

    struct opencase {
        const char* path;
        int mode;
        bool opens;
    };
    const opencase opens[] = {
        {"C:\\AWAY.LST", OPEN_READ, true},  // read where it lies, as the host does
        {"C:\\AWAY.LST", OPEN_READ | OPEN_INDRIVES, false},
        {"C:\\AWAY.LST", OPEN_READWRITE, false},
        {"C:\\AWAY.LST", OPEN_WRITE | SHARE_DENYALL, false},
        {"C:\\NEAR.LST", OPEN_READ | OPEN_INDRIVES, true},
        {"C:\\NEAR.LST", OPEN_READWRITE, true},
    };
    for (const opencase& o : opens) {
        SCOPED_TRACE(std::string(o.path) + " mode " + std::to_string(o.mode));
        const int h = dosopen(o.path, o.mode);
        EXPECT_EQ(h >= 0, o.opens);
        if (h >= 0) {
            EXPECT_EQ(dosclose(h), 0);
        } else {
            EXPECT_EQ(lasterror, DOSERR_LINKOUT);
        }
    }
    EXPECT_EQ(dosappend("C:\\AWAY.LST", OPEN_WRITE), -1);
    EXPECT_EQ(lasterror, DOSERR_LINKOUT);
    EXPECT_EQ(doscreate("C:\\AWAY.LST", OPEN_WRITE, 0), -1);
    EXPECT_EQ(lasterror, DOSERR_LINKOUT);
    EXPECT_EQ(get(out + "/host.dat"), "outside");
    EXPECT_TRUE(std::filesystem::is_symlink(c + "/away.lst"));

    // An output of the program's own replaces the link, wherever it leads.
    for (const char* own : {"C:\\AWAY.LST", "C:\\NEAR.LST"}) {
        const int h = doscreate(own, OPEN_WRITE | SHARE_DENYALL | OPEN_OWNFILE, 0);
        ASSERT_GE(h, 5) << own;
        EXPECT_EQ(doswrite(h, "own", 3), 3);
        EXPECT_EQ(dosclose(h), 0);
    }
    for (const char* name : {"/away.lst", "/near.lst"}) {
        EXPECT_FALSE(std::filesystem::is_symlink(c + name)) << name;
        EXPECT_EQ(get(c + name), "own") << name;
    }
    EXPECT_EQ(get(out + "/host.dat"), "outside");
    EXPECT_EQ(get(d + "/real.txt"), "inside");
}

}  // namespace
