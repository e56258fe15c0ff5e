#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "kit/fatal.h"
#include "platform/console.h"

namespace {

// The report goes to the normal screen once the console is closed; without a terminal
// it is written out at once. Standard output is sent to standard error here, where the
// death test reads it.
[[noreturn]] void reportfrom(const char* routine, const char* message, int error) {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    consoleopen(consolekind::batch);
    errno = error;
    fatalerror(routine, message, "scrninpt.cpp", 61);
}

TEST(FatalTest, RoutineAndMessageWithTheSystemError) {
    EXPECT_EXIT(reportfrom("initquest", "memory error", ENOMEM), ::testing::ExitedWithCode(1),
                "FILE: scrninpt.cpp, LINE: 61\n\\(initquest\\) memory error: "
                "Cannot allocate memory\n");
}

TEST(FatalTest, RoutineAlone) {
    EXPECT_EXIT(reportfrom("(inputnum) VarType Error", "", 0), ::testing::ExitedWithCode(1),
                "FILE: scrninpt.cpp, LINE: 61\n\\(inputnum\\) VarType Error\n");
}

TEST(FatalTest, MessageAloneWithoutAPendingError) {
    EXPECT_EXIT(reportfrom("", "slot table", 0), ::testing::ExitedWithCode(1),
                "FILE: scrninpt.cpp, LINE: 61\nslot table\n$");
}

}  // namespace
