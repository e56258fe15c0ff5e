// A scratch board for tests that touch files: a temporary folder mapped as drive C: and
// made current, the headless console with the kit started, and helpers for the files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/kitinit.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/memory.h"

class boardfixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tlvboardXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        setenv("TLVDRIVE_C", root.c_str(), 1);
        olddir = std::filesystem::current_path();
        std::filesystem::current_path(root);
        std::string why;
        ASSERT_EQ(dosinit(why), 0) << why;
        ASSERT_EQ(consoleopen(consolekind::headless), 0);
        kitinit();
        meminit();
        headlesstap().clear();
    }

    void TearDown() override {
        consoleclose();
        std::filesystem::current_path(olddir);
        std::filesystem::remove_all(root);
        unsetenv("TLVDRIVE_C");
    }

    std::string pathof(const std::string& name) const { return root + "/" + name; }

    void writefile(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(pathof(name)).parent_path());
        std::ofstream(pathof(name), std::ios::binary) << bytes;
    }

    std::string readfile(const std::string& name) const {
        std::ifstream in(pathof(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(pathof(name)); }

    // True when `text` was written to the screen since the test began (also inside a box
    // that has been closed again).
    static bool shown(const std::string& text) {
        return headlesstap().find(text) != std::string::npos;
    }

    // Everything on the screen now, rows joined by newlines.
    static std::string screentext() {
        std::string all;
        for (int row = 0; row < SCREEN_ROWS; ++row) all += headlessrow(row) + "\n";
        return all;
    }

    std::string root;
    std::filesystem::path olddir;
};
