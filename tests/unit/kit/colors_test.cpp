/*
 * Checks how the colour file is read, and how it is replaced when its size is wrong. The fixture
 * points the global clrpath at a relative name, which the folder fixture resolves inside a
 * temporary directory. A test writes the file first, then calls readcolors or kitinit and compares
 * both the sets in memory and the bytes on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/folder_fixture.h"
#include "kit/video.h"
#include "platform/dos.h"

namespace {

// ZADOR.CLR in a board folder of its own, C: mapped onto it.
class ColorsTest : public FolderFixture {
  protected:
    void SetUp() override {
        FolderFixture::SetUp();
        snprintf(clrpath, sizeof clrpath, "ZADOR.CLR");
    }
    void TearDown() override {
        clrpath[0] = '\0';
        FolderFixture::TearDown();
    }
    std::string filecontent() {
        std::ifstream in(dir + "/ZADOR.CLR", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void writefile(const std::string& content) {
        std::ofstream(dir + "/ZADOR.CLR", std::ios::binary) << content;
    }
    // File layout: the colour set first, the monochrome set right behind it, UICOLOR_COUNT bytes
    // each.
    static std::string defaults() {
        return std::string(reinterpret_cast<const char*>(defaultcolors), UICOLOR_COUNT) +
               std::string(reinterpret_cast<const char*>(defaultmono), UICOLOR_COUNT);
    }
};

TEST_F(ColorsTest, MissingOrMisSizedFileIsWrittenWithTheBuiltInSets) {
    // The empty entry writes nothing, so the first round starts without a file; the later rounds
    // overwrite the file that the round before left.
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
    // Byte 45 is the last of the file: 23 colour bytes, then index 22 of the monochrome set,
    // holding 10h + 45 = 3Dh.
    EXPECT_EQ(monoset[22], 0x10 + 45);
    EXPECT_EQ(uicolors[5], 0x15) << "a colour adapter uses the colour set";
    EXPECT_EQ(filecontent(), content) << "a good file is not rewritten";
}

}  // namespace
