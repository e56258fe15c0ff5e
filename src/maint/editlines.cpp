#include "maint/editlines.h"

#include <cstring>

#include "kit/fields.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"

namespace {

// The columns of an entry line's name, size, date and description, boxed in CP437
// (B3h the bar, FAh the dot).
const char INSERT_GUIDE[] =
    "\xB3\xFA"
    "filename"
    "\xFA\xB3 \xB3\xFA"
    "size"
    "\xFA\xB3  \xB3\xFA"
    "date"
    "\xFA\xB3  "
    "\xB3\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA"
    "description for this file"
    "\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xB3";
static_assert(sizeof INSERT_GUIDE - 1 == 78);

bool askprefill() {
    msgclear();
    msgblk.line1 = {18, "Insert Text Line", uicolors[10]};
    return msgask("Prefill with File, Size, Date & Description guidelines", 'N') == 1;
}

}  // namespace

void insertline(int index) {
    fileentry rec{};
    rec.kind = LINE_TEXT;
    if (askprefill()) std::memcpy(rec.txt.text, INSERT_GUIDE, sizeof INSERT_GUIDE);
    keystate = KS_NONE;
    if (virtinsert(&rec, index + 1, reccount) == 0) ++reccount;
}

void deleteline(int index) {
    if (virtdelete(index, reccount) == 0) --reccount;
}
