#include "fileio/hooks.h"

#include <csignal>

// Ctrl-Break: in the terminal Ctrl-C arrives as an ordinary key, so only a break sent
// as a signal (an interrupt from a shell running a batch job) is left to ignore. A
// handler that returns at once, rather than SIG_IGN, so that programs started from
// here get the default action back when they are executed; SA_RESTART keeps the file
// calls it interrupts going.
// Critical errors need no handler here: the DOS layer itself turns the failures that
// were critical errors on DOS into error 83 with critcode set, which the retry policy
// reads.
namespace {

bool hooked = false;
struct sigaction previous {};

void ignorebreak(int) {}

}  // namespace

void hookints() {
    if (hooked) return;
    struct sigaction ignore {};
    ignore.sa_handler = ignorebreak;
    ignore.sa_flags = SA_RESTART;
    sigemptyset(&ignore.sa_mask);
    if (sigaction(SIGINT, &ignore, &previous) == 0) hooked = true;
}

void unhookints() {
    if (!hooked) return;
    sigaction(SIGINT, &previous, nullptr);
    hooked = false;
}
