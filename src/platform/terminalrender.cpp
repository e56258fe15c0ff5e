#include "platform/terminalrender.h"

#include "platform/consolecp437.h"

namespace {

constexpr char PC_TO_ANSI[] = "04261537";

void number(int value, std::string& out) {
    out += std::to_string(value);
}

// One CSI sequence with an optional count: the count 1 is the default and is left out.
std::string csi(int count, char final) {
    std::string seq = "\033[";
    if (count != 1) number(count, seq);
    seq += final;
    return seq;
}

}  // namespace

cursorlook cursorlookof(uint8_t start, uint8_t end) {
    if (start & 0x20) return cursorlook::hidden;
    if (start == 0) return cursorlook::block;
    if (start * 2 <= end + 1) return cursorlook::halfblock;
    return cursorlook::underline;
}

// The shortest of the absolute move and the relative moves that VT100 terminals know
// (backspaces included), so that a cursor step costs a few bytes rather than a full
// position.
std::string screenrenderer::movesequence(int col, int row) const {
    if (col == termcol_ && row == termrow_) return {};
    std::string best = "\033[";
    if (row != 0 || col != 0) {
        number(row + 1, best);
        best += ';';
        number(col + 1, best);
    }
    best += 'H';
    auto consider = [&best](std::string candidate) {
        if (candidate.size() < best.size()) best = std::move(candidate);
    };
    if (termrow_ == row && termcol_ >= 0) {
        if (col == 0) consider("\r");
        consider(col > termcol_ ? csi(col - termcol_, 'C') : csi(termcol_ - col, 'D'));
        if (col < termcol_ && termcol_ - col < 4) consider(std::string(termcol_ - col, '\b'));
    }
    if (termcol_ == col && termrow_ >= 0)
        consider(row > termrow_ ? csi(row - termrow_, 'B') : csi(termrow_ - row, 'A'));
    return best;
}

void screenrenderer::moveto(int col, int row, std::string& out) {
    out += movesequence(col, row);
    termcol_ = col;
    termrow_ = row;
}

// 16 foreground colours: the bright ones as 90-97, so that bold fonts are not needed.
std::string screenrenderer::sgrsequence(uint8_t attr) const {
    attr &= 0x7F;  // blink is outside the model
    if (attr == sentattr_) return {};
    int fg = attr & 0x0F;
    int bg = attr >> 4;
    bool fgchanged = sentattr_ < 0 || (sentattr_ & 0x0F) != fg;
    bool bgchanged = sentattr_ < 0 || (sentattr_ >> 4) != bg;
    std::string out = "\033[";
    if (sentattr_ < 0) out += "0;";
    if (fgchanged) {
        out += fg > 7 ? '9' : '3';
        out += PC_TO_ANSI[fg & 7];
        if (bgchanged) out += ';';
    }
    if (bgchanged) {
        out += '4';
        out += PC_TO_ANSI[bg];
    }
    out += 'm';
    return out;
}

void screenrenderer::attribute(uint8_t attr, std::string& out) {
    out += sgrsequence(attr);
    sentattr_ = attr & 0x7F;
}

void screenrenderer::cursor(const videostate& video, std::string& out) {
    auto look = static_cast<int>(cursorlookof(video.shapestart, video.shapeend));
    constexpr int hidden = static_cast<int>(cursorlook::hidden);
    if (look == hidden) {
        if (sentlook_ != hidden) out += "\033[?25l";
        sentlook_ = look;
        return;
    }
    moveto(video.col, video.row, out);
    if (look == sentlook_) return;
    if (sentlook_ < 0 || sentlook_ == hidden) out += "\033[?25h";
    switch (static_cast<cursorlook>(look)) {
        case cursorlook::underline:
            out += "\033[3 q";
            break;
        case cursorlook::halfblock:
            out += "\033[1 q";
            break;
        default:
            out += "\033[2 q";
            break;
    }
    sentlook_ = look;
}

void screenrenderer::ascii(uint8_t ch, std::string& out) {
    asciiglyph glyph = cp437ascii(ch);
    int set = glyph.linedrawing ? 1 : 0;
    if (set != lineset_) out += set ? "\033(0" : "\033(B";
    lineset_ = set;
    out += glyph.ch;
}

bool screenrenderer::changed(const videostate& video, int col, int row) const {
    const int offset = (row * SCREEN_COLS + col) * 2;
    return !valid_ || video.cells[offset] != shadow_[offset] ||
           video.cells[offset + 1] != shadow_[offset + 1];
}

void screenrenderer::drawrow(const videostate& video, int row, std::string& out) {
    for (int col = 0; col < SCREEN_COLS; ++col) {
        if (!changed(video, col, row)) continue;
        const int offset = (row * SCREEN_COLS + col) * 2;
        const uint8_t* cell = video.cells + offset;
        moveto(col, row, out);
        attribute(cell[1], out);
        if (utf8_) {
            cp437glyph(cell[0], true, out);
        } else {
            ascii(cell[0], out);
        }
        shadow_[offset] = cell[0];
        shadow_[offset + 1] = cell[1];
        // After the last column terminals differ (pending wrap): position anew.
        if (++termcol_ >= SCREEN_COLS) termcol_ = termrow_ = -1;
    }
}

// An update is drawn row by row, the next row being the one whose first change costs the
// fewest bytes to reach (cursor move and colour change) from where the last one ended,
// and the cursor's row last, so that the cursor's final step is a short one along that
// row. A field moving down the page then costs a few bytes less than drawn in order.
void screenrenderer::render(const videostate& video, std::string& out) {
    const bool shown = cursorlookof(video.shapestart, video.shapeend) != cursorlook::hidden;
    const int last = shown && video.row >= 0 && video.row < SCREEN_ROWS ? video.row : -1;
    if (!valid_) {
        termcol_ = termrow_ = -1;
        sentattr_ = sentlook_ = lineset_ = -1;
        for (int row = 0; row < SCREEN_ROWS; ++row) drawrow(video, row, out);
    } else {
        int first[SCREEN_ROWS];
        for (int row = 0; row < SCREEN_ROWS; ++row) {
            first[row] = -1;
            for (int col = 0; col < SCREEN_COLS && first[row] < 0; ++col)
                if (changed(video, col, row)) first[row] = col;
        }
        for (;;) {
            int next = -1;
            size_t cheapest = 0;
            for (int row = 0; row < SCREEN_ROWS; ++row) {
                if (first[row] < 0 || row == last) continue;
                const uint8_t attr = video.cells[(row * SCREEN_COLS + first[row]) * 2 + 1];
                const size_t cost = movesequence(first[row], row).size() + sgrsequence(attr).size();
                if (next < 0 || cost < cheapest) {
                    next = row;
                    cheapest = cost;
                }
            }
            if (next < 0) break;
            drawrow(video, next, out);
            first[next] = -1;
        }
        if (last >= 0 && first[last] >= 0) drawrow(video, last, out);
    }
    valid_ = true;
    cursor(video, out);
}
