/*
 * Checks that hookints keeps Ctrl-C from this process without passing that on to programs it
 * starts.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "fileio/hooks.h"

namespace {

// volatile sig_atomic_t is the type a signal handler may write portably.
volatile std::sig_atomic_t breaks = 0;

void countbreak(int) {
    breaks = breaks + 1;
}

TEST(Hooks, BreaksAreIgnoredBetweenHookAndUnhook) {
    struct sigaction counting {};
    counting.sa_handler = countbreak;
    sigemptyset(&counting.sa_mask);
    struct sigaction saved {};
    // Installed before hookints, so the second raise also proves that unhookints brings back the
    // earlier handler and not the default, which would end the test run.
    ASSERT_EQ(sigaction(SIGINT, &counting, &saved), 0);
    breaks = 0;

    hookints();
    std::raise(SIGINT);
    EXPECT_EQ(breaks, 0);
    unhookints();
    std::raise(SIGINT);
    EXPECT_EQ(breaks, 1);

    sigaction(SIGINT, &saved, nullptr);
}

// Programs started while the hooks are in place (the external viewers) can still be
// interrupted.
TEST(Hooks, ProgramsStartedMeanwhileKeepTheDefaultBreak) {
    hookints();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An ignored signal stays ignored across exec, while a caught one returns to its default.
        // If the break were still ignored, the shell would go on and exit with 3.
        execl("/bin/sh", "sh", "-c", "kill -INT $$; exit 3", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    unhookints();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGINT);
}

}  // namespace
