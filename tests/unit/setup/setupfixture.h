// The setup screens' tests: the board of the locate tests (a scratch drive C: that is the
// current directory, a conference table in memory) with the defaults in their start-up
// state, and helpers that read files and tell which questions were asked.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fileio/faultinject.h"
#include "hostcfg/defaults.h"
#include "kit/keys.h"
#include "maint/boardfixture.h"

class setupfixture : public boardfixture {
  protected:
    void SetUp() override {
        boardfixture::SetUp();
        setdefaults(&defrec);
        setviewers(&defrec);
        defsaved = defrec;
        ramactive = 0;
        clearfaults();
    }

    void TearDown() override {
        clearfaults();
        boardfixture::TearDown();
    }

    std::string filebytes(const std::string& name) const {
        std::ifstream in(root_ + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool fileexists(const std::string& name) const {
        return std::filesystem::exists(root_ + "/" + name);
    }

    static std::string bytesof(const defaultsrec& rec) {
        return {reinterpret_cast<const char*>(&rec), sizeof rec};
    }

    // Runs a screen on the keys scripted so far, then on a tail that leaves any screen
    // (Esc, and A at a save question). True when the screen ended exactly where the
    // script did: a screen that asks more than expected fails instead of waiting forever.
    template <class Screen>
    static bool endsonscript(Screen screen) {
        const std::vector<uint16_t> tail = {headless::ESC, headless::charkey('A'), headless::ENTER,
                                            headless::ESC, headless::charkey('A'), headless::ENTER};
        keys(tail);
        screen();
        const bool ended = headlesskeysleft() == tail.size();
        while (headlesskeysleft() > 0) {
            int isext = 0;
            getkey(&isext, 0);
        }
        return ended;
    }

    // The text was drawn at some time during the test (a closed box included).
    static bool drawn(const std::string& text) { return tap().find(text) != std::string::npos; }
};
