/*
 * Moves a position inside an inclusive rectangle by one key code, changing col and row in place.
 * Single steps wrap to the opposite edge, diagonal keys combine a vertical and a horizontal step,
 * and the Ctrl keys jump to a corner or slide sideways. An unlisted key leaves the position as it
 * was.
 */
#include "kit/help.h"
#include "kit/keys.h"
#include "setup/colorchooser.h"

namespace {

enum : int {
    KEY_CTRLLEFT = 0x73,
    KEY_CTRLRIGHT = 0x74,
    KEY_CTRLHOME = 0x77,
};
constexpr int BIGSTEP = 20;

struct area {
    int top, bottom, left, right;
};

// Testing with <= rather than == also brings a row already above the area back in, at the bottom.
void up(const area& a, int* row) {
    *row = *row <= a.top ? a.bottom : *row - 1;
}
void down(const area& a, int* row) {
    *row = *row >= a.bottom ? a.top : *row + 1;
}
void left(const area& a, int* col) {
    *col = *col <= a.left ? a.right : *col - 1;
}
void right(const area& a, int* col) {
    *col = *col >= a.right ? a.left : *col + 1;
}

}  // namespace

// The codes 0x73, 0x74 and 0x77 are also the letters s, t and w, so callers must pass extended
// keys only.
void movecursor(int key, int top, int bottom, int leftcol, int rightcol, int* col, int* row) {
    const area a{top, bottom, leftcol, rightcol};
    switch (key) {
        case KEY_UP:
            up(a, row);
            break;
        case KEY_DOWN:
            down(a, row);
            break;
        case KEY_LEFT:
            left(a, col);
            break;
        case KEY_RIGHT:
            right(a, col);
            break;
        // Both axes wrap on their own: from the top left corner this lands on the bottom right
        // one.
        case KEY_HOME:
            left(a, col);
            up(a, row);
            break;
        case KEY_PGUP:
            up(a, row);
            right(a, col);
            break;
        case KEY_END:
            down(a, row);
            left(a, col);
            break;
        case KEY_PGDN:
            right(a, col);
            down(a, row);
            break;
        // Stops at the edge instead of wrapping: from column 15 with leftcol 1, 15 - 20 is below
        // 1, so the column becomes 1.
        case KEY_CTRLLEFT:
            *col = *col - BIGSTEP < leftcol ? leftcol : *col - BIGSTEP;
            break;
        case KEY_CTRLRIGHT:
            *col = *col + BIGSTEP > rightcol ? rightcol : *col + BIGSTEP;
            break;
        case KEY_CTRLHOME:
            *col = leftcol;
            *row = top;
            break;
        case KEY_CTRLPGUP:
            *col = rightcol;
            *row = top;
            break;
        case KEY_CTRLEND:
            *col = leftcol;
            *row = bottom;
            break;
        case KEY_CTRLPGDN:
            *col = rightcol;
            *row = bottom;
            break;
        case KEY_F1:
            helpview(0);
            break;
        default:
            break;
    }
}
