/*
 * Shows two entries of one name in a message box and turns the answer into 1, 2 or 3. Both lines
 * are built by the same helper with one description width, then msgblk is filled and msgbox runs
 * the question.
 */
#include "maint/askdupkeep.h"

#include <cstdio>
#include <cstring>

#include "kit/fields.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listing/listingdate.h"

namespace {

constexpr int LINE_WIDTH = 80;
constexpr int DESC_ROOM = 50;  // the description's room after the first entry's name

void describe(char (&out)[LINE_WIDTH], int number, const fileentry& rec, int descwidth) {
    char date[DATETEXT_SIZE];
    std::snprintf(out, sizeof out, "%d) %.12s%9ld %s %-*.*s", number, rec.ent.name,
                  static_cast<long>(rec.ent.size), datetext(rec.ent.date, date), descwidth,
                  descwidth, rec.ent.desc);
}

}  // namespace

int askdupkeep(const fileentry& first, const fileentry& second) {
    // The unpadded name and the description share 50 columns: a 12-character name leaves 38.
    const int descwidth =
        DESC_ROOM - static_cast<int>(::strnlen(first.ent.name, sizeof first.ent.name));
    char line1[LINE_WIDTH];
    char line2[LINE_WIDTH];
    describe(line1, 1, first, descwidth);
    describe(line2, 2, second, descwidth);
    msgclear();
    msgblk.left = 0;
    msgblk.right = 79;
    msgblk.top = 13;
    msgblk.bottom = 22;
    msgblk.line1 = {15, "Found Duplicate File Names!", uicolors[2]};
    msgblk.line2 = {17, line1, uicolors[11]};
    msgblk.line3 = {18, line2, uicolors[11]};
    msgblk.ansrow = 20;
    msgblk.anslabel = "Keep which one?  (type 1 or 2, ESC to keep both)";
    msgblk.answer[0] = '1';
    msgblk.answers = onetothree;
    msgblk.save = 1;
    msgbox();
    // Esc is tested before the answer because the field starts as '1' and could otherwise read as
    // keeping the first.
    if (keystate == KS_ESC) return 3;
    if (msgblk.answer[0] == '1') return 1;
    if (msgblk.answer[0] == '2') return 2;
    return 3;
}
