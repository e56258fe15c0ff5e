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
// any, and CR LF) for the LINE_MORE records that continue it.
char* endline(linebuilder& line, const char* end) {
    const size_t n = std::strlen(end);
    std::memcpy(lastend, end, n);
    std::memcpy(lastend + n, "\r\n", 3);
    return line.finish("\r\n");
}

char* plaincolored(const char* text, unsigned attr, char* out) {
    char seq[COLORSEQ_MAX];
    linebuilder line(out, LINEROOM);
    line.text(colorseq(attr, seq, true));
    line.text(text);
    line.text(lineend(attr));
    return endline(line, lineend(attr));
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
    linebuilder line(out, LINEROOM);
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
    return endline(line, lineend(colour(COLOR_DESC)));
}

int colorline(bfile* out, const fileentry* rec) {
    char line[COLORLINE_MAX];
    if (rec->kind == LINE_MORE) bretract(lastend, out);
    return bputs(colorformat(rec, line), out);
}
