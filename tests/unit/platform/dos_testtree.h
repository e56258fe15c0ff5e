// A temporary board for the DOS file service tests: drive C: and drive D: are two
// fresh directories, the working directory is C:'s root, and no other TLVDRIVE_x is set.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dos.h"

class dostree : public ::testing::Test {
  protected:
    std::string top;  // holds c/ and d/
    std::string c;    // Linux directory of C:
    std::string d;    // Linux directory of D:

    void SetUp() override {
        char name[] = "/tmp/dXXXXXX";  // an 8.3 name, so that C: = "/" reaches it too
        ASSERT_NE(mkdtemp(name), nullptr);
        top = name;
        c = top + "/c";
        d = top + "/d";
        std::filesystem::create_directories(c);
        std::filesystem::create_directories(d);
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            unsetenv((std::string("TLVDRIVE_") + letter).c_str());
        }
        setenv("TLVDRIVE_C", c.c_str(), 1);
        setenv("TLVDRIVE_D", d.c_str(), 1);
        ASSERT_EQ(chdir(c.c_str()), 0);
        std::string why;
        ASSERT_EQ(dosinit(why), 0) << why;
    }

    void TearDown() override {
        EXPECT_EQ(chdir("/"), 0);
        std::filesystem::remove_all(top);
    }

    // Re-read the drives after moving the working directory (Linux path).
    void initat(const std::string& dir) {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        std::string why;
        ASSERT_EQ(dosinit(why), 0) << why;
    }

    static void put(const std::string& path, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        out << content;
    }

    static std::string get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    static bool exists(const std::string& path) {
        return std::filesystem::exists(std::filesystem::symlink_status(path));
    }

    // Names in a Linux directory, to see that nothing stray was left behind.
    static size_t entries(const std::string& dir) {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
        return n;
    }
};
