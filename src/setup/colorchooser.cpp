/*
 * Runs the screen on which the operator recolours a sample listing. The sample is drawn, its
 * regions painted over it and the instructions shown on top; then a free-moving cursor picks a
 * cell, and Enter hands that cell to colorpicker, which edits defrec and repaints. Esc goes
 * through defexit, whose verdict in keystate ends the loop or resumes it.
 */
#include "setup/colorchooser.h"
#include "hostcfg/defaults.h"
#include "kit/fields.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "setup/defexit.h"
#include "setup/defpages.h"

namespace {

constexpr int HELP_CHOOSER = 65;

void instructions() {
    uint8_t saved[SCREEN_SAVE_BYTES];
    savescreen(saved);
    openbox(14, 5, 64, 20, uicolors[15], 2);
    printat(33, 7, "INSTRUCTIONS", uicolors[16]);
    printat(33, 8, "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD", uicolors[16]);
    printat(16, 10, "1) Move the cursor to the color on the screen", uicolors[18]);
    printat(19, 11, "you wish to change and press the ENTER key", uicolors[18]);
    printat(16, 13, "2) Select the color you want from the choices", uicolors[18]);
    printat(19, 14, "available by pointing and pressing ENTER", uicolors[18]);
    printat(16, 16, "3) When finished, press ESC to exit", uicolors[18]);
    printat(25, 18, " press any key to continue ", uicolors[19]);
    // Column 51 is the trailing blank of the 27-character prompt that starts at column 25.
    cursorat(51, 18);
    cursorshape(1);
    int isext = 0;
    getkey(&isext, 1);
    restorescreen(saved);
}

}  // namespace

void colorchooser() {
    clearbox(1, 1, 78, 23, 0);
    printlist(samplelist, SAMPLE_LINES);
    paintregions();
    instructions();
    int col = 39;
    int row = 15;
    for (;;) {
        cursorat(col, row);
        cursorshape(2);
        int isext = 0;
        const int key = getkey(&isext, 1);
        if (isext) {
            if (key == KEY_F1) {
                helpview(HELP_CHOOSER);
            } else {
                movecursor(key, 0, SCREEN_ROWS - 1, 0, SCREEN_COLS - 1, &col, &row);
            }
        } else if (key == KEY_ESC) {
            // defexit leaves keystate alone when nothing has changed, so Esc must be set
            // beforehand or an unchanged screen would never close.
            keystate = KS_ESC;
            defexit();
            if (keystate == KS_ESC) break;
        } else if (key == KEY_ENTER) {
            colorpicker(col, row);
        }
    }
    keystate = KS_NONE;
}
