/*
 * Searches one directory and appends an entry record for each file whose name is not in a set of
 * listed names. The set grows with the records, so a caller that passes it through several calls
 * gets each name once. adddiskfiles builds it from the store and drops it afterwards.
 */
#include "maint/adddiskfiles.h"

#include <cstring>
#include <string>

#include "listing/busy.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/strings.h"
#include "maint/describedentry.h"
#include "maint/inlisting.h"
#include "platform/dos.h"

namespace {

constexpr const char* ALLFILES = "*.*";

fileentry diskentry(const findarea& file, uint8_t conf, uint16_t dir) {
    fileentry rec{};
    rec.kind = LINE_ENTRY;
    rec.ent.found = FOUND_ADDED;
    copytext(rec.ent.oldname, sizeof rec.ent.oldname, file.name);
    copytext(rec.ent.name, sizeof rec.ent.name, file.name);
    rec.ent.size = static_cast<int32_t>(file.size);
    rec.ent.olddate = file.date;
    rec.ent.date = file.date;
    rec.ent.toconf = conf;
    rec.ent.todir = dir;
    rec.ent.mark = MARK_NONE;
    return rec;
}

}  // namespace

int addnewfiles(const char* subdir, uint8_t conf, uint16_t dir, listednames& names,
                std::vector<std::string>* added) {
    char pattern[DOS_MAXPATH];
    // The reduced size keeps three bytes free for the "*.*" that strcat adds unchecked.
    copytext(pattern, sizeof pattern - std::strlen(ALLFILES), subdir);
    striptrailing(pattern, ' ');
    addslash(pattern, sizeof pattern - std::strlen(ALLFILES));
    const std::string dirpath = pattern;
    std::strcat(pattern, ALLFILES);

    findarea file{};
    // Any nonzero result ends the loop, so a directory without matches returns 0.
    for (int more = dosfindfirst(pattern, ATTR_ARCHIVE, &file); more == 0;
         more = dosfindnext(&file)) {
        busytick();
        if (inlisting(names, file.name) != 0) continue;
        const std::string path = dirpath + file.name;
        if (appenddescribed(diskentry(file, conf, dir), importeddescription(path.c_str())) != 0)
            return -1;
        // Entered only after the append succeeded, so a refused file does not count as listed.
        names.insert(namekey(file.name));
        if (added != nullptr) added->push_back(path);
    }
    return 0;
}

int adddiskfiles(const char* subdir, uint8_t conf, uint16_t dir) {
    listednames names = entrynames();
    return addnewfiles(subdir, conf, dir, names, nullptr);
}
