/*
 * Builds small help files in memory, writes them to the temporary folder and checks what the help
 * viewer draws from them. helpcheck opens the file named by hlppath and tests its signature;
 * helpview then goes from a help number to an index slot, from there to a title and a page record,
 * and reads keys until Esc. Most checks search the terminal output, because the viewer restores
 * the screen when it closes. Broken offsets and short files must still give a page that can be
 * left.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "kit/folder_fixture.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/video.h"
#include "platform/dos.h"

namespace {

using namespace headless;

// Type F is the first page of a topic, E one in between, B the last and N a page that stands
// alone; number and count give the "01 of 03" counter.
struct pagespec {
    char type;
    int number;
    int count;
    std::vector<std::string> lines;  // heading first
};

// A help file: the signature slot, index slots for help numbers 2..n, one topic title,
// and the page records. Slots can point anywhere, the file can be cut short.
class HelpFile {
  public:
    // Each slot is 6 bytes and the first holds the signature. The length 5 is passed explicitly,
    // because the text ends in a zero byte that a plain literal would lose.
    explicit HelpFile(int slots) : data(static_cast<size_t>(slots) * 6, '\0') {
        data.replace(0, 5, std::string("\xAC\x08\x29\x0C\0", 5));
    }
    // Titles have a fixed field of 41 bytes padded with zeros. The offset returned must fit the 16
    // bits a slot has for it, so titles are added before the large page records.
    int32_t title(const std::string& text) {
        int32_t at = static_cast<int32_t>(data.size());
        std::string field(41, '\0');
        field.replace(0, text.size(), text);
        data += field;
        return at;
    }
    // A record is 4 header bytes and 792 bytes of text, whatever its lines need. The fourth header
    // byte counts the lines without the heading, and each line ends with a zero byte.
    int32_t page(const pagespec& p) {
        int32_t at = static_cast<int32_t>(data.size());
        std::string record(4 + 792, '\0');
        record[0] = p.type;
        record[1] = static_cast<char>(p.number);
        record[2] = static_cast<char>(p.count);
        record[3] = static_cast<char>(p.lines.size() - 1);
        size_t pos = 4;
        for (const std::string& line : p.lines) {
            record.replace(pos, line.size(), line);
            pos += line.size() + 1;
        }
        data += record;
        return at;
    }
    // Stores the title offset in 2 bytes and the page offset in 4, low byte first. Number 2 goes
    // to byte 6, just behind the signature slot.
    void slot(int number, int16_t titleat, int32_t pageat) {
        size_t at = static_cast<size_t>(number - 1) * 6;
        data[at] = static_cast<char>(titleat & 0xFF);
        data[at + 1] = static_cast<char>((titleat >> 8) & 0xFF);
        for (int i = 0; i < 4; ++i)
            data[at + 2 + i] = static_cast<char>((pageat >> (8 * i)) & 0xFF);
    }
    void cut(size_t size) { data.resize(size); }
    size_t size() const { return data.size(); }
    std::string data;
};

class HelpTest : public FolderFixture {
  protected:
    // The help file is closed before the base class deletes the folder that holds it, and hlppath
    // is cleared so that no later test finds the name.
    void TearDown() override {
        helpclose();
        hlppath[0] = '\0';
        FolderFixture::TearDown();
    }
    // The path is set after the file is written, and helpcheck comes last because it opens the
    // file and checks the signature.
    void install(const HelpFile& file) {
        std::ofstream(dir + "/ZADOR.HLP", std::ios::binary) << file.data;
        snprintf(hlppath, sizeof hlppath, "ZADOR.HLP");
        helpcheck();
    }
    // Texts must appear in the output in this order.
    void expectinorder(const std::vector<std::string>& texts) {
        size_t at = 0;
        for (const std::string& t : texts) {
            size_t found = tap().find(t, at);
            ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << t;
            // The next search starts behind this match, so a text that occurs earlier does not
            // count.
            at = found + t.size();
        }
    }
};

// Topic "Editing" on help numbers 2-4 (pages F, E, B), general help on 5 (N).
HelpFile threepages() {
    HelpFile file(6);
    int32_t editing = file.title("Editing");
    int32_t general = file.title("General");
    file.slot(2, static_cast<int16_t>(editing),
              file.page({'F', 1, 3, {"First heading", "alpha", "beta"}}));
    file.slot(3, static_cast<int16_t>(editing),
              file.page({'E', 2, 3, {"Middle heading", "gamma"}}));
    file.slot(4, static_cast<int16_t>(editing), file.page({'B', 3, 3, {"Last heading"}}));
    file.slot(5, static_cast<int16_t>(general), file.page({'N', 1, 1, {"About", "one", "two"}}));
    return file;
}

TEST_F(HelpTest, PagesTurnWithinATopicAndBeepAtItsEnds) {
    install(threepages());
    ASSERT_GE(helphandle, 0);
    helpgeneral = 5;
    printat(10, 10, "underneath", 0x07);
    uint8_t before[SCREEN_SAVE_BYTES];
    savescreen(before);
    cursorshape(1);
    cleartap();
    // PgUp beeps on page F, two PgDn reach page B and a third beeps there. F1 then switches to the
    // general page, where both paging keys beep.
    keys({PGUP, PGDN, PGDN, PGDN, F1, PGDN, PGUP, ESC});
    helpview(2);
    EXPECT_EQ(beeps(), 4u) << "PgUp on F, PgDn on B, PgDn and PgUp on N";
    expectinorder({"   press  PGDN  to go forward,  F1 \xCD general help,   ESC to exit    ",
                   "Editing", "01 of 03", "First heading", "alpha", "beta",
                   "PGDN \xCD forward, PGUP \xCD back,", "02 of 03", "Middle heading", "gamma",
                   "press  PGUP  to go backward,", "03 of 03", "Last heading",
                   "           press F1", "General", "01 of 01", "About", "one", "two"});
    uint8_t after[SCREEN_SAVE_BYTES];
    savescreen(after);
    // The comparison covers 3998 of the 4000 bytes of 80 by 25 cells and leaves out the
    // bottom-right cell.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(after), 3998),
              std::string(reinterpret_cast<char*>(before), 3998));
    EXPECT_EQ(getshape(), 1);
    EXPECT_EQ(headlesskeysleft(), 0u);
}

TEST_F(HelpTest, PageLayout) {
    install(threepages());
    keys({ESC});
    cleartap();
    helpview(2);
    // The title centred in 65 columns from 8, its rule under it, the counter at 65,8.
    std::string title(65, ' ');
    // Seven letters in 65 columns start at (65 - 7) / 2 = 29, so the rule below is also preceded
    // by 29 blanks.
    title.replace(32 - 3, 7, "Editing");
    expectinorder({"\033[s", "page:", title, std::string(29, ' ') + std::string(7, '\xC4'),
                   "01 of 03", "alpha" + std::string(60, ' ')});
}

TEST_F(HelpTest, BrokenFilesShowWhatCanBeRead) {
    HelpFile file = threepages();
    file.slot(6, -5, 0x7FFFFF00);  // both offsets outside the file
    int32_t last = file.page({'N', 1, 1, {"Cut", "kept line", "lost line"}});
    // Offset 36 is the "Editing" title, right behind the six slots of 6 bytes.
    file.slot(3, 36, last);
    // Of the 10 text bytes kept, "Cut" and its zero take 4, which leaves the 6 characters "kept
    // l".
    file.cut(static_cast<size_t>(last) + 4 + 10);  // ends inside "kept line"
    install(file);
    keys({ESC, ESC});
    cleartap();
    helpview(6);
    EXPECT_NE(tap().find("00 of 00"), std::string::npos);
    helpview(3);
    EXPECT_NE(tap().find("kept l" + std::string(59, ' ')), std::string::npos);
    EXPECT_EQ(tap().find("lost"), std::string::npos);
    // One Esc for each call: a number without a usable slot still opens a page that waits for a
    // key. For INT32_MAX the slot offset, (number - 1) * 6, needs more than 32 bits.
    keys({ESC, ESC, ESC});
    helpview(2000);       // a slot beyond the file
    helpview(-4);         // a slot before it
    helpview(INT32_MAX);  // a slot offset beyond 32 bits
    EXPECT_EQ(headlesskeysleft(), 0u);
}

TEST_F(HelpTest, NumberZeroOrNoFileDoesNothing) {
    install(threepages());
    keys({ESC});
    cleartap();
    helpview(0);
    EXPECT_EQ(tap(), "");
    // The queued Esc is still there, so helpview returned without reading a key.
    EXPECT_EQ(headlesskeysleft(), 1u);
    helpclose();
    helpview(2);
    EXPECT_EQ(tap(), "");
}

TEST_F(HelpTest, F1InAMenuShowsThePageOfTheItemUnderTheBar) {
    install(threepages());
    menustate s{0, 0, 35, 23, 1, 3, 1, KEY_F1, 1};
    keys({ESC});
    cleartap();
    // Help base 2 plus bar position 1 selects help number 3, the middle page.
    menukey(&s, 2);
    EXPECT_NE(tap().find("Middle heading"), std::string::npos) << "help base 2, position 1";
    EXPECT_EQ(s.position, 1);
    keys({ESC});
    cleartap();
    menukey(&s, 0);
    EXPECT_EQ(tap(), "") << "a menu with help base 0 has no help";
    EXPECT_EQ(headlesskeysleft(), 1u);
}

TEST_F(HelpTest, MissingFileMeansNoHelp) {
    snprintf(hlppath, sizeof hlppath, "NOSUCH.HLP");
    helpcheck();
    EXPECT_EQ(helphandle, -1);
    EXPECT_EQ(tap(), "");
}

TEST_F(HelpTest, WrongSignatureIsReportedOnce) {
    HelpFile file = threepages();
    // One changed signature byte is enough to refuse the file; the handle stays -1 and later help
    // calls have nothing to read.
    file.data[2] = 'x';
    install(file);
    EXPECT_EQ(helphandle, -1);
    EXPECT_EQ(text(0, 0, 10), "ZADOR.HLP ");
    EXPECT_EQ(text(10, 0, 39), ": this file is not the correct version!");
    EXPECT_EQ(attr(10, 0), 0x0F);
}

TEST_F(HelpTest, TooShortForASignature) {
    HelpFile file(1);
    file.cut(3);
    install(file);
    EXPECT_EQ(helphandle, -1);
}

}  // namespace
