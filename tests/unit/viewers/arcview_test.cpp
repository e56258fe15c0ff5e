/*
 * Checks the ARC listing line by line against lines built here column by column. One test packs
 * real files with the arc tool and compares the viewer's lines with arc's own listing; a table of
 * hand-made archives covers rounding, odd dates and broken structure. In both, the archive goes
 * onto the scratch drive, the viewer runs on it, and members() gives the lines to compare. The
 * last tests cover a missing file and leaving at a page pause.
 */
#include <sstream>

#include "support/zipbytes.h"
#include "viewerfixture.h"
#include "viewers/arcview.h"

using zipbytes::le;

namespace {

constexpr uint16_t DATE_5MAR2024 = zipbytes::DATE_5MAR2024;
constexpr uint16_t TIME_1406 = zipbytes::TIME_1406;

// One member header and its data; method 1 headers have no unpacked size.
std::string arcmember(int method, const std::string& name, uint32_t size, const std::string& data,
                      uint16_t date = DATE_5MAR2024, uint16_t time = TIME_1406,
                      int64_t packed = -1) {
    // A name of 13 characters or more fills the field and leaves no NUL at its end; the case
    // THIRTEENCHARS relies on this.
    std::string field = name.substr(0, 13);
    field.resize(13, '\0');
    // A negative packed means the true length of data. The parameter is 64 bits wide so that
    // 0xFFFFFFF0 can be passed as a false size without looking negative.
    const uint32_t stored = packed < 0 ? static_cast<uint32_t>(data.size()) : uint32_t(packed);
    std::string bytes = "\x1A" + std::string(1, char(method)) + field + le(stored, 4) +
                        le(date, 2) + le(time, 2) + le(0, 2);
    // The header is therefore 25 bytes long for method 1 and 29 for the others.
    if (method != 1) bytes += le(size, 4);
    return bytes + data;
}

// The length is given because a plain C string would stop before the zero byte that makes this the
// end marker.
const std::string ARC_END = std::string("\x1A\0", 2);

// A number as the viewer writes it: thousands commas.
std::string commas(uint32_t value) {
    // Works from the right so that the places still to come don't shift: 1234567 becomes 1234,567
    // and then 1,234,567. Stopping at 0 keeps a comma from leading the number.
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits;
}

// Places text so that it ends at column `end` of line.
void endat(std::string& line, int end, const std::string& text) {
    // Replaces as many characters as it writes, so the line keeps its length. text must not be
    // longer than end + 1, or the start position wraps round and replace throws.
    line.replace(static_cast<size_t>(end + 1) - text.size(), text.size(), text);
}

// A member line: the name, the numbers ending at their columns, method, date and time;
// `saving` is what columns 37-39 show (the sign at 37 covers a third digit).
std::string arcline(const std::string& name, uint32_t size, const std::string& method,
                    const std::string& saving, uint32_t packed, const std::string& date,
                    const std::string& time) {
    // The time fills columns 66 to 70, hence 71 characters.
    std::string line(71, ' ');
    line.replace(0, name.size(), name);
    endat(line, 24, commas(size));
    // method must be exactly 8 characters, padding included; any other length would shift the
    // columns set after it.
    line.replace(27, 8, method);
    endat(line, 40, saving + "%");
    endat(line, 52, commas(packed));
    line.replace(55, 9, date);
    line.replace(66, 5, time);
    return line;
}

// The totals line ends with the packed size at column 52. The numbers end at the same columns as
// in a member line, with the member count ending at column 9 in place of the name.
std::string arctotals(uint32_t count, uint32_t size, const std::string& saving, uint32_t packed) {
    std::string line(53, ' ');
    endat(line, 9, commas(count));
    endat(line, 24, commas(size));
    endat(line, 40, saving + "%");
    endat(line, 52, commas(packed));
    return line;
}

class ArcView : public ViewerFixture {};

TEST_F(ArcView, ListsWhatArcWrites) {
    std::string numbers, fox;
    // This text comes to 8,893 bytes and each fox file to 14,292, enough to need commas and to be
    // worth packing; the 3 bytes of HI.TXT are not.
    for (int i = 1; i <= 2000; ++i) numbers += std::to_string(i) + "\n";
    for (int i = 1; i <= 300; ++i)
        fox += "The quick brown fox jumps over the lazy dog " + std::to_string(i) + "\n";
    putdated("HI.TXT", "hi\n");
    putdated("NUMBERS.TXT", numbers);
    putdated("FOX.TXT", fox);
    putdated("FOX2.TXT", fox);
    ASSERT_EQ(tool({"arc", "aw", "DEMO.ARC", "HI.TXT", "NUMBERS.TXT", "FOX.TXT"}), 0);
    // FOX2.TXT gets a run of its own so that the other three files are packed without the extra
    // option.
    ASSERT_EQ(tool({"arc", "awq", "DEMO.ARC", "FOX2.TXT"}), 0);  // squashed
    std::string listing;
    ASSERT_EQ(tool({"arc", "v", "DEMO.ARC"}, &listing), 0);

    EXPECT_EQ(arcview("C:\\DEMO.ARC"), 0);
    const std::vector<std::string> shown = members();
    std::istringstream lines(listing);
    uint32_t sizes = 0, packs = 0;
    size_t at = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name, method, saving;
        uint32_t size = 0, packed = 0;
        // Headings and rules fail to read as numbers and are skipped. The totals line can read
        // like a member, so it is dropped by name.
        if (!(words >> name >> size >> method >> saving >> packed) || name == "Total") continue;
        // Stops the test before shown is read past its end if arc lists more members than the
        // viewer did.
        ASSERT_LT(at, shown.size());
        const std::string& got = shown[at++];
        SCOPED_TRACE(got);
        // arc's short mark for an unpacked member is turned into the viewer's eight-column form.
        if (method == "--") method = "  ----- ";
        // arc truncates where the viewer rounds: its figure is checked to within 1.
        const std::string ours = got.substr(37, 3);
        // With equal sizes there is nothing to round, so the figure must be exactly 0.
        if (size == packed) {
            EXPECT_EQ(ours, "  0");
        } else {
            EXPECT_NEAR(std::stoi(ours), std::stoi(saving), 1);
        }
        // The viewer's own saving goes into the expected line, as it was checked above; every
        // other column must match arc's figures exactly.
        EXPECT_EQ(got, arcline(name, size, method, ours, packed, "05 Mar 24", "14:06"));
        sizes += size;
        packs += packed;
    }
    // Guards against a loop that matched nothing, for instance if the layout of arc's listing
    // changed.
    ASSERT_EQ(at, 4u) << listing;
    // The tool picks the method for each file, so this checks just that all four turned up, not
    // which file got which.
    for (const char* method : {"  ----- ", "Squeezed", "Crunched", "Squashed"}) {
        bool seen = false;
        for (size_t i = 0; i < at; ++i) seen = seen || shown[i].substr(27, 8) == method;
        EXPECT_TRUE(seen) << method;
    }
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[4], "----------     ----------            ----  ----------");
    // The 80 depends on how well arc packs these texts; changing their content can change it.
    EXPECT_EQ(shown[5], arctotals(4, sizes, " 80", packs));  // 79.93% rounded
}

// One row of the table: what names the case in a failure, bytes is the whole archive, result is
// arcview's return value and lines is all it should show.
struct arccase {
    const char* what;
    std::string bytes;
    int result;
    std::vector<std::string> lines;
};

// When a member was listed before the fault, the message is followed by the rule and the totals;
// with none listed, the message stands alone.
TEST_F(ArcView, MembersAndBadArchives) {
    const std::string dashes = "----------     ----------            ----  ----------";
    const std::string one = arcmember(2, "ONE.TXT", 3, "abc");
    const std::string oneline = arcline("ONE.TXT", 3, "  ----- ", "  0", 3, "05 Mar 24", "14:06");
    const std::string onetotal = arctotals(1, 3, "  0", 3);
    // Savings are a share of the unpacked size: 9 to 11 is 2/9, shown as -22, and 12 to 14 is
    // 16.7, shown as -17. They stop at 99 either way, so 100 to 300 gives -99. Sizes show their
    // last eight digits: 0x7FFFFF00 is 2147483392 and appears as 47,483,392. Added in 32 bits,
    // 0xFFFFFFF0 would move the position back by 16. The first marker may have at most 131 bytes
    // before it.
    const std::vector<arccase> cases = {
        {"only the end marker", ARC_END, 0, {}},
        {"method 1: unpacked size is the packed one, nothing saved, an empty member too",
         arcmember(1, "SIXTY", 0, std::string(60, 'x')) + arcmember(1, "TEN", 0, "0123456789") +
             arcmember(1, "NONE", 0, "") + ARC_END,
         0,
         {arcline("SIXTY", 60, "  ----- ", "  0", 60, "05 Mar 24", "14:06"),
          arcline("TEN", 10, "  ----- ", "  0", 10, "05 Mar 24", "14:06"),
          arcline("NONE", 0, "  ----- ", "  0", 0, "05 Mar 24", "14:06"), dashes,
          arctotals(3, 70, "  0", 70)}},
        {"commas, a grown member, members shrunk to almost nothing, dates and times 0 their own",
         arcmember(8, "BIG.DAT", 1234567, "xyz", 0, 0) +
             arcmember(4, "GREW.TXT", 100, std::string(103, 'g')) +
             arcmember(9, "SAME.TXT", 12345678, "q", 0, 0) + ARC_END,
         0,
         {arcline("BIG.DAT", 1234567, "Crunched", " 99", 3, "00 ??? 80", "00:00"),
          arcline("GREW.TXT", 100, "Squeezed", "- 3", 103, "05 Mar 24", "14:06"),
          arcline("SAME.TXT", 12345678, "Squashed", " 99", 1, "00 ??? 80", "00:00"), dashes,
          arctotals(3, 13580345, " 99", 107)}},
        {"a stored member stamped 00:00 below a packed one keeps nothing of it",
         arcmember(8, "FIRST.TXT", 1000, std::string(900, 'f'), DATE_5MAR2024,
                   (13 << 11) | (45 << 5)) +
             arcmember(2, "ZERO.TXT", 40, std::string(40, 'z'), DATE_5MAR2024, 0) + ARC_END,
         0,
         {arcline("FIRST.TXT", 1000, "Crunched", " 10", 900, "05 Mar 24", "13:45"),
          arcline("ZERO.TXT", 40, "  ----- ", "  0", 40, "05 Mar 24", "00:00"), dashes,
          arctotals(2, 1040, " 10", 940)}},
        {"savings rounded to the nearest percent; a change under half a percent shows 1",
         arcmember(8, "G9TO11", 9, std::string(11, 'a')) +
             arcmember(8, "S25TO18", 25, std::string(18, 'a')) +
             arcmember(8, "G12TO14", 12, std::string(14, 'a')) +
             arcmember(8, "S1000TO999", 1000, std::string(999, 'a')) +
             arcmember(8, "G100TO300", 100, std::string(300, 'a')) + ARC_END,
         0,
         {arcline("G9TO11", 9, "Crunched", "-22", 11, "05 Mar 24", "14:06"),
          arcline("S25TO18", 25, "Crunched", " 28", 18, "05 Mar 24", "14:06"),
          arcline("G12TO14", 12, "Crunched", "-17", 14, "05 Mar 24", "14:06"),
          arcline("S1000TO999", 1000, "Crunched", "  1", 999, "05 Mar 24", "14:06"),
          arcline("G100TO300", 100, "Crunched", "-99", 300, "05 Mar 24", "14:06"), dashes,
          arctotals(5, 1146, "-17", 1342)}},
        {"years past 1999, months outside 1-12",
         arcmember(3, "Y2026", 1, "a", (46 << 9) | (12 << 5) | 24, (23 << 11) | (59 << 5)) +
             arcmember(5, "M0", 1, "a", (10 << 9) | 1) +
             arcmember(6, "M13", 1, "a", (10 << 9) | (13 << 5) | 2) + ARC_END,
         0,
         {arcline("Y2026", 1, " Packed ", "  0", 1, "24 Dec 26", "23:59"),
          arcline("M0", 1, "crunched", "  0", 1, "01 ??? 90", "14:06"),
          arcline("M13", 1, "crunched", "  0", 1, "02 ??? 90", "14:06"), dashes,
          arctotals(3, 3, "  0", 3)}},
        {"131 bytes before the marker",
         std::string(131, 'j') + one + ARC_END,
         0,
         {oneline, dashes, onetotal}},
        {"no marker within 132 bytes", std::string(200, 'j'), -1, {"Invalid archive format"}},
        {"132 bytes before the marker",
         std::string(132, 'j') + one + ARC_END,
         -1,
         {"Invalid archive format"}},
        {"method above 9 after a member",
         one + arcmember(10, "BAD", 1, "a") + ARC_END,
         -1,
         {oneline, "Invalid archive format", dashes, onetotal}},
        {"end of file inside a header",
         one + arcmember(2, "CUT", 1, "a").substr(0, 20),
         -1,
         {oneline, "Invalid archive format", dashes, onetotal}},
        {"no end marker", one, -1, {oneline, "Invalid archive format", dashes, onetotal}},
        {"empty file", "", -1, {"Invalid archive format"}},
        {"packed sizes past the end and past what a file holds",
         one + arcmember(2, "PAST", 0x7FFFFF00, "a", DATE_5MAR2024, TIME_1406, 0x7FFFFF00) + "\x1A",
         -1,
         {oneline, arcline("PAST", 47483392, "  ----- ", "  0", 47483392, "05 Mar 24", "14:06"),
          "Invalid archive format", dashes, arctotals(2, 47483395, "  0", 47483395)}},
        {"a packed size that would wrap the position",
         one + arcmember(2, "HUGE", 0xFFFFFFF0, "a", DATE_5MAR2024, TIME_1406, 0xFFFFFFF0) +
             ARC_END,
         -1,
         {oneline, arcline("HUGE", 94967280, "  ----- ", "  0", 94967280, "05 Mar 24", "14:06"),
          "Invalid archive format", dashes, arctotals(2, 94967283, "  0", 94967283)}},
        {"a name without its NUL",
         arcmember(2, "THIRTEENCHARS", 1, "a") + ARC_END,
         0,
         {arcline("THIRTEENCHARS", 1, "  ----- ", "  0", 1, "05 Mar 24", "14:06"), dashes,
          arctotals(1, 1, "  0", 1)}},
    };
    for (const arccase& c : cases) {
        SCOPED_TRACE(c.what);
        freshframe();
        put("T.ARC", c.bytes);
        // EXPECT rather than ASSERT, so that one failing case doesn't hide those after it.
        EXPECT_EQ(arcview("C:\\T.ARC"), c.result);
        EXPECT_EQ(members(), c.lines);
    }
}

// Unlike an empty file, which gets the format message, a file that can't be found gives -1 and no
// line at all.
TEST_F(ArcView, MissingArchiveShowsNothing) {
    EXPECT_EQ(arcview("C:\\NONE.ARC"), -1);
    EXPECT_TRUE(members().empty());
    EXPECT_EQ(headlesskeysleft(), 0u);
}

TEST_F(ArcView, EscAtAPagePauseEndsTheListingAtOnce) {
    std::string bytes;
    for (int i = 0; i < 20; ++i) bytes += arcmember(2, "F" + std::to_string(i) + ".TXT", 1, "a");
    put("MANY.ARC", bytes + ARC_END);
    // Esc answers the page pause; the x is there for a further pause to take, so finding it still
    // queued shows that none came.
    keys({headless::ESC, headless::charkey('x')});
    viewarchive("C:\\MANY.ARC", VIEW_ARC);
    EXPECT_EQ(headlesskeysleft(), 1u);  // no closing pause
    // F13.TXT is the fourteenth of twenty members; F14.TXT to F19.TXT must not appear after Esc.
    EXPECT_EQ(members(), std::vector<std::string>{
                             arcline("F13.TXT", 1, "  ----- ", "  0", 1, "05 Mar 24", "14:06")});
}

}  // namespace
