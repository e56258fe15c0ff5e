#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/video.h"
#include "platform/dos.h"
#include "support/headless_fixture.h"

namespace {

// ZADOR.CLR in a board folder of its own, C: mapped onto it.
class ColorsTest : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        char templ[] = "/tmp/kitclrXXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        ASSERT_EQ(getcwd(oldcwd, sizeof oldcwd), oldcwd);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        setenv("TLVDRIVE_C", dir.c_str(), 1);
        std::string why;
        ASSERT_EQ(dosinit(why), 0) << why;
        snprintf(clrpath, sizeof clrpath, "ZADOR.CLR");
    }
    void TearDown() override {
        clrpath[0] = '\0';
        remove((dir + "/ZADOR.CLR").c_str());
        EXPECT_EQ(chdir(oldcwd), 0);
        rmdir(dir.c_str());
        unsetenv("TLVDRIVE_C");
        HeadlessFixture::TearDown();
    }
    std::string filecontent() {
        std::ifstream in(dir + "/ZADOR.CLR", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void writefile(const std::string& content) {
        std::ofstream(dir + "/ZADOR.CLR", std::ios::binary) << content;
    }
    static std::string defaults() {
        return std::string(reinterpret_cast<const char*>(defaultcolors), UICOLOR_COUNT) +
               std::string(reinterpret_cast<const char*>(defaultmono), UICOLOR_COUNT);
    }
    std::string dir;
    char oldcwd[4096];
};

TEST_F(ColorsTest, MissingOrMisSizedFileIsWrittenWithTheBuiltInSets) {
    for (const char* before : {"", "short", "\x01\x02"}) {
        if (before[0] != '\0') writefile(before);
        readcolors();
        EXPECT_EQ(filecontent(), defaults()) << "before: " << before;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(colorset), UICOLOR_COUNT),
                  defaults().substr(0, UICOLOR_COUNT));
    }
}

TEST_F(ColorsTest, AFileOf46BytesGivesBothSets) {
    std::string content;
    for (int i = 0; i < 2 * UICOLOR_COUNT; ++i) content += static_cast<char>(0x10 + i);
    writefile(content);
    kitinit();
    EXPECT_EQ(colorset[0], 0x10);
    EXPECT_EQ(monoset[22], 0x10 + 45);
    EXPECT_EQ(uicolors[5], 0x15) << "a colour adapter uses the colour set";
    EXPECT_EQ(filecontent(), content) << "a good file is not rewritten";
}

}  // namespace
