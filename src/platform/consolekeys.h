// The BIOS key queue and keyboard status byte, and the BIOS codes of typed characters.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint16_t BIOSKEY_ESC = 0x011B;
constexpr uint16_t BIOSKEY_ENTER = 0x1C0D;
constexpr uint16_t BIOSKEY_INS = 0x5200;
constexpr uint8_t KBSTATUS_INSERT = 0x80;

// As the keyboard interrupt did: Ins toggles the insert bit. False when the queue is full
// and the key was dropped (the caller beeps, as the BIOS did).
bool keyqueuepush(uint16_t key);
constexpr size_t KEYQUEUE_MAX = 4096;
bool keyqueueempty();
size_t keyqueuesize();
uint16_t keyqueuepop();  // the oldest key; the queue must not be empty
void keyqueueclear();
uint8_t& keyboardstatus();

// The BIOS code a US keyboard gives for a CP437 character (ascii in the low byte, the
// key's scan code above it; 0 for characters typed by their code).
uint16_t keyforchar(uint8_t ch);
// The scan code of a letter or digit key, for Alt combinations: 0 when there is none.
uint8_t altscan(uint8_t ch);
