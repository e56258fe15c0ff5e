#include "maint/deletequeued.h"

#include <string>
#include <vector>

#include "fileio/bfile.h"
#include "hostcfg/defaults.h"
#include "kit/fields.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listing/movefile.h"
#include "listing/strings.h"
#include "listops/filestamp.h"
#include "listops/showline.h"
#include "listops/worklist.h"
#include "maint/changerecord.h"
#include "maint/fitpaths.h"
#include "maint/zerofile.h"
#include "platform/dos.h"

namespace {

bool agreed() {
    // 'A' deletes without asking; 'Y' only preselects Yes in the question.
    if (defrec.deletetagged == 'A') return true;
    msgclear();
    msgblk.line1 = {16, "There are files on disk marked for deletion", uicolors[13]};
    msgblk.line2 = {17, "The entries in the DIR files have already been removed", uicolors[13]};
    return msgask("Do you want to delete them (TLVFiler cannot UnErase files)",
                  defrec.deletetagged == 'Y' ? 'Y' : 'N') == 1;
}

// A deletion record: "-- PATH" or "-+ PATH", then the stamp of the file as it was listed
// ("SIZE DATE TIME"); a record of an older run has none. Paths hold no blanks.
struct deletion {
    std::string path;
    bool zero = false;  // "-+": a 0-byte file is left when zerobyte is set
    bool stamped = false;
    filestamp stamp;
};

bool parsedeletion(const std::string& line, deletion& out) {
    const size_t blank = line.find(' ', 3);
    out.path = line.substr(3, blank == std::string::npos ? std::string::npos : blank - 3);
    out.zero = line[1] == '+' && defrec.zerobyte != 0;
    out.stamped = blank != std::string::npos;
    std::string rest;
    return !out.path.empty() &&
           (!out.stamped || (parsestamp(line.substr(blank + 1), out.stamp, &rest) && rest.empty()));
}

// The path a move or copy record put a file at; empty for any other record.
std::string placedat(const std::string& line) {
    changerecord r;
    parsechange(line, r);
    return r.kind == '=' || r.kind == '+' ? r.dest : "";
}

// A file this run moved, renamed or copied onto the path is not the one whose entry
// went, however alike their stamps: it stays.
bool runputthere(const std::string& path, const std::vector<std::string>& placed) {
    for (const std::string& dest : placed)
        if (pathkey(dest.c_str()) == pathkey(path.c_str()) || samefile(dest.c_str(), path.c_str()))
            return true;
    return false;
}

// Why the file at the record's path is to stay; empty when it is the file that was
// listed (or, for a record without a stamp, whatever is there).
std::string reasontokeep(const deletion& d, const std::vector<std::string>& placed) {
    filestamp now{};
    if (runputthere(d.path, placed)) return " is not the file that was listed";
    if (!d.stamped) return "";
    if (!stampof(d.path.c_str(), now)) return " is not there";
    return now == d.stamp ? "" : " is not the file that was listed";
}

void deleteone(const std::string& line, const std::vector<std::string>& placed) {
    deletion d;
    if (!parsedeletion(line, d)) {
        showline(("Skipped   : " + line).c_str(), uicolors[2]);
        return;
    }
    const std::string reason = reasontokeep(d, placed);
    if (!reason.empty()) {
        showline(fitpaths("Unchanged : ", d.path, reason).c_str(), uicolors[2]);
        return;
    }
    if (zerofile(d.path.c_str(), d.zero) != 0) {
        showline(fitpaths("Unchanged : unable to delete ", d.path).c_str(), uicolors[2]);
        return;
    }
    showline(fitpaths(d.zero ? "Removed   : " : "Deleted   : ", d.path,
                      d.zero ? " and left a 0-byte file" : "")
                 .c_str(),
             uicolors[11]);
}

}  // namespace

void deletequeued() {
    bfile list{};
    if (chkbopen(WORKLIST_NAME, OPEN_READ | SHARE_DENYNONE, &list) != 0) return;
    // Lines are read whole: the rest of a long move record is no deletion record,
    // whatever character it begins with.
    std::vector<std::string> deletions;
    std::vector<std::string> placed;
    for (std::string line; nextrecord(&list, line);) {
        if (line.size() > 3 && line[0] == '-') deletions.push_back(line);
        const std::string dest = placedat(line);
        if (!dest.empty()) placed.push_back(dest);
    }
    bclose(&list);
    if (deletions.empty() || !agreed()) return;
    for (const std::string& line : deletions) deleteone(line, placed);
}
