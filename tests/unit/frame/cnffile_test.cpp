/*
 * Checks how readcnf turns a settings file of a given size into a block of CNF_SIZE bytes, and how
 * writecnf stores it. The size alone picks the path: 108 bytes or more are taken as they are, 85
 * bytes are converted and rewritten, and other sizes give "prn". Each test compares both the block
 * in memory and the file on disk where the two can differ.
 */
#include "frame/cnffile.h"

#include <cstring>
#include <string>

#include "fileio/faultinject.h"
#include "fileio/fileerror.h"
#include "hostcfg/boardfixture.h"

namespace {

class ZadorCnf : public boardfixture {
  protected:
    std::string block(const uint8_t* b) const {
        // Takes the full length, NULs included, so the padding is compared too.
        return std::string(reinterpret_cast<const char*>(b), CNF_SIZE);
    }
    static std::string text(const uint8_t* b, size_t offset) {
        const char* start = reinterpret_cast<const char*>(b) + offset;
        // Bounded by what is left of the block, as a full field may have no NUL.
        return std::string(start, strnlen(start, CNF_SIZE - offset));
    }
};

// A 36-byte text field: the text, then NULs.
std::string field(const std::string& text, size_t size) {
    std::string f = text;
    // Pads a short text and would cut a long one, so the result has exactly the asked size.
    f.resize(size, '\0');
    return f;
}

}  // namespace

TEST_F(ZadorCnf, AMissingFileGetsPrnAndIsCreated) {
    uint8_t b[CNF_SIZE];
    // Fills the block with non-zero bytes, so padding that readcnf failed to clear would show up.
    std::memset(b, 0xFF, sizeof b);
    readcnf(b, "ZADOR.CNF");
    EXPECT_EQ(text(b, 0), "prn");
    EXPECT_EQ(block(b), field("prn", CNF_SIZE));
    EXPECT_EQ(readfile("ZADOR.CNF"), field("prn", CNF_SIZE));
}

TEST_F(ZadorCnf, TheCurrentLayoutIsTakenAsItIs) {
    const std::string stored = field("lpt2", 36) + field("second", 36) + field("third", 36);
    writefile("ZADOR.CNF", stored);
    uint8_t b[CNF_SIZE];
    readcnf(b, "ZADOR.CNF");
    EXPECT_EQ(block(b), stored);
    EXPECT_EQ(readfile("ZADOR.CNF"), stored);
}

TEST_F(ZadorCnf, TheOlderLayoutIsConvertedAndRewritten) {
    // 13 + 36 + 36 = 85 bytes. Conversion widens only the first field, from 13 to 36, which moves
    // the other two up by 23 bytes.
    writefile("ZADOR.CNF", field("lpt1", 13) + field("two", 36) + field("three", 36));
    uint8_t b[CNF_SIZE];
    readcnf(b, "ZADOR.CNF");
    const std::string expected = field("lpt1", 36) + field("two", 36) + field("three", 36);
    EXPECT_EQ(block(b), expected);
    EXPECT_EQ(readfile("ZADOR.CNF"), expected);
}

TEST_F(ZadorCnf, ALongerFileGivesItsFirst108Bytes) {
    const std::string stored = field("lpt3", 36) + std::string(200, 'L');
    writefile("ZADOR.CNF", stored);
    uint8_t b[CNF_SIZE];
    readcnf(b, "ZADOR.CNF");
    EXPECT_EQ(block(b), stored.substr(0, CNF_SIZE));
    EXPECT_EQ(readfile("ZADOR.CNF"), stored);
}

// 84 and 86 sit either side of the older size, and 107 is one short of the current one. Unlike a
// missing file, these are left on disk unchanged.
TEST_F(ZadorCnf, OtherSizesGivePrnInMemoryOnly) {
    for (size_t size : {size_t{0}, size_t{50}, size_t{84}, size_t{86}, size_t{107}}) {
        const std::string stored(size, 'Q');
        writefile("ZADOR.CNF", stored);
        uint8_t b[CNF_SIZE];
        readcnf(b, "ZADOR.CNF");
        EXPECT_EQ(text(b, 0), "prn") << size;
        EXPECT_EQ(readfile("ZADOR.CNF"), stored) << size;
    }
}

TEST_F(ZadorCnf, WritingReplacesTheWholeFile) {
    writefile("ZADOR.CNF", std::string(300, 'x'));
    uint8_t b[CNF_SIZE] = {};
    std::memcpy(b, "prn", 3);
    EXPECT_EQ(writecnf(b, "ZADOR.CNF"), 0);
    EXPECT_EQ(readfile("ZADOR.CNF"), field("prn", CNF_SIZE));
}

TEST_F(ZadorCnf, AReadErrorNamesTheFile) {
    writefile("ZADOR.CNF", std::string(CNF_SIZE, 'x'));
    // Whichever handle the open returns already carries another file's name, so the message is
    // right only if readcnf records its own.
    for (int handle = 5; handle < DOS_MAXHANDLES; ++handle) sethandlepath(handle, "OTHER.TXT");
    headlesskeys({0x011B});
    injectfaults(1, 30, 3);
    uint8_t b[CNF_SIZE] = {};
    readcnf(b, "ZADOR.CNF");
    clearfaults();
    EXPECT_NE(headlesstap().find("ZADOR.CNF"), std::string::npos);
    EXPECT_EQ(headlesstap().find("OTHER.TXT"), std::string::npos);
}

TEST_F(ZadorCnf, AFailedCloseIsAFailedWrite) {
    writefile("ZADOR.CNF", std::string(300, 'x'));
    uint8_t b[CNF_SIZE] = {};
    std::memcpy(b, "prn", 3);
    injectfaults(1, 5, 3, 0, 2);  // the create and the write succeed, the close fails
    EXPECT_EQ(writecnf(b, "ZADOR.CNF"), -1);
    clearfaults();
    // The failed save has to leave the earlier 300 bytes in place, not a new or half-written file.
    EXPECT_EQ(readfile("ZADOR.CNF"), std::string(300, 'x'));
}
