// Draws video memory on a terminal by difference: it keeps a copy of what the terminal
// shows and appends to a byte buffer only what brings the terminal up to date.
#pragma once

#include <cstdint>
#include <string>

#include "platform/consolestate.h"

enum class cursorlook { hidden, underline, halfblock, block };

// The look of the BIOS cursor lines on a terminal.
cursorlook cursorlookof(uint8_t start, uint8_t end);

class screenrenderer {
  public:
    explicit screenrenderer(bool utf8) : utf8_(utf8) {}

    // The terminal's content is unknown (new, resized, handed back): draw it all next time.
    void invalidate() { valid_ = false; }
    void render(const videostate& video, std::string& out);

  private:
    bool changed(const videostate& video, int col, int row) const;
    void drawrow(const videostate& video, int row, std::string& out);
    std::string movesequence(int col, int row) const;
    void moveto(int col, int row, std::string& out);
    std::string sgrsequence(uint8_t attr) const;
    void attribute(uint8_t attr, std::string& out);
    void cursor(const videostate& video, std::string& out);
    void ascii(uint8_t ch, std::string& out);

    bool utf8_;
    bool valid_ = false;
    uint8_t shadow_[VIDEO_BYTES] = {};
    int termcol_ = -1;  // where the terminal's cursor is; -1 unknown
    int termrow_ = -1;
    int sentattr_ = -1;
    int sentlook_ = -1;
    int lineset_ = -1;  // without UTF-8: 1 while the DEC line set is selected, -1 unknown
};
