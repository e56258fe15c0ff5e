// The virtual ANSI.SYS: interprets the DOS character output stream into video memory.
#pragma once

#include <cstdint>

#include "platform/consolestate.h"

class ansidriver {
  public:
    explicit ansidriver(videostate& video) : video_(video) {}

    void reset();  // attribute 07h, nothing pending, saved cursor at 0,0
    void put(uint8_t ch);
    // The byte as a character cell whatever it is, as the BIOS writes it: no control
    // meaning, no sequence. A sequence under way is not disturbed.
    void putglyph(uint8_t ch) { glyph(ch); }
    unsigned bells() const { return bells_; }  // BEL characters received

  private:
    static constexpr int MAX_PARAMS = 16;
    static constexpr int MAX_VALUE = 9999;

    void text(uint8_t ch);
    void glyph(uint8_t ch);
    void linefeed();
    void scrollup();
    void csibyte(uint8_t ch);
    void execute(uint8_t final);
    void selectgraphics();
    int param(int index, int fallback) const;

    enum class state { text, escape, csi };

    videostate& video_;
    uint8_t attr_ = BLANK_ATTR;
    state state_ = state::text;
    int params_[MAX_PARAMS] = {};
    int nparams_ = 0;
    bool privatemode_ = false;
    int savedcol_ = 0;
    int savedrow_ = 0;
    unsigned bells_ = 0;
};
