// Archives damaged at random places: each reader ends with its totals or one of its
// messages, never reading outside the file or running on (ASan and a finite walk).
#include "support/zipbytes.h"
#include "viewerfixture.h"
#include "viewers/arcview.h"
#include "viewers/zipview.h"

namespace {

class Damaged : public ViewerFixture {
  protected:
    // Bytes overwritten and the file cut at places picked by a fixed sequence.
    static std::string damage(std::string bytes, uint32_t& seed) {
        // Unsigned arithmetic wraps at 32 bits, and the low 8 bits, the least random ones of such
        // a sequence, are dropped. From seed 1 the first result is 4310654, which gives 3 hits
        // below.
        auto next = [&seed] { return seed = seed * 1103515245 + 12345, seed >> 8; };
        const int hits = 1 + next() % 4;
        for (int i = 0; i < hits && !bytes.empty(); ++i)
            bytes[next() % bytes.size()] = static_cast<char>(next() & 0xFF);
        // About one round in three is cut. The + 1 allows any length from nothing to the whole
        // file and avoids a division by zero.
        if (next() % 3 == 0) bytes.resize(next() % (bytes.size() + 1));
        return bytes;
    }
    // viewrow is the row after the last one written and the list starts at row 7, so at viewrow 10
    // this reads member(2).
    static std::string lastline() { return member(viewrow - 8); }
};

TEST_F(Damaged, ZipEndsWithTotalsOrAMessage) {
    using namespace zipbytes;
    // The end record gives its comment length as 0, so these seven extra bytes lie after it and a
    // reader can't expect it at the very end.
    const std::string good =
        archive({{"A.TXT", 8, 10, 40}, {"dir/B.TXT", 0, 3, 3}, {"C", 0, 0, 0}}) + "comment";
    // The seed runs on from round to round, so repeating one round means running those before it.
    uint32_t seed = 1;
    for (int round = 0; round < 400; ++round) {
        put("D.ZIP", damage(good, seed));
        // Without this reset, a line from the round before could pass for this one's.
        viewrow = 7;
        clearbox(0, 7, 79, 20, 0x07);
        const int result = zipview("C:\\D.ZIP");
        const std::string last = lastline();
        SCOPED_TRACE(round);
        if (result == 0) {
            EXPECT_EQ(last.substr(0, 6), "Total ");
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(last == "Invalid ZIP file format" || last == "Not a ZIP file") << last;
        }
    }
}

TEST_F(Damaged, ArcEndsWithTotalsOrAMessage) {
    // Three members of 33 bytes each, method 8, with the name padded to 13 bytes.
    std::string good;
    for (const char* name : {"ONE.TXT", "TWO.TXT", "THREE.TXT"})
        good += std::string("\x1A\x08", 2) + name + std::string(13 - strlen(name), '\0') +
                zipbytes::le(4, 4) + zipbytes::le(0x5865, 2) + zipbytes::le(0x7000, 2) +
                zipbytes::le(0, 2) + zipbytes::le(9, 4) + "data";
    good += std::string("\x1A\0", 2);
    uint32_t seed = 7;
    for (int round = 0; round < 400; ++round) {
        put("D.ARC", damage(good, seed));
        viewrow = 7;
        clearbox(0, 7, 79, 20, 0x07);
        const int result = arcview("C:\\D.ARC");
        const std::string last = lastline();
        SCOPED_TRACE(round);
        if (result == -1) {
            // Rule and totals may follow the message, so all lines are searched, not just the
            // last.
            bool told = false;
            for (int i = 0; i < viewrow - 7; ++i)
                told = told || member(i) == "Invalid archive format";
            EXPECT_TRUE(told);
        } else {
            EXPECT_EQ(result, 0);
            // Damage can turn the first method byte into 0, an end marker, and then nothing is
            // listed. Otherwise the totals line has its percent sign at column 40.
            EXPECT_TRUE(viewrow == 7 || last.find('%') == 40u) << last;
        }
    }
}

}  // namespace
