/*
 * Checks how file names and search specifications are brought to one form and compared. normname
 * rewrites a text in place to 12 upper-case characters: eight for the name, a point and three for
 * the extension, padded with blanks, with a closing star turned into question marks. wildmatch
 * then compares two such texts position by position, so both sides have to go through normname
 * first. Texts that do not fit the form are left as they are.
 */
#include "maint/filespec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// string::copy writes no terminator, so it is added by hand. The buffer is larger than the input
// because normname can lengthen it: an empty name grows to 12 characters.
std::string normalised(const std::string& name) {
    char buf[64];
    name.copy(buf, sizeof buf - 1);
    buf[name.size()] = '\0';
    normname(buf);
    return buf;
}

TEST(Normname, FixedFormOfNamesAndSpecs) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"A*.TXT", "A???????.TXT"},
        {"*.*", "????????.???"},
        {"READ.ME", "READ    .ME "},
        {"read.me", "READ    .ME "},
        {"FOO.ZIP", "FOO     .ZIP"},
        {"LONGNAME.EXT", "LONGNAME.EXT"},
        {"NOEXT", "NOEXT   .   "},
        {"TRAIL.", "TRAIL   .   "},
        {"A*B.TXT", "A*B     .TXT"},  // a star inside a part is an ordinary character
        {"A.T*T", "A       .T*T"},
        {"A.TX*", "A       .TX?"},
        {"*", "????????.   "},
        {".TXT", "        .TXT"},  // empty name part, padded like any other
        {".*", "        .???"},
        {"A.TEXT", "A       .TEX"},  // the extension keeps 3 characters
        {"A.TEX*", "A       .TEX"},
        {"NINECHARS.Z", "NINECHARS.Z"},  // more than 8 before the point: unchanged
        {"THIRTEENCHARS", "THIRTEENCHARS"},
        {"ABCDEFGH.IJKLM", "ABCDEFGH.IJKLM"},
        {"", "        .   "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalised(c.in), c.out) << "normname(\"" << c.in << "\")";
}

// A question mark also matches a padding blank, so A?.T?T accepts A.TXT but not ABC.TXT, whose C
// meets a blank.
TEST(Wildmatch, NormalisedSpecAgainstNormalisedNames) {
    struct {
        const char* spec;
        const char* name;
        int match;
    } cases[] = {
        {"A*.TXT", "ANYTHING.TXT", 1},
        {"A*.TXT", "a.txt", 1},
        {"A*.TXT", "B.TXT", 0},
        {"A*.TXT", "A.TXTX", 1},
        {"*.*", "X", 1},
        {"*.*", "LONGNAME.EXT", 1},
        {"READ.ME", "READ.ME", 1},
        {"READ.ME", "READ.MEE", 0},
        {"READ.ME", "READ", 0},
        {"A?.T?T", "AB.TXT", 1},
        {"A?.T?T", "A.TXT", 1},
        {"A?.T?T", "ABC.TXT", 0},
        {"A*B.TXT", "A*B.TXT", 1},
        {"A*B.TXT", "AXB.TXT", 0},
        {"*.ZIP", "FOO.ZIP", 1},
        {".TXT", "X.TXT", 0},
        {"*", "NOEXT", 1},
        {"*", "HAS.EXT", 0},
    };
    for (const auto& c : cases) {
        const std::string spec = normalised(c.spec);
        const std::string name = normalised(c.name);
        EXPECT_EQ(wildmatch(spec.c_str(), name.c_str()), c.match)
            << "wildmatch(\"" << c.spec << "\", \"" << c.name << "\")";
    }
}

TEST(Wildmatch, UnnormalisedTextsNeverMatchTheFixedForm) {
    // Left as they are by normname, they differ in length from the 12-character form;
    // a "?" must not match the shorter text's terminator.
    EXPECT_EQ(wildmatch("????????.???", "NINECHARS.Z"), 0);
    EXPECT_EQ(wildmatch("????????????", "SHORT"), 0);
    // The first 12 characters agree, so the different length alone must prevent the match.
    EXPECT_EQ(wildmatch("THIRTEENCHARS", "THIRTEENCHAR"), 0);
    EXPECT_EQ(wildmatch("THIRTEENCHARS", "THIRTEENCHARS"), 1);
}

}  // namespace
