/*
 * Carries out the marks and edits of one entry on disk and in the listings: removal, rename, new
 * date, then move or copy. A file step first searches for the file, which leaves its path in
 * foundpath. Renames, moves and copies are recorded in the work list before they are made, and the
 * record is withdrawn when the step fails. Flags in applyrun carry the result back to
 * processrecord, which decides where the line and its secondary lines go.
 */
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "fileio/copy.h"
#include "hostcfg/defaults.h"
#include "hostcfg/lookup.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listing/findentry.h"
#include "listing/movefile.h"
#include "listops/showline.h"
#include "maint/appendtarget.h"
#include "maint/applymarksrun.h"
#include "maint/applymarkswork.h"
#include "maint/processask.h"
#include "maint/setfiledate.h"
#include "maint/zerofile.h"
#include "platform/dos.h"

namespace {

void say(uint8_t attr, const char* format, ...) __attribute__((format(printf, 2, 3)));
void say(uint8_t attr, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    showline(text, attr);
}

bool diskpart(const fileentry& rec) {
    return rec.ent.found != FOUND_MISSING && performans != 'N';
}

bool found(const applyrun& run, const char* name) {
    return findfile(performans, run.rec->subdir, run.pathlist, name) == 0;
}

// The directory part of foundpath (up to its last "\" or ":") followed by `name`.
std::string besidefound(const char* name) {
    // With foundpath C:\FILES\A.ZIP and name B.ZIP the result is C:\FILES\B.ZIP; without a
    // separator it is the name alone.
    const std::string path = foundpath;
    const size_t cut = path.find_last_of("\\:");
    return path.substr(0, cut == std::string::npos ? 0 : cut + 1) + name;
}

void rename(applyrun& run, fileentry& rec) {
    const std::string oldpath = foundpath;
    const std::string newpath = besidefound(rec.ent.name);
    const int32_t at = addrecord("== %s to %s\n", oldpath.c_str(), newpath.c_str());
    if (at < 0) {
        run.abandoned = true;
        return;
    }
    if (movefile(oldpath.c_str(), newpath.c_str()) != 0) {
        droprecord(at);
        say(uicolors[2], "Unchanged : unable to rename %s to %s", rec.ent.oldname, rec.ent.name);
        // The old name goes back into the record, so that the listing and the redate and move
        // steps, which search by name, still match the file on disk.
        std::memcpy(rec.ent.name, rec.ent.oldname, sizeof rec.ent.name);
        return;
    }
    say(uicolors[11], "Renamed   : %-12.12s to %s", rec.ent.oldname, rec.ent.name);
}

void redate(const applyrun& run, const fileentry& rec) {
    // The two markers are no dates: a file stamped with them would show none.
    if (rec.ent.date == DATE_OFFLINE || rec.ent.date == DATE_DELETED) return;
    if (!found(run, rec.ent.name)) return;
    if (setfiledate(rec.ent.date) == 0)
        say(uicolors[11], "Changed   : %-12.12s file date", rec.ent.name);
    else
        say(uicolors[2], "Unchanged : unable to change date on %s", rec.ent.name);
}

bool rootagreed() {
    msgclear();
    msgblk.line1 = {14, "You do not have a hard disk subdirectory attached to the", uicolors[13]};
    msgblk.line2 = {15, "Target DIR file.  If you continue now the file will instead be",
                    uicolors[13]};
    msgblk.line3 = {16, "moved to the ROOT directory of the current drive.", uicolors[13]};
    msgblk.prompt = {18, "You can attach a subdirectory by pressing ESC once then F2 to edit",
                     uicolors[13]};
    // Only 1 counts as agreement; otherwise moveorcopy abandons the whole run, not just this
    // entry.
    return msgask("Do you want to continue", 'N') == 1;
}

void unmoved(const fileentry& rec) {
    say(uicolors[2], "Unchanged : unable to move/copy FILE %s to Area %d, DIR %d", rec.ent.name,
        rec.ent.toconf, rec.ent.todir);
}

// In the off-line directory a 0-byte file left by an earlier move off-line gives way to
// the file coming back.
void clearplaceholder(const char* dest) {
    if (findentry(dest) >= 0 && findarea.size == 0 && (findarea.attrib & ATTR_DIRECTORY) == 0)
        dosdelete(dest);
}

// The disk part of a move or copy; false when the file stayed where it was.
bool movedisk(applyrun& run, fileentry& rec, const dirrec& target, const std::string& dest) {
    const bool copy = rec.ent.mark == MARK_COPY;
    if (!found(run, rec.ent.name)) {
        unmoved(rec);
        return false;
    }
    // This has to precede the check below, or a 0-byte leftover would get a copy refused.
    if (run.offline) clearplaceholder(dest.c_str());
    const std::string source = foundpath;
    // A copy would replace a file already there without a word, and the undo would then
    // delete it: the copy is refused instead.
    if (copy && dest != source && findentry(dest.c_str()) >= 0) {
        unmoved(rec);
        return false;
    }
    // When both DIRs share a directory the file is already in place, so nothing is recorded and
    // only the description has to reach the target.
    if (dest != source) {
        // A move writes a line such as "== C:\A\X.ZIP to D:\B\X.ZIP", a copy starts it with "=+";
        // if the line cannot be written, the source file is not touched.
        const int32_t at =
            addrecord("=%c %s to %s\n", copy ? '+' : '=', source.c_str(), dest.c_str());
        if (at < 0) {
            run.abandoned = true;
            return false;
        }
        const int result = copy ? copyfile(source.c_str(), dest.c_str(), 0)
                                : movefile(source.c_str(), dest.c_str());
        if (result != 0) {
            droprecord(at);
            unmoved(rec);
            return false;
        }
    }
    run.follow = true;
    if (rec.ent.toconf == CONF_OFFLINE) {
        rec.ent.date = DATE_OFFLINE;
        const bool zeroed = defrec.zerobyte == 0 || zerofile(source.c_str(), true) == 0;
        say(uicolors[11], "Moved File: %-12.12s OFFLINE to %s", rec.ent.name, target.subdir);
        if (!zeroed)
            say(uicolors[2], "WARNING   : unable to make %s into a 0-byte file", source.c_str());
    } else {
        say(uicolors[11], "%s: %-12.12s to Area %d, DIR %d", copy ? "Copied Fil" : "Moved File",
            rec.ent.name, rec.ent.toconf, rec.ent.todir);
    }
    return true;
}

// The file goes before the description. If the file cannot be moved, the description stays too and
// the run continues; if the append fails, the run is abandoned, since the file may have moved
// already and needs the undo.
void moveorcopy(applyrun& run, fileentry& rec) {
    dirrec target{};
    // A DIR without a listing file has nowhere to take the entry (an empty path would
    // mean the target already open, which is another listing).
    if (getdirrec(rec.ent.toconf, rec.ent.todir, &target) != 0 ||
        (rec.ent.toconf != CONF_OFFLINE && target.path[0] == '\0')) {
        unmoved(rec);
        return;
    }
    const bool disk = diskpart(rec);
    if (disk && target.subdir[0] == '\0' && !rootagreed()) {
        run.abandoned = true;
        return;
    }
    const std::string dest = std::string(target.subdir) + rec.ent.name;
    if (disk && !movedisk(run, rec, target, dest)) return;
    if (rec.ent.toconf == CONF_OFFLINE) {
        // Nothing was appended to a target, so the secondary lines must not be sent there either.
        run.follow = false;
        return;
    }
    if (appendtarget(target.path, &rec, target.sort, target.descr) != 0) {
        say(uicolors[2], "Unchanged : unable to move description for %s to Area %d, DIR %d",
            rec.ent.name, rec.ent.toconf, rec.ent.todir);
        run.abandoned = true;
        return;
    }
    run.follow = true;
    const bool copy = rec.ent.mark == MARK_COPY;
    // After a copy processrecord keeps the secondary lines in this listing as well as appending
    // them; after a move it only appends them.
    run.copied = copy;
    if (!copy) run.write = false;
    say(uicolors[11], "%s: %-12.12s to Area %d, DIR %d", copy ? "Copied Dsc" : "Moved Desc",
        rec.ent.name, rec.ent.toconf, rec.ent.todir);
}

}  // namespace

// Expects run.write to be preset and run.follow and run.dropped to be cleared, as processrecord
// does. The record is changed in place, and the caller stores it back.
void applyentry(applyrun& run, fileentry& rec) {
    const bool disk = diskpart(rec);
    if (rec.ent.mark == MARK_DELETE) {
        run.write = false;
        run.dropped = true;
        say(uicolors[11], "Deleted   : %-12.12s from DIR file", rec.ent.oldname);
        // Only the path is recorded here; deletequeued runs after the work list is closed.
        if (disk && found(run, rec.ent.oldname) && addrecord("-- %s\n", foundpath) < 0)
            run.abandoned = true;
        return;
    }
    if (rec.ent.mark == MARK_REMOVE && disk && found(run, rec.ent.oldname) &&
        addrecord("-+ %s\n", foundpath) < 0) {
        run.abandoned = true;
        return;
    }
    if (std::strcmp(rec.ent.name, rec.ent.oldname) != 0 && disk && found(run, rec.ent.oldname)) {
        rename(run, rec);
        if (run.abandoned) return;
    }
    if (rec.ent.date != rec.ent.olddate && disk) redate(run, rec);
    // An entry added from disk without a description is not written here, though a move below can
    // still append it to its target.
    if (rec.ent.found == FOUND_ADDED && rec.ent.desc[0] == '\0') run.write = false;
    // With run.conf 2 and run.dir 5, an entry aimed at 2/7 is moved or copied, while a copy mark
    // aimed at 2/5 does nothing.
    if (rec.ent.toconf != run.conf || rec.ent.todir != run.dir) moveorcopy(run, rec);
}
