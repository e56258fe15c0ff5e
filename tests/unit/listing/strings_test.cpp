/*
 * Checks string helpers that edit character buffers in place, and joinpath, whose result is
 * compared whole. The strip table gives each helper a fresh copy of the input, because stripping
 * overwrites it; the slash and copy tests use small arrays to put the size limit on an exact byte.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "listing/strings.h"

namespace {

struct stripcase {
    const char* text;
    char ch;
    const char* leading;
    const char* trailing;
};

TEST(Strings, StripLeadingAndTrailing) {
    const stripcase cases[] = {
        {"  abc  ", ' ', "abc  ", "  abc"},
        {"....", '.', "", ""},
        {"", ' ', "", ""},
        {"abc", ' ', "abc", "abc"},
        {"..a.b..", '.', "a.b..", "..a.b"},
    };
    for (const stripcase& c : cases) {
        char lead[16];
        char trail[16];
        std::strcpy(lead, c.text);
        std::strcpy(trail, c.text);
        stripleading(lead, c.ch);
        striptrailing(trail, c.ch);
        EXPECT_STREQ(lead, c.leading) << c.text;
        EXPECT_STREQ(trail, c.trailing) << c.text;
    }
}

TEST(Strings, AddSlashOnlyWhereNeededAndWhereItFits) {
    // Six characters and the NUL leave one of the eight bytes free, so the backslash just fits;
    // the second call must find it there and add no other.
    char path[8] = "C:\\DIR";
    addslash(path);
    EXPECT_STREQ(path, "C:\\DIR\\");
    addslash(path);
    EXPECT_STREQ(path, "C:\\DIR\\");

    char empty[4] = "";
    addslash(empty);
    EXPECT_STREQ(empty, "");

    char full[7] = "C:\\DIR";  // no room for the backslash and the NUL
    addslash(full);
    EXPECT_STREQ(full, "C:\\DIR");
}

TEST(Strings, JoinedPathsHaveOneSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\DIR\\", "C:\\DIR\\FILE.ZIP"},
        {"C:\\DIR", "C:\\DIR\\FILE.ZIP"},
        {"C:", "C:FILE.ZIP"},
        {"", "FILE.ZIP"},
        {"/srv/dl/", "/srv/dl/FILE.ZIP"},
    };
    for (const auto& [dir, joined] : cases) EXPECT_EQ(joinpath(dir, "FILE.ZIP"), joined) << dir;
}

TEST(Strings, CopyTextCutsToTheBuffer) {
    // Room for four characters and the NUL, so eight letters are cut to abcd.
    char out[5];
    copytext(out, sizeof out, "abcdefgh");
    EXPECT_STREQ(out, "abcd");
    copytext(out, sizeof out, "ab");
    EXPECT_STREQ(out, "ab");
}

}  // namespace
