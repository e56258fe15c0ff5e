// Code page 437 to Unicode and back.
#include <gtest/gtest.h>

#include "platform/consolecp437.h"

namespace {

TEST(Cp437, EveryPrintableCharacterMapsBackToItself) {
    for (int ch = 0x20; ch < 0x100; ++ch) {
        if (ch == 0x7F) continue;
        EXPECT_EQ(unicodecp437(cp437unicode(static_cast<uint8_t>(ch))), ch) << std::hex << ch;
    }
}

TEST(Cp437, KnownGlyphs) {
    struct {
        uint8_t ch;
        char32_t cp;
    } cases[] = {
        {0x00, U' '}, {0x01, U'☺'}, {0x1B, U'←'}, {0x7F, U'⌂'}, {0x80, U'Ç'},   {0xB0, U'░'},
        {0xC9, U'╔'}, {0xCD, U'═'}, {0xE1, U'ß'}, {0xFE, U'■'}, {0xFF, 0x00A0},
    };
    for (const auto& c : cases) EXPECT_EQ(cp437unicode(c.ch), c.cp) << std::hex << int(c.ch);
}

TEST(Cp437, ControlGlyphsAndForeignCharactersHaveNoTypedForm) {
    EXPECT_EQ(unicodecp437(U'☺'), -1);
    EXPECT_EQ(unicodecp437(U'⌂'), -1);
    EXPECT_EQ(unicodecp437(U'€'), -1);
    EXPECT_EQ(unicodecp437(0x1B), -1);
}

}  // namespace
