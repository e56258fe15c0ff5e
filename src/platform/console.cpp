/*
 * Stands in for a PC's screen, keyboard, timer and speaker on top of a terminal, a scripted test
 * backend or plain batch output. Characters pass through the ANSI driver into the shared `video`
 * state, which the terminal backend draws from and the cursor services change directly. Keys come
 * the other way, through a queue that bioskeyavail tests and bioskeyread empties. `kind` selects
 * the backend in nearly every call, while `isopen` tells whether a terminal is really in use;
 * consoleopen resets the shared state before a backend is used.
 */
#include "platform/console.h"

#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/ansidriver.h"
#include "platform/clock.h"
#include "platform/consolecp437.h"
#include "platform/consolekeys.h"
#include "platform/dos_retired.h"
#include "platform/headless.h"
#include "platform/terminal.h"

namespace {

videostate video;
ansidriver driver(video);
consolekind kind = consolekind::batch;
bool isopen = false;
// The driver's BEL count as of the last bell sounded; dosputc compares the two to notice a new
// one.
unsigned bellsheard = 0;
bool plainutf8 = false;  // the locale's answer, taken once: a batch run writes many lines
// Set by the first failed write and cleared only by consoleopen; until then writeout drops its
// text.
bool outputlost = false;

// A NO_COLOR that is set but empty counts as not set.
bool monochrome() {
    const char* value = std::getenv("NO_COLOR");
    return value && *value;
}

// Batch runs have no branch here, so a bell makes no sound and writes nothing there.
void bell() {
    if (kind == consolekind::headless) {
        headlessbeep();
    } else if (kind == consolekind::terminal) {
        terminalbell(video);
    }
}

void closeatexit() {
    consoleclose();
}

void writeout(const std::string& text) {
    if (outputlost) return;
    std::fflush(stdout);  // after what the program printed through stdio
    const char* data = text.data();
    size_t n = text.size();
    while (n > 0) {
        // write may accept only part of the text: if 60 of 100 bytes go out, the next turn sends
        // the other 40. An interrupting signal is not a failure and the call is repeated.
        ssize_t done = write(STDOUT_FILENO, data, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            outputlost = true;
            return;
        }
        data += done;
        n -= static_cast<size_t>(done);
    }
}

void realsleep(unsigned hundredths) {
    // Splits the time into seconds and nanoseconds: 250 hundredths become 2 s and 50 * 10,000,000
    // = 500,000,000 ns.
    timespec left{static_cast<time_t>(hundredths / 100),
                  static_cast<long>(hundredths % 100) * 10000000L};
    // nanosleep puts the time still to go back into `left`, so a sleep broken by a signal
    // continues instead of starting over.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace

int consoleopen(consolekind wanted) {
    // A terminal still open from an earlier call is restored before the state it draws from is
    // reset.
    consoleclose();
    video.blank(BLANK_ATTR);
    video.col = video.row = 0;
    bool mono = monochrome();
    video.shapestart = mono ? 0x0B : 0x06;
    video.shapeend = mono ? 0x0C : 0x07;
    driver.reset();
    bellsheard = 0;
    keyqueueclear();
    headlessreset(video);
    kind = wanted;
    plainutf8 = localeutf8();
    outputlost = false;
    if (wanted == consolekind::terminal) {
        if (terminalopen() != 0) {
            // With `kind` back at batch and the console not open, later messages go to standard
            // output and key reads answer Esc instead of waiting.
            kind = consolekind::batch;
            return -1;
        }
        static bool registered = false;
        // The static flag keeps repeated opens from stacking exit handlers; if atexit fails, the
        // next open tries again.
        if (!registered) registered = std::atexit(closeatexit) == 0;
    }
    isopen = true;
    return 0;
}

void consoleclose() {
    if (!isopen) return;
    // Cleared before the terminal is restored, so a second call, such as the one at exit, returns
    // at once. `kind` is kept, and consolebackend still names the backend after closing.
    isopen = false;
    if (kind == consolekind::terminal) terminalclose();
}

consolekind consolebackend() {
    return kind;
}

bool consoleisterminal() {
    return isopen && kind == consolekind::terminal;
}

std::string consoleglyphs(const std::string& text) {
    std::string shown;
    for (char ch : text) {
        if (ch == '\n')
            shown += ch;
        else
            cp437glyph(static_cast<uint8_t>(ch), plainutf8, shown);
    }
    return shown;
}

void consoleprintafter(const std::string& text) {
    const std::string shown = consoleglyphs(text);
    if (kind == consolekind::headless) {
        headlessplaintext(shown);
    } else if (consoleisterminal()) {
        terminalafter(shown);
    } else {
        writeout(shown);
    }
}

void consoleplainline(const std::string& text) {
    if (consoleisterminal()) return;  // the work screen shows it
    const std::string line = consoleglyphs(text) + "\n";
    if (kind == consolekind::headless)
        headlessplaintext(line);
    else
        writeout(line);
}

bool consoleoutputlost() {
    return outputlost;
}

void consolesuspend() {
    if (consoleisterminal()) terminalsuspend(video);
}

void consoleresume() {
    if (consoleisterminal()) terminalresume(video);
}

void dosputc(char ch) {
    auto byte = static_cast<uint8_t>(ch);
    driver.put(byte);
    // The driver decides whether a byte rings, so its counter is compared here instead of testing
    // the byte for 07h.
    if (driver.bells() != bellsheard) {
        bellsheard = driver.bells();
        bell();
    }
    if (kind == consolekind::headless) {
        headlessrecord(byte);
    } else if (kind == consolekind::terminal && terminalflushdue()) {
        terminalflush(video);
    }
}

void dosputglyph(char ch) {
    auto byte = static_cast<uint8_t>(ch);
    // No bell check follows, because the driver draws 07h as a glyph here.
    driver.putglyph(byte);
    if (kind == consolekind::headless) {
        headlessrecord(byte);
    } else if (kind == consolekind::terminal && terminalflushdue()) {
        terminalflush(video);
    }
}

void dosputs(const char* text) {
    if (!text) return;
    while (*text) dosputc(*text++);
}

void consoleflush() {
    if (consoleisterminal()) terminalflush(video);
}

const uint8_t* videoram() {
    return video.cells;
}

void biossetcursor(int col, int row) {
    // Out-of-range positions stop at the edge: column 80 becomes 79 and column -3 becomes 0.
    video.col = col < 0 ? 0 : (col >= SCREEN_COLS ? SCREEN_COLS - 1 : col);
    video.row = row < 0 ? 0 : (row >= SCREEN_ROWS ? SCREEN_ROWS - 1 : row);
}

void biosgetcursor(int* col, int* row) {
    if (col) *col = video.col;
    if (row) *row = video.row;
}

void biossetshape(uint8_t start, uint8_t end) {
    video.shapestart = start;
    video.shapeend = end;
}

void biosgetshape(uint8_t* start, uint8_t* end) {
    if (start) *start = video.shapestart;
    if (end) *end = video.shapeend;
}

int biosvideomode() {
    return monochrome() ? 7 : 3;
}

bool biosegapresent() {
    return true;
}

bool bioskeyavail() {
    switch (kind) {
        case consolekind::headless:
            return headlesspress();
        case consolekind::terminal:
            terminalpoll();
            break;
        case consolekind::batch:
            // Reports a key although the queue may be empty; bioskeyread covers that case by
            // answering Esc itself, so it must not pop without checking.
            if (outputlost) return true;
            break;
    }
    return !keyqueueempty();
}

uint16_t bioskeyread() {
    while (!bioskeyavail()) {
        // Only an open terminal can still deliver a key, so any other state answers Esc here
        // instead of looping forever.
        if (kind != consolekind::terminal || !consoleisterminal()) return BIOSKEY_ESC;
        consolewait();
    }
    if (keyqueueempty()) return BIOSKEY_ESC;  // the Esc of a batch run whose output is lost
    return keyqueuepop();
}

uint8_t* bioskbstatus() {
    // The caller gets the address of the live status byte, so writing through it changes the
    // keyboard state itself.
    return &keyboardstatus();
}

void consolewait() {
    dosreleaseretired();  // no old file is held while the program waits for the sysop
    if (consoleisterminal()) {
        terminalwait(video);
        return;
    }
    // Nobody types here: the wait ends with the Esc key, a frozen clock a second later.
    if (clockfrozen()) {
        dosdatetime now{};
        clocknow(&now);
        // Moves to the start of the next second: at 5.30 s it adds 70 hundredths and reaches 6.00.
        // At exactly 5.00 it adds 100, so the clock moves on at every wait.
        clockadvance(static_cast<unsigned>(100 - now.hundredths));
    }
    if (kind == consolekind::headless && headlesspress()) return;
    // Esc is queued only when nothing else is waiting, so repeated waits do not pile up Esc keys.
    if (keyqueueempty()) keyqueuepush(BIOSKEY_ESC);
}

uint32_t biosticks() {
    dosdatetime now{};
    clocknow(&now);
    // 64 bits are needed for the multiplication below: late in the day there are over 8 million
    // hundredths, and times 1193180 that is far beyond 32 bits. At 01:00:00 the 360000 hundredths
    // give 65543 ticks.
    uint64_t hundredths =
        ((static_cast<uint64_t>(now.hour) * 60 + now.minute) * 60 + now.second) * 100 +
        now.hundredths;
    // The PC timer: 1193180 Hz divided by 65536.
    return static_cast<uint32_t>(hundredths * 1193180 / (65536ULL * 100));
}

// The frequency is ignored, since a BEL has no pitch; only the duration counts.
void speakertone(unsigned, unsigned hundredths) {
    bell();
    consolesleep(hundredths);
}

void consolesleep(unsigned hundredths) {
    // Tested before the backend, so a frozen clock moves on instead of sleeping whichever backend
    // is in use.
    if (clockfrozen()) {
        clockadvance(hundredths);
        return;
    }
    if (kind == consolekind::headless) return;  // tests never wait in real time
    // Draws pending output first; otherwise the screen would show the old picture for the whole
    // sleep.
    consoleflush();
    realsleep(hundredths);
}
