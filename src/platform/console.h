// The machine the screen kit draws on: video memory of page 0, the virtual ANSI
// driver behind DOS character output, the BIOS cursor, keyboard and timer services,
// the speaker, and the backend that shows it all (a terminal, or headless for tests).
#pragma once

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

// Start a backend (terminal setup, signal handlers that restore it). Returns 0, or -1
// when a terminal was asked for and standard input/output is not one.
int consoleopen(consolekind kind);
void consoleclose();  // restore the terminal; safe to call more than once
consolekind consolebackend();
bool consoleisterminal();  // something is drawn for a person to see

// Text to show on the normal screen once the terminal has been restored (fatal error
// report, last messages); written at once when no terminal is in use.
void consoleprintafter(const std::string& text);
// A plain line on standard output for batch runs without a terminal (CR LF is not added).
void consoleplainline(const std::string& text);

// Hand the terminal to another program (cooked mode, normal screen) and take it back.
void consolesuspend();
void consoleresume();  // takes raw mode back and redraws the whole screen

// DOS character output: every byte goes through the virtual ANSI driver.
void dosputc(char ch);
void dosputs(const char* text);
void consoleflush();  // draw what changed; the backend also does this before key waits

// Video memory of page 0: 2000 cells of character and attribute, read only for the kit.
const uint8_t* videoram();

// BIOS video services.
void biossetcursor(int col, int row);
void biosgetcursor(int* col, int* row);
void biossetshape(uint8_t start, uint8_t end);
void biosgetshape(uint8_t* start, uint8_t* end);
int biosvideomode();   // 3, or 7 when NO_COLOR is set
bool biosegapresent();  // the EGA information service answers (colour EGA/VGA)

// BIOS keyboard: the queue holds (scan << 8) | ascii, ascii 0 for extended keys.
bool bioskeyavail();
uint16_t bioskeyread();  // waits when the queue is empty
uint8_t* bioskbstatus();  // the keyboard status byte: 40h Caps, 20h Num, 80h Insert toggle

// Block until a key is queued or the clock second changes; never spins.
void consolewait();

// Timer ticks since midnight at 18.2 Hz, from the platform clock.
uint32_t biosticks();

// Speaker: a tone becomes one BEL; sleeping is real time, or clock time when headless.
void speakertone(unsigned freq, unsigned hundredths);
void consolesleep(unsigned hundredths);

// Headless backend, for tests.
void headlesskeys(const std::vector<uint16_t>& keys);  // appended to the queue
void headlesstext(const std::string& text);            // typed characters as keys
size_t headlesskeysleft();
std::string& headlesstap();  // every byte written through dosputc since the last clear
std::string headlessrow(int row);  // the 80 characters of a screen row
uint8_t headlessattr(int col, int row);
