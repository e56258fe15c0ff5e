#include <cstring>
#include <string>

#include "hostcfg/datafile.h"
#include "listops/fileslist.h"
#include "listopsboard.h"

namespace {

// The files list run writes the web page beside TLVFILES.LST: Main Board with a listing
// whose lines end in every way the listing reader knows, one listed twice and one that
// does not exist; Second left out; Third with its own listing.
class WebPage : public ListopsBoard {
  protected:
    void SetUp() override {
        ListopsBoard::SetUp();
        const boardconf main{"Main Board",
                             {{"C:\\LST\\A", "", "Utilities & <tools>", 1},
                              {"C:\\LST\\MISSING", "", "None", 0},
                              {"C:\\LST\\A", "", "A again", 1},
                              {"C:\\LST\\B", "", "", 0}},
                             {}};
        const boardconf second{"Second", {{"C:\\LST\\X", "", "X", 0}}, {}};
        const boardconf third{"Third", {{"C:\\LST\\C", "", "Games", 4}}, {}};
        writeboard({main, second, third});
        std::strcpy(hostdata.line2, "Bob's <BBS>");
        alpha = entryline("ALPHA.ZIP", 100, "05-01-91", "Alpha");
        writefile("C:\\LST\\A", "Head\r\n" + alpha + "\r\n | one\rplain\r\r\n | two\nlast\x1A" +
                                    entryline("HIDDEN.ZIP", 1, "01-01-91", "after Ctrl-Z"));
        writefile("C:\\LST\\B", entryline("BRAVO.ZIP", 200, "DELETED ", "Bravo"));
        writefile("C:\\LST\\X", entryline("XRAY.ZIP", 1, "01-01-91", "X"));
        writefile("C:\\LST\\C", entryline("CHESS.ZIP", 300, "OFF-LINE", "Chess") + "\r\n");
        std::strcpy(defrec.listconfs, "X X");
        batchmode = 1;
        defrec.nonstop = 1;
    }

    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    std::string alpha;
};

TEST_F(WebPage, ListsTheListingsOfTheFilesListInSectionsWithContentsAndFooter) {
    fileslist();
    const std::string page = readfile("TLVFILES.HTM");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(page.find("<title>Bob&#39;s &lt;BBS&gt;: files</title>"), std::string::npos);
    // Conference and DIR headings with their anchors; a listing named twice comes once,
    // a DIR without a description is named by its number, a missing listing has none.
    EXPECT_NE(page.find("<section class=conf id=c0>\n<h2>Main Board</h2>"), std::string::npos);
    EXPECT_NE(page.find("<section class=dir id=c0-d1>\n<h3>Utilities &amp; &lt;tools&gt;</h3>"),
              std::string::npos);
    EXPECT_NE(page.find("<section class=dir id=c0-d4>\n<h3>DIR 4</h3>"), std::string::npos);
    EXPECT_NE(page.find("<section class=conf id=c2>\n<h2>Third</h2>\n"
                        "<section class=dir id=c2-d1>\n<h3>Games</h3>"),
              std::string::npos);
    EXPECT_EQ(page.find("id=c0-d2"), std::string::npos);
    EXPECT_EQ(page.find("id=c0-d3"), std::string::npos);
    EXPECT_EQ(page.find("Second"), std::string::npos);
    EXPECT_EQ(page.find("XRAY"), std::string::npos);
    // The lines, each ended as the listing reader ends it, up to the Ctrl-Z.
    EXPECT_NE(page.find("<pre><span class=h>Head\n</span><span class=e><span class=n>ALPHA.ZIP   "
                        "</span>"),
              std::string::npos);
    EXPECT_NE(page.find("  Alpha\n<span class=s> | one\n</span><span class=t>plain\n</span>"
                        "<span class=s> | two\n</span></span><span class=t>last\n</span></pre>"),
              std::string::npos);
    EXPECT_EQ(page.find("HIDDEN"), std::string::npos);
    EXPECT_NE(page.find("<span class=x>DELETED </span>  Bravo\n</span></pre>"), std::string::npos);
    EXPECT_NE(page.find("<span class=o>OFF-LINE</span>  Chess\n</span></pre>"), std::string::npos);
    // Counts per section, the contents linking to each, the footer.
    EXPECT_NE(page.find("<p class=count data-files=1>1 file</p>"), std::string::npos);
    EXPECT_EQ(count(page, "<p class=count data-files=1>1 file</p>"), 3u);
    EXPECT_NE(page.find("<li><a href=\"#c0\">Main Board</a>\n<ul>\n"
                        "<li><a href=\"#c0-d1\">Utilities &amp; &lt;tools&gt;</a> "
                        "<span class=count>1 file</span></li>\n"
                        "<li><a href=\"#c0-d4\">DIR 4</a> <span class=count>1 file</span></li>\n"
                        "</ul></li>\n<li><a href=\"#c2\">Third</a>"),
              std::string::npos);
    EXPECT_NE(page.find("<footer>\n<p>Bob&#39;s &lt;BBS&gt; &middot; 3 files &middot; listed "
                        "<time datetime=2026-06-01>2026-06-01</time></p>\n</footer>"),
              std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 16), "</body>\n</html>\n");
    // The files list is as it always was.
    EXPECT_EQ(readfile("TLVFILES.LST"), "Head\r\n" + alpha + "\r\n | one\rplain\r\r\n | two\nlast" +
                                            entryline("BRAVO.ZIP", 200, "DELETED ", "Bravo") +
                                            entryline("CHESS.ZIP", 300, "OFF-LINE", "Chess") +
                                            "\r\n");
}

TEST_F(WebPage, ABatchRunSaysWhereThePageIsAndTheMenuDoesNot) {
    const std::string where = "Web page written to " + root + "/TOLVANE/TLVFILES.HTM";
    fileslist();
    EXPECT_TRUE(onscreen(where));
    batchmode = 0;
    type("Y\r");
    keys({headless::charkey('x')});
    fileslist();
    EXPECT_TRUE(onscreen("C:\\LST\\C"));
    EXPECT_FALSE(onscreen("Web page written"));
    EXPECT_NE(readfile("TLVFILES.HTM").find("Chess"), std::string::npos);
}

TEST_F(WebPage, WithoutAnyListingAnOlderPageStays) {
    writefile("TLVFILES.HTM", "older page");
    std::strcpy(defrec.listconfs, " X");
    std::filesystem::remove(linuxpath("C:\\LST\\X"));
    fileslist();
    EXPECT_EQ(readfile("TLVFILES.HTM"), "older page");
    EXPECT_FALSE(exists("TLVFILES.LST"));
}

// A link in the page's place is replaced, never written through to the file it names.
TEST_F(WebPage, ALinkInThePagesPlaceIsReplaced) {
    const std::string before = readfile("C:\\TOLVANE\\tolvane.dat");
    std::filesystem::create_symlink(linuxpath("C:\\TOLVANE\\tolvane.dat"),
                                    linuxpath("C:\\TOLVANE\\TLVFILES.HTM"));
    fileslist();
    EXPECT_EQ(readfile("C:\\TOLVANE\\tolvane.dat"), before);
    EXPECT_FALSE(std::filesystem::is_symlink(linuxpath("C:\\TOLVANE\\TLVFILES.HTM")));
    EXPECT_NE(readfile("TLVFILES.HTM").find("Chess"), std::string::npos);
}

// A page that cannot be made is reported and costs the files list nothing.
TEST_F(WebPage, APageThatCannotBeWrittenLeavesTheFilesListWhole) {
    makedir("TLVFILES.HTM");
    retrylimit = 1;
    fileslist();
    EXPECT_TRUE(std::filesystem::is_directory(linuxpath("TLVFILES.HTM")));
    EXPECT_NE(readfile("TLVFILES.LST").find("Chess"), std::string::npos);
    EXPECT_NE(tap().find("TLVFILES.HTM"), std::string::npos) << "the failed create is reported";
}

}  // namespace
