#include "listing/entry.h"

#include <cstring>

#include "listing/listingdate.h"

uint16_t linekind(const char* line) {
    if (line[0] == ' ' && std::strchr(line, '|') != nullptr) return LINE_SECONDARY;
    if (line[0] != ' ' && std::strlen(line) >= ENTRYLINE_MINLEN &&
        packdate(line + DATECOLUMN) != 0) {
        return LINE_ENTRY;
    }
    return LINE_TEXT;
}

int32_t readsize(const char* column, size_t width) {
    size_t i = 0;
    while (i < width && column[i] == ' ') ++i;
    int32_t value = 0;
    for (; i < width && column[i] >= '0' && column[i] <= '9'; ++i) {
        value = value * 10 + (column[i] - '0');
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
    std::memcpy(rec->ent.oldname, line, namelen);
    std::memcpy(rec->ent.name, line, namelen);
    rec->ent.size = readsize(line + SIZECOLUMN, SIZECOLUMN_WIDTH);
    rec->ent.olddate = rec->ent.date = packdate(line + DATECOLUMN);
    if (std::strlen(line) > DESCCOLUMN - 1) {
        std::strncpy(rec->ent.desc, line + DESCCOLUMN, ENTRYDESC_MAX);
    }
    rec->ent.toconf = conf;
    rec->ent.todir = dir;
    return true;
}
