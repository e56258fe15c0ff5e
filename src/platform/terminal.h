// The terminal backend: raw mode and the alternate screen on standard input/output,
// restored on every way out; the screen drawn by difference; keys decoded into the queue.
#pragma once

#include <string>

#include "platform/consolestate.h"

int terminalopen();    // 0, or -1 when standard input/output is no terminal
void terminalclose();  // restores the terminal, then shows the text kept for after
void terminalflush(const videostate& video);
bool terminalflushdue();                     // 30 ms have passed since the last flush
void terminalbell(const videostate& video);  // after what is drawn so far
void terminalpoll();                         // takes the keys that have arrived, without waiting
void terminalwait(const videostate& video);  // flush, then until a key or the next second
void terminalsuspend(const videostate& video);
void terminalresume(const videostate& video);
void terminalafter(const std::string& text);
