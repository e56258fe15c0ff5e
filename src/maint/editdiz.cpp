#include "maint/editdiz.h"

#include <cstring>
#include <string>
#include <vector>

#include "describe/describe.h"
#include "hostcfg/lookup.h"
#include "kit/fields.h"
#include "kit/msgbox.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "maint/describedentry.h"
#include "viewers/findviewed.h"

namespace {

// The records after the entry at `index` that its description takes: the rest of its own
// line, then its run of secondary lines with the rest of theirs.
int describedrecords(int index) {
    int count = 0;
    fileentry rec;
    while (index + 1 + count < reccount && virtfetch(index + 1 + count, &rec) == 0 &&
           (rec.kind == LINE_SECONDARY || rec.kind == LINE_MORE))
        ++count;
    return count;
}

bool hasdescription(const editstate& s) {
    return s.rec.ent.desc[0] != '\0' || describedrecords(s.current()) > 0;
}

// The box of the file's name and a line about it, filled but not shown.
void filebox(const char* name, const char* text, uint8_t attr) {
    msgclear();
    msgblk.line1 = {16, name, uicolors[2]};
    msgblk.line2 = {18, text, attr};
    msgblk.save = 1;
    msgblk.autosize = 1;
}

void nodescription(const char* name) {
    filebox(name, "has no FILE_ID.DIZ or DESC.SDI to read", uicolors[2]);
    msgbox();
}

bool askreplace(const char* name) {
    filebox(name, "The entry has a description already", uicolors[10]);
    return msgask("Replace it with the one in the file", 'N') == 1;
}

// The entry's description and secondary lines replaced; the new lines stop where the
// store is full (it has said so).
void replace(editstate& s, const std::vector<std::string>& lines) {
    const int index = s.current();
    setdescription(s.rec.ent, lines);
    virtupdate(index, &s.rec);
    for (int left = describedrecords(index); left > 0; --left)
        if (virtdelete(index + 1, reccount) == 0) --reccount;
    for (size_t k = 1; k < lines.size(); ++k) {
        const fileentry line = descriptionline(s.rec.ent, lines[k], static_cast<uint16_t>(k));
        if (virtinsert(&line, index + static_cast<int>(k), reccount) != 0) break;
        ++reccount;
    }
    s.modified = s.redraw = true;
}

}  // namespace

void readdiz(editstate& s) {
    keystate = KS_NONE;
    if (s.rec.kind != LINE_ENTRY) {
        beep();
        return;
    }
    char name[sizeof s.rec.ent.name];
    std::memcpy(name, s.rec.ent.name, sizeof name);
    if (!findforview(name, s.subdir, s.pathlist)) return;
    const std::vector<std::string> lines = describefile(foundpath);
    if (lines.empty()) {
        nodescription(name);
        return;
    }
    if (hasdescription(s) && !askreplace(name)) return;
    replace(s, lines);
}
