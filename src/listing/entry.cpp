/*
 * Sorts listing lines into entries, secondary lines and plain text, and turns an entry line into a
 * fileentry record. linekind decides by the first character, the length and a valid date in the
 * date column; makeentry then cuts the fixed columns.
 */
#include "listing/entry.h"

#include <cstring>

#include "listing/listingdate.h"

uint16_t linekind(const char* line, uint16_t& date) {
    if (line[0] == ' ') return std::strchr(line, '|') != nullptr ? LINE_SECONDARY : LINE_TEXT;
    // Checked before the date column is read, so that a short line is not read past its NUL.
    if (strnlen(line, ENTRYLINE_MINLEN) < ENTRYLINE_MINLEN) return LINE_TEXT;
    const uint16_t packed = packdate(line + DATECOLUMN);
    if (packed == 0) return LINE_TEXT;
    date = packed;
    return LINE_ENTRY;
}

uint16_t linekind(const char* line) {
    uint16_t date = 0;
    return linekind(line, date);
}

namespace {

bool isdigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

int32_t readsize(const char* column, size_t width) {
    size_t i = 0;
    while (i < width && column[i] == ' ') ++i;
    int32_t value = 0;
    for (; i < width; ++i) {
        const char c = column[i];
        // A thousands comma between digits is part of the number: stopping there would
        // turn 1,048,576 into 1, and the next rewrite of the listing would keep that.
        const bool separator =
            c == ',' && i > 0 && isdigit(column[i - 1]) && i + 1 < width && isdigit(column[i + 1]);
        if (separator) continue;
        // Any other character ends the number: "12, 5" gives 12, and a blank column gives 0.
        if (!isdigit(c)) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool makeentry(const char* line, uint8_t conf, uint16_t dir, fileentry* rec) {
    uint16_t date = 0;
    // On false the record is left untouched.
    if (linekind(line, date) != LINE_ENTRY) return false;
    makeentry(line, date, conf, dir, rec);
    return true;
}

// Does not check the line again: it must be one that linekind called LINE_ENTRY, with the date it
// returned.
void makeentry(const char* line, uint16_t date, uint8_t conf, uint16_t dir, fileentry* rec) {
    // The copied name brings no NUL of its own; a shorter name ends in these zeros.
    std::memset(rec, 0, sizeof *rec);
    rec->kind = LINE_ENTRY;
    rec->ent.found = FOUND_UNCHECKED;
    size_t namelen = ENTRYNAME_MAX;
    while (namelen > 0 && line[namelen - 1] == ' ') --namelen;
    std::memcpy(rec->ent.oldname, line, namelen);
    std::memcpy(rec->ent.name, line, namelen);
    rec->ent.size = readsize(line + SIZECOLUMN, SIZECOLUMN_WIDTH);
    rec->ent.olddate = rec->ent.date = date;
    // A line that ends before the description column leaves the description empty.
    if (strnlen(line, DESCCOLUMN) == DESCCOLUMN)
        std::strncpy(rec->ent.desc, line + DESCCOLUMN, ENTRYDESC_MAX);
    rec->ent.toconf = conf;
    rec->ent.todir = dir;
}
