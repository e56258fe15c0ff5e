/*
 * Walks whole forms with queued keys and checks where askquest stops, what it stores and how a
 * validation routine steers it. The fixture binds five questions of different types to variables
 * and pairs initquest with freequest. For each question askquest calls its check, if there is one,
 * with phase 1 before the edit and phase 0 after it; the phase 0 result and keystate then decide
 * which question comes next. The last part covers the helpers that format values and dates.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/fields.h"
#include "kit/forms.h"
#include "kit/video.h"
#include "support/headless_fixture.h"

namespace {

using namespace headless;

// Global because the check routines are plain functions without access to the fixture; SetUp
// clears it for each test.
std::vector<int> phases;  // phase of each validation call
int16_t limit = 100;      // the validated number must not exceed it
int16_t number = 0;

// Refuses a number above limit after the edit with -1, which asks the question again. Phase 1 is
// only recorded, since no new answer exists yet.
int16_t checknumber(int16_t phase) {
    phases.push_back(phase);
    if (phase == 1) return 0;
    return number > limit ? -1 : 0;
}

class FormsTest : public HeadlessFixture {
  protected:
    // The variables get their values before initquest sees the form. Each question names its type,
    // character set, position, width, label, variable and check.
    void SetUp() override {
        HeadlessFixture::SetUp();
        phases.clear();
        number = 5;
        snprintf(text_, sizeof text_, "abc");
        yes = 1;
        letter = 'A';
        big = 70000;
        form[0] = {'I', numberchars, 0, 2, 3, 5, 1, "Number", nullptr, &number, checknumber};
        form[1] = {'S', anychars, 0, 2, 4, 6, 0, "Text", nullptr, text_, nullptr};
        form[2] = {'Y', yesnochars, 0, 2, 5, 1, 0, "Yes", nullptr, &yes, nullptr};
        form[3] = {'C', anychars, 0, 2, 6, 1, 0, "Letter", nullptr, &letter, nullptr};
        form[4] = {'L', numberchars, 0, 2, 7, 6, 1, "Big", nullptr, &big, nullptr};
        initquest(form, 5);
    }
    void TearDown() override {
        freequest(form, 5);
        HeadlessFixture::TearDown();
    }
    // The second argument is the index of the last question, 4, where initquest takes the count,
    // 5. The result is the index of the question on which the form was left.
    int run(int first = 0, int step = 1) { return askquest(form, 4, first, "Form", "", step, 1); }

    quest form[5];
    char text_[7];
    uint8_t yes;
    char letter;
    int32_t big;
};

TEST_F(FormsTest, UpAndDownWrapAroundTheForm) {
    keys({UP, ESC});
    EXPECT_EQ(run(), 4);
    // Five moves forward from question 0 pass 1, 2, 3 and 4 and wrap to 0, where Esc leaves.
    keys({DOWN, ENTER, TAB, DOWN, DOWN, ESC});
    EXPECT_EQ(run(), 0);
    keys({DOWN, PGDN});
    EXPECT_EQ(run(0, 2), 2) << "step 2 goes from 0 to 2; PgDn leaves the form";
    EXPECT_EQ(keystate, KS_PGDN);
}

TEST_F(FormsTest, AnswersAreStoredInTheVariables) {
    keys({charkey('4'), charkey('2'), ENTER, END, charkey('!'), ENTER, charkey('n'), ENTER,
          charkey('z'), ENTER, charkey('9'), ESC});
    // Esc leaves the form on question 4, yet the 9 typed there is stored.
    EXPECT_EQ(run(), 4);
    EXPECT_EQ(number, 42);
    EXPECT_STREQ(text_, "abc!  ") << "S fields keep their trailing blanks";
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(letter, 'Z');
    EXPECT_EQ(big, 9);
}

TEST_F(FormsTest, ValidationRepeatsTheQuestion) {
    keys({charkey('5'), charkey('0'), charkey('0'), ENTER, charkey('5'), charkey('0'), ENTER, ESC});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(number, 50);
    // 500 exceeds the limit, so question 0 goes through both phases twice. Question 1, where Esc
    // is pressed, has no check and adds nothing.
    EXPECT_EQ(phases, (std::vector<int>{1, 0, 1, 0}));
    // formq still points to question 0, the last one whose check ran, although the form was left
    // on question 1.
    EXPECT_EQ(formq, &form[0]);
}

// F2 ends the field with state 12, which moves to no other question, so question 0 is asked again.
// The second pair of phases shows that the check runs after Esc too.
TEST_F(FormsTest, AHotKeyThatTheValidationHandlesStaysOnTheQuestion) {
    hotkeys[0] = {0x3C, 12};
    keys({extkey(0x3C), ESC});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(phases, (std::vector<int>{1, 0, 1, 0}));
}

// Answers of a validation routine after the edit (phase 0), one per call.
std::vector<int16_t> verdicts;

// Hands out the next verdict after each edit, and 0 once the list is empty. For verdict 1 it first
// dirties the screen, so that a missing redraw would show.
int16_t scripted(int16_t phase) {
    phases.push_back(phase);
    if (phase == 1 || verdicts.empty()) return 0;
    int16_t verdict = verdicts.front();
    verdicts.erase(verdicts.begin());
    if (verdict == 2) keystate = KS_ESC;  // a routine that ends the form itself
    if (verdict == 1) printat(40, 12, "stale", 0x07);
    return verdict;
}

TEST_F(FormsTest, ValidationResultsSteerTheForm) {
    // Only question 1 gets the scripted check, and each case starts there, so one verdict is used
    // per edit of that question.
    form[1].check = scripted;
    struct verdictcase {
        std::vector<int16_t> verdicts;
        std::vector<uint16_t> keys;
        int left;
    };
    const verdictcase cases[] = {
        {{0}, {ENTER, ESC}, 2},     // 0: the key that ended the field counts
        {{-1, 0}, {DOWN, ESC}, 1},  // -1: the same question again, whatever the key
        {{1}, {TAB, ESC}, 2},       // 1: the form is redrawn, then the key counts
        {{2}, {ENTER}, 1},          // other: keystate as the routine left it (Esc)
    };
    for (const verdictcase& c : cases) {
        verdicts = c.verdicts;
        keys(c.keys);
        EXPECT_EQ(run(1), c.left);
        // All queued keys must be used: an early exit would leave some, and they would reach the
        // next case.
        EXPECT_EQ(headlesskeysleft(), 0u);
        if (c.verdicts[0] == 1) {
            EXPECT_EQ(text(40, 12, 5), "     ") << "redrawn after 1";
        }
    }
}

// Label, colon and value have colours of their own. Column 9 is the colon in the Number row but
// the first value cell in the Text row, whose label is two letters shorter.
TEST_F(FormsTest, ShowformLaysOutLabelsAndValues) {
    keys({ESC});
    run();
    EXPECT_EQ(text(2, 3, 16), "Number :     5  ");
    EXPECT_EQ(attr(2, 3), uicolors[10]);
    EXPECT_EQ(attr(9, 3), uicolors[13]);
    EXPECT_EQ(text(2, 4, 13), "Text : abc   ");
    EXPECT_EQ(attr(9, 4), uicolors[11]);
    EXPECT_EQ(text(2, 5, 7), "Yes : Y");
    EXPECT_EQ(text(2, 7, 12), "Big :  70000");
    EXPECT_EQ(text(37, 1, 4), "Form");
}

struct varcase {
    char type;
    int32_t value;
    const char* textvalue;
    int width;
    const char* shown;
};

// Numbers are right-aligned and texts left-aligned. What is too wide loses its right end, digits
// included: 123456 in four cells gives "1234".
TEST_F(FormsTest, InitvarFormatsEachType) {
    const varcase cases[] = {
        {'B', 7, nullptr, 3, "  7"},
        {'C', 'q', nullptr, 1, "q"},
        {'D', 30741, nullptr, 8, "03-01-84"},
        {'D', 0, nullptr, 8, "00-00-00"},
        {'I', -12, nullptr, 5, "  -12"},
        {'L', 123456, nullptr, 4, "1234"},
        {'S', 0, "ab", 5, "ab   "},
        {'U', 0, "toolong", 3, "too"},
        {'Y', 1, nullptr, 1, "Y"},
        {'Y', 0, nullptr, 1, "N"},
    };
    for (const varcase& c : cases) {
        uint8_t byte = static_cast<uint8_t>(c.value);
        uint16_t day = static_cast<uint16_t>(c.value);
        int16_t word = static_cast<int16_t>(c.value);
        int32_t number32 = c.value;
        // Text types point at the string itself; the others need a variable of exactly the size
        // initvar reads for the letter.
        const void* variable = c.textvalue;
        if (c.type == 'B' || c.type == 'C' || c.type == 'Y') variable = &byte;
        if (c.type == 'D') variable = &day;
        if (c.type == 'I') variable = &word;
        if (c.type == 'L') variable = &number32;
        char buffer[16];
        initvar(c.type, variable, c.width, buffer);
        EXPECT_STREQ(buffer, c.shown) << c.type;
    }
    char untouched[4] = "old";
    // Without a variable the buffer is left alone, so a caller must have filled it before.
    initvar('I', nullptr, 3, untouched);
    EXPECT_STREQ(untouched, "old");
}

TEST_F(FormsTest, InitvarOfAnUnknownTypeIsFatal) {
    char buffer[4];
    int16_t value = 0;
    EXPECT_EXIT(initvar('Q', &value, 3, buffer), ::testing::ExitedWithCode(1), "");
}

// Any separator is accepted, or none at all. Just the first eight characters count: of 12345678
// the last six digits give 34-56-78. A blank text becomes eight zeros without dashes.
TEST_F(FormsTest, NormdateGivesMonthDayYearWithLeadingZeros) {
    struct datecase {
        const char* typed;
        const char* normal;
    };
    for (const datecase& c :
         {datecase{"1-5-91  ", "01-05-91"}, datecase{"12/25/91", "12-25-91"},
          datecase{"122591  ", "12-25-91"}, datecase{"  3.1.84", "03-01-84"},
          datecase{"        ", "00000000"}, datecase{"1234567890", "34-56-78"}}) {
        char text[16];
        snprintf(text, sizeof text, "%s", c.typed);
        normdate(text);
        EXPECT_EQ(std::string(text, 8), c.normal) << c.typed;
    }
    char shorttext[4] = "1-5";
    normdate(shorttext);
    EXPECT_STREQ(shorttext, "000") << "a text shorter than a date is never written past";
}

// Day numbers are consecutive: 30741 is March 1, 1984, so the leap day typed here must be stored
// as 30740.
TEST_F(FormsTest, DateFieldsStoreDayNumbers) {
    uint16_t day = 30741;
    quest dates[1] = {{'D', numberchars, 0, 2, 3, 8, 0, "Date", nullptr, &day, nullptr}};
    initquest(dates, 1);
    // The seven characters typed leave the last 4 of "03-01-84" behind them; Ctrl-End clears it
    // before the date is read.
    keys({charkey('2'), charkey('-'), charkey('2'), charkey('9'), charkey('-'), charkey('8'),
          charkey('4'), CTRLEND, ESC});
    askquest(dates, 0, 0, "Dates", "", 1, 0);
    EXPECT_EQ(day, 30740);
    EXPECT_EQ(text(9, 3, 8), "02-29-84");
    freequest(dates, 1);
}

}  // namespace
