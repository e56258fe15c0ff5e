/*
 * Turns the key in keystate into a new row, top and column of a scrolled list. The selected item
 * is *top + *row: a move inside the page changes the row and returns 0, while a move of the page
 * sets *top and returns 1. The column is handled first because that step can rewrite keystate,
 * which the switch then reads.
 */
#include "kit/scroll.h"

#include "kit/fields.h"

namespace {

int minimum(int a, int b) {
    return a < b ? a : b;
}
int maximum(int a, int b) {
    return a > b ? a : b;
}

void movecolumn(int* column, int columns) {
    if (keystate == KS_TAB) {
        --*column;
    } else if (keystate == KS_ENTER) {
        // Enter on the last column (columns is the highest index, not a count) becomes KS_DOWN,
        // and the wrap below sets the column to 0: the start of the next row.
        if (*column == columns) keystate = KS_DOWN;
        ++*column;
    }
    if (*column < 0) *column = columns;
    if (*column > columns) *column = 0;
}

}  // namespace

int scrollpos(int* row, int* top, int* column, int count, int columns, int visible) {
    // An empty list (or a top past its end) still has row 0: no move yields a negative row.
    int lastrow = maximum(minimum(count - *top - 1, visible - 1), 0);
    int hightop = maximum(count - lastrow - 1, 0);
    movecolumn(column, columns);
    switch (keystate) {
        case KS_UP:
            if (*row > 0) {
                --*row;
            } else if (*top > 0) {
                --*top;
                return 1;
            }
            return 0;
        case KS_DOWN:
            if (*row < minimum(count - 1, lastrow)) {
                ++*row;
            } else if (*top < count - lastrow - 1) {
                ++*top;
                return 1;
            }
            return 0;
        case KS_PGUP:
            if (*top > 0) {
                *top -= minimum(*top, visible);
                *row = lastrow;
                return 1;
            }
            *row = 0;
            return 0;
        case KS_PGDN: {
            // With 50 items, 20 visible and top 20, hightop is 30 and k is 10: top becomes 30 and
            // row 10, which is item 40, the first one below the old page.
            int k = minimum(hightop - *top, visible);
            if (k <= 0) return 0;
            if (k == visible) {
                *top += k;
                *row = 0;
            } else {
                *top = hightop;
                *row = visible - k;
            }
            return 1;
        }
        case KS_CTRLPGUP:
            if (*row != 0) {
                *row = 0;
                return 0;
            }
            *top = 0;
            return 1;
        case KS_CTRLPGDN:
            if (*row != lastrow) {
                *row = lastrow;
                return 0;
            }
            *top = hightop;
            return 1;
        default:
            return 0;
    }
}
