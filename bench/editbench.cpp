// Terminal cost of the listing editor: bytes sent to a real pseudo-terminal per key (Down,
// PgDn, a typed character) on a 32,000-line listing, and the time from the start of the
// load to the first page, with the record store in memory and spilling to virtdisk.$$$.
//
//   editbench <work folder> [small TLVMEM in KB, default 512]
//
// The same binary is the editor's side ("--child"): it starts the kit on the terminal,
// loads the listing into the store and runs the editor, as a DIR pass does after Enter.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "kit/kitinit.h"
#include "kit/scroll.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "maint/editlisting.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/memory.h"

namespace {

constexpr int LINES = 32000;
constexpr const char* LISTING = "BENCH.DIR";
using clock_type = std::chrono::steady_clock;

int runeditor() {
    std::string why;
    if (dosinit(why) != 0) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    meminit();
    if (consoleopen(consolekind::terminal) != 0) return 1;
    kitinit();
    scaleinit(15, 177, 5);
    virtinit(LINES, FILEENTRY_SIZE);
    const int loaded = loadlisting(LISTING, 0, 1, 0);
    if (loaded == 0) editlisting("Benchmark listing", "", "", 0, 1);
    virtfree(reccount);
    consoleclose();
    return loaded == 0 ? 0 : 1;
}

void writelisting(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "Filename       Size      Date    Description of File Contents\r\n";
    out << "============ ========  ========  ============================================\r\n";
    for (int i = 2; i < LINES; ++i) {
        char line[128];
        if (i % 10 == 9)
            std::snprintf(line, sizeof line, "%33s| more about file %d\r\n", "", i - 1);
        else
            std::snprintf(line, sizeof line,
                          "F%07d.ZIP%9d  %02d-%02d-%02d  Description of file number %d\r\n", i,
                          i * 37 % 900000, i % 12 + 1, i % 28 + 1, 80 + i % 20, i);
        out << line;
    }
}

struct session {
    pid_t pid = -1;
    int master = -1;
    std::string seen;  // everything the editor sent

    clock_type::time_point lastbyte{};

    // Reads until the terminal has been quiet for `quiet` ms; returns the bytes read.
    size_t drain(int quiet) {
        size_t total = 0;
        char buf[65536];
        for (;;) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, quiet) <= 0) return total;
            const ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) return total;
            lastbyte = clock_type::now();
            total += static_cast<size_t>(n);
            seen.append(buf, static_cast<size_t>(n));
        }
    }

    // Sends a key; the bytes the editor answered with, and in `ms` the time to its last byte.
    size_t key(const char* sequence, int quiet = 150, double* ms = nullptr) {
        const auto sent = clock_type::now();
        if (write(master, sequence, std::char_traits<char>::length(sequence)) < 0) return 0;
        const size_t n = drain(quiet);
        if (ms != nullptr)
            *ms = n > 0 ? std::chrono::duration<double, std::milli>(lastbyte - sent).count() : 0;
        return n;
    }
};

struct figures {
    std::vector<size_t> down, pgdn, typed, descdown;
    std::vector<double> pgdnms;
    double firstpage = 0;
    long long swapbytes = 0;
};

void summary(const char* what, std::vector<size_t> v) {
    std::sort(v.begin(), v.end());
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    std::printf("  %-34s min %5zu  median %5zu  max %5zu  mean %8.1f bytes (%zu keys)\n", what,
                v.front(), v[v.size() / 2], v.back(), mean, v.size());
}

figures measure(const std::string& work, const char* self, const char* tlvmem) {
    figures f;
    session s;
    winsize size{25, 80, 0, 0};
    const auto start = clock_type::now();
    s.pid = forkpty(&s.master, nullptr, nullptr, &size);
    if (s.pid == 0) {
        if (chdir(work.c_str()) != 0) _exit(1);
        setenv("TLVDRIVE_C", work.c_str(), 1);
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("CLOCK", "N", 1);  // the clock's second ticks would mix into the figures
        if (tlvmem != nullptr)
            setenv("TLVMEM", tlvmem, 1);
        else
            unsetenv("TLVMEM");
        execl(self, self, "--child", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The first page is in when the line count has come and the terminal is quiet (the
    // terminal is drawn by difference, so the counter's words arrive apart).
    auto lastbyte = start;
    while (s.seen.find("32000") == std::string::npos) {
        if (s.drain(50) > 0) lastbyte = clock_type::now();
        int status = 0;
        if (clock_type::now() - start > std::chrono::seconds(60)) {
            std::ofstream(work + "/seen.txt", std::ios::binary) << s.seen;
            std::fprintf(stderr, "no first page within a minute (what came is in seen.txt)\n");
            kill(s.pid, SIGTERM);
            std::exit(1);
        }
        if (waitpid(s.pid, &status, WNOHANG) == s.pid) {
            std::fprintf(stderr, "the editor ended before its first page\n");
            std::exit(1);
        }
    }
    if (s.drain(300) > 0) lastbyte = clock_type::now();
    f.firstpage = std::chrono::duration<double>(lastbyte - start).count();
    struct stat st {};
    f.swapbytes = stat((work + "/virtdisk.$$$").c_str(), &st) == 0 ? st.st_size : -1;

    s.key("\033[B");  // past the two heading lines onto the first entry line
    s.key("\033[B");
    for (int i = 0; i < 12; ++i) f.down.push_back(s.key("\033[B"));  // within the first page
    for (int i = 0; i < 20; ++i) {
        double ms = 0;
        f.pgdn.push_back(s.key("\033[6~", 150, &ms));
        f.pgdnms.push_back(ms);
    }
    s.key("\033[A");  // onto an entry line
    s.key("\t");      // Description column
    for (int i = 0; i < 10; ++i) f.typed.push_back(s.key("a"));
    for (int i = 0; i < 5; ++i) f.descdown.push_back(s.key("\033[B"));
    s.key("\033", 400);  // Esc: the save question
    s.key("A");
    s.key("\r", 300);
    int status = 0;
    waitpid(s.pid, &status, 0);
    close(s.master);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--child") return runeditor();
    if (argc < 2) {
        std::fprintf(stderr, "usage: editbench <work folder> [small TLVMEM in KB]\n");
        return 2;
    }
    const std::string work = argv[1];
    const char* small = argc >= 3 ? argv[2] : "512";
    writelisting(work + "/" + LISTING);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 1;
    self[n] = '\0';
    for (const char* mem : {static_cast<const char*>(nullptr), small}) {
        const figures f = measure(work, self, mem);
        std::printf("%s:\n", mem == nullptr
                                 ? "store in memory (default TLVMEM)"
                                 : (std::string("store spilling (TLVMEM=") + mem + ")").c_str());
        std::printf("  load to first page: %.3f s; virtdisk.$$$ after loading: %lld bytes\n",
                    f.firstpage, f.swapbytes);
        summary("Down, Cnf column, within a page",
                f.down);  // a secondary line is a 78-column field
        summary("PgDn", f.pgdn);
        std::vector<double> ms = f.pgdnms;
        std::sort(ms.begin(), ms.end());
        std::printf("  %-34s median %.2f ms, max %.2f ms from the key to the page's last byte\n",
                    "PgDn", ms[ms.size() / 2], ms.back());
        summary("typed character, Description", f.typed);
        summary("Down, Description column", f.descdown);
    }
    return 0;
}
