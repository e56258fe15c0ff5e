// Runs a piece of the program in a child process with one system-call fault armed, and
// compares the files of a board folder before and after. A child gives every case a
// program in its load state, as a real run has, and its end (exit code, files left) is
// what an unattended run shows.
#pragma once

#include <array>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sysfault.h"

constexpr int SYSCALL_KINDS = static_cast<int>(syscallkind::count);

struct syscallfault {
    syscallkind kind = syscallkind::count;  // count: no fault
    long nth = 0;
    int err = 0;
    long times = 1;
};

std::string describe(const syscallfault& f);

struct childend {
    bool exited = false;  // false: killed by a signal (a crash, or the hang guard)
    int code = -1;
    std::array<long, SYSCALL_KINDS> calls{};  // system calls made, when the body returned
};

// In a child whose current directory is `cwd`: `setup`, then the fault is armed (call
// numbers count from there), then `body`, whose result is the child's exit code. Output
// goes to `log`.
childend inchild(const std::filesystem::path& cwd, const std::filesystem::path& log,
                 const syscallfault& fault, const std::function<void()>& setup,
                 const std::function<int()>& body);

// Every regular file below `root` by its path relative to it, but the board lock.
using snapshot = std::map<std::string, std::string>;
snapshot takesnapshot(const std::filesystem::path& root);

// What is wrong with `now`, a board after a faulty run, given the board before the run and
// after a clean one. Always: every file that both runs keep holds its old bytes or the
// clean run's complete new bytes, none of them is gone, and no hidden replacement file is
// left. A run that gave up (exit code 1) may leave a new file out, or leave one that the
// clean run does not make; a report (`reports`: lines written as the work goes on) may
// then hold less, but only whole lines. Exit code 0 means the whole work was done: the
// board is the clean run's. Empty when nothing is wrong.
std::vector<std::string> boardfaults(const snapshot& before, const snapshot& clean,
                                     const snapshot& now, int exitcode,
                                     const std::vector<std::string>& reports);
