// A headless screen over a board folder of its own: a temporary directory that is the
// current one and drive C:, removed with what the test left in it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "support/headless_fixture.h"

class FolderFixture : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        char templ[] = "/tmp/kitdirXXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        ASSERT_EQ(getcwd(oldcwd, sizeof oldcwd), oldcwd);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        setenv("TLVDRIVE_C", dir.c_str(), 1);
        std::string why;
        ASSERT_EQ(dosinit(why), 0) << why;
    }
    void TearDown() override {
        EXPECT_EQ(chdir(oldcwd), 0);
        std::filesystem::remove_all(dir);
        unsetenv("TLVDRIVE_C");
        HeadlessFixture::TearDown();
    }

    std::string dir;
    char oldcwd[4096];
};
