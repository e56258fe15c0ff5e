// Drives on a scratch directory for tests that touch files: C: and D: are two separate
// folders, the current directory is C:\WORK, the headless console runs with a frozen
// clock, and the file layer's state is as at program load.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fileio/faultinject.h"
#include "fileio/progstate.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "support/headless_fixture.h"

// Tests derive from this class and mix two views of a file: DOS names such as SRC.TXT go through
// the layer under test, while put, get and exists take a path relative to root and use the host's
// file functions.
class DosFixture : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        char pattern[] = "/tmp/tlvfileio.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        std::filesystem::create_directories(root / "c" / "WORK");
        std::filesystem::create_directories(root / "d");
        // Drive variables inherited from the shell would let a test reach real folders, so they
        // are cleared before C: and D: are mapped.
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            unsetenv((std::string("TLVDRIVE_") + letter).c_str());
        mapdrive('C', root / "c");
        mapdrive('D', root / "d");
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root / "c" / "WORK");
        // Runs after the drives are mapped and the working directory is set, so that dosinit
        // starts from the scratch layout. A fatal failure in SetUp makes GoogleTest skip the test
        // body.
        redrives();
        batchmode = 0;
        retrylimit = RETRY_UNLIMITED;
        exitcode = 0;
        clearfaults();
        limitblocks(0);
        memsetbudget(uint64_t{MEM_DEFAULT_KB} * 1024);
    }

    void TearDown() override {
        clearfaults();
        limitblocks(0);
        // The scratch directory is left before it is deleted, so the process does not stay in a
        // removed directory. The error_code form keeps a failed removal from throwing.
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            unsetenv((std::string("TLVDRIVE_") + letter).c_str());
        HeadlessFixture::TearDown();
    }

    static void mapdrive(char letter, const std::filesystem::path& dir) {
        setenv((std::string("TLVDRIVE_") + letter).c_str(), dir.c_str(), 1);
    }

    static void redrives() {
        std::string why;
        ASSERT_EQ(dosinit(why), 0) << why;
    }

    // Linux path of a file below the scratch root ("c/WORK/X.TXT").
    std::filesystem::path host(const std::string& rel) const { return root / rel; }

    // Replaces an existing file. Binary mode keeps CR, LF and Ctrl-Z as given, and the stream is
    // flushed and closed on return.
    void put(const std::string& rel, const std::string& content) const {
        std::filesystem::create_directories(host(rel).parent_path());
        std::ofstream out(host(rel), std::ios::binary);
        out << content;
    }

    // A missing file reads as an empty string; use exists to tell the two apart.
    std::string get(const std::string& rel) const {
        std::ifstream in(host(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool exists(const std::string& rel) const { return std::filesystem::exists(host(rel)); }

    // Month and year are left out, so just the difference of two values within one month has a
    // meaning. A quarter second counts as 25.
    static uint64_t hundredthsnow() {
        dosdatetime now{};
        clocknow(&now);
        return ((static_cast<uint64_t>(now.day) * 24 + now.hour) * 60 + now.minute) * 6000 +
               static_cast<uint64_t>(now.second) * 100 + static_cast<uint64_t>(now.hundredths);
    }

    // Counts matches that do not overlap: "aa" occurs twice in "aaaa". The needle must not be
    // empty, as the search would not move on.
    static size_t occurrences(const std::string& haystack, const std::string& needle) {
        size_t n = 0;
        for (size_t at = haystack.find(needle); at != std::string::npos;
             at = haystack.find(needle, at + needle.size()))
            ++n;
        return n;
    }

    std::filesystem::path root;
    std::filesystem::path previous;
};
