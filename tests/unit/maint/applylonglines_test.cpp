// Long lines through the apply step: the records after the first one of a line go where
// that one goes, to the rewritten listing, to a target, or nowhere.
#include <gtest/gtest.h>

#include "apply_board.h"

namespace {

// A character pattern that shows where a piece of a line went.
std::string pattern(size_t length, char first) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>(first + i % 26);
    return text;
}

class ApplyLongLines : public ApplyBoard {
  protected:
    // Entry lines of three records (78, 99 and some more characters), secondary lines of
    // three (80, 99, the rest).
    static std::string longentry(const char* name) {
        return entryline(name, 5, "01-02-91", "") + pattern(200, 'A');
    }
    static std::string longsecondary(char first) { return " | " + pattern(220, first); }

    const std::string LALPHA = longentry("ALPHA.ZIP");
    const std::string LALPHA1 = longsecondary('a');
    const std::string LBRAVO = longentry("BRAVO.ZIP");
    const std::string LBRAVO1 = longsecondary('b');
    const std::string LCHARLIE = longentry("CHARLIE.ZIP");
    const std::string LCHARLIE1 = longsecondary('c');
    const std::string LDELTA = longentry("DELTA.ZIP");
    const std::string NOTE = "A note " + pattern(150, 'n');

    void reload(const std::vector<std::string>& lines) {
        virtfree(reccount);
        writefile("C:\\LST\\DIR1", crlf(lines));
        load();
    }
};

TEST_F(ApplyLongLines, EachRecordOfALineGoesWhereItsFirstRecordGoes) {
    reload(
        {HEAD, LALPHA, LALPHA1, LBRAVO, LBRAVO1, LCHARLIE, LCHARLIE1, NOTE, LDELTA, ECHO, TRAIL});
    edit("ALPHA.ZIP", [](entryfields& e) { e.mark = MARK_DELETE; });
    edit("BRAVO.ZIP", [](entryfields& e) { target(e, 0, 2); });
    edit("CHARLIE.ZIP", [](entryfields& e) {
        e.mark = MARK_COPY;
        target(e, 0, 2);
    });
    // Added from the disk and given no description: the line goes with all its records.
    edit("DELTA.ZIP", [](entryfields& e) {
        e.found = FOUND_ADDED;
        e.desc[0] = '\0';
    });
    EXPECT_EQ(apply('N'), 0);
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), crlf({HEAD, LCHARLIE, LCHARLIE1, NOTE, ECHO, TRAIL}));
    EXPECT_EQ(readfile("C:\\LST\\DIR2"),
              crlf({HEAD, OLDTWO, LBRAVO, LBRAVO1, LCHARLIE, LCHARLIE1}));
}

TEST_F(ApplyLongLines, ALongLineGivenABarBecomesASecondaryLineWhole) {
    // Lines of one record longer than a secondary line holds, and of two records.
    const std::string MID = "ninety | " + pattern(81, 'm');
    const std::string LONG = "long | " + pattern(150, 'l');
    reload({HEAD, DELTA, MID, LONG, ECHO, TRAIL});
    barfirst = 2;
    barlast = 4;  // LONG's two records: the range ends on its last one
    edit("DELTA.ZIP", [](entryfields& e) { target(e, 0, 2); });
    EXPECT_EQ(apply('N'), 0);
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), crlf({HEAD, OLDTWO, DELTA, MID, LONG}));
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), crlf({HEAD, ECHO, TRAIL}));
}

}  // namespace
