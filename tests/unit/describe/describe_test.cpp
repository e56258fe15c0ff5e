// The description of an upload read out of its archive, and the switch that turns the
// import off.
#include "describe/describe.h"

#include <gtest/gtest.h>

#include "support/scratchfiles_fixture.h"

namespace {

class Describe : public ScratchFilesFixture {
  protected:
    // A value set by one test would otherwise stay in the environment of the process and decide
    // whether later tests see the import on or off.
    void TearDown() override {
        unsetenv("TLVDIZ");
        ScratchFilesFixture::TearDown();
    }
};

TEST_F(Describe, DizElseSdiCleaned) {
    put("FILE_ID.DIZ", "\x1B[1mNEWTOOL\x1B[0m v2.1\r\n\tdoes new things\r\n");
    put("DESC.SDI", "The one line of a DESC.SDI\r\n");
    // DESC.SDI is named first on the zip command line, so the expected FILE_ID.DIZ text cannot
    // come from taking the first description met.
    ASSERT_EQ(tool({"zip", "-q", "BOTH.ZIP", "DESC.SDI", "FILE_ID.DIZ"}), 0);
    ASSERT_EQ(tool({"zip", "-q", "SDI.ZIP", "DESC.SDI"}), 0);
    EXPECT_EQ(describefile("C:\\BOTH.ZIP"),
              (std::vector<std::string>{"NEWTOOL v2.1", "        does new things"}));
    EXPECT_EQ(describefile("C:\\SDI.ZIP"), std::vector<std::string>{"The one line of a DESC.SDI"});
    // The bare text file is no archive: its name counts inside an archive, not as the upload
    // itself.
    EXPECT_TRUE(describefile("C:\\DESC.SDI").empty());
}

TEST_F(Describe, TlvdizNTurnsTheImportOff) {
    EXPECT_TRUE(dizimport());
    // Case and length vary here while the first letter stays the same.
    for (const char* off : {"N", "no", "NEVER"}) {
        setenv("TLVDIZ", off, 1);
        EXPECT_FALSE(dizimport()) << off;
    }
    for (const char* on : {"Y", "", "1"}) {
        setenv("TLVDIZ", on, 1);
        EXPECT_TRUE(dizimport()) << on;
    }
}

}  // namespace
