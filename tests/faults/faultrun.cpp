/*
 * Runs work in a forked child with one system call made to fail, and judges the files it leaves.
 * The caller first runs without a fault: that child's call counts tell which calls can be made to
 * fail, and a snapshot of its board is the standard for later runs. Each faulty run's snapshot is
 * then compared with the boards before the work and after the clean run. Nothing is kept here
 * between runs; results travel in the returned values.
 */
#include "faultrun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace {

constexpr unsigned HANG_GUARD_SECONDS = 120;

const char* kindname(syscallkind kind) {
    switch (kind) {
        case syscallkind::open:
            return "open";
        case syscallkind::read:
            return "read";
        case syscallkind::write:
            return "write";
        case syscallkind::close:
            return "close";
        case syscallkind::rename:
            return "rename";
        default:
            return "none";
    }
}

}  // namespace

std::string describe(const syscallfault& f) {
    if (f.kind == syscallkind::count) return "no fault";
    // For example, a read fault with nth 3, EIO and times 1 gives "read #3 fails with EIO once".
    return std::string(kindname(f.kind)) + " #" + std::to_string(f.nth) + " fails with " +
           strerrorname_np(f.err) + (f.times > 1 ? " from then on" : " once");
}

childend inchild(const std::filesystem::path& cwd, const std::filesystem::path& log,
                 const syscallfault& fault, const std::function<void()>& setup,
                 const std::function<int()>& body) {
    int counts[2];
    // The pipe carries the call counts, which an exit status is too small to hold.
    if (pipe(counts) != 0) return {};
    // Text still buffered here would be copied into the child and written a second time when it
    // exits.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(counts[0]);
        // Opened before the chdir, so a relative log path is taken from the caller's directory.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        if (chdir(cwd.c_str()) != 0) _exit(101);
        // A run that hangs is killed, and the case fails as a crash would.
        alarm(HANG_GUARD_SECONDS);
        setup();
        sysfaultclear();
        if (fault.kind != syscallkind::count)
            sysfaultarm(fault.kind, fault.nth, fault.err, fault.times);
        const int code = body();
        // The counts are copied before the pipe is written, so this reporting adds nothing to
        // them.
        long made[SYSCALL_KINDS];
        for (int k = 0; k < SYSCALL_KINDS; ++k)
            made[k] = sysfaultcalls(static_cast<syscallkind>(k));
        if (write(counts[1], made, sizeof made) != static_cast<ssize_t>(sizeof made)) _exit(102);
        // exit, not _exit: the program's own end (static destructors) is part of the run.
        std::exit(code);
    }
    // With this end left open in the parent, the read below would never see end of file if the
    // child died without reporting.
    close(counts[1]);
    childend end;
    long made[SYSCALL_KINDS] = {};
    // A child that ends before reporting gives a short read, and the counts stay zero.
    if (read(counts[0], made, sizeof made) == static_cast<ssize_t>(sizeof made)) {
        for (int k = 0; k < SYSCALL_KINDS; ++k) end.calls[k] = made[k];
    }
    close(counts[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return end;
    end.exited = WIFEXITED(status);
    // A signal is stored negated to keep it apart from exit codes: SIGKILL, 9, becomes -9.
    end.code = end.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    return end;
}

snapshot takesnapshot(const std::filesystem::path& root) {
    snapshot files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // The board lock holds the process id of the run that took it last.
        if (!entry.is_regular_file() || entry.path().filename() == ".tlvfiler.lock") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // Relative keys let snapshots of boards in different folders be compared.
        files[std::filesystem::relative(entry.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

namespace {

bool hiddentemp(const std::string& name) {
    return std::filesystem::path(name).filename().string().rfind(".tlvnew.", 0) == 0;
}

// A report cut short by a give-up: what was written stops at a line end, or is the first
// part of the complete report.
bool wholelines(const std::string& bytes, const std::string& complete) {
    // With the complete report "ab\ncd\n", the text "ab\nc" passes as its first part, while
    // "ab\nx" fails.
    return bytes.empty() || bytes.back() == '\n' || complete.rfind(bytes, 0) == 0;
}

}  // namespace

std::vector<std::string> boardfaults(const snapshot& before, const snapshot& clean,
                                     const snapshot& now, int exitcode,
                                     const std::vector<std::string>& reports) {
    std::vector<std::string> faults;
    std::set<std::string> names;
    // Names come from all three boards, so a file missing from any one of them is still looked at.
    for (const auto* files : {&before, &clean, &now})
        for (const auto& [name, bytes] : *files) names.insert(name);
    const bool gaveup = exitcode != 0;
    for (const std::string& name : names) {
        const auto old = before.find(name);
        const auto fresh = clean.find(name);
        const auto left = now.find(name);
        const bool wasthere = old != before.end();
        const bool staysthere = fresh != clean.end();
        if (left == now.end()) {
            // A file that only one of the two reference boards has may be absent here; after exit
            // code 0 the comparison at the end decides.
            if (wasthere && staysthere) faults.push_back(name + " is gone");
            continue;
        }
        if (hiddentemp(name)) {
            faults.push_back(name + " is left over");
            continue;
        }
        const bool isold = wasthere && left->second == old->second;
        const bool isnew = staysthere && left->second == fresh->second;
        const bool report = std::find(reports.begin(), reports.end(), name) != reports.end();
        if (!wasthere && !staysthere) {
            if (!gaveup) faults.push_back(name + " is left over");
        } else if (!isold && !isnew &&
                   !(gaveup && report &&
                     wholelines(left->second, staysthere ? fresh->second : ""))) {
            faults.push_back(name + " is neither its old nor its new content (" +
                             std::to_string(left->second.size()) + " bytes)");
        }
    }
    // Old bytes pass the loop above, so only this comparison catches a run that claims success but
    // left a file unchanged.
    if (exitcode == 0 && now != clean) {
        std::string differ;
        for (const std::string& name : names) {
            const auto fresh = clean.find(name);
            const auto left = now.find(name);
            // Once the first test is false, both boards have the file or neither does, so checking
            // `fresh` is enough before reading both.
            if ((fresh == clean.end()) != (left == now.end()) ||
                (fresh != clean.end() && fresh->second != left->second))
                differ += " " + name;
        }
        faults.push_back("exit code 0 but the work is not all done:" + differ);
    }
    return faults;
}
