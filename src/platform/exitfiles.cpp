#include "platform/exitfiles.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int SLOTS = 4;
// The signals that end a run from outside. The terminal backend handles them itself
// while it is open (and calls exitfilesremove); a run without a terminal gets these.
constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// Read by the signal handler: plain data only, a slot marked used after its path is whole.
char paths[SLOTS][PATH_MAX];
volatile sig_atomic_t used[SLOTS];

void onending(int sig) {
    exitfilesremove();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Once, at the first file: the removal at exit, and handlers for the ending signals that
// nothing else handles.
void hookexit() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    std::atexit(exitfilesremove);
    for (int sig : ENDING_SIGNALS) {
        struct sigaction current {};
        if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = onending;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, nullptr);
    }
}

}  // namespace

bool exitfileadd(const std::string& hostpath) {
    if (hostpath.size() >= PATH_MAX) return false;
    hookexit();
    for (int i = 0; i < SLOTS; ++i) {
        if (used[i]) continue;
        std::memcpy(paths[i], hostpath.c_str(), hostpath.size() + 1);
        // The path is whole before the handler can see the slot in use.
        std::atomic_signal_fence(std::memory_order_release);
        used[i] = 1;
        return true;
    }
    return false;
}

void exitfileforget(const std::string& hostpath) {
    for (int i = 0; i < SLOTS; ++i) {
        if (used[i] && hostpath == paths[i]) used[i] = 0;
    }
}

void exitfilesremove() {
    for (int i = 0; i < SLOTS; ++i) {
        if (!used[i]) continue;
        used[i] = 0;
        unlink(paths[i]);
    }
}
