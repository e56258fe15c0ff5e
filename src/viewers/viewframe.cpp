#include "viewers/viewframe.h"

#include <cstring>

#include "kit/frame.h"
#include "kit/keys.h"
#include "kit/video.h"
#include "listops/showline.h"
#include "viewers/arcview.h"
#include "viewers/zipview.h"

int viewrow = 7;

namespace {

constexpr int FIRST_ROW = 7;
constexpr int FULL_ROW = 20;
constexpr int TEXT_COL = 2;
constexpr int PAGE_RIGHT = 72;  // a member line of the usual widths ends here
constexpr int LAST_COL = 78;    // column 79 is the frame
constexpr size_t TEXT_ROOM = LAST_COL - TEXT_COL + 1;

int pageright = PAGE_RIGHT;  // rightmost column written on this page

// A line that does not fit (a long path, a widened size) is cut before the frame, so
// that it never wraps onto the next row or over the frame.
void printcut(int col, int row, const char* text, uint8_t attr) {
    char shown[TEXT_ROOM + 1];
    const size_t n = strnlen(text, TEXT_ROOM);
    memcpy(shown, text, n);
    shown[n] = '\0';
    printat(col, row, shown, attr);
    if (col + static_cast<int>(n) - 1 > pageright) pageright = col + static_cast<int>(n) - 1;
}

}  // namespace

void viewarchive(const char* path, int kind) {
    outabort = 0;
    clearbox(1, 3, 78, 3, uicolors[11]);
    openbox(0, 4, 79, 21, uicolors[11], 1);
    pageright = PAGE_RIGHT;
    printcut(TEXT_COL, 3, path, uicolors[2]);
    printat(2, 5, "  Filename       Length     Method    SF    Size Now     Date     Time",
            uicolors[11]);
    printat(2, 6, "------------   ----------  --------  ----  ----------  ---------  -----",
            uicolors[11]);
    pageright = PAGE_RIGHT;
    viewrow = FIRST_ROW;
    if (kind == VIEW_ARC) {
        arcview(path);
    } else {
        zipview(path);
    }
    if (!outabort) viewpause();
}

int viewline(const char* text) {
    if (viewrow == FULL_ROW) {
        viewpause();
        cursorat(0, FULL_ROW);
        clearbox(TEXT_COL, FIRST_ROW, pageright, FULL_ROW, uicolors[10]);
        pageright = PAGE_RIGHT;
        viewrow = FIRST_ROW;
    }
    printcut(TEXT_COL, viewrow, text, uicolors[10]);
    viewrow += 1;
    return outabort;
}

void viewpause() {
    printcur(2, FULL_ROW, "press any key to continue", uicolors[13]);
    int isext = 0;
    if (getkey(&isext, clockflag) == KEY_ESC && !isext) outabort = 1;
}
