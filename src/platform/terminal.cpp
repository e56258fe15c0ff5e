#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/clock.h"
#include "platform/consolecp437.h"
#include "platform/consolekeys.h"
#include "platform/exitfiles.h"
#include "platform/keydecode.h"
#include "platform/terminalrender.h"

namespace {

constexpr int FLUSH_INTERVAL_MS = 30;
constexpr int ESC_TIMEOUT_MS = 100;  // a lone Esc: no sequence byte came after it
constexpr size_t READ_CHUNK = 256;

// G0 as ASCII, also invoked (SI), whatever a program before left selected.
constexpr char ENTER_SEQUENCE[] = "\033[?1049h\033[?7l\033[0m\017\033(B\033[H\033[2J";
// Attributes, character set, cursor, its shape and autowrap back to normal, the screen
// cleared for terminals without an alternate screen, then the normal screen.
constexpr char RESTORE_SEQUENCE[] =
    "\033[0m\033(B\033[?25h\033[0 q\033[?7h\033[H\033[2J\033[?1049l";

constexpr int FATAL_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                 SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int FATAL_COUNT = sizeof FATAL_SIGNALS / sizeof FATAL_SIGNALS[0];

// Read by the signal handlers: plain data only.
volatile sig_atomic_t rawactive = 0;
termios savedmode;
int wakepipe[2] = {-1, -1};

struct sigaction oldactions[FATAL_COUNT];
struct sigaction oldwinch;
struct sigaction oldstop;
struct sigaction oldcont;

struct terminalstate {
    bool active = false;
    bool utf8 = false;
    bool inputgone = false;
    bool outputgone = false;
    bool small = false;
    int cols = SCREEN_COLS;
    int rows = SCREEN_ROWS;
    screenrenderer renderer{false};
    keydecoder decoder{false};
    std::string out;
    std::string after;
    timespec lastflush{};
    timespec lastbyte{};
};

terminalstate term;

long elapsedms(const timespec& since, clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return (now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1000000;
}

bool writeall(int fd, const char* data, size_t n) {
    while (n > 0) {
        ssize_t done = write(fd, data, n);
        if (done < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd wait{fd, POLLOUT, 0};
                poll(&wait, 1, 100);
                continue;
            }
            return false;
        }
        data += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

// Async-signal-safe: used by the handlers as well as by the normal way out.
void restoremode() {
    if (!rawactive) return;
    rawactive = 0;
    writeall(STDOUT_FILENO, RESTORE_SEQUENCE, sizeof RESTORE_SEQUENCE - 1);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &savedmode);
}

void onfatal(int sig) {
    exitfilesremove();
    restoremode();
    // SA_RESETHAND made the default action current: the signal ends the program as usual.
    raise(sig);
}

void onwinch(int) {
    int saved = errno;
    char byte = 'w';
    if (wakepipe[1] >= 0 && write(wakepipe[1], &byte, 1) < 0) {
        // A full pipe already holds a wake-up.
    }
    errno = saved;
}

bool setraw();

// Stopped from outside (Ctrl-Z is a key in raw mode): the terminal is handed back while
// the program stands still, and taken again when it continues.
void onstop(int) {
    int saved = errno;
    bool wasraw = rawactive;
    restoremode();
    raise(SIGSTOP);
    if (wasraw && setraw()) writeall(STDOUT_FILENO, ENTER_SEQUENCE, sizeof ENTER_SEQUENCE - 1);
    onwinch(0);  // the wake-up draws the whole screen again
    errno = saved;
}

// Continued after a stop it could not see (SIGSTOP): the shell that had the terminal
// meanwhile may have set its own modes and written over the screen.
void oncont(int) {
    int saved = errno;
    if (rawactive && setraw()) writeall(STDOUT_FILENO, ENTER_SEQUENCE, sizeof ENTER_SEQUENCE - 1);
    onwinch(0);
    errno = saved;
}

bool setraw() {
    termios raw = savedmode;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) != 0) return false;
    rawactive = 1;
    return true;
}

void emit(const std::string& bytes) {
    if (term.outputgone || bytes.empty()) return;
    if (!writeall(STDOUT_FILENO, bytes.data(), bytes.size())) term.outputgone = true;
}

void entermode() {
    setraw();
    term.out += ENTER_SEQUENCE;
    term.renderer.invalidate();
    term.small = false;
}

void measure() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return;
    term.cols = size.ws_col;
    term.rows = size.ws_row;
}

void installhandlers() {
    for (int i = 0; i < FATAL_COUNT; ++i) {
        struct sigaction action {};
        action.sa_handler = onfatal;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(FATAL_SIGNALS[i], &action, &oldactions[i]);
    }
    struct sigaction winch {};
    winch.sa_handler = onwinch;
    winch.sa_flags = SA_RESTART;
    sigemptyset(&winch.sa_mask);
    sigaction(SIGWINCH, &winch, &oldwinch);
    struct sigaction stop {};
    stop.sa_handler = onstop;
    stop.sa_flags = SA_RESTART;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &oldstop);
    struct sigaction cont {};
    cont.sa_handler = oncont;
    cont.sa_flags = SA_RESTART;
    sigemptyset(&cont.sa_mask);
    sigaction(SIGCONT, &cont, &oldcont);
}

void removehandlers() {
    for (int i = 0; i < FATAL_COUNT; ++i) sigaction(FATAL_SIGNALS[i], &oldactions[i], nullptr);
    sigaction(SIGWINCH, &oldwinch, nullptr);
    sigaction(SIGTSTP, &oldstop, nullptr);
    sigaction(SIGCONT, &oldcont, nullptr);
}

// What fits on the terminal instead of the screen while it is too small.
void drawnotice() {
    std::string notice = "Please make this terminal at least 80 x 25 (it is " +
                         std::to_string(term.cols) + " x " + std::to_string(term.rows) + ")";
    if (static_cast<int>(notice.size()) > term.cols - 1) notice.resize(term.cols - 1);
    term.out += "\033[0m\033(B\033[?25l\033[H\033[2J" + notice;
}

void checksize() {
    measure();
    bool small = term.cols < SCREEN_COLS || term.rows < SCREEN_ROWS;
    if (small) {
        drawnotice();
    } else if (term.small) {
        term.out += "\033[0m\033[H\033[2J";
    }
    term.small = small;
    term.renderer.invalidate();
}

void resized() {
    char drain[64];
    while (read(wakepipe[0], drain, sizeof drain) > 0) {
    }
    checksize();
}

// Keys typed while the notice hides the screen would act on what the operator cannot
// see: they are thrown away with a beep. Keys the full queue cannot take are dropped with
// one beep for the lot.
void takekeys(const std::vector<uint16_t>& keys) {
    bool dropped = false;
    for (uint16_t key : keys) {
        if (term.small)
            term.out += '\a';
        else if (!keyqueuepush(key))
            dropped = true;
    }
    if (dropped) term.out += '\a';
}

void decode(const uint8_t* bytes, size_t n) {
    std::vector<uint16_t> keys;
    for (size_t i = 0; i < n; ++i) term.decoder.feed(bytes[i], keys);
    takekeys(keys);
}

void escapetimeout() {
    if (!term.decoder.pending() || elapsedms(term.lastbyte, CLOCK_MONOTONIC) < ESC_TIMEOUT_MS) {
        return;
    }
    std::vector<uint16_t> keys;
    term.decoder.timeout(keys);
    takekeys(keys);
}

// Waits up to timeoutms for input or a resize, and takes what came.
void pump(int timeoutms) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakepipe[0], POLLIN, 0}};
    int ready = poll(fds, term.inputgone ? 0 : 2, term.inputgone ? 0 : timeoutms);
    if (ready > 0 && (fds[1].revents & POLLIN)) resized();
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        uint8_t buffer[READ_CHUNK];
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0) {
            decode(buffer, static_cast<size_t>(n));
            clock_gettime(CLOCK_MONOTONIC, &term.lastbyte);
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            term.inputgone = true;  // the terminal went away: waits answer Esc from now on
        }
    }
    escapetimeout();
}

}  // namespace

int terminalopen() {
    if (term.active) return 0;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return -1;
    if (tcgetattr(STDIN_FILENO, &savedmode) != 0) return -1;
    if (wakepipe[0] < 0 && pipe2(wakepipe, O_NONBLOCK | O_CLOEXEC) != 0) return -1;
    term.active = true;
    term.utf8 = localeutf8();
    term.renderer = screenrenderer(term.utf8);
    term.decoder = keydecoder(term.utf8);
    term.inputgone = term.outputgone = false;
    term.out.clear();
    installhandlers();
    entermode();
    checksize();
    clock_gettime(CLOCK_MONOTONIC_COARSE, &term.lastflush);
    return 0;
}

void terminalclose() {
    if (!term.active) return;
    term.active = false;
    emit(term.out);
    term.out.clear();
    restoremode();
    removehandlers();
    emit(term.after);
    term.after.clear();
}

void terminalflush(const videostate& video) {
    if (!term.active || !rawactive) return;
    if (!term.small) term.renderer.render(video, term.out);
    emit(term.out);
    term.out.clear();
    clock_gettime(CLOCK_MONOTONIC_COARSE, &term.lastflush);
}

bool terminalflushdue() {
    return term.active && elapsedms(term.lastflush, CLOCK_MONOTONIC_COARSE) >= FLUSH_INTERVAL_MS;
}

void terminalbell(const videostate& video) {
    if (!term.active) return;
    // The drawing the beep belongs to reaches the screen before it.
    if (!term.small) term.renderer.render(video, term.out);
    term.out += '\a';
}

void terminalpoll() {
    if (term.active) pump(0);
}

void terminalwait(const videostate& video) {
    if (!term.active) return;
    terminalflush(video);
    if (term.inputgone) {
        keyqueuepush(BIOSKEY_ESC);
        return;
    }
    dosdatetime now{};
    clocknow(&now);
    int timeout = (100 - now.hundredths) * 10;
    if (term.decoder.pending()) {
        long left = ESC_TIMEOUT_MS - elapsedms(term.lastbyte, CLOCK_MONOTONIC);
        timeout = static_cast<int>(left < 0 ? 0 : (left < timeout ? left : timeout));
    }
    pump(timeout);
}

void terminalsuspend(const videostate& video) {
    if (!term.active) return;
    terminalflush(video);
    restoremode();
}

void terminalresume(const videostate& video) {
    if (!term.active || rawactive) return;
    entermode();
    checksize();
    terminalflush(video);
}

void terminalafter(const std::string& text) {
    if (term.active) {
        term.after += text;
    } else {
        emit(text);
    }
}
