/*
 * Shows message boxes described by the global msgblk and waits for a key or a one-character
 * answer. The msgnotice and msgalert helpers clear the block, fill it and call msgbox, while
 * msgalertbox stops before showing so that msgask can add a question to the same box. Since msgbox
 * does not clear the block afterwards, whatever one box sets stays until msgclear.
 */
#include "kit/msgbox.h"

#include <cstdio>
#include <cstring>

#include "kit/fields.h"
#include "kit/frame.h"
#include "kit/keys.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "platform/console.h"

msgblock msgblk;

namespace {

int textlength(const char* text) {
    return text ? static_cast<int>(strlen(text)) : 0;
}

int clampcol(int col) {
    return col < 0 ? 0 : (col >= SCREEN_COLS ? SCREEN_COLS - 1 : col);
}
int clamprow(int row) {
    return row < 0 ? 0 : (row >= SCREEN_ROWS ? SCREEN_ROWS - 1 : row);
}

void showline(const msgline& line) {
    if (line.row == 0) return;
    // Centres on column 39: a text of 5 characters starts at 37, and one too wide starts at column
    // 0.
    printcur(clampcol(39 - textlength(line.text) / 2), line.row, line.text,
             static_cast<uint8_t>(line.attr));
}

}  // namespace

void msgclear() {
    memset(&msgblk, 0, sizeof msgblk);
}

// Texts too wide for the screen give a box cut to the screen's edges.
void msgbox() {
    uint8_t screen[SCREEN_SAVE_BYTES];
    int col = 0;
    int row = 0;
    if (msgblk.save) {
        savescreen(screen);
        col = cursorcol();
        row = cursorrow();
    }
    if (msgblk.autosize) {
        // A box with neither prompt nor answer field gets a default prompt, written into msgblk
        // itself.
        if (msgblk.prompt.row == 0 && msgblk.ansrow == 0) {
            msgblk.prompt.row = 20;
            msgblk.prompt.text = "press any key to continue";
            msgblk.prompt.attr = uicolors[13];
        }
        // The 4 extra columns make room for the answer field after its label.
        int w = textlength(msgblk.anslabel) + 4;
        for (const msgline* line : {&msgblk.line1, &msgblk.line2, &msgblk.line3, &msgblk.prompt})
            if (textlength(line->text) > w) w = textlength(line->text);
        int top = (msgblk.line1.row != 0 ? msgblk.line1.row : msgblk.ansrow) - 2;
        // For the 25-character default prompt the box runs from column 25 to 54, with the text
        // from 27 to 51.
        openbox(clampcol(37 - w / 2), clamprow(top), clampcol(w / 2 + 42), 22, uicolors[0], 1);
    } else {
        openbox(msgblk.left, msgblk.top, msgblk.right, msgblk.bottom, uicolors[0], 1);
    }
    showline(msgblk.line1);
    showline(msgblk.line2);
    showline(msgblk.line3);
    showline(msgblk.prompt);
    // An unattended run has nobody to read the box: its message goes to standard output.
    if (consolebackend() == consolekind::batch) {
        for (const msgline* line : {&msgblk.line1, &msgblk.line2, &msgblk.line3})
            if (line->row != 0 && textlength(line->text) > 0) consoleplainline(line->text);
    }
    uint8_t shapestart = 0;
    uint8_t shapeend = 0;
    biosgetshape(&shapestart, &shapeend);
    cursorshape(1);
    if (msgblk.ansrow != 0) {
        // Uses the same 4 columns as the sizing, so label and field are centred together.
        int at = clampcol(39 - (textlength(msgblk.anslabel) + 4) / 2);
        inputstr(at, msgblk.ansrow, 1, msgblk.anslabel, msgblk.answer, msgblk.answer,
                 msgblk.answers, 1, 0, 0);
    } else {
        int isext = 0;
        // The key is thrown away; anything closes the box.
        getkey(&isext, clockflag);
    }
    biossetshape(shapestart, shapeend);
    if (msgblk.save) {
        // The screen goes back before the cursor is placed.
        restorescreen(screen);
        cursorat(col, row);
    }
}

void msgnotice(const char* text) {
    beep();
    msgclear();
    msgblk.save = 1;
    msgblk.autosize = 1;
    msgblk.line1 = {18, text, uicolors[2]};
    msgbox();
}

// Only the detail is copied, and a later call overwrites that copy. The message is kept as a
// pointer and must stay valid until the box has been shown.
void msgalertbox(const char* message, const char* detail, uint8_t detailattr) {
    static char shown[MSGTEXT_MAX + 1];  // the box is shown after this returns
    snprintf(shown, sizeof shown, "%s", detail != nullptr ? detail : "");
    beep();
    msgclear();
    msgblk.line1 = {16, message, uicolors[2]};
    msgblk.line2 = {18, shown, detailattr};
    msgblk.save = 1;
    msgblk.autosize = 1;
}

void msgalert(const char* message, const char* detail) {
    msgalertbox(message, detail, uicolors[2]);
    msgbox();
}

int msgask(const char* label, char preset) {
    // The nonzero row also keeps msgbox from adding its default prompt.
    msgblk.ansrow = 20;
    msgblk.anslabel = label;
    msgblk.answer[0] = preset;
    msgblk.answers = yesnochars;
    msgblk.save = 1;
    msgblk.autosize = 1;
    msgbox();
    // Esc is tested first, because the answer field may still hold the preset.
    if (keystate == KS_ESC) return -1;
    return msgblk.answer[0] == 'Y' ? 1 : 0;
}
