/*
 * Runs other programs through execv, without a shell, either in place of this process or as a
 * child that is waited for. For a viewer, the name is first resolved and the argument vector
 * built, so that after the fork the child only restores signals and executes. The console is
 * suspended before the other program gets the terminal and resumed on each way back.
 */
#include "platform/process.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/dos_retired.h"

namespace {

bool executable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// An empty PATH entry means the current directory: "/bin::/opt" tries /bin/x, ./x and /opt/x in
// that order. The fallback list serves only an unset PATH.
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

// Quotes have no meaning here: -a "b c" gives the three words -a, "b and c". Runs of blanks
// produce no empty words.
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

void writetext(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, so the loop goes on from what was accepted; an
        // error other than an interruption drops the rest.
        const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// The closing text under what the viewer wrote on the normal screen, and one key there
// (its escape sequence read with it and dropped), so that the operator can read the
// viewer's output before the program's screen covers it again.
void closingkey(const std::string& closing) {
    writetext("\n\r\033[0m" + closing);
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios single = saved;
    // Without ICANON the read returns at the first byte, with no Enter needed.
    single.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    single.c_cc[VMIN] = 1;
    single.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &single);
    char key[32];
    while (read(STDIN_FILENO, key, sizeof key) < 0 && errno == EINTR) {
    }
    tcflush(STDIN_FILENO, TCIFLUSH);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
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
    // Comes back only on failure, so what follows is the failure path.
    execv(linuxpath.c_str(), argv);
    consoleresume();
    return -1;
}

int processview(const std::string& program, const std::string& arguments,
                const std::string& linuxfile, const std::string& closing) {
    std::string path = processfind(program);
    if (path.empty()) return -1;
    std::vector<std::string> args = words(arguments);
    args.insert(args.begin(), program);
    // Added after the splitting, so a file name with blanks stays one argument.
    args.push_back(linuxfile);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not change or go away before execv.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    dosreleaseretired();  // the program waits for the viewer and the sysop
    consolesuspend();
    const bool terminal = consoleisterminal();
    if (terminal) writetext("\033[H\033[2J");
    // As system() does: the viewer gets the keyboard signals, the waiting program not.
    struct sigaction ignore {
    }, oldint{}, oldquit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldint);
    sigaction(SIGQUIT, &ignore, &oldquit);
    pid_t child = fork();
    if (child == 0) {
        // Ignored signals stay ignored across execv, so the child puts the earlier handling back
        // first.
        sigaction(SIGINT, &oldint, nullptr);
        sigaction(SIGQUIT, &oldquit, nullptr);
        execv(path.c_str(), argv.data());
        // Not exit(): that would run the inherited exit handlers, and exitfilesremove would delete
        // files the parent still uses.
        _exit(127);
    }
    int status = -1;
    if (child > 0) {
        int raw = 0;
        while (waitpid(child, &raw, 0) < 0 && errno == EINTR) {
        }
        // Death by a signal is reported as the shell does: signal 9 gives 137.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    // Comes before the signals are restored, so Ctrl-C at this prompt does not end the program.
    if (terminal && !closing.empty()) closingkey(closing);
    sigaction(SIGINT, &oldint, nullptr);
    sigaction(SIGQUIT, &oldquit, nullptr);
    consoleresume();
    return status;
}
