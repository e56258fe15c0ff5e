#include "listops/weblisting.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "fileio/checked.h"
#include "listing/entry.h"
#include "listing/listingdate.h"
#include "listops/webout.h"
#include "listops/webtext.h"

namespace {

constexpr uint8_t CTRL_Z = 0x1A;

// The markup around an entry line: its group, then the name, size and date columns. The
// description and the lines under the entry take the group's colour or their own.
constexpr char ENTRY_START[] = "<span class=e><span class=n>";
constexpr char SIZE_START[] = "</span><span class=z>";
constexpr char SPAN_END[] = "</span>";
constexpr char LINE_END[] = "\n</span>";
constexpr size_t MARKUP_MAX = 128;  // the markup of one line, generously

template <size_t N>
char* put(char* at, const char (&literal)[N]) {
    std::memcpy(at, literal, N - 1);
    return at + N - 1;
}

char* hosttext(char* at, const uint8_t* text, size_t n) {
    return webtext(text, n, at);
}

// A whole line in one class, its line end inside, so that hiding it leaves no empty line.
char* spanline(char* at, char cls, const uint8_t* text, size_t n) {
    at = put(at, "<span class=");
    *at++ = cls;
    *at++ = '>';
    at = hosttext(at, text, n);
    return put(at, LINE_END);
}

// The kind of a line by linekind's rules, with the packed date of an entry line kept for
// its date column's class (a NUL ends the line early, as it does for the listing reader).
uint16_t kindof(const uint8_t* text, size_t n, uint16_t* date) {
    const char* line = reinterpret_cast<const char*>(text);
    if (line[0] == ' ') return std::strchr(line, '|') != nullptr ? LINE_SECONDARY : LINE_TEXT;
    if (n < ENTRYLINE_MINLEN || std::memchr(text, '\0', ENTRYLINE_MINLEN) != nullptr)
        return LINE_TEXT;
    *date = packdate(line + DATECOLUMN);
    return *date != 0 ? LINE_ENTRY : LINE_TEXT;
}

}  // namespace

void weblisting::line(uint8_t* text, size_t n) {
    text[n] = '\0';
    uint16_t date = 0;
    const uint16_t kind = kindof(text, n, &date);
    if (kind == LINE_ENTRY) {
        entryline(text, n, date);
        return;
    }
    if (kind == LINE_SECONDARY) {
        header = false;
        if (ingroup) {
            out.text(heldback);
            heldback.clear();
        }
        out.commit(spanline(out.room(webtextroom(n) + MARKUP_MAX), 's', text, n));
        return;
    }
    const char cls = header ? 'h' : 't';
    if (!ingroup) {
        out.commit(spanline(out.room(webtextroom(n) + MARKUP_MAX), cls, text, n));
        return;
    }
    const size_t start = heldback.size();
    heldback.resize(start + webtextroom(n) + MARKUP_MAX);
    char* end = spanline(heldback.data() + start, cls, text, n);
    heldback.resize(static_cast<size_t>(end - heldback.data()));
    if (heldback.size() > WEBHELD_MAX) closegroup();
}

void weblisting::entryline(const uint8_t* text, size_t n, uint16_t date) {
    closegroup();
    header = false;
    ingroup = true;
    ++count;
    const char dateclass = date == DATE_DELETED ? 'x' : (date == DATE_OFFLINE ? 'o' : 'd');
    // An entry line has at least 30 characters: its date column may lack the last one.
    const size_t descstart = DATECOLUMN + DATECOLUMN_WIDTH;
    const size_t dateend = n < descstart ? n : descstart;
    char* at = out.room(webtextroom(n) + MARKUP_MAX);
    at = put(at, ENTRY_START);
    at = hosttext(at, text, SIZECOLUMN);
    at = put(at, SIZE_START);
    at = hosttext(at, text + SIZECOLUMN, DATECOLUMN - SIZECOLUMN);
    at = put(at, "</span><span class=");
    *at++ = dateclass;
    *at++ = '>';
    at = hosttext(at, text + DATECOLUMN, dateend - DATECOLUMN);
    at = put(at, SPAN_END);
    at = hosttext(at, text + dateend, n - dateend);
    *at++ = '\n';
    out.commit(at);
}

void weblisting::closegroup() {
    if (ingroup) out.text(SPAN_END);
    ingroup = false;
    out.text(heldback);
    heldback.clear();
}

void weblisting::finish() {
    closegroup();
}

namespace {

// Room for the longest line and the end that follows it (CR CR LF), and the NUL that
// weblisting::line puts after a line.
constexpr size_t BLOCK = WEBLINE_MAX + 3;

// The next CR and the next LF of the bytes in the block, each looked for again only once
// the lines have passed it (a file may hold only one of the two).
struct lineends {
    static constexpr size_t UNKNOWN = SIZE_MAX;
    size_t cr = UNKNOWN;
    size_t lf = UNKNOWN;

    static size_t next(const uint8_t* data, size_t pos, size_t fill, uint8_t ch, size_t& at) {
        if (at == UNKNOWN || at < pos) {
            const void* found = std::memchr(data + pos, ch, fill - pos);
            at = found != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(found) - data)
                                  : fill;
        }
        return at;
    }
    // Where the first line end at or after `pos` is, or `fill` when there is none.
    size_t first(const uint8_t* data, size_t pos, size_t fill) {
        const size_t a = next(data, pos, fill, '\r', cr);
        const size_t b = next(data, pos, fill, '\n', lf);
        return a < b ? a : b;
    }
};

}  // namespace

bool readweblisting(int in, weblisting& lines) {
    const std::unique_ptr<uint8_t[]> block(new uint8_t[BLOCK + 1]);
    uint8_t* data = block.get();
    const int32_t size = dosopenedsize(in);
    uint32_t left = size >= 0 ? static_cast<uint32_t>(size) : UINT32_MAX;
    size_t fill = 0;
    bool end = left == 0;
    bool failed = false;
    for (;;) {
        if (!end) {
            const size_t want = BLOCK - fill < left ? BLOCK - fill : left;
            const int got = chkread(in, data + fill, static_cast<unsigned>(want));
            if (got <= 0) {
                failed = got < 0;
                end = true;
            } else {
                const void* ctrlz = std::memchr(data + fill, CTRL_Z, static_cast<size_t>(got));
                left -= static_cast<uint32_t>(got);
                fill += static_cast<size_t>(got);
                if (ctrlz != nullptr)
                    fill = static_cast<size_t>(static_cast<const uint8_t*>(ctrlz) - data);
                end = ctrlz != nullptr || left == 0;
            }
        }
        size_t pos = 0;
        lineends ends;
        for (;;) {
            const size_t k = ends.first(data, pos, fill);
            if (k == fill) break;
            size_t skip = 1;
            if (data[k] == '\r') {
                // Whether the CR is followed by LF or CR LF may be known only after the next read.
                if (!end && (k + 1 >= fill || (data[k + 1] == '\r' && k + 2 >= fill))) break;
                if (k + 1 < fill && data[k + 1] == '\n')
                    skip = 2;
                else if (k + 2 < fill && data[k + 1] == '\r' && data[k + 2] == '\n')
                    skip = 3;
            }
            lines.line(data + pos, k - pos);
            pos = k + skip;
        }
        if (end) {
            if (pos < fill) lines.line(data + pos, fill - pos);
            return !failed;
        }
        if (pos == 0 && fill == BLOCK) {
            // A line longer than any listing line: cut, the rest goes on as the next line.
            const uint8_t kept = data[WEBLINE_MAX];
            lines.line(data, WEBLINE_MAX);
            data[WEBLINE_MAX] = kept;
            pos = WEBLINE_MAX;
        }
        std::memmove(data, data + pos, fill - pos);
        fill -= pos;
    }
}
