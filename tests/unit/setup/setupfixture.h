// The setup screens' tests: the board of the locate tests (a scratch drive C: that is the
// current directory, a conference table in memory) with the defaults in their start-up
// state, and helpers that read files and tell which questions were asked.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fileio/faultinject.h"
#include "hostcfg/defaults.h"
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

    // The text was drawn at some time during the test (a closed box included).
    static bool drawn(const std::string& text) { return tap().find(text) != std::string::npos; }
};
