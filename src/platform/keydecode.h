// Turns the bytes a terminal sends for keys into BIOS key codes. Knows the sequences of
// xterm (and terminals that follow it: VTE, konsole, kitty, alacritty, iTerm2), VT220,
// rxvt, tmux/screen and the Linux console. Bytes are fed one at a time, so a sequence
// may arrive split across reads; a sequence that does not complete waits for timeout().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class keydecoder {
  public:
    explicit keydecoder(bool utf8) : utf8_(utf8) {}

    void feed(uint8_t byte, std::vector<uint16_t>& keys);
    // Bytes are held back: a lone Esc, an unfinished sequence or UTF-8 character.
    bool pending() const { return !held_.empty(); }
    // No more bytes came in time: a held Esc is the Esc key, Esc and a letter an Alt
    // key, anything else unfinished is dropped.
    void timeout(std::vector<uint16_t>& keys);

  private:
    void start(uint8_t byte, std::vector<uint16_t>& keys);
    void afterescape(uint8_t byte, std::vector<uint16_t>& keys);
    void insequence(uint8_t byte, std::vector<uint16_t>& keys);
    void inutf8(uint8_t byte, std::vector<uint16_t>& keys);
    void highbyte(uint8_t byte, std::vector<uint16_t>& keys);
    bool meta(uint8_t byte, std::vector<uint16_t>& keys);
    void finish(std::vector<uint16_t>& keys);

    bool utf8_;
    std::string held_;  // the bytes of the unfinished key
    size_t utf8need_ = 0;
    bool overlong_ = false;
    bool aftercr_ = false;
};
