/*
 * Turns description text into an entry with its secondary lines and appends them to the store,
 * `reccount` being the next free index.
 */
#include "maint/describedentry.h"

#include <algorithm>

#include "describe/describe.h"
#include "listing/listingload.h"
#include "listing/strings.h"
#include "listing/virtual.h"

namespace {

// Two blanks short of the column, as "| " fills the last two positions before the text.
const std::string CONTINUATION = std::string(DESCCOLUMN - 2, ' ') + "| ";

}  // namespace

std::vector<std::string> importeddescription(const char* path) {
    return dizimport() ? describefile(path) : std::vector<std::string>{};
}

void setdescription(entryfields& entry, const std::vector<std::string>& lines) {
    copytext(entry.desc, lines.empty() ? "" : lines.front().c_str());
}

fileentry descriptionline(const entryfields& owner, const std::string& text, uint16_t seq) {
    fileentry rec{};
    rec.kind = LINE_SECONDARY;
    copytext(rec.sec.text, (CONTINUATION + text).c_str());
    copytext(rec.sec.ownername, owner.oldname);
    rec.sec.ownerdate = owner.date;
    rec.sec.ownerline = owner.lineno;
    rec.sec.seq = seq;
    return rec;
}

int appenddescribed(fileentry entry, const std::vector<std::string>& lines) {
    const int before = reccount;
    // Set before the loop because the secondary lines copy it: three lines at `reccount` 10 give
    // the entry at 10, then 11 and 12 with `ownerline` 10.
    entry.ent.lineno = static_cast<uint16_t>(reccount);
    setdescription(entry.ent, lines);
    // Runs once even without lines, so an undescribed entry is still stored.
    for (size_t k = 0; k < std::max<size_t>(lines.size(), 1); ++k) {
        const fileentry rec =
            k == 0 ? entry : descriptionline(entry.ent, lines[k], static_cast<uint16_t>(k));
        if (virtstore(reccount, &rec) != 0) {
            reccount = before;  // an entry goes in whole or not at all
            return -1;
        }
        ++reccount;
    }
    return 0;
}
