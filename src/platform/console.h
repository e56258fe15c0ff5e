// The machine the screen kit draws on: video memory of page 0, the virtual ANSI
// driver behind DOS character output, the BIOS cursor, keyboard and timer services,
// the speaker, and the backend that shows it all (a terminal, or headless for tests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_ROWS = 25;
constexpr int VIDEO_BYTES = SCREEN_COLS * SCREEN_ROWS * 2;

enum class consolekind {
    terminal,  // raw-mode terminal on standard input/output
    headless,  // tests: scripted keys, settable clock, tapped output
    batch,     // no terminal: nothing drawn, key waits answer Esc at once
};

// Start a backend (terminal setup, signal handlers that restore it). Every open starts
// from a blank screen in attribute 07h, cursor at 0,0 with the underline shape, an
// empty key queue, a clear keyboard status byte and the driver's attribute 07h.
// Returns 0, or -1 when a terminal was asked for and standard input/output is not one
// (the console then stays closed).
int consoleopen(consolekind kind);
void consoleclose();  // restore the terminal; safe to call more than once (also run at exit)
consolekind consolebackend();
bool consoleisterminal();  // something is drawn for a person to see

// Text as the screen shows it, for the terminal's own screen or standard output: CP437
// converted, every control byte (ESC, BEL, CR...) shown as its glyph so that text from a
// file cannot act on the terminal; only "\n" stays a line end.
std::string consoleglyphs(const std::string& text);

// Text to show on the normal screen once the terminal has been restored (fatal error
// report, last messages), through consoleglyphs; written at once when no terminal is in
// use (headless: kept in headlessplain()).
void consoleprintafter(const std::string& text);
// A plain line on standard output for batch runs without a terminal: the text with
// CP437 converted as for the screen, control bytes shown as glyphs, and a newline
// ("\n"; CR LF is not added). Headless: appended to headlessplain().
void consoleplainline(const std::string& text);
// True once a write to standard output failed (a closed pipe, a full disk): nothing more
// is written there, and a batch run sees Esc waiting at every poll from then on, so that
// what runs stops as Esc stops it, its files whole.
bool consoleoutputlost();

// Hand the terminal to another program (cooked mode, normal screen) and take it back.
void consolesuspend();
void consoleresume();  // takes raw mode back and redraws the whole screen

// DOS character output: every byte goes through the virtual ANSI driver (what ANSI.SYS
// did: CR, LF, BS, BEL, TAB to the next multiple of 8, wrap and scroll, ESC[s, ESC[u,
// ESC[2J, ESC[K, ESC[row;colH/f, ESC[nA/B/C/D, SGR 0, 1, 30-37, 40-47; other sequences
// are dropped).
void dosputc(char ch);
void dosputs(const char* text);
// A byte of data (a listing's text, a file name) as its CP437 glyph at the cursor, with
// the advance and wrap of ordinary text: control bytes in data never act on the screen.
void dosputglyph(char ch);
void consoleflush();  // draw what changed; the backend also does this before key waits

// Video memory of page 0: 2000 cells of character and attribute, read only for the kit.
const uint8_t* videoram();

// BIOS video services. The cursor is the one the ANSI driver writes at.
void biossetcursor(int col, int row);  // clamped to the screen
void biosgetcursor(int* col, int* row);
void biossetshape(uint8_t start, uint8_t end);  // start 20h hides the cursor
void biosgetshape(uint8_t* start, uint8_t* end);
int biosvideomode();    // 3, or 7 when NO_COLOR is set
bool biosegapresent();  // the EGA information service answers (colour EGA/VGA)

// BIOS keyboard: the queue holds (scan << 8) | ascii, ascii 0 for extended keys.
// The Ins key (5200h) toggles bit 7 of the status byte when it enters the queue.
// Headless and batch: bioskeyavail is false once the script is empty (so Esc polls
// during long work see nothing; in batch, true again once the output is lost),
// consolewait then queues Esc, and bioskeyread on an empty queue answers Esc (011Bh) at
// once: no wait can hang.
bool bioskeyavail();
uint16_t bioskeyread();   // waits when the queue is empty
uint8_t* bioskbstatus();  // the keyboard status byte: 40h Caps, 20h Num, 80h Insert toggle

// Block until a key is queued or the clock second changes; never spins. Headless and
// batch: a frozen clock moves on to the next second.
void consolewait();

// Timer ticks since midnight at 18.2 Hz, from the platform clock.
uint32_t biosticks();

// Speaker: a tone is one BEL and lasts its duration (consolesleep). Sleeping is real
// time, or moves a frozen clock on instead.
void speakertone(unsigned freq, unsigned hundredths);
void consolesleep(unsigned hundredths);

// Headless backend, for tests.
void headlesskeys(const std::vector<uint16_t>& keys);  // appended to the script
void headlesstext(const std::string& text);            // typed characters as keys
size_t headlesskeysleft();
std::string& headlesstap();        // every byte written through dosputc since the last clear
std::string headlessrow(int row);  // the 80 characters of a screen row
uint8_t headlessattr(int col, int row);
unsigned headlessbeeps();      // BELs and tones since the console was opened
std::string& headlessplain();  // consoleplainline and consoleprintafter output
