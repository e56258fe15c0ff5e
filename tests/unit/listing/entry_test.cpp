/*
 * Tests how one listing line is classified by linekind, how readsize takes a number out of the
 * size column, and how makeentry fills a fileentry from such a line. Most lines with exact columns
 * come from columns(), which spares a case from counting blanks by hand. The makeentry tests pass
 * in a record that the call overwrites on success and whose kind must stay as it was when the line
 * is refused.
 */
#include "listing/entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "listing/listingdate.h"

namespace {

// Columns as the host writes them: name 0-11, size 12-20, two blanks, date from 23.
std::string columns(const char* name, const char* size, const char* date) {
    // Twelve for the name, nine for the size and two blanks put the date at offset 23. The date
    // argument may carry more text after the date, such as a description; a line over 63
    // characters would be cut.
    char line[64];
    std::snprintf(line, sizeof line, "%-12s%9s  %s", name, size, date);
    return line;
}

TEST(Linekind, TellsTheThreeKindsApart) {
    struct kindcase {
        std::string line;
        uint16_t kind;
    };
    // With a blank in column 0 the bar decides: the same FOO.ZIP line is secondary with it and
    // plain text without it. An entry also needs a readable date, so month 13 turns a well-formed
    // line into text.
    const kindcase cases[] = {
        {"LS_OS2.ARC      21504  06-04-88  Unix-like dir lister", LINE_ENTRY},
        {"HEXDISP.ARC     30220  DELETED   Duplicate file - deleted", LINE_ENTRY},
        {"LF37-OS2.ARC    28672  OFF-LINE  Moved off-line", LINE_ENTRY},
        {"                               | more words", LINE_SECONDARY},
        {" FOO.ZIP      1234  01-01-91  | looks like an entry", LINE_SECONDARY},
        {" FOO.ZIP      1234  01-01-91  looks like an entry", LINE_TEXT},
        {"Filename       Size      Date    Description of File Contents", LINE_TEXT},
        {columns("FOO.ZIP", "1234", "13-01-91  bad month"), LINE_TEXT},
        {"", LINE_TEXT},
        // A 29-character line cannot be an entry; with one more character it is.
        {columns("FOO.ZIP", "1234", "1-5-91"), LINE_TEXT},
        {columns("FOO.ZIP", "1234", "1-5-91 "), LINE_ENTRY},
    };
    for (const auto& c : cases) EXPECT_EQ(linekind(c.line.c_str()), c.kind) << c.line;
    // Guards the two cases at the length limit: 23 columns before the date plus the 6 characters
    // of 1-5-91 make 29.
    EXPECT_EQ(columns("FOO.ZIP", "1234", "1-5-91").size(), 29u);
}

TEST(Readsize, SkipsBlanksAndThousandsCommasAndStopsAtAnyOtherNonDigit) {
    EXPECT_EQ(readsize("   12,345", 9), 12345);
    EXPECT_EQ(readsize("1,048,576", 9), 1048576);
    EXPECT_EQ(readsize("    12,3a", 9), 123);
    EXPECT_EQ(readsize("     ,123", 9), 0);   // no digit before the comma
    EXPECT_EQ(readsize("    12,,3", 9), 12);  // nor after it
    EXPECT_EQ(readsize("    1234,", 9), 1234);
    EXPECT_EQ(readsize("    123,4", 8), 123);  // the digit after the column does not count
    EXPECT_EQ(readsize("    21504", 9), 21504);
    EXPECT_EQ(readsize("999999999", 9), 999999999);
    EXPECT_EQ(readsize("    12345678", 9), 12345);  // only the column counts
    EXPECT_EQ(readsize("         ", 9), 0);
    EXPECT_EQ(readsize("  abc", 9), 0);
}

TEST(Makeentry, BuildsTheFieldsFromTheColumns) {
    fileentry rec;
    ASSERT_TRUE(makeentry("LONGNAME.ZIP    21504  06-04-88  A description", 3, 7, &rec));
    EXPECT_EQ(rec.kind, LINE_ENTRY);
    EXPECT_EQ(rec.ent.found, FOUND_UNCHECKED);
    EXPECT_STREQ(rec.ent.oldname, "LONGNAME.ZIP");
    EXPECT_STREQ(rec.ent.name, "LONGNAME.ZIP");
    EXPECT_EQ(rec.ent.size, 21504);
    EXPECT_EQ(rec.ent.olddate, packdate("06-04-88"));
    EXPECT_EQ(rec.ent.date, rec.ent.olddate);
    EXPECT_STREQ(rec.ent.desc, "A description");
    EXPECT_EQ(rec.ent.toconf, 3);
    EXPECT_EQ(rec.ent.todir, 7);
    EXPECT_EQ(rec.ent.mark, MARK_NONE);

    // The record from the first call is reused, so the empty description also shows that the
    // earlier text does not survive.
    ASSERT_TRUE(makeentry(columns("SHORT", "12,345", "OFF-LINE").c_str(), 0, 0, &rec));
    EXPECT_STREQ(rec.ent.name, "SHORT");
    EXPECT_EQ(rec.ent.size, 12345);
    EXPECT_EQ(rec.ent.date, DATE_OFFLINE);
    EXPECT_STREQ(rec.ent.desc, "");

    const std::string longdesc(60, 'd');
    ASSERT_TRUE(makeentry((columns("A.ZIP", "1", "01-01-91  ") + longdesc).c_str(), 0, 0, &rec));
    // The 60 characters given are more than the field takes, so the rest is dropped and not
    // reported.
    EXPECT_EQ(std::string(rec.ent.desc), longdesc.substr(0, ENTRYDESC_MAX));
    for (uint8_t b : rec.ent.zero) EXPECT_EQ(b, 0);
}

TEST(Makeentry, RefusesOtherLinesAndLeavesTheRecord) {
    fileentry rec;
    // An arbitrary value that a refused line must leave in place.
    rec.kind = 77;
    EXPECT_FALSE(makeentry(" A.ZIP   1  01-01-91  | x", 0, 0, &rec));
    EXPECT_FALSE(makeentry("just some text", 0, 0, &rec));
    EXPECT_EQ(rec.kind, 77);
}

}  // namespace
