/*
 * Asks for a sort order and sorts the middle range of the records already in memory, showing a
 * busy indicator meanwhile. The result is -1 after a sort and 0 when the operator cancelled or
 * there was nothing to sort.
 */
#include "kit/fields.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listing/busy.h"
#include "listing/listingload.h"
#include "listops/comparelines.h"

namespace {

// The order the operator asks for: 1-4, or 0 for none (also on Esc).
int askorder() {
    msgclear();
    msgblk.line1 = {14, "In-Memory Sort", uicolors[10]};
    msgblk.line2 = {16, "Sort orders:   1 = File Name (Ascending)    3 = File Name (Descending)",
                    uicolors[13]};
    msgblk.line3 = {17, "0 = No Sort    2 = File Date (Ascending)    4 = File Date (Descending)",
                    uicolors[13]};
    msgblk.ansrow = 20;
    msgblk.anslabel = "Enter Sort Order (0 or ESC to cancel)";
    msgblk.answer[0] = '0';
    msgblk.answers = numberchars;
    msgblk.save = 1;
    msgblk.autosize = 1;
    msgbox();
    // An answer of '3' becomes 3; '0' or '7' falls outside the accepted range and ends as no sort.
    const int order = msgblk.answer[0] - '0';
    if (keystate == KS_ESC || order < SORT_NAMEUP || order > SORT_DATEDOWN) return SORT_NONE;
    return order;
}

}  // namespace

int memsort() {
    const int order = askorder();
    if (order == SORT_NONE) {
        // Clears an Esc left by the prompt so that it does not outlive the cancelled sort.
        keystate = KS_NONE;
        return 0;
    }
    const sortrange range = middlerange(reccount);
    if (range.count == 0) return 0;
    clearbox(1, 5, 78, 19, uicolors[13]);
    printcur(33, 12, "Sorting ", uicolors[13]);
    busystart('.', 0, 256);
    sortmiddle(range, order);
    return -1;
}
