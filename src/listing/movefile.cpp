#include "listing/movefile.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "fileio/copy.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listing/findentry.h"
#include "listing/listingdate.h"
#include "listing/pathcheck.h"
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

// Two drive letters can map onto one Linux directory: a "move" of a file onto itself
// must not delete it as the existing destination.
bool samefile(const char* a, const char* b) {
    std::string pa;
    std::string pb;
    if (dostolinux(a, pa) != 0 || dostolinux(b, pb) != 0) return false;
    struct stat sa {};
    struct stat sb {};
    if (stat(pa.c_str(), &sa) != 0 || stat(pb.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

int movefile(const char* src, const char* dst) {
    char source[CHECKPATH_SIZE];
    char target[CHECKPATH_SIZE];
    // The source's directory must exist: checking it never creates directories.
    const int found = checkpath(src, source, PATH_FILE);
    if (found != PATH_OK) {
        msgalert(found == PATH_ISDIR      ? "Error, found a DIRECTORY not a file!"
                 : found == PATH_BADDRIVE ? "Invalid disk drive!"
                                          : "Error, File not found!",
                 source);
        return found;
    }
    const int there = checkpath(dst, target, PATH_NEWFILE);
    if (there == PATH_OK) {
        if (samefile(source, target)) return 0;
        if (!overwriteagreed(target)) return -1;
        dosdelete(target);
    } else if (there == PATH_BADDRIVE) {
        msgalert("Invalid disk drive!", target);
        return there;
    }
    if (source[0] == target[0] && dosrename(source, target) == 0) return 0;
    const int copied = copyfile(source, target, 0);
    if (copied != COPY_DONE) return copied;
    dosdelete(source);
    return 0;
}
