/*
 * Holds scripted keys and captured output in module-wide state. Keys added by headlesskeys or
 * headlesstext wait in the script until headlesspress moves them to the key queue, while recorded
 * bytes, plain text and beeps pile up until headlessreset clears them. Rows and attributes are
 * read from the video state last given to headlessreset.
 */
#include "platform/headless.h"

#include <deque>

#include "platform/consolekeys.h"

namespace {

std::deque<uint16_t> script;
std::string tap;
std::string plain;
unsigned beeps = 0;
// Borrowed from the last headlessreset, so that videostate must outlive later reads; null until
// then.
const videostate* screen = nullptr;

}  // namespace

void headlessreset(const videostate& video) {
    script.clear();
    tap.clear();
    plain.clear();
    beeps = 0;
    screen = &video;
}

bool headlesspress() {
    // One key moves per call, and only into an empty queue, so keys already queued come first.
    if (keyqueueempty() && !script.empty()) {
        keyqueuepush(script.front());
        script.pop_front();
    }
    return !keyqueueempty();
}

void headlessrecord(uint8_t ch) {
    tap += static_cast<char>(ch);
}

void headlessbeep() {
    ++beeps;
}

void headlessplaintext(const std::string& text) {
    plain += text;
}

void headlesskeys(const std::vector<uint16_t>& keys) {
    script.insert(script.end(), keys.begin(), keys.end());
}

void headlesstext(const std::string& text) {
    for (char ch : text) {
        auto byte = static_cast<uint8_t>(ch);
        script.push_back(byte == '\n' ? BIOSKEY_ENTER : keyforchar(byte));
    }
}

size_t headlesskeysleft() {
    return script.size() + keyqueuesize();
}

std::string& headlesstap() {
    return tap;
}

std::string headlessrow(int row) {
    std::string text;
    if (!screen || row < 0 || row >= SCREEN_ROWS) return text;
    for (int col = 0; col < SCREEN_COLS; ++col)
        text += static_cast<char>(screen->cell(col, row)[0]);
    return text;
}

uint8_t headlessattr(int col, int row) {
    if (!screen || col < 0 || col >= SCREEN_COLS || row < 0 || row >= SCREEN_ROWS) return 0;
    return screen->cell(col, row)[1];
}

unsigned headlessbeeps() {
    return beeps;
}

std::string& headlessplain() {
    return plain;
}
