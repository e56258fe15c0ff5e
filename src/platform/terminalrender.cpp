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

// The shortest of the absolute move and the relative moves that VT100 terminals know,
// so that a cursor step costs a few bytes rather than a full position.
void screenrenderer::moveto(int col, int row, std::string& out) {
    if (col == termcol_ && row == termrow_) return;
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
    }
    if (termcol_ == col && termrow_ >= 0)
        consider(row > termrow_ ? csi(row - termrow_, 'B') : csi(termrow_ - row, 'A'));
    out += best;
    termcol_ = col;
    termrow_ = row;
}

// 16 foreground colours: the bright ones as 90-97, so that bold fonts are not needed.
void screenrenderer::attribute(uint8_t attr, std::string& out) {
    attr &= 0x7F;  // blink is outside the model
    if (attr == sentattr_) return;
    int fg = attr & 0x0F;
    int bg = attr >> 4;
    bool fgchanged = sentattr_ < 0 || (sentattr_ & 0x0F) != fg;
    bool bgchanged = sentattr_ < 0 || (sentattr_ >> 4) != bg;
    out += "\033[";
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
    sentattr_ = attr;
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

void screenrenderer::render(const videostate& video, std::string& out) {
    if (!valid_) {
        termcol_ = termrow_ = -1;
        sentattr_ = sentlook_ = lineset_ = -1;
    }
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        for (int col = 0; col < SCREEN_COLS; ++col) {
            int offset = (row * SCREEN_COLS + col) * 2;
            const uint8_t* cell = video.cells + offset;
            if (valid_ && cell[0] == shadow_[offset] && cell[1] == shadow_[offset + 1]) continue;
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
    valid_ = true;
    cursor(video, out);
}
