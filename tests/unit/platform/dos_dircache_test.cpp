#include "platform/dos_dircache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "dos_testtree.h"
#include "platform/dos.h"

namespace {

// Each case runs with inotify watches and with the directory's time as the only witness.
class dosdircache : public dostree, public ::testing::WithParamInterface<bool> {
  protected:
    std::string dir;

    void SetUp() override {
        dostree::SetUp();
        dosdircachereset(GetParam());
        dir = c + "/files";
        put(dir + "/old.zip", "x");
        put(dir + "/Keep.txt", "x");
        settle();
    }

    void TearDown() override {
        dosdircachereset(true);
        dostree::TearDown();
    }

    // Last changed an hour ago, so that an index witnessed by the time can be trusted.
    void settle() const {
        timespec past[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
        for (const std::string& path : {c, dir})
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
    }

    static void inotherprocess(const std::function<void()>& change) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            change();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
    }

    static void createdos(const char* path) {
        const int h = doscreate(path, OPEN_WRITE, 0);
        ASSERT_GE(h, 0) << path;
        ASSERT_EQ(doswrite(h, "data", 4), 4);
        ASSERT_EQ(dosclose(h), 0);
    }
};

struct foreignchange {
    const char* what;
    std::function<void(const std::string& dir)> change;
    const char* name;     // looked up after the change
    const char* spelled;  // what the lookup must give
};

TEST_P(dosdircache, AChangeByAnotherProgramIsSeenByTheNextLookup) {
    const std::vector<foreignchange> cases = {
        {"created by another process",
         [](const std::string& d) {
             inotherprocess(
                 [&] { close(open((d + "/new.zip").c_str(), O_CREAT | O_WRONLY, 0644)); });
         },
         "NEW.ZIP", "new.zip"},
        {"removed by another process",
         [](const std::string& d) { inotherprocess([&] { unlink((d + "/old.zip").c_str()); }); },
         "OLD.ZIP", ""},
        {"created behind the layer", [](const std::string& d) { put(d + "/Late.arc", "x"); },
         "LATE.ARC", "Late.arc"},
        {"renamed behind the layer",
         [](const std::string& d) {
             ASSERT_EQ(std::rename((d + "/Keep.txt").c_str(), (d + "/moved.txt").c_str()), 0);
         },
         "KEEP.TXT", ""},
        {"a second spelling that sorts first",
         [](const std::string& d) { put(d + "/KEEP.txt", "x"); }, "KEEP.TXT", "KEEP.txt"},
    };
    for (const foreignchange& t : cases) {
        std::filesystem::remove_all(dir);
        put(dir + "/old.zip", "x");
        put(dir + "/Keep.txt", "x");
        settle();
        // Both lookups index the directory (the first name is missing, so the exact
        // spelling does not answer); the change then comes between two lookups.
        ASSERT_EQ(dosfindname(dir, "NONE.TXT"), "") << t.what;
        ASSERT_EQ(dosindexedname(dir, t.name), dosfindname(dir, t.name)) << t.what;
        t.change(dir);
        EXPECT_EQ(dosfindname(dir, t.name), t.spelled) << t.what;
        EXPECT_EQ(dosindexedname(dir, t.name), t.spelled) << t.what;
        dosdircachereset(GetParam());
    }
}

// Creating, renaming and deleting names through the DOS calls, with lookups of names
// not there in between (each of which the index answers), reads no directory again.
TEST_P(dosdircache, OwnChangesKeepTheIndexWithoutReadingTheDirectoryAgain) {
    std::string linuxpath;
    ASSERT_EQ(dostolinux("C:\\FILES\\NONE.TXT", linuxpath), 0);
    const long reads = dosdirreads();
    ASSERT_EQ(reads, 2);  // C:\ and C:\FILES
    for (int i = 0; i < 20; ++i) {
        const std::string name = "C:\\FILES\\F" + std::to_string(i) + ".TXT";
        ASSERT_EQ(dostolinux(name.c_str(), linuxpath), 0);  // a miss
        createdos(name.c_str());
        EXPECT_EQ(dosindexedname(dir, "F" + std::to_string(i) + ".TXT"),
                  "F" + std::to_string(i) + ".TXT");
    }
    ASSERT_EQ(dosrename("C:\\FILES\\KEEP.TXT", "C:\\FILES\\KEPT.TXT"), 0);
    ASSERT_EQ(dosdelete("C:\\FILES\\OLD.ZIP"), 0);
    ASSERT_EQ(dosmkdir("C:\\FILES\\SUB"), 0);
    EXPECT_EQ(dosindexedname(dir, "KEEP.TXT"), "");
    EXPECT_EQ(dosindexedname(dir, "KEPT.TXT"), "KEPT.TXT");
    EXPECT_EQ(dosindexedname(dir, "OLD.ZIP"), "");
    EXPECT_EQ(dosindexedname(dir, "SUB"), "SUB");
    EXPECT_EQ(dosdirreads(), reads);
    // And a change of someone else's after all that is still seen. Without a watch the
    // witness is the directory's time, which must have moved on from the last own change.
    if (!GetParam()) usleep(50000);
    put(dir + "/other.txt", "x");
    EXPECT_EQ(dosindexedname(dir, "OTHER.TXT"), "other.txt");
}

INSTANTIATE_TEST_SUITE_P(witness, dosdircache, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "watched" : "timed"; });

}  // namespace
