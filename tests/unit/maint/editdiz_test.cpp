// Alt-R in the editor: an entry's description replaced by its archive's FILE_ID.DIZ.
#include <gtest/gtest.h>

#include <cstdlib>

#include "maint/editfixture.h"

namespace {

using namespace editkeys;
using headless::DOWN;
using headless::ENTER;
using headless::ESC;
// Kept local because editkeys has no constant for this key.
constexpr uint16_t ALT_R = extkey(0x13);

class EditDiz : public editfixture {
  protected:
    void SetUp() override {
        editfixture::SetUp();
        // Both archives carry the same two-line FILE_ID.DIZ, and the loose copy is deleted, so the
        // text can only come out of a ZIP. README.TXT exists but is no archive. The && chain makes
        // any failing step show up in the status checked below.
        const std::string make = "mkdir -p '" + root_ + "/FILES' && cd '" + root_ +
                                 "/FILES' && printf 'FOO 2.0 - the new foo\\r\\n"
                                 "now with bars\\r\\n' > FILE_ID.DIZ && zip -q FOO.ZIP FILE_ID.DIZ"
                                 " && zip -q NEW.ZIP FILE_ID.DIZ && rm FILE_ID.DIZ && echo hi > "
                                 "README.TXT";
        ASSERT_EQ(std::system(make.c_str()), 0);
        addtext("Filename       Size      Date    Description of File Contents");
        addentry("README.TXT", 3, "01-02-89", "Read me first");
        addentry("FOO.ZIP", 5678, "03-04-91", "Foo archive");
        addtext("                                 | more about foo", LINE_SECONDARY);
        addtext("                                 | and more", LINE_SECONDARY);
        addtext("                                 | and the last", LINE_SECONDARY);
        addentry("NEW.ZIP", 99, "12-25-90", "");
        addtext("Trailer");
    }

    // Flattens the store to one string a line, so a whole listing compares at once: an entry gives
    // "name:description", any other kind its text. Secondary lines are read through txt.text as
    // well, just as addtext writes them.
    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (int i = 0; i < reccount; ++i) {
            const fileentry rec = line(i);
            out.push_back(rec.kind == LINE_ENTRY ? std::string(rec.ent.name) + ":" + rec.ent.desc
                                                 : std::string(rec.txt.text));
        }
        return out;
    }
};

const std::string HEADER = "Filename       Size      Date    Description of File Contents";
const std::string DIZLINE2 = "                               | now with bars";

TEST_F(EditDiz, ReplacesAfterAskingAndDropsTheSecondaryLinesBeyond) {
    // Two Downs go from the heading to FOO.ZIP; Y and Enter answer the question before SAVE
    // leaves.
    EXPECT_EQ(run(script({{DOWN, DOWN, ALT_R}, typed("Y"), {ENTER}, SAVE})), 1);
    // Eight lines become six: the second DIZ line takes the place of the first of three secondary
    // lines, and the other two go.
    EXPECT_EQ(texts(), (std::vector<std::string>{HEADER, "README.TXT:Read me first",
                                                 "FOO.ZIP:FOO 2.0 - the new foo", DIZLINE2,
                                                 "NEW.ZIP:", "Trailer"}));
    // The text alone would not show that the new line still belongs to its entry, so its owner and
    // sequence number are checked too.
    const fileentry second = line(3);
    EXPECT_EQ(second.kind, LINE_SECONDARY);
    EXPECT_STREQ(second.sec.ownername, "FOO.ZIP");
    EXPECT_EQ(second.sec.seq, 1);
}

TEST_F(EditDiz, NoKeepsTheDescriptionAndChangesNothing) {
    const std::vector<std::string> before = texts();
    // LEAVE holds no answer to a save question, so the script ends properly only if the refusal
    // left the editor without a change.
    EXPECT_EQ(run(script({{DOWN, DOWN, ALT_R}, typed("N"), {ENTER}, LEAVE})), 0);
    EXPECT_EQ(texts(), before);
}

TEST_F(EditDiz, AnEmptyDescriptionIsFilledWithoutAQuestion) {
    // Six Downs pass the three secondary lines to NEW.ZIP. SAVE follows at once, so a question
    // here would swallow its Esc.
    EXPECT_EQ(run(script({{DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, ALT_R}, SAVE})), 1);
    const std::vector<std::string> got = texts();
    // Eight lines plus the added secondary line; an assertion, because the checks below index up
    // to 8.
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ(got[6], "NEW.ZIP:FOO 2.0 - the new foo");
    EXPECT_EQ(got[7], DIZLINE2);
    EXPECT_EQ(got[8], "Trailer");
}

TEST_F(EditDiz, TextLinesBeepAndFilesWithoutADizSaySo) {
    const std::vector<std::string> before = texts();
    // The heading: a beep. README.TXT: no archive, a box until a key; nothing changed.
    EXPECT_EQ(run(script({{ALT_R, DOWN, ALT_R, ENTER}, LEAVE})), 0);
    EXPECT_EQ(beeps(), 1u);
    EXPECT_NE(tap().find("has no FILE_ID.DIZ or DESC.SDI to read"), std::string::npos);
    EXPECT_EQ(texts(), before);
}

}  // namespace
