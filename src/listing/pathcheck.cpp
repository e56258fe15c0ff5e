/*
 * Turns a path as typed into an absolute one, walks it up towards the root to find out what
 * exists, and on request makes missing directories on the way. askpath is the interactive layer:
 * it calls checkpath, shows the result in a box and may call checkpath again with a type that
 * creates. checkpath normalises through absolutepath and settles bare roots itself; the rest goes
 * to the recursive checkabsolute. The box and its caller share msgblk and keystate, so the answer
 * must be read before another box is shown.
 */
#include "listing/pathcheck.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "fileio/progstate.h"
#include "kit/fields.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listing/findentry.h"
#include "listing/strings.h"
#include "platform/dos.h"

namespace {

constexpr uint8_t SHOWPATH_ATTR = 0x07;

bool hasdrive(const std::string& p) {
    return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

}  // namespace

// With WORK current on D:, "d:sub/x" becomes "D:\WORK\SUB\X". A path that starts with a backslash
// is returned without a drive letter, so callers must accept both forms of root.
std::string absolutepath(const char* path) {
    std::string p = pathkey(path);
    for (char& ch : p)
        if (ch == '/') ch = '\\';
    if (p[0] == '\\' || (hasdrive(p) && p.size() > 2 && p[2] == '\\')) return p;
    // Subtracting 'A' relies on pathkey having upper-cased the letter. Drives count from 0 here,
    // but dosgetcwd is passed the number plus one.
    const int drive = hasdrive(p) ? p[0] - 'A' : dosgetdrive();
    const std::string rest = hasdrive(p) ? p.substr(2) : p;
    char cwd[DOS_MAXDIR] = "";
    // When the directory cannot be read, the path is taken from the root of the drive.
    if (dosgetcwd(drive + 1, cwd) != 0) cwd[0] = '\0';
    std::string result = std::string(1, static_cast<char>('A' + drive)) + ":\\" + cwd;
    if (cwd[0] != '\0') result += '\\';
    return result + rest;
}

namespace {

// "" and "X:" are roots: the parent of "\NAME" and of "X:\NAME".
bool isroot(const std::string& p) {
    return p.empty() || (p.size() == 2 && hasdrive(p));
}

// An empty root stands for the current drive and passes without a test.
bool rootvalid(const std::string& root) {
    return root.empty() || drivevalid(root[0]) == 0;
}

// Tries the path, then its parent, then the path once more. For PATH_NEWFILE "C:\A\B\F" with just
// C:\A present, the parent "C:\A\B" is checked as PATH_NEWDIR and made; the second pass still
// finds no F and returns PATH_NOFILE, which tells the caller that the directory is ready.
int checkabsolute(const std::string& path, int type) {
    for (int pass = 0;; ++pass) {
        const int attr = findentry(path.c_str());
        if (attr >= 0) {
            const bool directory = (attr & ATTR_DIRECTORY) != 0;
            if (type == PATH_NEWFILE || type == PATH_FILE) return directory ? PATH_ISDIR : PATH_OK;
            return directory ? PATH_OK : PATH_ISFILE;
        }
        // A directory that cannot be made once its parent is known to exist ends the
        // check; retrying it would never end.
        if (type == PATH_NEWDIR) {
            if (dosmkdir(path.c_str()) == 0) return PATH_OK;
            if (pass > 0) return PATH_NODIR;
        }
        if (type == PATH_DIR) return PATH_NODIR;
        if ((type == PATH_NEWFILE || type == PATH_FILE) && pass > 0) return PATH_NOFILE;

        const size_t cut = path.rfind('\\');
        const std::string parent = cut == std::string::npos ? std::string() : path.substr(0, cut);
        if (isroot(parent)) {
            if (!rootvalid(parent)) return PATH_BADDRIVE;
            return type == PATH_NEWDIR ? PATH_NODIR : PATH_NOFILE;
        }
        const int parenttype = type == PATH_NEWFILE ? PATH_NEWDIR
                               : type == PATH_FILE  ? PATH_DIR
                                                    : type;
        // Each call drops one component, so the recursion ends at a root at the latest. A file
        // found where a directory is needed comes back from here as PATH_ISFILE.
        const int result = checkabsolute(parent, parenttype);
        if (result != PATH_OK) return result;
    }
}

void showbox(const char* path, const char* absolute, int result) {
    char line1[MSGTEXT_MAX + 1];
    char line2[MSGTEXT_MAX + 1];
    std::snprintf(line1, sizeof line1, "ERROR IN PATH: %s", path);
    copytext(line2, sizeof line2, absolute);
    msgclear();
    msgblk.line1 = {15, line1, uicolors[2]};
    msgblk.line2 = {18, line2, uicolors[13]};
    if (result == PATH_NODIR) {
        msgask("The above path does not exist, create it now (Y,N,ESC=stop checking)", 'Y');
        return;
    }
    // The last text can stand for PATH_BADDRIVE alone because askpath never passes PATH_OK or
    // PATH_NOFILE.
    const char* text =
        result == PATH_ISFILE  ? "Expected to find a DIRECTORY but found a FILE instead!"
        : result == PATH_ISDIR ? "Expected to find a FILE but found a DIRECTORY instead!"
                               : "Disk drive specified is INVALID!";
    msgblk.prompt = {20, text, uicolors[2]};
    msgblk.save = 1;
    msgblk.autosize = 1;
    msgbox();
}

}  // namespace

int checkpath(const char* path, char* out, int type) {
    out[0] = '\0';
    if (path == nullptr || path[0] == '\0') return PATH_OK;
    std::string absolute = absolutepath(path);
    // At most 127 characters fit beside the NUL.
    if (absolute.size() >= CHECKPATH_SIZE) {
        copytext(out, CHECKPATH_SIZE, absolute.c_str());  // shown cut; DOS cannot reach it
        return PATH_NODIR;
    }
    // A root keeps its backslash, while "D:\WORK\" loses it so that the last component has a name
    // to look up. "D:" alone also arrives here in that form.
    if (absolute.back() == '\\') {
        if (absolute.size() == 1 || (absolute.size() == 3 && hasdrive(absolute))) {
            std::snprintf(out, CHECKPATH_SIZE, "%s", absolute.c_str());
            return rootvalid(absolute.substr(0, absolute.size() - 1)) ? PATH_OK : PATH_BADDRIVE;
        }
        absolute.pop_back();
    }
    std::snprintf(out, CHECKPATH_SIZE, "%s", absolute.c_str());
    return checkabsolute(absolute, type);
}

int askpath(char* path, int type, int show) {
    striptrailing(path, ' ');
    if (path[0] == '\0') return 0;
    const int col = cursorcol();
    const int row = cursorrow();
    if (show) printat(col, row, path, SHOWPATH_ATTR);

    char absolute[CHECKPATH_SIZE];
    int result = checkpath(path, absolute, type);
    for (;;) {
        if (result == PATH_OK || result == PATH_NOFILE) {
            result = 0;
            break;
        }
        showbox(path, absolute, result);
        if (result != PATH_NODIR) break;
        // Refusing leaves PATH_NODIR as the return value.
        if (keystate == KS_ESC || msgblk.answer[0] != 'Y') break;
        // PATH_FILE is retried as PATH_NEWFILE, which makes the directories but not the file. If
        // they still cannot be made, the question is asked again.
        result = checkpath(path, absolute, type == PATH_DIR ? PATH_NEWDIR : PATH_NEWFILE);
    }

    if (show) {
        const std::string blank(std::strlen(path), ' ');
        printat(col, row, blank.c_str(), SHOWPATH_ATTR);
        cursorat(col, row);
    }
    // An unusable path gives the operation up (without a terminal nobody saw the box): a
    // batch run's exit code must say so, or a scheduled run would pass for a success.
    if (result != 0) batchfailed();
    return result;
}
