#include "platform/process.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace {

bool executable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

std::string alongpath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    for (;;) {
        size_t end = dirs.find(':');
        std::string_view dir = dirs.substr(0, end);
        std::string candidate(dir.empty() ? std::string_view(".") : dir);
        candidate += '/';
        candidate += name;
        if (executable(candidate)) return candidate;
        if (end == std::string_view::npos) return "";
        dirs.remove_prefix(end + 1);
    }
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> list;
    std::string word;
    for (char ch : text) {
        if (ch == ' ' || ch == '\t') {
            if (!word.empty()) list.push_back(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty()) list.push_back(word);
    return list;
}

}  // namespace

std::string processfind(const std::string& program) {
    if (program.empty()) return "";
    if (program.find('/') != std::string::npos) return executable(program) ? program : "";
    std::string found = alongpath(program);
    if (!found.empty()) return found;
    std::string lower = program;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower == program ? "" : alongpath(lower);
}

int processreplace(const std::string& linuxpath) {
    if (linuxpath.empty()) return -1;
    consolesuspend();
    char* argv[] = {const_cast<char*>(linuxpath.c_str()), nullptr};
    execv(linuxpath.c_str(), argv);
    consoleresume();
    return -1;
}

int processview(const std::string& program, const std::string& arguments,
                const std::string& linuxfile) {
    std::string path = processfind(program);
    if (path.empty()) return -1;
    std::vector<std::string> args = words(arguments);
    args.insert(args.begin(), program);
    args.push_back(linuxfile);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    consolesuspend();
    // As system() does: the viewer gets the keyboard signals, the waiting program not.
    struct sigaction ignore {
    }, oldint{}, oldquit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldint);
    sigaction(SIGQUIT, &ignore, &oldquit);
    pid_t child = fork();
    if (child == 0) {
        sigaction(SIGINT, &oldint, nullptr);
        sigaction(SIGQUIT, &oldquit, nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    int status = -1;
    if (child > 0) {
        int raw = 0;
        while (waitpid(child, &raw, 0) < 0 && errno == EINTR) {
        }
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    sigaction(SIGINT, &oldint, nullptr);
    sigaction(SIGQUIT, &oldquit, nullptr);
    consoleresume();
    return status;
}
