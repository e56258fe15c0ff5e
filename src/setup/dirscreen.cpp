/*
 * Draws the DIR.LST editor's screen, without reading keys or changing records. dirlayout clears
 * the area and draws titles, headings and key help, but no records, so dirrows has to follow it.
 * When the page is switched, dirheads and dirrows are enough, as the rest of the layout is the
 * same on both pages.
 */
#include "setup/dirscreen.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "kit/video.h"

namespace {

std::string rule(size_t n) {
    return std::string(n, '\xCD');
}

}  // namespace

void dirheads(int page) {
    if (page == DIRPAGE_SUBDIR) {
        printat(40, 3, "Hard Disk Subdirectory        Sort", uicolors[13]);
        printat(40, 4, (rule(22) + std::string(8, ' ') + rule(4)).c_str(), uicolors[13]);
    } else {
        // The trailing blank makes this 34 characters, as long as the other page's heading (22 + 8
        // + 4), so either heading fully covers the other without clearing.
        printat(40, 3, "Description of Directory Contents ", uicolors[13]);
        printat(40, 4, rule(34).c_str(), uicolors[13]);
    }
}

void dirrows(const dirrec* records, int count, int first, int last, int page) {
    clearbox(1, DIR_FIRSTROW, 76, DIR_FIRSTROW + DIR_ROWS - 1, uicolors[0]);
    // last is inclusive and may lie past the end of a short list; the rows left over stay blank
    // from the clearbox above.
    if (last > count - 1) last = count - 1;
    for (int i = first; i <= last; ++i) {
        const dirrec& rec = records[i];
        const int row = DIR_FIRSTROW + i - first;
        char number[16];
        std::snprintf(number, sizeof number, "%3d)", i + 1);
        printat(1, row, number, uicolors[11]);
        printat(8, row, rec.path, uicolors[11]);
        if (page == DIRPAGE_SUBDIR) {
            printat(40, row, rec.subdir, uicolors[11]);
            char sort[4];
            std::snprintf(sort, sizeof sort, "%d", rec.sort);
            // Cuts the number to one character, the width of the editor's sort field.
            sort[1] = '\0';
            printat(72, row, sort, uicolors[11]);
        } else {
            printat(40, row, rec.descr, uicolors[11]);
        }
    }
}

void dirlayout(const char* confname, int page) {
    clearbox(1, 1, 78, 20, uicolors[0]);
    printcenter(1, "View/Edit DIR.LST File", uicolors[2]);
    printcenter(2, confname, uicolors[2]);
    printat(8, 3, "DIR Text File Name & Path", uicolors[13]);
    printat(8, 4, rule(25).c_str(), uicolors[13]);
    dirheads(page);
    printat(1, 21, "  ESC=Exit   F2=Scrn Toggle   Alt-R=Repeat line   Alt-I=Insert   Alt-D=Delete ",
            uicolors[14]);
    printat(1, 22, "  Sort orders:   1 = File Name (Ascending)    3 = File Name (Descending)      ",
            uicolors[14]);
    printat(1, 23, "    0 = No Sort  2 = File Date (Ascending)    4 = File Date (Descending)      ",
            uicolors[14]);
}
