/*
 * Parses a listing line by fixed columns into a record. linekind decides what the line is, and
 * makeentry goes on only for entry lines, whose minimum length puts the name, size and date
 * columns within the string.
 */
#include "listing/entry.h"

#include <cstring>

#include "listing/listingdate.h"

uint16_t linekind(const char* line) {
    if (line[0] == ' ' && std::strchr(line, '|') != nullptr) return LINE_SECONDARY;
    // packdate also returns nonzero markers for off-line and deleted files, so those lines are
    // entries too.
    if (line[0] != ' ' && std::strlen(line) >= ENTRYLINE_MINLEN &&
        packdate(line + DATECOLUMN) != 0) {
        return LINE_ENTRY;
    }
    return LINE_TEXT;
}

namespace {

bool isdigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

int32_t readsize(const char* column, size_t width) {
    size_t i = 0;
    while (i < width && column[i] == ' ') ++i;
    // Nine columns, as makeentry passes, give at most 999999999, which fits int32_t; no digits
    // give 0.
    int32_t value = 0;
    for (; i < width; ++i) {
        const char c = column[i];
        // A thousands comma between digits is part of the number: stopping there would
        // turn 1,048,576 into 1, and the next rewrite of the listing would keep that.
        const bool separator =
            c == ',' && i > 0 && isdigit(column[i - 1]) && i + 1 < width && isdigit(column[i + 1]);
        if (separator) continue;
        if (!isdigit(c)) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool makeentry(const char* line, uint8_t conf, uint16_t dir, fileentry* rec) {
    if (linekind(line) != LINE_ENTRY) return false;
    std::memset(rec, 0, sizeof *rec);
    rec->kind = LINE_ENTRY;
    rec->ent.found = FOUND_UNCHECKED;
    size_t namelen = ENTRYNAME_MAX;
    while (namelen > 0 && line[namelen - 1] == ' ') --namelen;
    // The NUL comes from the zeroed record, as the name fields are one byte longer than
    // ENTRYNAME_MAX.
    std::memcpy(rec->ent.oldname, line, namelen);
    std::memcpy(rec->ent.name, line, namelen);
    rec->ent.size = readsize(line + SIZECOLUMN, SIZECOLUMN_WIDTH);
    rec->ent.olddate = rec->ent.date = packdate(line + DATECOLUMN);
    // A 33-character line has its NUL at DESCCOLUMN and gets an empty description; a shorter one
    // ends before it.
    if (std::strlen(line) > DESCCOLUMN - 1) {
        std::strncpy(rec->ent.desc, line + DESCCOLUMN, ENTRYDESC_MAX);
    }
    rec->ent.toconf = conf;
    rec->ent.todir = dir;
    return true;
}
