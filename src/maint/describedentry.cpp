#include "maint/describedentry.h"

#include "describe/describe.h"
#include "listing/listingload.h"
#include "listing/strings.h"
#include "listing/virtual.h"

namespace {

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
    entry.ent.lineno = static_cast<uint16_t>(reccount);
    setdescription(entry.ent, lines);
    if (virtstore(reccount, &entry) != 0) return -1;
    ++reccount;
    for (size_t k = 1; k < lines.size(); ++k) {
        const fileentry line = descriptionline(entry.ent, lines[k], static_cast<uint16_t>(k));
        if (virtstore(reccount, &line) != 0) return -1;
        ++reccount;
    }
    return 0;
}
