#include <cstring>
#include <string>
#include <vector>

#include "fileio/bfile.h"
#include "fileio/copy.h"
#include "kit/video.h"
#include "listing/findentry.h"
#include "listing/listingdate.h"
#include "listing/movefile.h"
#include "listops/filestamp.h"
#include "listops/showline.h"
#include "listops/worklist.h"
#include "maint/changerecord.h"
#include "maint/fitpaths.h"
#include "maint/undolast.h"
#include "platform/dos.h"

namespace {

void show(const std::string& text, uint8_t attr) {
    showline(text.c_str(), attr);
}

// The file the record names is still the one the run left there; otherwise the reason
// is told and the caller leaves it.
bool stillmade(const std::string& path, const changerecord& r, restored& done) {
    filestamp now{};
    if (!stampof(path.c_str(), now)) {
        show(fitpaths("Unchanged : ", path, " is not there"), uicolors[2]);
    } else if (r.stamped && now != r.stamp) {
        show(fitpaths("Unchanged : ", path, " is not the file the run left"), uicolors[2]);
    } else {
        return true;
    }
    ++done.left;
    return false;
}

// A copy goes only while it is the copy the run made: its stamp, and the same bytes as
// its source while that is there (a record of an older run has only the bytes).
void undocopy(const changerecord& r, restored& done) {
    if (!stillmade(r.dest, r, done)) return;
    const bool sourcethere = findentry(r.source.c_str()) >= 0;
    if ((!r.stamped && !sourcethere) || samefile(r.source.c_str(), r.dest.c_str()) ||
        (sourcethere && !samecontent(r.source.c_str(), r.dest.c_str()))) {
        show(fitpaths("Unchanged : ", r.dest, " is not a copy of ", r.source), uicolors[2]);
        ++done.left;
        return;
    }
    if (dosdelete(r.dest.c_str()) != 0) {
        show(fitpaths("Unchanged : unable to delete ", r.dest), uicolors[2]);
        ++done.left;
        return;
    }
    show(fitpaths("Removed   : ", r.dest, " - copy remains at ", r.source), uicolors[13]);
    ++done.files;
}

void undomove(const changerecord& r, restored& done) {
    if (r.stamped && !stillmade(r.dest, r, done)) return;
    // The 0-byte file that a move off-line left in the old place holds nothing: the
    // file coming back replaces it without a question.
    if (findentry(r.dest.c_str()) >= 0 && findentry(r.source.c_str()) >= 0 && findarea.size == 0 &&
        (findarea.attrib & ATTR_DIRECTORY) == 0)
        dosdelete(r.source.c_str());
    const int result = movefile(r.dest.c_str(), r.source.c_str());
    if (result == 0 || result == MOVE_SOURCEKEPT) {
        show(fitpaths("Move Back : ", r.source, " from ", r.dest), uicolors[13]);
        ++done.files;
    }
    if (result == MOVE_SOURCEKEPT) {
        show(fitpaths("Copied, but the original could not be removed: ", r.dest), uicolors[2]);
    } else if (result != 0) {
        show(fitpaths("Unchanged : ", r.dest, " not moved back to ", r.source), uicolors[2]);
        ++done.left;
    }
}

void undodate(const changerecord& r, restored& done) {
    filestamp now{};
    // Already back (the run stopped before the date was set): nothing to do.
    if (stampof(r.source.c_str(), now) && now.date == r.olddate && now.size == r.stamp.size &&
        now.time == r.stamp.time)
        return;
    if (!stillmade(r.source, r, done)) return;
    const int handle = dosopen(r.source.c_str(), OPEN_READWRITE | SHARE_DENYNONE);
    const bool set = handle >= 0 && dossetftime(handle, r.olddate, r.stamp.time) == 0;
    if (handle >= 0 && dosclose(handle) == 0 && set) {
        char date[DATETEXT_SIZE];
        show(fitpaths("Date Back : ", r.source, std::string(" to ") + datetext(r.olddate, date)),
             uicolors[13]);
        ++done.files;
        return;
    }
    show(fitpaths("Unchanged : unable to change date on ", r.source), uicolors[2]);
    ++done.left;
}

void undocreated(const changerecord& r, restored& done) {
    // Made again later in the run, and removed by the newer record already.
    if (findentry(r.source.c_str()) < 0) return;
    if (!stillmade(r.source, r, done)) return;
    if (dosdelete(r.source.c_str()) != 0) {
        show(fitpaths("Unchanged : unable to delete ", r.source), uicolors[2]);
        ++done.left;
        return;
    }
    show(fitpaths("Removed   : ", r.source, ", a listing the run made"), uicolors[13]);
    ++done.listings;
}

void undorecord(const std::string& line, restored& done) {
    changerecord r;
    if (!parsechange(line, r)) {
        show("Skipped   : " + line, uicolors[2]);
        return;
    }
    switch (r.kind) {
        case '+':
            undocopy(r, done);
            break;
        case 'd':
            undodate(r, done);
            break;
        case 'n':
            undocreated(r, done);
            break;
        default:
            undomove(r, done);
            break;
    }
}

// A listing record names its listing up to the first blank; one marked "*nb*" was only
// queued, and the NAME.BAK there may be an older command's. One marked "*bk PRINT*" is
// restored only from the backup of that fingerprint; an older run's record has no mark.
void undolisting(const std::string& line, restored& done) {
    if (line.find("*nb*") != std::string::npos) return;
    const std::string path = recordpath(line.c_str());
    const size_t mark = line.find(BACKUP_MARK);
    const size_t from = mark + std::strlen(BACKUP_MARK);
    fingerprint made{};
    if (path.empty() || (mark != std::string::npos &&
                         !parsefingerprint(line.substr(from, line.find('*', from) - from), made))) {
        show("Skipped   : " + line, uicolors[2]);
        return;
    }
    const std::string backup = backuppath(path.c_str());
    fingerprint now{};
    if (mark != std::string::npos && (!fingerprintof(backup.c_str(), now) || now != made)) {
        show(fitpaths("Unchanged : ", path, ", its backup is not the one the run made"),
             uicolors[2]);
        ++done.left;
        return;
    }
    show("Restoring : " + path + " from backup", uicolors[13]);
    if (copyfile(backup.c_str(), path.c_str(), 0) == COPY_DONE)
        ++done.listings;
    else
        ++done.left;
}

}  // namespace

restored restorechanges() {
    restored done;
    bfile list{};
    if (chkbopen(WORKLIST_NAME, OPEN_READ | SHARE_DENYNONE, &list) != 0) return done;
    clearbox(2, 3, 78, 3, uicolors[10]);
    printat(2, 3, "Restoring files from backup", uicolors[10]);
    std::vector<std::string> records;
    for (std::string line; nextrecord(&list, line);)
        if (!line.empty()) records.push_back(line);
    bclose(&list);
    // Newest first: a file renamed and then moved goes back to its directory, then to
    // its old name.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if ((*record)[0] == '-') continue;
        if ((*record)[0] == '=')
            undorecord(*record, done);
        else
            undolisting(*record, done);
    }
    return done;
}
