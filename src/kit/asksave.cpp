/*
 * Fills the shared message box record, runs the box and reduces its outcome to one letter.
 */
#include "kit/asksave.h"

#include "kit/fields.h"
#include "kit/keys.h"
#include "kit/msgbox.h"
#include "kit/video.h"

char asksave(const char* title) {
    msgclear();
    msgblk.line1 = {18, title, uicolors[10]};
    msgblk.ansrow = 20;
    msgblk.anslabel = "Save the changes made (Yes; No-resume edit; Abort-exit, no save)";
    msgblk.answer[0] = 'Y';
    msgblk.answers = saveanswers;
    msgblk.save = 1;
    msgblk.autosize = 1;
    msgbox();
    // Esc is tested first, since the answer buffer was preset to Y.
    if (keystate == KS_ESC) return 'N';
    const char reply = msgblk.answer[0];
    return reply == 'Y' || reply == 'A' ? reply : 'N';
}
