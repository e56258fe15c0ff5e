/*
 * Turns a byte stream into character and attribute cells and a cursor position. put routes each
 * byte by state: plain text, the byte after ESC, or the inside of a sequence, where csibyte
 * gathers numbers until a final byte goes to execute. The state is kept in the object, so a
 * sequence may be spread over many put calls. Cells and cursor belong to the videostate given at
 * construction, so its owner can move the cursor between bytes.
 */
#include "platform/ansidriver.h"

#include <cstring>

namespace {

constexpr uint8_t ESC = 0x1B;
constexpr int TAB_WIDTH = 8;

// PC colour number for an ANSI colour digit (and the reverse: the table is its own inverse).
constexpr uint8_t ANSI_TO_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

// Cells and cursor are left alone; a caller that wants a blank screen clears the videostate
// itself.
void ansidriver::reset() {
    attr_ = BLANK_ATTR;
    state_ = state::text;
    nparams_ = 0;
    privatemode_ = false;
    savedcol_ = 0;
    savedrow_ = 0;
    bells_ = 0;
}

void ansidriver::put(uint8_t ch) {
    switch (state_) {
        case state::text:
            text(ch);
            break;
        case state::escape:
            if (ch == '[') {
                state_ = state::csi;
                nparams_ = 0;
                privatemode_ = false;
                // The zeroes matter: csibyte appends digits to the old value, and selectgraphics
                // reads slot 0 even when no parameter came.
                std::memset(params_, 0, sizeof params_);
            } else {
                // Not a sequence: the ESC shows as its glyph and the byte goes on as text.
                state_ = state::text;
                glyph(ESC);
                text(ch);
            }
            break;
        case state::csi:
            csibyte(ch);
            break;
    }
}

void ansidriver::text(uint8_t ch) {
    switch (ch) {
        case ESC:
            state_ = state::escape;
            break;
        case '\r':
            video_.col = 0;
            break;
        case '\n':
            // Moves down without touching the column; the start of the next line needs a carriage
            // return as well.
            linefeed();
            break;
        case '\b':
            if (video_.col > 0) --video_.col;
            break;
        case '\a':
            ++bells_;
            break;
        case '\t':
            // Writes at least one blank, so a tab at column 8 goes to 16. Past the last column
            // glyph wraps to column 0, which ends the loop too.
            do glyph(' ');
            while (video_.col % TAB_WIDTH != 0);
            break;
        default:
            glyph(ch);
    }
}

// A character at the cursor; the cursor advances, wrapping to the next row, and writing
// the bottom-right cell scrolls the screen, as the console did.
void ansidriver::glyph(uint8_t ch) {
    uint8_t* cell = video_.cell(video_.col, video_.row);
    cell[0] = ch;
    cell[1] = attr_;
    if (++video_.col < SCREEN_COLS) return;
    video_.col = 0;
    linefeed();
}

void ansidriver::linefeed() {
    if (video_.row < SCREEN_ROWS - 1) {
        ++video_.row;
        return;
    }
    scrollup();
}

void ansidriver::scrollup() {
    constexpr int rowbytes = SCREEN_COLS * 2;
    // Source and target overlap, hence memmove.
    std::memmove(video_.cells, video_.cells + rowbytes, VIDEO_BYTES - rowbytes);
    for (int c = 0; c < SCREEN_COLS; ++c) {
        uint8_t* cell = video_.cell(c, SCREEN_ROWS - 1);
        cell[0] = ' ';
        cell[1] = attr_;
    }
}

void ansidriver::csibyte(uint8_t ch) {
    if (ch >= '0' && ch <= '9') {
        if (nparams_ == 0) nparams_ = 1;
        // nparams_ reaches 17 once the 16 slots are used up. Digits are skipped from then on, and
        // the count is cut back to 16 before execute.
        if (nparams_ <= MAX_PARAMS) {
            int& value = params_[nparams_ - 1];
            value = value * 10 + (ch - '0');
            // Capping after each digit keeps a long number from overflowing: 9999 followed by
            // another 9 gives 99999, which becomes 9999 again.
            if (value > MAX_VALUE) value = MAX_VALUE;
        }
        return;
    }
    if (ch == ';') {
        if (nparams_ == 0) nparams_ = 1;
        if (nparams_ <= MAX_PARAMS) ++nparams_;  // parameters past the table are ignored
        return;
    }
    // Accepted once, before any digit or semicolon. The sequence is then read to its final byte
    // but not executed.
    if ((ch == '?' || ch == '=') && nparams_ == 0 && !privatemode_) {
        privatemode_ = true;
        return;
    }
    // Set before text is called below, because an ESC that breaks the sequence starts a new one
    // there.
    state_ = state::text;
    if (ch >= 0x40 && ch <= 0x7E) {
        if (nparams_ > MAX_PARAMS) nparams_ = MAX_PARAMS;
        if (!privatemode_) execute(ch);
        return;
    }
    // A broken sequence is dropped; a control character that broke it still acts.
    if (ch < 0x20) text(ch);
}

int ansidriver::param(int index, int fallback) const {
    // A missing parameter and an explicit 0 look the same: ESC[;5H has 0 in slot 0 and so goes to
    // row 1, column 5.
    if (index >= nparams_ || params_[index] == 0) return fallback;
    return params_[index];
}

void ansidriver::execute(uint8_t final) {
    // Cursor moves stop at the screen edge and do not scroll: from row 3, ESC[10A ends at row 0.
    auto clampcol = [](int c) { return c < 0 ? 0 : (c >= SCREEN_COLS ? SCREEN_COLS - 1 : c); };
    auto clamprow = [](int r) { return r < 0 ? 0 : (r >= SCREEN_ROWS ? SCREEN_ROWS - 1 : r); };
    switch (final) {
        case 'H':
        case 'f':
            // Sequences count from 1 and cells from 0, so ESC[5;10H sets row 4, column 9.
            video_.row = clamprow(param(0, 1) - 1);
            video_.col = clampcol(param(1, 1) - 1);
            break;
        case 'A':
            video_.row = clamprow(video_.row - param(0, 1));
            break;
        case 'B':
            video_.row = clamprow(video_.row + param(0, 1));
            break;
        case 'C':
            video_.col = clampcol(video_.col + param(0, 1));
            break;
        case 'D':
            video_.col = clampcol(video_.col - param(0, 1));
            break;
        case 's':
            savedcol_ = video_.col;
            savedrow_ = video_.row;
            break;
        case 'u':
            video_.col = savedcol_;
            video_.row = savedrow_;
            break;
        case 'J':
            if (param(0, 0) == 2) {
                video_.blank(attr_);
                video_.col = 0;
                video_.row = 0;
            }
            break;
        case 'K':
            for (int c = video_.col; c < SCREEN_COLS; ++c) {
                uint8_t* cell = video_.cell(c, video_.row);
                cell[0] = ' ';
                cell[1] = attr_;
            }
            break;
        case 'm':
            selectgraphics();
            break;
        default:
            break;
    }
}

void ansidriver::selectgraphics() {
    // A bare ESC[m counts as one parameter of 0 and so resets the attribute.
    int count = nparams_ == 0 ? 1 : nparams_;
    for (int i = 0; i < count; ++i) {
        // Codes act from left to right on the current attribute: from 07h, 1;33;44 gives 0Fh, then
        // 0Eh, then 1Eh.
        int code = params_[i];
        if (code == 0) {
            attr_ = BLANK_ATTR;
        } else if (code == 1) {
            attr_ |= 0x08;
        } else if (code >= 30 && code <= 37) {
            // The mask keeps the background and the bright bit, so a new foreground colour stays
            // bright after code 1.
            attr_ = static_cast<uint8_t>((attr_ & 0xF8) | ANSI_TO_PC[code - 30]);
        } else if (code >= 40 && code <= 47) {
            attr_ = static_cast<uint8_t>((attr_ & 0x8F) | (ANSI_TO_PC[code - 40] << 4));
        }
    }
}
