/*
 * Treats a record and the LINE_MORE records right after it as one line. linehead and lineend find
 * its bounds, linetext joins the parts, and storeline spreads an edited text over them again.
 * linetext and storeline need the index of the first record, since they take whatever LINE_MORE
 * records follow it as the continuation.
 */
#include "maint/longline.h"

#include <cstring>

#include "listing/listingload.h"
#include "listing/virtual.h"
#include "maint/editlines.h"

namespace {

// An index out of range or a failed fetch answers false, which ends the loops that walk a line.
bool ismore(int index) {
    fileentry rec;
    return index >= 0 && index < reccount && virtfetch(index, &rec) == 0 && rec.kind == LINE_MORE;
}

// The first part of a line's editable text, where its first record holds it.
char* headtext(fileentry& rec, size_t* width) {
    if (rec.kind == LINE_ENTRY) {
        *width = ENTRYDESC_MAX;
        return rec.ent.desc;
    }
    *width = LINEROW_WIDTH;
    return rec.kind == LINE_SECONDARY ? rec.sec.text : rec.txt.text;
}

}  // namespace

int linehead(int index) {
    while (index > 0 && ismore(index)) --index;
    return index;
}

int lineend(int index) {
    while (ismore(index + 1)) ++index;
    return index;
}

std::string linetext(const fileentry& rec, int head) {
    fileentry copy = rec;
    size_t width = 0;
    std::string text = headtext(copy, &width);
    fileentry more;
    for (int i = head + 1; ismore(i) && virtfetch(i, &more) == 0; ++i) text += more.txt.text;
    return text;
}

void storeline(int head, fileentry& rec, std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    size_t width = 0;
    char* first = headtext(rec, &width);
    const size_t headpart = text.size() < width ? text.size() : width;
    const size_t room = rec.kind == LINE_SECONDARY ? sizeof rec.sec.text : sizeof rec.txt.text;
    std::memset(first, 0, rec.kind == LINE_ENTRY ? sizeof rec.ent.desc : room);
    std::memcpy(first, text.data(), headpart);
    virtupdate(head, &rec);
    size_t at = headpart;
    int index = head + 1;
    // LINE_MORE records already there are overwritten first; new ones are inserted only once those
    // run out, ahead of the next line.
    for (; at < text.size(); ++index, at += MOREROW_WIDTH) {
        fileentry more{};
        more.kind = LINE_MORE;
        std::memcpy(more.txt.text, text.data() + at,
                    text.size() - at < MOREROW_WIDTH ? text.size() - at : MOREROW_WIDTH);
        if (ismore(index)) {
            virtupdate(index, &more);
        } else if (virtinsert(&more, index, reccount) == 0) {
            ++reccount;
        } else {
            return;
        }
    }
    // Removes what a longer old text left over. index stays put because the next record moves up
    // to it; an unchanged reccount means nothing was deleted, and without the break the loop would
    // not end.
    while (ismore(index)) {
        const int before = reccount;
        deleteline(index);
        if (reccount == before) break;
    }
}
