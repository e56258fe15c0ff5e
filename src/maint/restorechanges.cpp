#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fileio/bfile.h"
#include "fileio/copy.h"
#include "kit/video.h"
#include "listing/findentry.h"
#include "listing/movefile.h"
#include "listops/showline.h"
#include "listops/worklist.h"
#include "maint/undolast.h"
#include "platform/dos.h"

namespace {

constexpr int RECORDLINE_MAX = 255;

void show(const std::string& text, uint8_t attr) {
    showline(text.c_str(), attr);
}

// "=%c SOURCE to DEST": paths hold no blanks, so the source ends at the first blank and
// the destination follows the " to " there.
bool splitmove(const std::string& line, std::string& source, std::string& dest) {
    if (line.size() < 4 || line[2] != ' ') return false;
    const size_t blank = line.find(' ', 3);
    if (blank == std::string::npos || blank == 3 || line.compare(blank, 4, " to ") != 0)
        return false;
    source = line.substr(3, blank - 3);
    dest = line.substr(blank + 4);
    return !dest.empty() && dest.find(' ') == std::string::npos;
}

void undomove(const std::string& line) {
    std::string source;
    std::string dest;
    if (!splitmove(line, source, dest)) {
        show("Skipped   : " + line, uicolors[2]);
        return;
    }
    if (line[1] == '+') {
        show("Removed   : " + dest + " - copy remains at " + source, uicolors[13]);
        dosdelete(dest.c_str());
        return;
    }
    show("Move Back : " + source + " from " + dest, uicolors[13]);
    // The 0-byte file that a move off-line left in the old place holds nothing: the
    // file coming back replaces it without a question.
    if (findentry(dest.c_str()) >= 0 && findentry(source.c_str()) >= 0 && findarea.size == 0 &&
        (findarea.attrib & ATTR_DIRECTORY) == 0)
        dosdelete(source.c_str());
    movefile(dest.c_str(), source.c_str());
}

// A listing record names its listing up to the first blank; one marked "*nb*" was only
// queued, and the NAME.BAK there may be an older command's.
void undolisting(const std::string& line) {
    if (line.find("*nb*") != std::string::npos) return;
    const std::string path = recordpath(line.c_str());
    if (path.empty()) {
        show("Skipped   : " + line, uicolors[2]);
        return;
    }
    show("Restoring : " + path + " from backup", uicolors[13]);
    copyfile(backuppath(path.c_str()).c_str(), path.c_str(), 0);
}

std::vector<std::string> readrecords(bfile* list) {
    std::vector<std::string> lines;
    char line[RECORDLINE_MAX + 1];
    while (bgets(line, sizeof line, list) == 0) {
        std::string whole = line;
        while ((list->flags & BF_SPLIT) != 0 && bgets(line, sizeof line, list) == 0) whole += line;
        if (!whole.empty()) lines.push_back(whole);
    }
    return lines;
}

}  // namespace

void restorechanges() {
    bfile list{};
    if (chkbopen(WORKLIST_NAME, OPEN_READ | SHARE_DENYNONE, &list) != 0) return;
    clearbox(2, 3, 78, 3, uicolors[10]);
    printat(2, 3, "Restoring files from backup", uicolors[10]);
    const std::vector<std::string> records = readrecords(&list);
    bclose(&list);
    // Newest first: a file renamed and then moved goes back to its directory, then to
    // its old name.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if ((*record)[0] == '-') continue;
        if ((*record)[0] == '=')
            undomove(*record);
        else
            undolisting(*record);
    }
}
