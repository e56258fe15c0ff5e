/*
 * Checks the frame around an archive listing cell by cell: borders, headings, colours, paging and
 * the cut of long lines. One test runs a whole listing through viewarchive, the other opens the
 * box itself and feeds viewline at the last row. Both depend on viewrow, the shared row of the
 * next line, which runs from 7 to 19 before a page is full.
 */
#include "support/zipbytes.h"
#include "viewerfixture.h"

namespace {

using headless::charkey;

class ViewFrame : public ViewerFixture {};

// Fourteen members, the dashes and the totals make 16 lines for 13 rows. M0 to M12 fill the first
// page, key a turns it, and M13, dashes and totals follow on rows 7 to 9. Key b ends the closing
// pause and c stays queued.
TEST_F(ViewFrame, FramePagesAndClosingPause) {
    std::vector<zipbytes::zipmember> ms;
    for (int i = 0; i < 14; ++i) ms.push_back({"M" + std::to_string(i), 0, 1, 1});
    put("P.ZIP", zipbytes::archive(ms));
    printat(0, 15, std::string(80, '#').c_str(), 0x1E);  // what the frame covers
    keys({charkey('a'), charkey('b'), charkey('c')});
    viewarchive("C:\\P.ZIP", VIEW_ZIP);
    EXPECT_EQ(headlesskeysleft(), 1u) << "one page pause and the closing pause";

    EXPECT_EQ(text(1, 3, 78), " C:\\P.ZIP" + std::string(69, ' '));
    EXPECT_EQ(attr(2, 3), uicolors[2]);
    EXPECT_EQ(attr(78, 3), uicolors[11]);
    EXPECT_EQ(row(4), "\xDA" + std::string(78, '\xC4') + "\xBF");
    EXPECT_EQ(row(21), "\xC0" + std::string(78, '\xC4') + "\xD9");
    EXPECT_EQ(text(2, 5, 71),
              "  Filename       Length     Method    SF    Size Now     Date     Time ");
    EXPECT_EQ(text(2, 6, 71),
              "------------   ----------  --------  ----  ----------  ---------  -----");
    EXPECT_EQ(attr(2, 5), uicolors[11]);
    // The second page: the last member and the totals; the rest of the frame is blank.
    EXPECT_EQ(member(0).substr(0, 3), "M13");
    EXPECT_EQ(attr(2, 7), uicolors[10]);
    EXPECT_EQ(member(2).substr(0, 12), "Total     14");
    EXPECT_EQ(row(15), "\xB3" + std::string(78, ' ') + "\xB3");
    EXPECT_EQ(text(2, 20, 25), "press any key to continue");
    EXPECT_EQ(attr(2, 20), uicolors[13]);
    EXPECT_EQ(cursorcol(), 27);
    EXPECT_EQ(cursorrow(), 20);
}

// Text may use columns 2 to 78, so 77 of the 100 letters appear and column 79 keeps its border.
// The first line fills row 19; the second must wait for the key, clear the page and start again at
// row 7.
TEST_F(ViewFrame, LongLinesStopBeforeTheFrameAndLeaveNothingOnTheNextPage) {
    openbox(0, 4, 79, 21, uicolors[11], 1);
    viewrow = 19;
    viewline(std::string(100, 'W').c_str());
    EXPECT_EQ(text(2, 19, 77), std::string(77, 'W'));
    EXPECT_EQ(text(79, 19, 1), "\xB3");
    EXPECT_EQ(row(20)[2], ' ') << "nothing wrapped onto the next row";
    keys({charkey('x')});
    viewline("next page");
    EXPECT_EQ(text(2, 7, 77), "next page" + std::string(68, ' '));
    EXPECT_EQ(text(2, 19, 77), std::string(77, ' '));
}

}  // namespace
