/*
 * Draws the listing editor's page from the record store, one record per screen row. showpage
 * blanks the area, fetches the records from `top` on and sends file entries to showentry and other
 * lines to showrow. showmark is separate so that the mark in column 1 can be redrawn without the
 * rest of the row.
 */
#include "maint/showpage.h"

#include <cstdio>

#include "kit/video.h"
#include "listing/entry.h"
#include "listing/listingdate.h"
#include "listing/listingload.h"
#include "listing/virtual.h"

namespace {

constexpr int TEXT_WIDTH = 78;              // columns 1-78; column 79 holds the position scale
constexpr char CONTINUED_MARK[] = " \xAF";  // columns 1-2 of a row that goes on with the line

void showentry(const entryfields& e, int row) {
    char number[8];
    char date[DATETEXT_SIZE];
    showmark(e.mark, row);
    printat(2, row, foundletter(e.found), uicolors[13]);
    // An off-line target has no conference number to print, so an X takes its place in the column.
    if (e.toconf == CONF_OFFLINE)
        std::snprintf(number, sizeof number, "X");
    else
        std::snprintf(number, sizeof number, "%2d", e.toconf);
    printat(3, row, number, uicolors[11]);
    std::snprintf(number, sizeof number, "%3d", e.todir);
    printat(6, row, number, uicolors[11]);
    printat(10, row, e.name, uicolors[11]);
    printat(24, row, datetext(e.date, date), uicolors[11]);
    printat(34, row, e.desc, uicolors[11]);
}

}  // namespace

const char* foundletter(uint16_t found) {
    return found == FOUND_ADDED ? "D" : found == FOUND_MISSING ? "L" : "";
}

void showrow(const fileentry& rec, int row) {
    char shown[TEXT_WIDTH + 1];
    if (rec.kind == LINE_MORE) {
        printat(1, row, CONTINUED_MARK, uicolors[10]);
        // The precision cuts the text at the row's width and also limits how many bytes are read
        // from the record.
        std::snprintf(shown, sizeof shown, "%.*s", static_cast<int>(MOREROW_WIDTH), rec.txt.text);
        printat(MOREROW_COL, row, shown, uicolors[13]);
        return;
    }
    std::snprintf(shown, sizeof shown, "%.*s", static_cast<int>(LINEROW_WIDTH),
                  rec.kind == LINE_SECONDARY ? rec.sec.text : rec.txt.text);
    printat(1, row, shown, uicolors[13]);
}

void showpage(int top) {
    // Rows 5 to 19 are blanked first, so a short page leaves nothing of the previous one behind:
    // with 20 records and top 10, ten rows are drawn and five stay empty.
    clearbox(1, PAGE_FIRSTROW, 78, PAGE_FIRSTROW + PAGE_ROWS - 1, uicolors[0]);
    fileentry rec;
    for (int k = 0; k < PAGE_ROWS && top + k < reccount; ++k) {
        // A record that cannot be fetched leaves its row blank; the rows below keep their places.
        if (virtfetch(top + k, &rec) != 0) continue;
        const int row = PAGE_FIRSTROW + k;
        if (rec.kind == LINE_ENTRY)
            showentry(rec.ent, row);
        else
            showrow(rec, row);
    }
}

void showmark(int mark, int row) {
    static const char* const letters[] = {" ", "D", "C", "Z"};
    // The mark is the index into letters, so the table must keep the order of the mark values: 1
    // shows D, 2 shows C. A value outside the range shows a blank.
    printat(1, row, mark >= 0 && mark <= MARK_REMOVE ? letters[mark] : " ", uicolors[2]);
}
