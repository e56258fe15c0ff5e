#include <cstring>
#include <string>
#include <vector>

#include "fileio/bfile.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "listops/colorize.h"
#include "listops/writelisting.h"
#include "listopsboard.h"

namespace {

struct seqcase {
    // The low four bits are the foreground, the upper ones the background. 0x1E splits into 14,
    // bright yellow (1;33), and 1, blue (44).
    unsigned attr;
    // Asks for the reset and erase in front of the colours; with an unchanged attribute the result
    // is still empty.
    bool reset;
    const char* expected;
};

std::vector<std::string> run(const std::vector<seqcase>& cases) {
    colorreset();
    std::vector<std::string> got;
    for (const seqcase& c : cases) {
        char out[COLORSEQ_MAX];
        // Copied into a string at once, because out lasts only for this round.
        got.push_back(colorseq(c.attr, out, c.reset));
    }
    return got;
}

TEST(Colorseq, FollowsTheColourStateFromAReset) {
    const std::vector<std::vector<seqcase>> chains = {
        // The documented chain: yellow on blue, bright white on blue, grey on black.
        {{0x1E, true, "\033[0m\033[K\033[44;1;33m"},
         {0x1F, false, "\033[1;37m"},
         {0x07, false, "\033[0m"}},
        // Nothing changes: nothing is sent.
        {{0x1E, true, "\033[0m\033[K\033[44;1;33m"}, {0x1E, true, ""}, {0x1E, false, ""}},
        // A bright foreground can only be dimmed by a reset; the background stays black.
        {{0x0B, true, "\033[0m\033[K\033[1;36m"},
         {0x06, false, "\033[0;33m"},
         {0x03, false, "\033[36m"},
         {0x0F, false, "\033[1;37m"},
         {0x02, false, "\033[0;32m"}},
        // A new line on a background starts with the reset and the erase.
        {{0x1E, true, "\033[0m\033[K\033[44;1;33m"},
         {0x2E, true, "\033[0m\033[K\033[42;1;33m"},
         {0x2E, false, ""},
         {0x0E, false, "\033[0;1;33m"}},
        // Grey on black from the unknown state: the reset alone.
        {{0x07, true, "\033[0m\033[K\033[m"}, {0x07, true, ""}},
        // Backgrounds 8-15 take the digit of their low three bits.
        {{0x9E, true, "\033[0m\033[K\033[44;1;33m"},
         {0xF0, false, "\033[0;47;30m"},
         {0x8F, false, "\033[40;1;37m"}},
    };
    for (const auto& chain : chains) {
        const std::vector<std::string> got = run(chain);
        for (size_t i = 0; i < chain.size(); ++i)
            EXPECT_EQ(got[i], chain[i].expected) << "step " << i << " attr " << chain[i].attr;
    }
}

fileentry textrec(const char* text) {
    fileentry rec{};
    rec.kind = LINE_TEXT;
    std::strcpy(rec.txt.text, text);
    return rec;
}

fileentry entryrec(const std::string& line) {
    fileentry rec{};
    EXPECT_TRUE(makeentry(line.c_str(), 0, 1, &rec)) << line;
    return rec;
}

fileentry secondaryrec(const char* text) {
    fileentry rec{};
    rec.kind = LINE_SECONDARY;
    std::strcpy(rec.sec.text, text);
    return rec;
}

class Colorline : public ListopsBoard {};

TEST_F(Colorline, FormatsEachKindInItsColours) {
    const fileentry lines[] = {
        textrec("Filename       Size      Date    Description of File Contents"),
        entryrec("LS_OS2.ARC      21504  06-04-88  Unix-like dir lister, OS/2 protected mode !!"),
        secondaryrec(" | More about it"),
        textrec("Sub-title"),
        entryrec("HEXDISP.ARC     30220  DELETED   Duplicate file - deleted"),
        entryrec("LF37-OS2.ARC    28672  OFF-LINE  Moved off-line - ask sysop to download"),
    };
    // Only the first text line gets the heading colour, 1;33; the later one gets 1;31. The
    // secondary line has no sequence, as it goes on in the green of the description before it.
    // After DELETED in bright white the description needs 0;32, since only a reset ends the
    // brightness.
    const char* const expected[] = {
        "\033[0m\033[K\033[1;33mFilename       Size      Date    Description of File Contents\r\n",
        "\033[1;36mLS_OS2.ARC  \033[0;33m    21504  \033[36m06-04-88\033[32m  Unix-like dir "
        "lister, OS/2 protected mode !!\r\n",
        " | More about it\r\n",
        "\033[1;31mSub-title\r\n",
        "\033[1;36mHEXDISP.ARC \033[0;33m    30220  \033[1;37mDELETED \033[0;32m  Duplicate file "
        "- deleted\r\n",
        "\033[1;36mLF37-OS2.ARC\033[0;33m    28672  \033[1;37mOFF-LINE\033[0;32m  Moved off-line - "
        "ask sysop to download\r\n",
    };
    colorfilestart();
    for (size_t i = 0; i < std::size(lines); ++i) {
        char out[COLORLINE_MAX];
        EXPECT_EQ(std::string(colorformat(&lines[i], out)), expected[i]) << "line " << i;
    }
}

TEST_F(Colorline, ABackgroundColourIsPaintedToTheEdge) {
    defrec.colors[3] = 0x1E;  // description: yellow on blue
    defrec.colors[5] = 0x70;  // other text lines: black on grey
    const fileentry entry = entryrec(entryline("A.ZIP", 1, "01-02-90", "Desc"));
    const fileentry text = textrec("Trailer");
    colorfilestart();
    char out[COLORLINE_MAX];
    const std::string line = colorformat(&entry, out);
    // Nine characters: four of Desc, three of the erase sequence, two of CR LF. The erase comes
    // after the text while the background is still set, which paints the rest of the row.
    EXPECT_EQ(line.substr(line.size() - 9), "Desc\033[K\r\n");
    EXPECT_EQ(std::string(colorformat(&text, out)), "\033[0m\033[K\033[47;30mTrailer\033[K\r\n");
}

// Each entry line starts from the colour state the line before it left, in the colours in
// force when it is written.
TEST_F(Colorline, EachEntryLineFollowsTheLineBeforeItInTheColoursOfTheMoment) {
    struct step {
        const char* text;    // an entry of that name, or else a text line
        int colour = -1;     // a colour changed first: its index
        unsigned attr = 0;   // and its new value
        const char* starts;  // how the line starts
    };
    const step steps[] = {
        {"A.ZIP", -1, 0, "\033[0m\033[K\033[1;36mA.ZIP  "},
        {"B.ZIP", -1, 0, "\033[1;36mB.ZIP  "},
        {"C.ZIP", 0, 0x0E, "\033[1;33mC.ZIP  "},  // the name yellow
        {"Sub", 5, 0x70, "\033[47;30mSub"},       // text lines black on grey
        {"D.ZIP", -1, 0, "\033[0m\033[K\033[1;33mD.ZIP  "},
        {"E.ZIP", -1, 0, "\033[1;33mE.ZIP  "},
        {"F.ZIP", 1, 0x0C, "\033[1;33mF.ZIP       \033[1;31m        1  \033[0;36m01-02-90"},
    };
    colorfilestart();
    for (const step& s : steps) {
        if (s.colour >= 0) defrec.colors[s.colour] = static_cast<uint8_t>(s.attr);
        const bool entry = std::strchr(s.text, '.') != nullptr;
        const fileentry rec =
            entry ? entryrec(entryline(s.text, 1, "01-02-90", "Desc")) : textrec(s.text);
        char out[COLORLINE_MAX];
        const std::string line = colorformat(&rec, out);
        EXPECT_EQ(line.substr(0, std::strlen(s.starts)), s.starts) << s.text;
    }
}

TEST_F(Colorline, AllColoursGreyGiveOneResetAtTheStartAndTheEndSequence) {
    for (size_t i = 0; i < std::size(defrec.colors); ++i) defrec.colors[i] = 0x07;
    const std::string listing =
        "Filename       Size      Date    Description of File Contents\r\n" +
        entryline("A.ZIP", 1, "01-02-90", "First") + "\r\n | more\r\n" +
        entryline("B.ZIP", 2, "OFF-LINE", "Second") + "\r\nTrailer\r\n";
    writefile("C:\\LST\\DIR1", listing);
    // The store has to be open for loadlisting to place its records, so virtinit comes first and
    // virtfree only after the writing.
    virtinit(100, FILEENTRY_SIZE);
    ASSERT_EQ(loadlisting("C:\\LST\\DIR1", 0, 1, 0), 0);
    EXPECT_EQ(writelisting("C:\\LST\\DIR1", true), 0);
    virtfree(reccount);
    // With one colour throughout, the output is the source text framed by the opening reset and
    // the closing sequence, written to the name with G added; DIR1 itself stays as it was.
    EXPECT_EQ(readfile("C:\\LST\\DIR1G"), "\033[0m\033[K\033[m" + listing + "\033[0m\033[K\r\n");
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), listing);
}

// A character pattern that shows where a piece of a line went.
std::string pattern(size_t length, char first) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>(first + i % 26);
    return text;
}

// Heading text lines of exactly `bytes` bytes with their CR LF (at least 19).
std::string headingof(size_t bytes) {
    std::string heading;
    while (bytes - heading.size() > 80) heading += std::string(60, '-') + "\r\n";
    return heading + std::string(bytes - heading.size() - 2, '=') + "\r\n";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// With every colour the same, the copy is the listing after one opening sequence, each
// line ending in the erase to the end of the line when the colour has a background. The
// offsets put every line end of the long line, the ones its LINE_MORE records take back
// included, across the end of the 4096-byte write buffer of the copy.
TEST_F(Colorline, ALongLineIsCopiedWholeWhereverItStarts) {
    struct colouring {
        uint16_t attr;
        std::string opening;
        std::string lineend;
    };
    const colouring colourings[] = {
        {0x07, "\033[0m\033[K\033[m", "\r\n"},
        {0x70, "\033[0m\033[K\033[47;30m", "\033[K\r\n"},
    };
    const std::string head = entryline("LONG.ZIP", 1234, "01-01-91", "");
    const std::string longlines[] = {
        head + pattern(150 - head.size(), 'A'),  // entry: a description past 45 characters
        " | " + pattern(123, 'a'),               // secondary line of 126 characters
        pattern(300, 'a'),                       // text line in four records
    };
    for (const colouring& c : colourings) {
        for (size_t i = 0; i < std::size(defrec.colors); ++i) defrec.colors[i] = c.attr;
        for (const std::string& line : longlines) {
            for (size_t offset = BFILE_BUFSIZE - 596; offset <= BFILE_BUFSIZE + 4; ++offset) {
                SCOPED_TRACE(line.substr(0, 12) + " at " + std::to_string(offset) + " in colour " +
                             std::to_string(c.attr));
                const std::string heading = headingof(offset);
                const std::string listing = heading + line + "\r\nafter\r\n";
                writefile("C:\\LST\\DIR1", listing);
                virtinit(1000, FILEENTRY_SIZE);
                ASSERT_EQ(loadlisting("C:\\LST\\DIR1", 0, 1, 0), 0);
                EXPECT_EQ(writelisting("C:\\LST\\DIR1", true), 0);
                virtfree(reccount);
                const std::string expected =
                    c.opening + replaced(listing, "\r\n", c.lineend) + "\033[0m\033[K\r\n";
                const std::string copy = readfile("C:\\LST\\DIR1G");
                // Where the long line starts in the copy.
                const size_t start = c.opening.size() + replaced(heading, "\r\n", c.lineend).size();
                ASSERT_EQ(copy.substr(0, start), expected.substr(0, start));
                ASSERT_EQ(copy.substr(start), expected.substr(start));
            }
        }
    }
}

}  // namespace
