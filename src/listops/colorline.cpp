#include <cstdio>
#include <cstring>

#include "fileio/bfile.h"
#include "hostcfg/defaults.h"
#include "listing/entry.h"
#include "listing/listingdate.h"
#include "listops/colorize.h"

const char* const COLORFILE_END = "\033[0m\033[K\r\n";

namespace {

// Indexes of the colorizer colours in the defaults' `colors`.
enum {
    COLOR_NAME,
    COLOR_SIZE,
    COLOR_DATE,
    COLOR_DESC,
    COLOR_HEADER,
    COLOR_TEXT,
    COLOR_SECONDARY,
    COLOR_DELETED,
    COLOR_OFFLINE,
};

bool inheader = false;     // no entry or secondary line formatted yet in this file
char lastend[8] = "\r\n";  // how the last line formatted ended, for its LINE_MORE records

unsigned colour(int index) {
    return defrec.colors[index];
}

// Erase to the end of the line when the line's last colour has a background, so that the
// background reaches the edge of the screen.
const char* lineend(unsigned attr) {
    return (attr >> 4) != 0 ? "\033[K" : "";
}

// Builds one line in the COLORLINE_MAX buffer, field by field (the colorized copy of a
// large board is a million lines, so no format string is parsed per line). Text that does
// not fit is cut; the line always ends in CR LF.
class linebuilder {
  public:
    explicit linebuilder(char* out) : start(out), at(out) {}

    void text(const char* s) {
        while (*s != '\0' && at < limit()) *at++ = *s++;
    }
    // Left-aligned in exactly `width` columns, cut or padded with blanks.
    void padded(const char* s, size_t width) {
        size_t n = 0;
        for (; n < width && s[n] != '\0' && at < limit(); ++n) *at++ = s[n];
        for (; n < width && at < limit(); ++n) *at++ = ' ';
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
        for (size_t pad = n; pad < width && at < limit(); ++pad) *at++ = ' ';
        while (n > 0 && at < limit()) *at++ = digits[--n];
    }
    char* finish(const char* end) {
        std::memcpy(at, "\r\n", 3);
        std::snprintf(lastend, sizeof lastend, "%s\r\n", end);
        return start;
    }

  private:
    char* limit() const { return start + COLORLINE_MAX - 3; }  // room for CR LF and NUL
    char* start;
    char* at;
};

char* plaincolored(const char* text, unsigned attr, char* out) {
    char seq[COLORSEQ_MAX];
    linebuilder line(out);
    line.text(colorseq(attr, seq, true));
    line.text(text);
    line.text(lineend(attr));
    return line.finish(lineend(attr));
}

}  // namespace

void colorfilestart() {
    inheader = true;
    std::strcpy(lastend, "\r\n");
    colorreset();
}

char* colorformat(const fileentry* rec, char* out) {
    if (rec->kind == LINE_MORE) {
        // The rest of a long line, in the colour the line before left, and that line's
        // own end again after it.
        std::snprintf(out, COLORLINE_MAX, "%.99s%s", rec->txt.text, lastend);
        return out;
    }
    if (rec->kind == LINE_TEXT)
        return plaincolored(rec->txt.text, colour(inheader ? COLOR_HEADER : COLOR_TEXT), out);
    inheader = false;
    if (rec->kind == LINE_SECONDARY)
        return plaincolored(rec->sec.text, colour(COLOR_SECONDARY), out);

    const entryfields& e = rec->ent;
    const int datecolour = e.date == DATE_DELETED
                               ? COLOR_DELETED
                               : (e.date == DATE_OFFLINE ? COLOR_OFFLINE : COLOR_DATE);
    char nameseq[COLORSEQ_MAX], sizeseq[COLORSEQ_MAX], dateseq[COLORSEQ_MAX], descseq[COLORSEQ_MAX];
    // The sequences depend on the colour state left by the one before: build them in order.
    colorseq(colour(COLOR_NAME), nameseq, true);
    colorseq(colour(COLOR_SIZE), sizeseq, false);
    colorseq(colour(datecolour), dateseq, false);
    colorseq(colour(COLOR_DESC), descseq, false);
    char date[DATETEXT_SIZE];
    linebuilder line(out);
    line.text(nameseq);
    line.padded(e.name, ENTRYNAME_MAX);
    line.text(sizeseq);
    line.number(e.size, SIZECOLUMN_WIDTH);
    line.text("  ");
    line.text(dateseq);
    line.text(datetext(e.date, date));
    line.text(descseq);
    line.text("  ");
    line.text(e.desc);
    line.text(lineend(colour(COLOR_DESC)));
    return line.finish(lineend(colour(COLOR_DESC)));
}

int colorline(bfile* out, const fileentry* rec) {
    char line[COLORLINE_MAX];
    if (rec->kind == LINE_MORE) bretract(lastend, out);
    return bputs(colorformat(rec, line), out);
}
