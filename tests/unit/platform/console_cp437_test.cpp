// Code page 437 to Unicode and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/consolecp437.h"

namespace {

TEST(Cp437, EveryPrintableCharacterMapsBackToItself) {
    // The counter is an int because a uint8_t could never reach 100h and the loop would not end.
    for (int ch = 0x20; ch < 0x100; ++ch) {
        // 7Fh shows the house glyph, which has no way back: unicodecp437 answers -1 for it, as a
        // later test checks.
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
    // The way back is for typed text, so the glyphs of control codes give -1 and a typed smiley
    // cannot turn into Ctrl-A.
    EXPECT_EQ(unicodecp437(U'☺'), -1);
    EXPECT_EQ(unicodecp437(U'⌂'), -1);
    EXPECT_EQ(unicodecp437(U'€'), -1);
    EXPECT_EQ(unicodecp437(0x1B), -1);
}

// The first of LC_ALL, LC_CTYPE and LANG that is set decides, installed here or not.
TEST(Cp437, LocaleUtf8ByTheEnvironment) {
    // A null pointer means the variable is unset. In the third case LC_ALL is C and wins although
    // LANG names UTF-8.
    struct {
        const char *all, *ctype, *lang;
        bool utf8;
    } cases[] = {
        {nullptr, nullptr, "C.UTF-8", true},
        {nullptr, nullptr, "C", false},
        {"C", nullptr, "C.UTF-8", false},
        {nullptr, "C.utf8", "C", true},
        {nullptr, nullptr, "xx_NOWHERE.UTF-8", true},  // not installed: the name tells
        {nullptr, "xx_NOWHERE.utf8", nullptr, true},
        {nullptr, nullptr, "xx_NOWHERE.ISO-8859-1", false},
        {nullptr, nullptr, nullptr, false},
    };
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    std::string saved[3];
    // An empty variable and an unset one would both leave an empty string in saved, so this flag
    // tells them apart when restoring.
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* value = std::getenv(names[i]);
        had[i] = value != nullptr;
        // The value is copied because the setenv calls below may invalidate the pointer from
        // getenv, and a std::string must not be built from null.
        if (had[i]) saved[i] = value;
    }
    for (const auto& c : cases) {
        // Same order as names, so one index pairs a value with its variable.
        const char* values[] = {c.all, c.ctype, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) {
                setenv(names[i], values[i], 1);
            } else {
                unsetenv(names[i]);
            }
        }
        EXPECT_EQ(localeutf8(), c.utf8) << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-")
                                        << " " << (c.lang ? c.lang : "-");
    }
    // The loop above uses EXPECT, which carries on after a mismatch, so the environment is put
    // back even when a case fails.
    for (int i = 0; i < 3; ++i) {
        if (had[i]) {
            setenv(names[i], saved[i].c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

}  // namespace
