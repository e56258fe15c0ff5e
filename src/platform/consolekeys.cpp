/*
 * Keeps unread keys as 16-bit codes, oldest first, beside a status byte whose insert bit flips
 * when Ins is queued. keyforchar builds such codes from characters and altscan gives a bare scan
 * code; both read one US layout table and leave queue and status alone. Nothing here locks the
 * shared queue, so threads must not use it at once.
 */
#include "platform/consolekeys.h"

#include <deque>

namespace {

// Beyond this many unread keys new ones are dropped. The BIOS buffer held 15; this holds
// what a paste of a long description or a few lines brings.
constexpr size_t QUEUE_LIMIT = KEYQUEUE_MAX;

std::deque<uint16_t> queue;
uint8_t status = 0;

// Scan codes of the US layout for 20h-7Eh.
constexpr uint8_t SCAN[] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,
};

static_assert(sizeof SCAN == 0x7F - 0x20);

uint16_t code(uint8_t scan, uint8_t ascii) {
    return static_cast<uint16_t>(scan << 8 | ascii);
}

}  // namespace

bool keyqueuepush(uint16_t key) {
    if (queue.size() >= QUEUE_LIMIT) return false;
    // Comes after the limit check, so a dropped Ins leaves the insert bit as it was.
    if (key == BIOSKEY_INS) status ^= KBSTATUS_INSERT;
    queue.push_back(key);
    return true;
}

bool keyqueueempty() {
    return queue.empty();
}

size_t keyqueuesize() {
    return queue.size();
}

uint16_t keyqueuepop() {
    uint16_t key = queue.front();
    queue.pop_front();
    return key;
}

void keyqueueclear() {
    queue.clear();
    // Clears the insert bit too, not just the keys.
    status = 0;
}

uint8_t& keyboardstatus() {
    return status;
}

uint16_t keyforchar(uint8_t ch) {
    // These must precede the range tests: 0Dh would otherwise count as Ctrl-M, and 1Fh would index
    // entry 95, one past the table's end.
    switch (ch) {
        case 0x00:
            return code(0x03, 0);  // Ctrl-2
        case 0x08:
            return code(0x0E, ch);
        case 0x09:
            return code(0x0F, ch);
        case 0x0A:
            return code(0x1C, ch);  // Ctrl-Enter
        case 0x0D:
            return BIOSKEY_ENTER;
        case 0x1B:
            return BIOSKEY_ESC;
        case 0x1C:
            return code(0x2B, ch);
        case 0x1D:
            return code(0x1B, ch);
        case 0x1E:
            return code(0x07, ch);
        case 0x1F:
            return code(0x0C, ch);
        case 0x7F:
            return code(0x0E, ch);  // Ctrl-Backspace
        default:
            break;
    }
    // 01h becomes 'a', entry 41h, scan code 1Eh, so the result is 1E01h.
    if (ch < 0x20) return code(SCAN['a' + ch - 1 - 0x20], ch);  // Ctrl-letter
    if (ch < 0x7F) return code(SCAN[ch - 0x20], ch);
    return ch;
}

uint8_t altscan(uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') return SCAN[ch - 0x20];
    if (ch >= 'A' && ch <= 'Z') return SCAN[ch - 0x20];
    // '1' gives 78h and '9' 80h, so '0' continues at 81h.
    if (ch >= '1' && ch <= '9') return static_cast<uint8_t>(0x78 + (ch - '1'));
    if (ch == '0') return 0x81;
    if (ch == '-') return 0x82;
    if (ch == '=') return 0x83;
    return 0;
}
