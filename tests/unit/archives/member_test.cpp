// Members read by name out of archives made by the real archivers and out of hostile
// hand-made bytes: never more than the limit, never an error window, never a crash.
#include "archives/member.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/scratchfiles_fixture.h"
#include "support/zipbytes.h"

namespace {

using zipbytes::le;

const std::vector<std::string> WANTED = {"FILE_ID.DIZ", "DESC.SDI"};
constexpr size_t LIMIT = 65536;

class Member : public ScratchFilesFixture {
  protected:
    // The index readmember gives for the file, and what it read.
    int read(const std::string& name, std::string& out) {
        return readmember(("C:\\" + name).c_str(), WANTED, LIMIT, out);
    }
    int read(const std::string& name) {
        std::string out;
        const int found = read(name, out);
        EXPECT_TRUE(found >= 0 || out.empty());
        return found;
    }
    void make(const std::string& command) { ASSERT_EQ(tool({"sh", "-c", command}), 0) << command; }
};

TEST_F(Member, ZipArchivesByTheirCentralDirectory) {
    put("FILE_ID.DIZ", "Cool tool\r\n");
    put("DESC.SDI", "One line\r\n");
    put("A.TXT", std::string(5000, 'a'));
    put("docs/FILE_ID.DIZ", "in a folder\r\n");
    put("lower/file_id.diz", "lower case\r\n");
    make("zip -q -0 STORED.ZIP A.TXT FILE_ID.DIZ");
    make("zip -q -9 DEFLATE.ZIP A.TXT DESC.SDI FILE_ID.DIZ");  // the preferred name last
    make("zip -q SDI.ZIP A.TXT DESC.SDI");
    make("zip -q FOLDER.ZIP A.TXT docs/FILE_ID.DIZ");
    make("cd lower && zip -q ../LOWER.ZIP file_id.diz");
    std::string out;
    EXPECT_EQ(read("STORED.ZIP", out), 0);
    EXPECT_EQ(out, "Cool tool\r\n");
    EXPECT_EQ(read("DEFLATE.ZIP", out), 0);
    EXPECT_EQ(out, "Cool tool\r\n");
    EXPECT_EQ(read("SDI.ZIP", out), 1);
    EXPECT_EQ(out, "One line\r\n");
    EXPECT_EQ(read("FOLDER.ZIP"), -1);
    EXPECT_EQ(read("LOWER.ZIP", out), 0);
    EXPECT_EQ(out, "lower case\r\n");
}

TEST_F(Member, OtherArchiversAndNoArchive) {
    put("FILE_ID.DIZ", "Described\r\n");
    put("B.TXT", "other member\n");
    make("7zz a -bd -bso0 SEVEN.7Z B.TXT FILE_ID.DIZ");
    make("lha a LH.LZH B.TXT FILE_ID.DIZ >/dev/null");
    make("arc a OLD.ARC B.TXT FILE_ID.DIZ >/dev/null");
    make("arj a OLD.ARJ B.TXT FILE_ID.DIZ >/dev/null");
    std::string listing;
    ASSERT_EQ(tool({"arc", "v", "OLD.ARC"}, &listing), 0);
    ASSERT_NE(listing.find("FILE_ID.DIZ         11     --"), std::string::npos) << listing;
    for (const char* archive : {"SEVEN.7Z", "LH.LZH", "OLD.ARC"}) {
        SCOPED_TRACE(archive);
        std::string out;
        EXPECT_EQ(read(archive, out), 0);
        EXPECT_EQ(out, "Described\r\n");
    }
    put("PLAIN.TXT", "FILE_ID.DIZ is named here but this is no archive\n");
    put("EMPTY.ZIP", "");
    for (const char* none : {"OLD.ARJ", "PLAIN.TXT", "EMPTY.ZIP", "MISSING.ZIP"}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(read(none), -1);
    }
    EXPECT_EQ(headlesskeysleft(), 0u);
}

TEST_F(Member, ABombIsCutAtTheLimit) {
    put("FILE_ID.DIZ", std::string(20 * 1024 * 1024, 'A'));
    make("zip -q -9 BOMB.ZIP FILE_ID.DIZ");
    ASSERT_LT(get("BOMB.ZIP").size(), 100000u);
    std::string out;
    EXPECT_EQ(read("BOMB.ZIP", out), 0);
    EXPECT_EQ(out, std::string(LIMIT, 'A'));
}

// Where moving past a member means decompressing it (a solid 7-Zip block, a ZIP read by
// its local headers), a bomb before FILE_ID.DIZ gives no description instead of costing
// minutes and the memory of its dictionary; a member read before it still counts.
TEST_F(Member, WhatMustBeInflatedToReachTheMemberIsBounded) {
    put("FILE_ID.DIZ", "Described\r\n");
    put("DESC.SDI", "One line\r\n");
    put("BLURB.DIZ", std::string(100000, 'b'));
    // 21 MB that pack to a few hundred KB; 7-Zip keeps the members of a block in name order.
    std::string bulk;
    char line[16];
    for (int i = 0; i < 1500000; ++i)
        bulk.append(line, std::snprintf(line, sizeof line, "line %08d\n", i));
    put("BULK.DIZ", bulk);
    put("EXTRA.DIZ", bulk);
    const std::string solid = "7zz a -bd -bso0 -mmt=1 -m0=lzma -ms=1000f8g -mx=1 ";
    make(solid + "BULK.7Z BULK.DIZ FILE_ID.DIZ");
    make(solid + "BLURB.7Z BLURB.DIZ FILE_ID.DIZ");
    make(solid + "SDI.7Z DESC.SDI EXTRA.DIZ FILE_ID.DIZ");
    make("zip -q BULK.ZIP BULK.DIZ FILE_ID.DIZ");
    // Streamed, then its end record lost: only the local headers lead to the members.
    for (const std::string first : {"BULK", "BLURB"}) {
        make("zip -q - " + first + ".DIZ FILE_ID.DIZ | cat > STREAM.ZIP");
        const std::string whole = get("STREAM.ZIP");
        put("L" + first + ".ZIP", whole.substr(0, whole.rfind("PK\5\6")));
    }
    const struct {
        const char* archive;
        int found;
        const char* text;
    } cases[] = {
        {"BULK.7Z", -1, ""},
        {"BLURB.7Z", 0, "Described\r\n"},
        {"SDI.7Z", 1, "One line\r\n"},
        {"BULK.ZIP", 0, "Described\r\n"},  // its central directory leads past the bulk
        {"LBULK.ZIP", -1, ""},
        {"LBLURB.ZIP", 0, "Described\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        std::string out;
        EXPECT_EQ(read(c.archive, out), c.found);
        EXPECT_EQ(out, c.text);
    }
}

TEST_F(Member, EncryptedDamagedAndLyingArchivesGiveNothing) {
    put("FILE_ID.DIZ", "Secret\r\n");
    put("A.TXT", std::string(3000, 'x'));
    make("zip -q -P secret CRYPT.ZIP FILE_ID.DIZ");
    make("zip -q -0 WHOLE.ZIP A.TXT FILE_ID.DIZ");
    const std::string whole = get("WHOLE.ZIP");
    put("CUT.ZIP", whole.substr(0, 1500));  // ends inside A.TXT: no directory, no DIZ
    // A stored DIZ whose headers claim 4 GB, with 7 bytes of data before the directory.
    const std::string name = "FILE_ID.DIZ";
    const std::string local = "PK\3\4" + le(10, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(0, 4) +
                              le(0xFFFFFFF0, 4) + le(0xFFFFFFF0, 4) + le(name.size(), 2) +
                              le(0, 2) + name + "Claimed";
    const std::string central = "PK\1\2" + le(10, 2) + le(10, 2) + le(0, 2) + le(0, 2) + le(0, 4) +
                                le(0, 4) + le(0xFFFFFFF0, 4) + le(0xFFFFFFF0, 4) +
                                le(name.size(), 2) + le(0, 6) + le(0, 8) + le(0, 4) + name;
    put("HUGE.ZIP", local + central + zipbytes::end(1, central.size(), local.size()));
    std::string out;
    EXPECT_EQ(read("CRYPT.ZIP"), -1);
    EXPECT_EQ(read("CUT.ZIP"), -1);
    const int huge = read("HUGE.ZIP", out);
    EXPECT_TRUE(huge == -1 || (huge == 0 && out.size() <= LIMIT)) << huge << " " << out.size();
    EXPECT_EQ(headlesskeysleft(), 0u);
}

// One ARC member header and its data.
std::string arcmember(int method, const std::string& name, const std::string& data, uint32_t size) {
    std::string field = name;
    field.resize(13, '\0');
    std::string bytes = "\x1A" + std::string(1, char(method)) + field + le(data.size(), 4) +
                        le(0, 2) + le(0, 2) + le(0, 2);
    if (method != 1) bytes += le(size, 4);
    return bytes + data;
}

TEST_F(Member, ArcStoredAndPackedMembersOnly) {
    const std::string end("\x1A\0", 2);
    // Packed: 90h and a count repeat the byte before; 90h 00 is a 90h byte of its own.
    put("PACKED.ARC", arcmember(2, "A.TXT", "skip", 4) +
                          arcmember(3, "file_id.diz",
                                    std::string("AB\x90\x05"
                                                "C\x90\x00"
                                                "D",
                                                8),
                                    9) +
                          end);
    put("OLD.ARC", arcmember(1, "FILE_ID.DIZ", "method one", 10) + end);
    put("SQUEEZED.ARC", arcmember(4, "FILE_ID.DIZ", "\x01\x02\x03", 20) + end);
    put("CUTDATA.ARC", arcmember(2, "FILE_ID.DIZ", "short", 5).substr(0, 33));
    put("BOTH.ARC", arcmember(2, "DESC.SDI", "sdi", 3) + arcmember(2, "FILE_ID.DIZ", "diz", 3) +
                        arcmember(2, "FILE_ID.DIZ", "later", 5) + end);
    put("SDIONLY.ARC", arcmember(2, "DESC.SDI", "sdi", 3) + "\x1A\x0F garbage");
    std::string out;
    EXPECT_EQ(read("PACKED.ARC", out), 0);
    EXPECT_EQ(out,
              "ABBBBBC\x90"
              "D");
    EXPECT_EQ(read("OLD.ARC", out), 0);
    EXPECT_EQ(out, "method one");
    EXPECT_EQ(read("SQUEEZED.ARC"), -1);
    EXPECT_EQ(read("CUTDATA.ARC"), -1);
    EXPECT_EQ(read("BOTH.ARC", out), 0);
    EXPECT_EQ(out, "diz");
    EXPECT_EQ(read("SDIONLY.ARC", out), 1);
    EXPECT_EQ(out, "sdi");
}

TEST_F(Member, ArcRunsAreCutAtTheLimit) {
    std::string runs;
    for (int i = 0; i < 400; ++i) runs += "x\x90\xFF";  // 400 runs of 255 bytes
    put("RUNS.ARC", arcmember(3, "FILE_ID.DIZ", runs, 102000) + std::string("\x1A\0", 2));
    std::string out;
    EXPECT_EQ(read("RUNS.ARC", out), 0);
    EXPECT_EQ(out, std::string(LIMIT, 'x'));
}

}  // namespace
