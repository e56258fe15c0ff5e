/*
 * Collects page text in one buffer and passes it to the sink when the next piece would not fit or
 * flush is called; writers ask room for a place, fill it and commit the end they reached.
 */
#include "listops/webout.h"

#include <cstring>

#include "listops/webtext.h"

namespace {

// Host text is translated this many bytes at a time, so that a line of any length fits.
constexpr size_t TEXT_CHUNK = 4096;
static_assert(webtextroom(TEXT_CHUNK) <= webout::CAPACITY);

}  // namespace

webout::webout(sink s) : to(std::move(s)), buffer(new char[CAPACITY]) {}

char* webout::room(size_t n) {
    if (CAPACITY - fill < n) flush();
    return buffer.get() + fill;
}

void webout::text(std::string_view s) {
    while (!s.empty()) {
        const size_t n = s.size() < CAPACITY ? s.size() : CAPACITY;
        char* at = room(n);
        std::memcpy(at, s.data(), n);
        commit(at + n);
        s.remove_prefix(n);
    }
}

void webout::hosttext(const uint8_t* text, size_t n) {
    while (n > 0) {
        const size_t part = n < TEXT_CHUNK ? n : TEXT_CHUNK;
        commit(webtext(text, part, room(webtextroom(part))));
        text += part;
        n -= part;
    }
}

bool webout::flush() {
    if (!broken && fill > 0) broken = !to(buffer.get(), fill);
    // Emptied after a failure too, so room still has a place to give and writers can go on without
    // checking.
    fill = 0;
    return !broken;
}
