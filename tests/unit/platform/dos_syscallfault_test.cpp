// Failing system calls under the whole-file replacement and the reads: what the program
// sees, and what is left on disk.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <ostream>

#include "dos_testtree.h"
#include "platform/dos.h"
#include "platform/dos_retired.h"
#include "platform/sysfault.h"

namespace {

class dosfault : public dostree {
  protected:
    void SetUp() override {
        dostree::SetUp();
        sysfaultclear();
        dosreleaseretired();
    }
    void TearDown() override {
        sysfaultclear();
        dostree::TearDown();
    }
};

struct closecase {
    const char* name;
    syscallkind kind;
    int err;
    uint16_t code;  // lasterror after the failed close
};

void PrintTo(const closecase& c, std::ostream* os) {
    *os << c.name;
}

class ReplacementClose : public dosfault, public ::testing::WithParamInterface<closecase> {};

// A close or a rename that fails at the end of a replacement: the close reports it, the
// old file keeps its bytes, and no hidden file stays behind.
TEST_P(ReplacementClose, FailureKeepsTheOldFile) {
    const closecase& k = GetParam();
    put(c + "/list.txt", "old content");
    const int h = doscreate("C:\\LIST.TXT", OPEN_WRITE, 0);
    ASSERT_GE(h, 5);
    ASSERT_EQ(doswrite(h, "new", 3), 3);
    sysfaultarm(k.kind, 1, k.err);
    EXPECT_EQ(dosclose(h), -1);
    EXPECT_EQ(lasterror, k.code);
    EXPECT_EQ(get(c + "/list.txt"), "old content");
    EXPECT_EQ(entries(c), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacementClose,
    ::testing::Values(closecase{"CloseFailsOnAFullDisk", syscallkind::close, ENOSPC, 39},
                      closecase{"CloseFailsOnAFailingDisk", syscallkind::close, EIO, 83},
                      closecase{"RenameRefused", syscallkind::rename, EACCES, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// A read that fails after part of the bytes came in gives them back: the retry reads
// them again instead of going on after them.
TEST_F(dosfault, AFailedReadGivesBackWhatItHadRead) {
    put(c + "/data.txt", "abc");
    const int h = dosopen("C:\\DATA.TXT", OPEN_READ);
    ASSERT_GE(h, 5);
    char buf[10] = {};
    sysfaultarm(syscallkind::read, 2, EIO);  // the call after the one that got "abc"
    EXPECT_EQ(dosread(h, buf, sizeof buf), -1);
    EXPECT_EQ(lasterror, 83);
    EXPECT_EQ(critcode, 11);  // read fault
    char again[10] = {};
    EXPECT_EQ(dosread(h, again, sizeof again), 3);
    EXPECT_STREQ(again, "abc");
    EXPECT_EQ(dosclose(h), 0);
}

// Descriptors of this process open on the file numbered `ino`, with or without a name.
int descriptorson(ino_t ino) {
    int n = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        struct stat st {};
        if (stat(fd.path().c_str(), &st) == 0 && st.st_ino == ino) ++n;
    }
    return n;
}

ino_t inodeof(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

void replace(const char* path, const char* content) {
    const int h = doscreate(path, OPEN_WRITE, 0);
    ASSERT_GE(h, 5);
    ASSERT_EQ(doswrite(h, content, static_cast<unsigned>(strlen(content))), strlen(content));
    ASSERT_EQ(dosclose(h), 0);
}

// A replaced file whose last name went is held until a release; one with another name
// is let go at once. A write or a create that finds the disk full gets the held files'
// space back and is made again; with nothing held, it fails as before.
TEST_F(dosfault, ReplacedFilesAreHeldUntilTheirSpaceIsWanted) {
    put(c + "/list.txt", "old listing");
    put(c + "/other.txt", "old other");
    ASSERT_EQ(link((c + "/other.txt").c_str(), (c + "/alias.txt").c_str()), 0);
    const ino_t oldlist = inodeof(c + "/list.txt"), oldother = inodeof(c + "/other.txt");

    replace("C:\\LIST.TXT", "new listing");
    replace("C:\\OTHER.TXT", "new other");
    EXPECT_EQ(get(c + "/list.txt"), "new listing");
    EXPECT_EQ(get(c + "/alias.txt"), "old other");
    EXPECT_EQ(descriptorson(oldlist), 1);
    EXPECT_EQ(descriptorson(oldother), 0);
    EXPECT_TRUE(dosreleaseretired());
    EXPECT_EQ(descriptorson(oldlist), 0);
    EXPECT_FALSE(dosreleaseretired());

    const ino_t held = inodeof(c + "/list.txt");
    replace("C:\\LIST.TXT", "third listing");
    ASSERT_EQ(descriptorson(held), 1);
    int h = doscreate("C:\\NEW.TXT", OPEN_WRITE, 0);
    ASSERT_GE(h, 5);
    sysfaultarm(syscallkind::write, 1, ENOSPC);
    EXPECT_EQ(doswrite(h, "made", 4), 4);
    EXPECT_EQ(descriptorson(held), 0);
    EXPECT_EQ(dosclose(h), 0);
    EXPECT_EQ(get(c + "/NEW.TXT"), "made");

    // So does a create that finds no inode free.
    const ino_t replaced = inodeof(c + "/NEW.TXT");
    replace("C:\\NEW.TXT", "made again");
    ASSERT_EQ(descriptorson(replaced), 1);
    sysfaultarm(syscallkind::open, 1, ENOSPC);
    replace("C:\\NEW.TXT", "made");
    EXPECT_EQ(descriptorson(replaced), 0);
    EXPECT_EQ(get(c + "/NEW.TXT"), "made");

    dosreleaseretired();
    h = doscreate("C:\\NEW.TXT", OPEN_WRITE, 0);
    ASSERT_GE(h, 5);
    sysfaultarm(syscallkind::write, 1, ENOSPC);
    EXPECT_EQ(doswrite(h, "lost", 4), 0);  // as DOS: a full disk takes none of it
    EXPECT_EQ(dosclose(h), -1);
    EXPECT_EQ(get(c + "/NEW.TXT"), "made");
}

// Held files add up to 1 GiB at most: past that, the next is let go at once; a release
// makes room again.
TEST_F(dosfault, HeldFilesTakeAGigabyteAtMost) {
    struct step {
        off_t size;  // 0: release the held files
        int held;
    };
    const step steps[] = {
        {off_t{600} << 20, 1}, {off_t{600} << 20, 0}, {1000, 1}, {0, 0}, {off_t{600} << 20, 1}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (steps[i].size == 0) {
            EXPECT_TRUE(dosreleaseretired());
            continue;
        }
        const std::string path = c + "/big" + std::to_string(i) + ".txt";
        put(path, "");
        ASSERT_EQ(truncate(path.c_str(), steps[i].size), 0);  // sparse: no space taken
        const ino_t old = inodeof(path);
        replace(("C:\\BIG" + std::to_string(i) + ".TXT").c_str(), "new");
        EXPECT_EQ(descriptorson(old), steps[i].held) << "step " << i;
    }
}

// A file linked to while its replacement was written keeps a name: it is not held, and an
// open of that name does not meet the replaced handle's sharing locks.
TEST_F(dosfault, AFileLinkedDuringItsReplacementIsLetGo) {
    put(c + "/list.txt", "old");
    const int h = doscreate("C:\\LIST.TXT", OPEN_WRITE, 0);
    ASSERT_GE(h, 5);
    ASSERT_EQ(link((c + "/list.txt").c_str(), (c + "/keep.txt").c_str()), 0);
    ASSERT_EQ(doswrite(h, "new", 3), 3);
    ASSERT_EQ(dosclose(h), 0);
    EXPECT_EQ(descriptorson(inodeof(c + "/keep.txt")), 0);
    const int r = dosopen("C:\\KEEP.TXT", OPEN_READ | SHARE_DENYWRITE);
    EXPECT_GE(r, 5) << "error " << lasterror;
    if (r >= 0) {
        EXPECT_EQ(dosclose(r), 0);
    }
}

// Every other call that finds the disk full, and the free space asked for, let the held
// files go: the rename of a new name (a directory block) and a mkdir (an inode) are made
// again and succeed; a close that reports it (NFS) has lost the content, but the retry
// the operator is offered finds the space.
TEST_F(dosfault, EveryFullDiskLetsTheHeldFilesGo) {
    struct fullcase {
        const char* name;
        syscallkind kind;  // count: no fault
        int err;
        int (*call)(const std::string& c);
        int result;
    };
    const fullcase cases[] = {
        {"rename", syscallkind::rename, ENOSPC,
         [](const std::string&) {
             const int h = doscreate("C:\\NEW.TXT", OPEN_WRITE, 0);
             return h < 0 || doswrite(h, "made", 4) != 4 ? -2 : dosclose(h);
         },
         0},
        {"mkdir", syscallkind::mkdir, ENOSPC,
         [](const std::string& c) {
             return dosmkdir("C:\\SUB") == 0 && std::filesystem::is_directory(c + "/SUB") ? 0 : -1;
         },
         0},
        {"close", syscallkind::close, EDQUOT,
         [](const std::string&) {
             const int h = doscreate("C:\\NEW.TXT", OPEN_WRITE, 0);
             return h < 0 || doswrite(h, "made", 4) != 4 ? -2 : dosclose(h);
         },
         -1},
        {"free space", syscallkind::count, 0,
         [](const std::string&) {
             uint64_t freebytes = 0, total = 0;
             return dosdiskfree(3, &freebytes, &total);
         },
         0},
    };
    for (const fullcase& t : cases) {
        SCOPED_TRACE(t.name);
        std::filesystem::remove_all(c + "/SUB");
        std::filesystem::remove(c + "/NEW.TXT");
        put(c + "/list.txt", "old");
        const ino_t held = inodeof(c + "/list.txt");
        replace("C:\\LIST.TXT", "new");
        ASSERT_EQ(descriptorson(held), 1);
        if (t.kind != syscallkind::count) sysfaultarm(t.kind, 1, t.err);
        EXPECT_EQ(t.call(c), t.result);
        EXPECT_EQ(descriptorson(held), 0);
        sysfaultclear();
    }
}

}  // namespace
