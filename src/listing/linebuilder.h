// Builds a formatted line field by field into a caller's buffer: the writers of the plain
// and colorized listings format a million lines per run, so no format string is parsed
// per line. Text that does not fit is cut.
#pragma once

#include <cstddef>
#include <cstring>

class linebuilder {
  public:
    // `room` characters at most, before the ending that finish() adds; the buffer holds
    // room + the ending's length + 1 bytes.
    linebuilder(char* out, size_t room) : start(out), at(out), end(out + room) {}

    void text(const char* s) { text(s, left()); }
    // The `n` characters at s (none of them a NUL), cut to the room left.
    void chars(const char* s, size_t n) {
        const size_t m = n < left() ? n : left();
        std::memcpy(at, s, m);
        at += m;
    }
    // At most `most` characters of s.
    void text(const char* s, size_t most) {
        const size_t n = strnlen(s, most < left() ? most : left());
        std::memcpy(at, s, n);
        at += n;
    }
    // Left-aligned in exactly `width` columns, cut or padded with blanks.
    void padded(const char* s, size_t width) {
        const char* from = at;
        text(s, width);
        const size_t pad = width - static_cast<size_t>(at - from);
        const size_t n = pad < left() ? pad : left();
        std::memset(at, ' ', n);
        at += n;
    }
    // Right-aligned in at least `width` columns.
    void number(long value, size_t width) {
        char digits[24];
        size_t n = 0;
        unsigned long magnitude =
            value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0) digits[n++] = '-';
        for (size_t pad = n; pad < width && at < end; ++pad) *at++ = ' ';
        while (n > 0 && at < end) *at++ = digits[--n];
    }
    size_t length() const { return static_cast<size_t>(at - start); }
    // Appends `ending` (which the buffer has room for beyond `room`) and the NUL.
    char* finish(const char* ending = "") {
        std::memcpy(at, ending, std::strlen(ending) + 1);
        return start;
    }

  private:
    size_t left() const { return static_cast<size_t>(end - at); }
    char* start;
    char* at;
    char* end;
};
