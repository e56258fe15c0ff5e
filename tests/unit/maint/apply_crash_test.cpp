// A run killed at every step that changes a file: the listings are always whole, and the
// undo then puts back what the work list records. A run whose n-th change fails as on a
// full disk or a read-only directory ends with whole listings, and when it is abandoned
// with everything put back. The platform's file calls are wrapped at link time (see
// CMakeLists.txt) so that a forked run can be killed or failed at its n-th change.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "apply_board.h"
#include "platform/console.h"

namespace {

long killat = 0;  // 0: never
long failat = 0;  // 0: never
long changes = 0;

// False when this change is to fail with `error`.
bool change(int error) {
    ++changes;
    if (changes == killat) raise(SIGKILL);
    if (changes != failat) return true;
    errno = error;
    return false;
}

}  // namespace

extern "C" {
ssize_t __real_write(int fd, const void* buf, size_t n);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);
int __real_ftruncate(int fd, off_t length);
int __real_futimens(int fd, const struct timespec times[2]);
int __real_fchmod(int fd, mode_t mode);

ssize_t __wrap_write(int fd, const void* buf, size_t n) {
    return change(ENOSPC) ? __real_write(fd, buf, n) : -1;
}
int __wrap_rename(const char* from, const char* to) {
    return change(EACCES) ? __real_rename(from, to) : -1;
}
int __wrap_unlink(const char* path) {
    return change(EACCES) ? __real_unlink(path) : -1;
}
int __wrap_ftruncate(int fd, off_t length) {
    return change(ENOSPC) ? __real_ftruncate(fd, length) : -1;
}
int __wrap_futimens(int fd, const struct timespec times[2]) {
    return change(EACCES) ? __real_futimens(fd, times) : -1;
}
int __wrap_fchmod(int fd, mode_t mode) {
    return change(EACCES) ? __real_fchmod(fd, mode) : -1;
}
}

class ApplyCrash : public ApplyBoard {
  protected:
    // What the operator keeps: every ordinary file but the backups, the work list, the
    // record store's swap files and the hidden replacement files a killed run leaves.
    std::map<std::string, std::string> kept() const {
        std::map<std::string, std::string> files = snapshot();
        std::erase_if(files, [](const auto& item) {
            const std::string name = std::filesystem::path(item.first).filename().string();
            return name.starts_with(".") || name.ends_with(".$$$");
        });
        return files;
    }

    void putback(const std::string& saved) {
        for (const auto& item : std::filesystem::directory_iterator(root))
            std::filesystem::remove_all(item.path());
        std::filesystem::copy(saved, root, std::filesystem::copy_options::recursive);
    }

    // The run in a child process, killed before its `at`-th change or with its `fault`-th
    // change failing (0: neither). The child's exit status: 0 done, 1 abandoned, 2 the
    // fault was never reached; -1 when it was killed.
    static int run(long at, long fault = 0) {
        const pid_t child = fork();
        if (child == 0) {
            killat = at;
            failat = fault;
            changes = 0;
            type("Y\n\n\n");
            dirrec rec{};
            const int result = getdirrec(0, 1, &rec) == 0 ? applymarks(rec, "", 0, 1, false) : -2;
            _exit(changes < fault ? 2 : result == 0 ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
        EXPECT_TRUE(WIFEXITED(status)) << "the run crashed at " << at << "/" << fault;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }

    void markrun() {
        defrec.deletetagged = 'N';  // the question is answered with Esc: nothing deleted
        edit("ALPHA.ZIP", [](entryfields& e) { e.mark = MARK_DELETE; });
        edit("BRAVO.ZIP", [](entryfields& e) {
            e.mark = MARK_COPY;
            target(e, 0, 2);
        });
        edit("CHARLIE.ZIP", [](entryfields& e) { target(e, 0, 2); });
        edit("DELTA.ZIP", [](entryfields& e) {
            std::strcpy(e.name, "DELTA2.ZIP");
            target(e, 0, 2);
        });
        edit("ECHO.ZIP", [](entryfields& e) { target(e, 0, 3); });  // a listing made new
        pristine = kept();
        saved = root + ".saved";
        std::filesystem::copy(root, saved, std::filesystem::copy_options::recursive);
        olddir1 = readfile("C:\\LST\\DIR1");
        olddir2 = readfile("C:\\LST\\DIR2");
        ASSERT_EQ(run(0), 0);
        newdir1 = readfile("C:\\LST\\DIR1");
        newdir2 = readfile("C:\\LST\\DIR2");
        ASSERT_NE(newdir1, olddir1);
        ASSERT_NE(newdir2, olddir2);
    }

    void TearDown() override {
        if (!saved.empty()) std::filesystem::remove_all(saved);
        ApplyBoard::TearDown();
    }

    void expectwhole(const char* when, long step) {
        const std::string dir1 = readfile("C:\\LST\\DIR1");
        const std::string dir2 = readfile("C:\\LST\\DIR2");
        EXPECT_TRUE(dir1 == olddir1 || dir1 == newdir1) << "DIR1 cut, " << when << step;
        EXPECT_TRUE(dir2 == olddir2 || dir2 == newdir2) << "DIR2 cut, " << when << step;
    }

    // Whole lines, each one of the listings' lines before or after a complete run.
    bool knownlines(const std::string& text) const {
        const std::string all = olddir1 + olddir2 + newdir1 + newdir2;
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find("\r\n", at);
            if (end == std::string::npos) return false;
            const std::string line = text.substr(at, end + 2 - at);
            if (("\n" + all).find("\n" + line) == std::string::npos) return false;
            at = end + 2;
        }
        return true;
    }

    std::map<std::string, std::string> pristine;
    std::string saved;
    std::string olddir1, olddir2, newdir1, newdir2;
};

TEST_F(ApplyCrash, AKillAtAnyStepLeavesWholeListingsAndTheUndoRecovers) {
    markrun();
    long at = 1;
    for (; at < 1000; ++at) {
        putback(saved);
        if (run(at) != -1) break;
        expectwhole("killed at step ", at);
        type("Y\n");
        undolast();
        EXPECT_EQ(kept(), pristine) << "not recovered after a kill at step " << at;
    }
    EXPECT_GT(at, 10) << "the kills did not reach the run's changes";
}

TEST_F(ApplyCrash, AFailedChangeEndsWholeAndAnAbandonedRunPutsEverythingBack) {
    markrun();
    long fault = 1;
    for (; fault < 1000; ++fault) {
        putback(saved);
        const int result = run(0, fault);
        if (result == 2) break;
        // A finished run may have left single entries where they were ("Unchanged :").
        if (result == 0) {
            EXPECT_TRUE(knownlines(readfile("C:\\LST\\DIR1"))) << "DIR1 cut at call " << fault;
            EXPECT_TRUE(knownlines(readfile("C:\\LST\\DIR2"))) << "DIR2 cut at call " << fault;
        } else {
            EXPECT_EQ(kept(), pristine) << "abandoned at call " << fault;
        }
    }
    EXPECT_GT(fault, 10) << "the faults did not reach the run's file calls";
}

// BRAVO.ZIP to be renamed to X.ZIP, another file that is there: the overwrite is
// declined. Killed at any step, the run leaves no record of a rename that never
// happened, so that an undo agreeing to everything still finds both files as they were.
TEST_F(ApplyCrash, AKillAroundADeclinedOverwriteLeavesBothFiles) {
    writefile("C:\\DL1\\X.ZIP", "another file, of another size");
    edit("BRAVO.ZIP", [](entryfields& e) { std::strcpy(e.name, "X.ZIP"); });
    pristine = kept();
    saved = root + ".saved";
    std::filesystem::copy(root, saved, std::filesystem::copy_options::recursive);
    long at = 1;
    for (; at < 1000; ++at) {
        putback(saved);
        if (run(at) != -1) break;
        type("Y\nY\n");
        undolast();
        while (bioskeyavail()) bioskeyread();
        EXPECT_EQ(kept(), pristine) << "killed at step " << at;
    }
    EXPECT_GT(at, 3) << "the kills did not reach the run's changes";
    EXPECT_EQ(readfile("C:\\DL1\\BRAVO.ZIP"), "data of BRAVO.ZIP");
}
