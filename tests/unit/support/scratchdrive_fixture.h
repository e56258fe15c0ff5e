// The headless console and kit of HeadlessFixture on a scratch drive C: (a new folder
// under /tmp) that is also the current directory; the folder goes at the end.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "support/headless_fixture.h"

class ScratchDriveFixture : public HeadlessFixture {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tlvdriveXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        previous_ = std::filesystem::current_path();
        setenv("TLVDRIVE_C", root_.c_str(), 1);
        std::filesystem::current_path(root_);
        std::string why;
        ASSERT_EQ(dosinit(why), 0) << why;
        prepare();
        HeadlessFixture::SetUp();
    }

    void TearDown() override {
        HeadlessFixture::TearDown();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(root_);
        unsetenv("TLVDRIVE_C");
    }

    // Runs after the drive is mapped and before the kit starts.
    virtual void prepare() {}

    std::string root_;
    std::filesystem::path previous_;
};
