// The headless backend's own state: the key script, the output tap, beeps, plain text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/consolestate.h"

void headlessreset(const videostate& video);
bool headlesspress();  // moves the next scripted key into the queue when it is empty
void headlessrecord(uint8_t ch);
void headlessbeep();
void headlessplaintext(const std::string& text);
