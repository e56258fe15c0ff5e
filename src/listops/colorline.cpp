#include <cstdio>
#include <cstring>

#include "fileio/bfile.h"
#include "hostcfg/defaults.h"
#include "listing/entry.h"
#include "listing/linebuilder.h"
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

constexpr size_t LINEROOM = COLORLINE_MAX - 3;  // the rest holds CR LF and the NUL

bool inheader = false;     // no entry or secondary line formatted yet in this file
char lastend[8] = "\r\n";  // how the last line formatted ended, for its LINE_MORE records
static_assert(sizeof lastend - 1 <= BFILE_TAILKEPT, "a line end the file can take back");

unsigned colour(int index) {
    return defrec.colors[index];
}

// Erase to the end of the line when the line's last colour has a background, so that the
// background reaches the edge of the screen.
const char* lineend(unsigned attr) {
    return (attr >> 4) != 0 ? "\033[K" : "";
}

// Ends the line in CR LF and remembers how it ended (its erase to the end of the line, if
// any, and CR LF) for the LINE_MORE records that continue it. The line's length.
size_t endline(linebuilder& line, const char* end) {
    const size_t n = std::strlen(end);
    std::memcpy(lastend, end, n);
    std::memcpy(lastend + n, "\r\n", 3);
    line.finish("\r\n");
    return line.length() + 2;
}

size_t plaincolored(const char* text, unsigned attr, char* out) {
    char seq[COLORSEQ_MAX];
    linebuilder line(out, LINEROOM);
    line.text(colorseq(attr, seq, true));
    line.text(text);
    line.text(lineend(attr));
    return endline(line, lineend(attr));
}

// The four sequences of an entry line follow from the colour state it starts in and its
// four colours alone, and most entry lines start where the one before left: the last
// line's sequences are kept with the state they lead to.
struct entrysequences {
    bool made = false;
    colorstate from{};
    unsigned attrs[4]{};
    char seq[4][COLORSEQ_MAX]{};
    size_t length[4]{};
    colorstate to{};
};

entrysequences lastentry;

const entrysequences& sequencesfor(const unsigned (&attrs)[4]) {
    const colorstate from = colorcurrent();
    if (lastentry.made && lastentry.from == from &&
        std::memcmp(lastentry.attrs, attrs, sizeof attrs) == 0) {
        colorrestore(lastentry.to);
        return lastentry;
    }
    lastentry.from = from;
    std::memcpy(lastentry.attrs, attrs, sizeof attrs);
    // Each sequence depends on the state the one before left: built in order.
    for (int i = 0; i < 4; ++i)
        lastentry.length[i] = std::strlen(colorseq(attrs[i], lastentry.seq[i], i == 0));
    lastentry.to = colorcurrent();
    lastentry.made = true;
    return lastentry;
}

// The line of `rec` into `out`, as colorformat gives it; its length.
size_t buildcolored(const fileentry* rec, char* out) {
    if (rec->kind == LINE_MORE) {
        // The rest of a long line, in the colour the line before left, and that line's
        // own end again after it.
        std::snprintf(out, COLORLINE_MAX, "%.99s%s", rec->txt.text, lastend);
        return std::strlen(out);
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
    const unsigned attrs[4] = {colour(COLOR_NAME), colour(COLOR_SIZE), colour(datecolour),
                               colour(COLOR_DESC)};
    const entrysequences& seqs = sequencesfor(attrs);
    char date[DATETEXT_SIZE];
    linebuilder line(out, LINEROOM);
    line.chars(seqs.seq[0], seqs.length[0]);
    line.padded(e.name, ENTRYNAME_MAX);
    line.chars(seqs.seq[1], seqs.length[1]);
    line.number(e.size, SIZECOLUMN_WIDTH);
    line.chars("  ", 2);
    line.chars(seqs.seq[2], seqs.length[2]);
    line.chars(datetext(e.date, date), DATETEXT_SIZE - 1);
    line.chars(seqs.seq[3], seqs.length[3]);
    line.chars("  ", 2);
    line.text(e.desc);
    const char* end = lineend(attrs[3]);
    line.text(end);
    return endline(line, end);
}

}  // namespace

void colorfilestart() {
    inheader = true;
    std::strcpy(lastend, "\r\n");
    colorreset();
}

char* colorformat(const fileentry* rec, char* out) {
    buildcolored(rec, out);
    return out;
}

int colorline(bfile* out, const fileentry* rec) {
    char line[COLORLINE_MAX];
    if (rec->kind == LINE_MORE) bretract(lastend, out);
    return bputn(line, buildcolored(rec, line), out);
}
