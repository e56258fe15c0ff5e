/*
 * Checks how listing lines become HTML spans and how the colour settings become CSS rules. Lines
 * go either straight into a weblisting or through a file on the emulated board's drive and
 * readweblisting; in both cases the markup passes through a webout whose callback appends it to a
 * string, which is compared whole with the expected page. The order matters: finish() on the
 * listing ends what is still open, and flush() on the webout comes after it, so the string is
 * complete only then. The colour test uses no listing and sets the global defrec before asking for
 * the style sheet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostcfg/defaults.h"
#include "listops/webassets.h"
#include "listops/weblisting.h"
#include "listops/webout.h"
#include "listopsboard.h"
#include "platform/dos.h"

namespace {

// The block written for these listing lines, and the number of entries counted.
std::string pageform(const std::vector<std::string>& lines, unsigned long* entries = nullptr) {
    // Declared before the webout because the callback holds a reference to it and still appends
    // during the final flush.
    std::string written;
    webout out([&](const char* data, size_t n) {
        written.append(data, n);
        return true;
    });
    weblisting listing(out);
    for (const std::string& line : lines) {
        // The length passed on leaves out the extra byte: line() gets the text's own size, while
        // the buffer has one writable byte behind it. A fresh copy is made since the caller's
        // lines are const.
        std::string text = line + '\0';  // the byte that line() overwrites
        listing.line(reinterpret_cast<uint8_t*>(text.data()), line.size());
    }
    listing.finish();
    out.flush();
    // Read after finish(), when all lines have been handed in.
    if (entries != nullptr) *entries = listing.entries();
    return written;
}

// Leaves the outer e span open, because secondary lines of the entry belong inside it; the caller
// adds the closing tag where the group should end. The rest argument must already be escaped and
// starts with the two blanks that separate date and description.
std::string entryhtml(const std::string& name, const std::string& size, char dateclass,
                      const std::string& date, const std::string& rest) {
    return "<span class=e><span class=n>" + name + "</span><span class=z>" + size +
           "</span><span class=" + dateclass + ">" + date + "</span>" + rest + "\n";
}

// The first member is printed when a case fails; the html must match to the byte, including where
// each newline stands relative to its closing tag.
struct linecase {
    const char* what;
    std::vector<std::string> lines;
    std::string html;
};

TEST(WebListing, EachLineInItsClassAndNothingOfItAsMarkup) {
    const std::string kermit = entryline("KERMIT.ZIP", 51200, "03-15-91", "Kermit & <Zmodem>");
    // 150 characters make the line far wider than an 80-column screen.
    const std::string longdesc(150, 'x');
    const std::string art = "\xC9\xCD\xCD\xBB \xB0\xB1\xB2\xDB \xFF\xE1";
    // Text before the first entry or secondary line gets class h, later text class t. An entry
    // line splits into 12 characters of name, 11 of size with its trailing blanks and 8 of date;
    // in the 30-character case 12 + 11 leaves 7 for the date, so the rest is empty.
    const linecase cases[] = {
        {"CP437 box art and blocks as Unicode, in the header colour",
         {art},
         "<span class=h>\u2554\u2550\u2550\u2557 \u2591\u2592\u2593\u2588 \u00A0\u00DF\n</span>"},
        {"a script in a text line is text",
         {"<script>alert(\"x\")</script> & 'q'"},
         "<span class=h>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;q&#39;\n"
         "</span>"},
        {"ESC, the other control bytes and 7Fh as their glyphs",
         {"\x1B[1;31mRED\x1B[0m\x07\x09\x7F"},
         "<span class=h>\u2190[1;31mRED\u2190[0m\u2022\u25CB\u2302\n</span>"},
        {"an entry's columns, its description escaped and in the group's colour",
         {kermit},
         entryhtml("KERMIT.ZIP  ", "    51200  ", 'd', "03-15-91",
                   "  Kermit &amp; &lt;Zmodem&gt;") +
             "</span>"},
        {"deleted and off-line dates in their own classes",
         {entryline("GONE.ZIP", 1, "DELETED ", "a"), entryline("AWAY.ZIP", 2, "OFF-LINE", "b")},
         entryhtml("GONE.ZIP    ", "        1  ", 'x', "DELETED ", "  a") + "</span>" +
             entryhtml("AWAY.ZIP    ", "        2  ", 'o', "OFF-LINE", "  b") + "</span>"},
        {"a 30-character entry line: its date column lacks the last character",
         {"A.ZIP               1  1-5-91 "},
         entryhtml("A.ZIP       ", "        1  ", 'd', "1-5-91 ", "") + "</span>"},
        {"a long line is kept whole",
         {entryline("LONG.TXT", 9, "01-01-95", "") + longdesc},
         entryhtml("LONG.TXT    ", "        9  ", 'd', "01-01-95", "  " + longdesc) + "</span>"},
        {"secondary lines, and text lines between them, stay in their entry's group; text "
         "after the last one follows the group",
         {"Header", kermit, " | first", "-- sub --", " | second", "trailer"},
         "<span class=h>Header\n</span>" +
             entryhtml("KERMIT.ZIP  ", "    51200  ", 'd', "03-15-91",
                       "  Kermit &amp; &lt;Zmodem&gt;") +
             "<span class=s> | first\n</span><span class=t>-- sub --\n</span>"
             "<span class=s> | second\n</span></span><span class=t>trailer\n</span>"},
        {"a secondary line before any entry belongs to none and ends the header",
         {" | orphan", "text"},
         "<span class=s> | orphan\n</span><span class=t>text\n</span>"},
        {"an indented line without a bar is text; an empty line too",
         {"   indented", ""},
         "<span class=h>   indented\n</span><span class=h>\n</span>"},
    };
    // Every case gets a new weblisting, so an ended header or an open group cannot carry over into
    // the next one.
    for (const linecase& c : cases) EXPECT_EQ(pageform(c.lines), c.html) << c.what;
}

// Of the five lines two count: the deleted entry is included, while heading, secondary line and
// text add nothing.
TEST(WebListing, CountsEntryLinesOnly) {
    unsigned long entries = 0;
    pageform({"Heading", entryline("A.ZIP", 1, "01-01-91", "a"), " | more",
              entryline("B.ZIP", 2, "DELETED ", "b"), "text"},
             &entries);
    EXPECT_EQ(entries, 2u);
}

// Text under an entry waits for a secondary line of the same entry only up to a limit: past
// it the group closes and the text goes on to the page as it comes, so that a listing of
// any length is written without being held in memory.
TEST(WebListing, ALongRunOfTextAfterAnEntryClosesItsGroup) {
    const std::string amps(78, '&');
    std::string amphtml = "<span class=t>";
    for (size_t i = 0; i < amps.size(); ++i) amphtml += "&amp;";
    amphtml += "\n</span>";
    // Each line grows to 412 bytes of markup: 78 ampersands at 5 bytes, 14 for the opening tag,
    // the newline and 7 for the closing tag. 3000 of them give 1,236,000 bytes.
    const size_t textlines = 3000;  // over a megabyte of page text
    std::string written;
    webout out([&](const char* data, size_t n) {
        written.append(data, n);
        return true;
    });
    weblisting listing(out);
    std::string entry = entryline("A.ZIP", 1, "01-01-91", "a") + '\0';
    listing.line(reinterpret_cast<uint8_t*>(entry.data()), entry.size() - 1);
    for (size_t i = 0; i < textlines; ++i) {
        std::string text = amps + '\0';
        listing.line(reinterpret_cast<uint8_t*>(text.data()), amps.size());
    }
    // Must stand before finish() and flush(), which would fill the string in any case and make the
    // check meaningless.
    EXPECT_FALSE(written.empty()) << "the text is handed on before the listing ends";
    // The std::string is needed: adding '\0' to a bare literal is pointer arithmetic and appends
    // nothing, and size() - 1 would then cut off the last letter.
    std::string late = std::string(" | late") + '\0';
    listing.line(reinterpret_cast<uint8_t*>(late.data()), late.size() - 1);
    listing.finish();
    out.flush();
    // The group closes directly after the entry line, ahead of all the text, so the late secondary
    // line stands outside it.
    std::string expected =
        entryhtml("A.ZIP       ", "        1  ", 'd', "01-01-91", "  a") + "</span>";
    for (size_t i = 0; i < textlines; ++i) expected += amphtml;
    expected += "<span class=s> | late\n</span>";
    EXPECT_EQ(written, expected);
}

// The defaults are loaded first because they would overwrite the two colours set here; the size
// and description rules checked at the end come from those defaults. In each colour byte the low
// four bits give the text colour and the next three the background.
TEST(WebListing, TheColorizerColoursBecomeTheClassesOfTheStyleSheet) {
    setdefaults(&defrec);
    // Name yellow on blue; deleted date: background 9 (blink bit over blue) shows blue.
    defrec.colors[0] = 0x1E;
    defrec.colors[7] = 0x9C;
    const std::string css = webstyle();
    EXPECT_NE(css.find(".n{color:#ffff55;background:#0000aa}"), std::string::npos) << css;
    EXPECT_NE(css.find(".x{color:#ff5555;background:#0000aa}"), std::string::npos) << css;
    EXPECT_NE(css.find(".z{color:#aa5500;background:#000000}"), std::string::npos) << css;
    EXPECT_NE(css.find(".e{color:#00aa00;background:#000000}"), std::string::npos) << css;
}

// The reader over a real file: line ends that fall across two reads, and a line longer
// than any listing line.
class WebListingFile : public ListopsBoard {
  protected:
    // The reader does not end the listing: finish() is called here, once the file has been read
    // and closed.
    std::string pageof(const std::string& bytes) {
        writefile("C:\\LISTING", bytes);
        std::string written;
        webout out([&](const char* data, size_t n) {
            written.append(data, n);
            return true;
        });
        weblisting listing(out);
        const int in = dosopen("C:\\LISTING", OPEN_READ | SHARE_DENYNONE);
        EXPECT_GE(in, 0);
        EXPECT_TRUE(readweblisting(in, listing));
        dosclose(in);
        listing.finish();
        out.flush();
        return written;
    }

    // Suits only plain text without entries or secondary lines: everything stays in the header
    // class, and nothing is escaped.
    static std::string lines(const std::vector<std::string>& texts) {
        std::string html;
        for (const std::string& t : texts) html += "<span class=h>" + t + "\n</span>";
        return html;
    }
};

TEST_F(WebListingFile, ALineEndAcrossTwoReadsIsOneLineEnd) {
    // The reader's block holds WEBLINE_MAX + 3 bytes: the first line is as long as puts
    // the last CR of the block at its last byte, and the LF (or CR LF) in the next read.
    const size_t block = WEBLINE_MAX + 3;
    // Each short line takes 11 bytes, nine letters and CR LF, 121,000 in all. WEBLINE_MAX has to
    // be at least 120,999, or the unsigned subtraction for the first line's length wraps around.
    const size_t shortlines = 11000;
    for (const std::string end : {"\r\n", "\r\r\n"}) {
        // With CR LF the last CR is the first byte of the line end, with CR CR LF the second; the
        // last term shortens the first line by that one byte.
        const size_t first = block - 1 - shortlines * 11 - (end.size() - 2);
        std::string bytes = std::string(first, 'a') + "\r\n";
        std::vector<std::string> expected = {std::string(first, 'a')};
        for (size_t i = 1; i < shortlines; ++i) {
            bytes += "xxxxxxxxx\r\n";
            expected.push_back("xxxxxxxxx");
        }
        bytes += "xxxxxxxxx" + end + "last";
        expected.push_back("xxxxxxxxx");
        expected.push_back("last");
        // Guards the layout: with the CR anywhere else the page could still come out right without
        // a line end ever falling across two reads.
        ASSERT_EQ(bytes.find_last_of('\r'), block - 1);
        EXPECT_EQ(pageof(bytes), lines(expected)) << end.size();
    }
}

// The excess is not dropped: it comes out as a line of its own, here the five letters beyond
// WEBLINE_MAX, and the following line is unaffected.
TEST_F(WebListingFile, ALineLongerThanAnyListingLineIsCut) {
    const std::string longline(WEBLINE_MAX + 5, 'y');
    EXPECT_EQ(pageof(longline + "\r\nnext\r\n"),
              lines({std::string(WEBLINE_MAX, 'y'), "yyyyy", "next"}));
}

}  // namespace
