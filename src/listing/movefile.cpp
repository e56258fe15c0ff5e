#include "listing/movefile.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "fileio/copy.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listing/findentry.h"
#include "listing/listingdate.h"
#include "listing/strings.h"
#include "platform/dos.h"

namespace {

// The existing destination is shown with its size and date; only Y replaces it.
bool overwriteagreed(const char* dst) {
    findentry(dst);
    char date[DATETEXT_SIZE];
    char full[CHECKPATH_SIZE + 32];
    std::snprintf(full, sizeof full, "%s  %ld  %s", dst, static_cast<long>(findarea.size),
                  datetext(findarea.date, date));
    msgalertbox("File already exists!", full, uicolors[2]);
    return msgask("Overwrite with new file", 'N') == 1;
}

size_t namestart(const std::string& path, const char* separators) {
    const size_t cut = path.find_last_of(separators);
    return cut == std::string::npos ? 0 : cut + 1;
}

}  // namespace

// A "move" of a file onto itself must not delete it as the existing destination.
bool samefile(const char* a, const char* b) {
    std::string pa;
    std::string pb;
    if (dostolinux(a, pa) != 0 || dostolinux(b, pb) != 0) return false;
    struct stat sa {};
    struct stat sb {};
    if (stat(pa.c_str(), &sa) != 0 || stat(pb.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string spelledname(const char* path) {
    const std::string dos = path;
    std::string hostpath;
    if (dostolinux(path, hostpath) != 0 || findentry(path) < 0) return dos;
    return dos.substr(0, namestart(dos, "\\/:")) + hostpath.substr(namestart(hostpath, "/"));
}

std::string samespelling(const char* src, const char* dst) {
    const std::string target = dst;
    const std::string source = spelledname(src);
    const size_t at = namestart(target, "\\/:");
    const std::string spelled = source.substr(namestart(source, "\\/:"));
    if (pathkey(spelled.c_str()) != pathkey(target.substr(at).c_str())) return target;
    return target.substr(0, at) + spelled;
}

int moveprepare(const char* src, const char* dst, moveplan* plan) {
    // The source's directory must exist: checking it never creates directories.
    const int found = checkpath(src, plan->source, PATH_FILE);
    if (found != PATH_OK) {
        msgalert(found == PATH_ISDIR      ? "Error, found a DIRECTORY not a file!"
                 : found == PATH_BADDRIVE ? "Invalid disk drive!"
                                          : "Error, File not found!",
                 plan->source);
        return found;
    }
    char target[CHECKPATH_SIZE];
    const int there = checkpath(dst, target, PATH_NEWFILE);
    plan->same = there == PATH_OK && samefile(plan->source, target);
    plan->replace = there == PATH_OK && !plan->same;
    if (plan->replace && !overwriteagreed(target)) return -1;
    if (there == PATH_BADDRIVE) {
        msgalert("Invalid disk drive!", target);
        return there;
    }
    // The name as the caller spells it (checkpath gives it upper-cased), or as the
    // source is spelled when it keeps its name.
    const std::string given = dst;
    const std::string spelled =
        std::string(target, namestart(target, "\\")) + given.substr(namestart(given, "\\/:"));
    copytext(plan->target, samespelling(plan->source, spelled.c_str()).c_str());
    return 0;
}

// The destination agreed to be replaced gives way only to the file that replaces it: a
// rename over it, or a copy that takes its place when complete. A move that fails on the
// way then leaves both files as they were.
int movecarry(const moveplan& plan) {
    if (plan.same) return 0;
    if (plan.source[0] == plan.target[0] &&
        (plan.replace ? dosreplace(plan.source, plan.target)
                      : dosrename(plan.source, plan.target)) == 0)
        return 0;
    const int copied = copyfile(plan.source, plan.target, 0);
    if (copied != COPY_DONE) return copied;
    return dosdelete(plan.source) == 0 ? 0 : MOVE_SOURCEKEPT;
}

int movefile(const char* src, const char* dst) {
    moveplan plan{};
    const int prepared = moveprepare(src, dst, &plan);
    return prepared != 0 ? prepared : movecarry(plan);
}
