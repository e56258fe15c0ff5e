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
#include "listing/pathcheck.h"
#include "listing/strings.h"
#include "listops/filestamp.h"
#include "listops/showline.h"
#include "maint/appendtarget.h"
#include "maint/applymarksrun.h"
#include "maint/applymarkswork.h"
#include "maint/fitpaths.h"
#include "maint/processask.h"
#include "maint/setfiledate.h"
#include "maint/zerofile.h"
#include "platform/dos.h"
#include "platform/dos_names.h"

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

void sourcekept(const std::string& source) {
    showline(fitpaths("Copied, but the original could not be removed: ", source).c_str(),
             uicolors[2]);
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

// A move record ("==" or "=+"), with the stamp the file keeps when it gets there. It
// goes to disk after any question and before the change; the change then settles it.
int32_t recordmove(char kind, const std::string& source, const std::string& dest,
                   const filestamp& stamp) {
    return addrecord("=%c %s to %s %s\n", kind, source.c_str(), dest.c_str(),
                     stamptext(stamp).c_str());
}

// A deletion record ("--" or "-+"), with the stamp of the file as listed: the delete
// step after the run deletes that very file only, not one that has taken its name since.
// A path that is no ordinary file queues nothing.
int32_t recorddeletion(char kind, const std::string& path) {
    filestamp stamp{};
    if (!stampof(path.c_str(), stamp)) return 0;
    return addrecord("-%c %s %s\n", kind, path.c_str(), stamptext(stamp).c_str());
}

enum class moved { done, failed, taken, sourcekept, abandoned };

// `source` to `dest` by movefile's steps, recorded: a move that copied but could not
// delete its source is recorded as the copy it is.
moved recordedmove(const std::string& source, const std::string& dest) {
    moveplan plan{};
    filestamp stamp{};
    if (moveprepare(source.c_str(), dest.c_str(), &plan) != 0 || !stampof(plan.source, stamp))
        return moved::failed;
    if (plan.same) return moved::done;
    // Recorded as spelled on disk, so that the undo gives the file back that spelling.
    const std::string from = spelledname(source.c_str());
    const int32_t at = recordmove('=', from, dest, stamp);
    if (at < 0) return moved::abandoned;
    const int result = movecarry(plan);
    if (result == 0) return moved::done;
    droprecord(at);
    if (result != MOVE_SOURCEKEPT) return moved::failed;
    return recordmove('+', from, dest, stamp) < 0 ? moved::abandoned : moved::sourcekept;
}

void rename(applyrun& run, fileentry& rec) {
    const std::string oldpath = foundpath;
    const moved result = recordedmove(oldpath, besidefound(rec.ent.name));
    if (result == moved::abandoned) {
        run.abandoned = true;
        return;
    }
    if (result == moved::done) {
        say(uicolors[11], "Renamed   : %-12.12s to %s", rec.ent.oldname, rec.ent.name);
        return;
    }
    // Kept under its old name too, the file stays listed as that.
    if (result == moved::sourcekept)
        sourcekept(oldpath);
    else
        say(uicolors[2], "Unchanged : unable to rename %s to %s", rec.ent.oldname, rec.ent.name);
    std::memcpy(rec.ent.name, rec.ent.oldname, sizeof rec.ent.name);
}

// The re-date is recorded with the date it replaces, so that the undo can put it back.
void redate(applyrun& run, const fileentry& rec) {
    // The two markers are no dates: a file stamped with them would show none.
    if (rec.ent.date == DATE_OFFLINE || rec.ent.date == DATE_DELETED) return;
    if (!found(run, rec.ent.name)) return;
    filestamp before{};
    bool changed = stampof(foundpath, before);
    if (changed && before.date != rec.ent.date) {
        filestamp after = before;
        after.date = rec.ent.date;
        const int32_t at =
            addrecord("=d %s %s %04X\n", foundpath, stamptext(after).c_str(), before.date);
        if (at < 0) {
            run.abandoned = true;
            return;
        }
        changed = setfiledate(rec.ent.date) == 0;
        if (!changed) droprecord(at);
    }
    if (changed)
        say(uicolors[11], "Changed   : %-12.12s file date", rec.ent.name);
    else
        say(uicolors[2], "Unchanged : unable to change date on %s", rec.ent.name);
}

// The current directory, where the file of a move to a DIR without subdirectory goes.
std::string currentdir() {
    const std::string dir = absolutepath("");
    return dir.ends_with('\\') ? dir : dir + '\\';
}

bool rootagreed() {
    const std::string where = fitpaths("moved to the current directory, ", currentdir(), ".");
    msgclear();
    msgblk.line1 = {14, "You do not have a hard disk subdirectory attached to the", uicolors[13]};
    msgblk.line2 = {15, "Target DIR file.  If you continue now the file will instead be",
                    uicolors[13]};
    msgblk.line3 = {16, where.c_str(), uicolors[13]};
    msgblk.prompt = {18, "You can attach a subdirectory by pressing ESC once then F2 to edit",
                     uicolors[13]};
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

// A copy would replace a file already there without a word, and the undo would then
// delete it: the copy is refused instead.
moved recordedcopy(const std::string& source, const std::string& dest) {
    filestamp stamp{};
    if (findentry(dest.c_str()) >= 0) return moved::taken;
    if (!stampof(source.c_str(), stamp)) return moved::failed;
    const int32_t at = recordmove('+', source, dest, stamp);
    if (at < 0) return moved::abandoned;
    const std::string spelled = samespelling(source.c_str(), dest.c_str());
    if (copyfile(source.c_str(), spelled.c_str(), 0) == COPY_DONE) return moved::done;
    droprecord(at);
    return moved::failed;
}

// The disk part of a move or copy; false when the entry is to stay here as it was.
bool movedisk(applyrun& run, fileentry& rec, const dirrec& target, const std::string& dest) {
    if (!found(run, rec.ent.name)) {
        unmoved(rec);
        return false;
    }
    if (run.offline) clearplaceholder(dest.c_str());
    const std::string source = foundpath;
    const std::string spelled = spelledname(foundpath);  // for the 0-byte file in its place
    const bool offline = rec.ent.toconf == CONF_OFFLINE;
    if (dest != source) {
        const moved result =
            rec.ent.mark == MARK_COPY ? recordedcopy(source, dest) : recordedmove(source, dest);
        switch (result) {
            case moved::abandoned:
                run.abandoned = true;
                return false;
            case moved::taken:
                unmoved(rec);
                showline(fitpaths("Reason    : another file of that name is at ", dest).c_str(),
                         uicolors[2]);
                return false;
            case moved::failed:
                unmoved(rec);
                return false;
            case moved::sourcekept:
                // The file is now in both places: listed in both, or, sent off-line, left
                // listed here as it was.
                sourcekept(source);
                if (offline) return false;
                rec.ent.mark = MARK_COPY;
                break;
            case moved::done:
                break;
        }
    }
    run.follow = true;
    if (offline) {
        rec.ent.date = DATE_OFFLINE;
        const bool zeroed = defrec.zerobyte == 0 || zerofile(spelled.c_str(), true) == 0;
        say(uicolors[11], "Moved File: %-12.12s OFFLINE to %s", rec.ent.name, target.subdir);
        if (!zeroed)
            say(uicolors[2], "WARNING   : unable to make %s into a 0-byte file", source.c_str());
    } else {
        say(uicolors[11], "%s: %-12.12s to Area %d, DIR %d",
            rec.ent.mark == MARK_COPY ? "Copied Fil" : "Moved File", rec.ent.name, rec.ent.toconf,
            rec.ent.todir);
    }
    return true;
}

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
    // Without a subdirectory the file goes to the current directory: the work list
    // records where, so that the undo finds it from any directory. A subdirectory typed
    // without its final backslash is joined as findfile joins it.
    const std::string dest =
        joinpath(target.subdir[0] != '\0' ? target.subdir : currentdir().c_str(), rec.ent.name);
    if (disk && !movedisk(run, rec, target, dest)) return;
    if (rec.ent.toconf == CONF_OFFLINE) {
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
    run.copied = copy;
    if (!copy) run.write = false;
    say(uicolors[11], "%s: %-12.12s to Area %d, DIR %d", copy ? "Copied Dsc" : "Moved Desc",
        rec.ent.name, rec.ent.toconf, rec.ent.todir);
}

bool changed(const applyrun& run, const entryfields& e) {
    return e.mark != MARK_NONE || std::strcmp(e.name, e.oldname) != 0 || e.date != e.olddate ||
           e.toconf != run.conf || e.todir != run.dir;
}

// A name from the listing is no path: one that is not a plain DOS file name ("..\X",
// "C:\X", a blank name) would make the disk part act on some other file. The entry
// keeps everything it had.
bool plainnames(const applyrun& run, fileentry& rec) {
    entryfields& e = rec.ent;
    const char* bad = !dosvisiblename(e.oldname) ? e.oldname
                      : !dosvisiblename(e.name)  ? e.name
                                                 : nullptr;
    if (bad == nullptr || !changed(run, e)) return true;
    say(uicolors[2], "Unchanged : %s is not a DOS file name", bad);
    std::memcpy(e.name, e.oldname, sizeof e.name);
    e.date = e.olddate;
    e.mark = MARK_NONE;
    e.toconf = static_cast<uint8_t>(run.conf);
    e.todir = static_cast<uint16_t>(run.dir);
    return false;
}

}  // namespace

void applyentry(applyrun& run, fileentry& rec) {
    const bool disk = diskpart(rec);
    if (disk && !plainnames(run, rec)) return;
    if (rec.ent.mark == MARK_DELETE) {
        run.write = false;
        run.dropped = true;
        say(uicolors[11], "Deleted   : %-12.12s from DIR file", rec.ent.oldname);
        if (disk && found(run, rec.ent.oldname) && recorddeletion('-', foundpath) < 0)
            run.abandoned = true;
        return;
    }
    // The 0-byte file left in its place keeps the name as spelled on disk.
    if (rec.ent.mark == MARK_REMOVE && disk && found(run, rec.ent.oldname) &&
        recorddeletion('+', spelledname(foundpath)) < 0) {
        run.abandoned = true;
        return;
    }
    if (std::strcmp(rec.ent.name, rec.ent.oldname) != 0 && disk && found(run, rec.ent.oldname)) {
        rename(run, rec);
        if (run.abandoned) return;
    }
    if (rec.ent.date != rec.ent.olddate && disk) {
        redate(run, rec);
        if (run.abandoned) return;
    }
    if (rec.ent.found == FOUND_ADDED && rec.ent.desc[0] == '\0') run.write = false;
    if (rec.ent.toconf != run.conf || rec.ent.todir != run.dir) moveorcopy(run, rec);
}
