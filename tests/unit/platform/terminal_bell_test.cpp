// The terminal backend on a pseudo-terminal: what reaches the terminal, in its order.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/consolekeys.h"

namespace {

// Run `draw` on the terminal backend in a child whose standard input and output are a
// new pseudo-terminal; returns every byte the child wrote to it.
// `typed` is written to the terminal as the operator's keys once the child has drawn.
template <class Draw>
std::string onterminal(Draw draw, const std::string& typed = "") {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    const std::string slavename = ptsname(master);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        const int slave = open(slavename.c_str(), O_RDWR);
        if (slave < 0) _exit(10);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        setenv("LANG", "C.UTF-8", 1);
        if (consoleopen(consolekind::terminal) != 0) _exit(11);
        draw();
        consoleclose();
        _exit(0);
    }
    std::string out;
    char buf[4096];
    size_t sent = 0;
    for (;;) {
        pollfd fd[2] = {{master, POLLIN, 0}, {master, POLLOUT, 0}};
        const bool sending = !out.empty() && sent < typed.size();
        if (poll(fd, sending ? 2 : 1, 5000) <= 0) break;
        if (sending && (fd[1].revents & POLLOUT)) {
            const ssize_t n = write(master, typed.data() + sent, typed.size() - sent);
            if (n > 0) sent += static_cast<size_t>(n);
        }
        if ((fd[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    close(master);
    return out;
}

TEST(TerminalBell, TheBeepComesAfterTheDrawingBeforeIt) {
    const std::string out = onterminal([] {
        consoleflush();
        dosputs("\033[5;10HCLEARED\a");  // drawn, then the beep, before any flush
        consoleflush();
    });
    const size_t drawn = out.find("CLEARED");
    const size_t beep = out.find('\a');
    ASSERT_NE(drawn, std::string::npos);
    ASSERT_NE(beep, std::string::npos);
    EXPECT_LT(drawn, beep);
}

TEST(TerminalKeys, APasteOfThousandsOfKeysIsHeldAndWhatOverflowsBeeps) {
    // 5,000 keys typed at once, none read: the queue keeps the first KEYQUEUE_MAX of them.
    const std::string paste(KEYQUEUE_MAX + 904, 'p');
    const std::string out = onterminal(
        [] {
            consoleflush();
            for (int i = 0; i < 2000 && keyqueuesize() < KEYQUEUE_MAX; ++i) {
                bioskeyavail();
                usleep(1000);
            }
            // The rest arrives and is dropped: the writer gets half a second for it.
            for (int i = 0; i < 500; ++i) {
                bioskeyavail();
                usleep(1000);
            }
            consoleflush();
            if (keyqueuesize() != KEYQUEUE_MAX) _exit(12);
            while (!keyqueueempty())
                if (keyqueuepop() != keyforchar('p')) _exit(13);
        },
        paste);
    EXPECT_NE(out.find('\a'), std::string::npos) << "the dropped keys beep";
}

}  // namespace
