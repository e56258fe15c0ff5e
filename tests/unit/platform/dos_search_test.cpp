/*
 * Checks how DOS-style searches present a host directory: which entries match, in what order, with
 * which details and with which error at the end. Most tests build host files under `c`, search
 * them through `C:\` paths, and read the outcome from the `findarea` and from the global
 * `lasterror`. A search starts with `dosfindfirst`, and `dosfindnext` continues it from the same
 * area, so an area has to outlive its walk. The later tests compare that route with
 * `dosopenfolder` followed by `dosfindin`. Two tests need no tree, as they call the wildcard
 * matcher and the 8.3 name check directly.
 */
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "dos_testtree.h"
#include "platform/dos.h"
#include "platform/dos_names.h"

namespace {

using dossearch = dostree;

// Every name a search returns, in order; "!n" after the last when it ended with code n.
std::vector<std::string> findall(const char* pattern, int mask) {
    std::vector<std::string> names;
    findarea area{};
    int result = dosfindfirst(pattern, mask, &area);
    while (result == 0) {
        names.push_back(area.name);
        result = dosfindnext(&area);
    }
    // The error is appended even when the first find fails, so a missing directory gives just
    // {"!3"} while a directory without a match gives {"!18"}.
    names.push_back("!" + std::to_string(lasterror));
    return names;
}

using names = std::vector<std::string>;

// The vectors are compared whole, so order counts as well as membership: the files are created
// unsorted in mixed case and must come back sorted in upper case.
TEST_F(dossearch, WildcardsAndAttributeMasksChooseTheEntries) {
    put(c + "/files/ab.txt", "12345");
    put(c + "/files/AX.TXT", "");
    put(c + "/files/a.txt", "");
    put(c + "/files/ab.tst", "");
    put(c + "/files/readme", "");
    put(c + "/files/pack.zip", "");
    put(c + "/files/OLD.ZIP", "");
    put(c + "/files/long name.zip", "");  // not an 8.3 name
    put(c + "/files/toolongname.zip", "");
    put(c + "/files/archive.tar.zip", "");
    put(c + "/files/.hidden", "");
    put(c + "/files/caf\xc3\xa9.zip", "");  // UTF-8 is no DOS character
    std::filesystem::create_directories(c + "/files/sub.zip");
    // A FIFO is neither a regular file nor a directory. It is expected under masks 0x04 and 0x1F,
    // and must stay out of the 0x20 and 0x10 results.
    ASSERT_EQ(mkfifo((c + "/files/pipe.zip").c_str(), 0644), 0);

    struct {
        const char* pattern;
        int mask;
        names expected;
    } cases[] = {
        {"C:\\FILES\\*.*",
         0x20,
         {"A.TXT", "AB.TST", "AB.TXT", "AX.TXT", "OLD.ZIP", "PACK.ZIP", "README", "!18"}},
        {"C:\\FILES\\*.*",
         0x1F,
         {".", "..", "A.TXT", "AB.TST", "AB.TXT", "AX.TXT", "OLD.ZIP", "PACK.ZIP", "PIPE.ZIP",
          "README", "SUB.ZIP", "!18"}},
        {"C:\\FILES\\A?.T?T", 0x20, {"A.TXT", "AB.TST", "AB.TXT", "AX.TXT", "!18"}},
        {"C:\\FILES\\*.ZIP", 0x20, {"OLD.ZIP", "PACK.ZIP", "!18"}},
        {"C:\\FILES\\*.ZIP", 0x10, {"OLD.ZIP", "PACK.ZIP", "SUB.ZIP", "!18"}},
        {"C:\\FILES\\*.ZIP", 0x04, {"OLD.ZIP", "PACK.ZIP", "PIPE.ZIP", "!18"}},
        {"C:\\FILES\\*", 0x20, {"README", "!18"}},
        {"C:\\FILES\\*.*", 0x08, {"!18"}},
        {"C:\\FILES\\ab.txt", 0x1F, {"AB.TXT", "!18"}},
        {"FILES\\NONE.*", 0x1F, {"!18"}},
        {"C:\\*.*", 0x1F, {"FILES", "!18"}},  // no "." or ".." in a root
        {"C:\\NODIR\\*.*", 0x1F, {"!3"}},
        {"C:\\FILES\\A|.*", 0x1F, {"!3"}},
        {"C:\\FILES\\", 0x1F, {"!3"}},
        {"Q:\\*.*", 0x1F, {"!15"}},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(findall(t.pattern, t.mask), t.expected) << t.pattern << " mask " << t.mask;
    }
}

TEST_F(dossearch, TheAreaHoldsTheEntrysDetails) {
    put(c + "/f/data.bin", std::string(1234, 'x'));
    timeval times[2] = {{0, 0}, {0, 0}};
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 5;
    when.tm_mday = 17;
    when.tm_hour = 13;
    when.tm_min = 45;
    when.tm_sec = 31;
    // A negative value makes mktime work out daylight saving itself, so 13:45:31 is taken as local
    // time whatever the zone of the machine.
    when.tm_isdst = -1;
    times[1].tv_sec = times[0].tv_sec = mktime(&when);
    ASSERT_EQ(utimes((c + "/f/data.bin").c_str(), times), 0);
    chmod((c + "/f/data.bin").c_str(), 0444);

    findarea area;
    // Filling the area with a nonzero pattern first exposes any checked field that the search
    // leaves unwritten, including the bytes after the name.
    std::memset(&area, 0x55, sizeof area);
    ASSERT_EQ(dosfindfirst("C:\\F\\DATA.BIN", 0x1F, &area), 0);
    EXPECT_EQ(area.attrib, ATTR_ARCHIVE | ATTR_READONLY);
    EXPECT_EQ(area.size, 1234u);
    // The year counts from 1980 in the top bits, then month and day: 44 << 9 | 6 << 5 | 17 is
    // 22737.
    EXPECT_EQ(area.date, ((2024 - 1980) << 9) | (6 << 5) | 17);
    // Seconds are kept in units of two, so 31 becomes 15 and the odd second is lost.
    EXPECT_EQ(area.time, (13 << 11) | (45 << 5) | 15);
    // Building the string with an explicit length compares all 13 bytes: eight characters of name
    // and five zeros, not just the text up to the first terminator.
    EXPECT_EQ(std::string(area.name, sizeof area.name), std::string("DATA.BIN\0\0\0\0\0", 13));

    // Sizes beyond 32 bits are held at the largest DOS can show (a sparse file).
    put(c + "/f/huge.dat", "");
    // The size is 5 GiB, shifted as 64 bits because an int would overflow. Mere truncation to 32
    // bits would give 1 GiB, which the check below tells apart from the held maximum.
    std::filesystem::resize_file(c + "/f/huge.dat", uint64_t{5} << 30);
    ASSERT_EQ(dosfindfirst("C:\\F\\HUGE.DAT", 0x20, &area), 0);
    EXPECT_EQ(area.size, 0xFFFFFFFFu);
}

// The contents differ in length so that the size reveals which host file answered: 14 is the exact
// upper-case NOTES.TXT, and 16 is ReadMe.txt rather than the 5 bytes of readme.txt.
TEST_F(dossearch, EntriesDifferingOnlyInCaseShowOnceAsOpeningReachesThem) {
    put(c + "/readme.txt", "lower");
    put(c + "/ReadMe.txt", "mixed-and-longer");
    put(c + "/notes.txt", "lower");
    put(c + "/NOTES.TXT", "upper-is-exact");
    findarea area{};
    ASSERT_EQ(dosfindfirst("C:\\*.TXT", 0x20, &area), 0);
    EXPECT_STREQ(area.name, "NOTES.TXT");
    EXPECT_EQ(area.size, 14u);
    ASSERT_EQ(dosfindnext(&area), 0);
    EXPECT_STREQ(area.name, "README.TXT");
    EXPECT_EQ(area.size, 16u);
    EXPECT_EQ(dosfindnext(&area), -1);
}

TEST_F(dossearch, SearchesRunSideBySideAndEndCleanly) {
    put(c + "/a/1.txt", "");
    put(c + "/a/2.txt", "");
    put(c + "/b/3.txt", "");
    findarea outer{}, inner{};
    ASSERT_EQ(dosfindfirst("C:\\A\\*.TXT", 0x20, &outer), 0);
    ASSERT_EQ(dosfindfirst("C:\\B\\*.TXT", 0x20, &inner), 0);
    EXPECT_STREQ(inner.name, "3.TXT");
    ASSERT_EQ(dosfindnext(&outer), 0);
    EXPECT_STREQ(outer.name, "2.TXT");
    EXPECT_EQ(dosfindnext(&outer), -1);
    EXPECT_EQ(lasterror, 18);
    EXPECT_EQ(dosfindnext(&outer), -1);  // and stays ended

    // A zeroed area that no find first has filled must report the ordinary end of a search, code
    // 18.
    findarea never{};
    EXPECT_EQ(dosfindnext(&never), -1);
    EXPECT_EQ(lasterror, 18);
    EXPECT_EQ(dosfindfirst("C:\\A\\*.*", 0x20, nullptr), -1);

    // Many abandoned searches later, an old area ends rather than showing another's files.
    ASSERT_EQ(dosfindfirst("C:\\A\\*.TXT", 0x20, &outer), 0);
    // `outer` still has 2.TXT to come, so its end below results from these unfinished searches and
    // not from running out of entries.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(dosfindfirst("C:\\A\\*.*", 0x20, &inner), 0);
    EXPECT_EQ(dosfindnext(&outer), -1);
    EXPECT_EQ(lasterror, 18);
}

// A walk over a directory that looks names up on the way (one-name searches, searches
// run to their end, a few left unfinished) sees every entry.
TEST_F(dossearch, LookupsDuringASearchDoNotEndIt) {
    for (const char* name : {"/a/1.txt", "/a/2.txt", "/a/3.txt", "/b/x.zip", "/b/y.zip"})
        put(c + name, "");
    std::vector<std::string> walked;
    findarea outer{};
    // `lasterror` is overwritten by the lookups in the body, but the loop leaves through a failing
    // `dosfindnext` on `outer`, so the final check sees that call's code.
    for (int rc = dosfindfirst("C:\\A\\*.TXT", 0, &outer); rc == 0; rc = dosfindnext(&outer)) {
        walked.push_back(outer.name);
        findarea other{};
        for (int i = 0; i < 100; ++i) {
            // These one-name searches are never continued, and 300 of them start during the
            // three-entry walk. They must not cost `outer` its place the way a hundred abandoned
            // wildcard searches may.
            ASSERT_EQ(dosfindfirst("C:\\B\\X.ZIP", 0, &other), 0);
            EXPECT_EQ(dosfindfirst("C:\\B\\NONE.ZIP", 0, &other), -1);
            EXPECT_EQ(findall("C:\\B\\*.ZIP", 0), (names{"X.ZIP", "Y.ZIP", "!18"}));
        }
        // Ten per entry leaves 30 unfinished wildcard searches over the walk, well below the
        // hundred that end an old area in the previous test.
        for (int i = 0; i < 10; ++i) ASSERT_EQ(dosfindfirst("C:\\B\\*.ZIP", 0, &other), 0);
    }
    EXPECT_EQ(walked, (names{"1.TXT", "2.TXT", "3.TXT"}));
    EXPECT_EQ(lasterror, 18);
}

// Name and extension are matched separately. A lone "*" has an empty extension pattern, so it
// takes README but not A.B, and "?" also matches past the end of a field, which is why "A?.T?T"
// takes A.TXT.
TEST(doswildmatch, MatchesFieldByField) {
    struct {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "README", true},
        {"*.*", "A.B", true},
        {"*", "README", true},
        {"*", "A.B", false},
        {"*.", "README", true},
        {"A?.T?T", "AB.TXT", true},
        {"A?.T?T", "A.TXT", true},
        {"A?.T?T", "ABC.TXT", false},
        {"A*B.TXT", "AXYZ.TXT", true},  // after "*" the rest of the field is ignored
        {"????????.???", "ABCDEFGH.IJK", true},
        {"*.ZIP", "A.ZI", false},
        {"*.ZIP", "ZIP", false},
        {"FILE.TXT", "FILE.TXT", true},
        {"FILE.TXT", "FILE.TX", false},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"A*.*", "..", false},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(doswildmatch(t.pattern, t.name), t.match) << t.pattern << " " << t.name;
    }
}

// A directory resolved once answers each name as a find first of the whole path does:
// the same result, error and transfer area.
TEST_F(dossearch, FindsInAResolvedDirectoryAnswerAsFindFirst) {
    // Three spellings of one DOS name with sizes 5, 3 and 1: if the two routes picked different
    // files, the areas would differ.
    put(c + "/dl/Game.zip", "12345");
    put(c + "/dl/GAME.ZIP", "123");
    put(c + "/dl/game.zip", "1");
    put(c + "/dl/readme", "x");
    put(c + "/dl/long_name.text", "x");
    std::filesystem::create_directories(c + "/dl/sub");
    put(c + "/work/here.txt", "x");
    put(c + "/afile", "x");
    symlink("nowhere", (c + "/dl/DANGLE.TXT").c_str());
    initat(c + "/work");
    // The list mixes absolute, relative and failing directories. Entries carry their own separator
    // because the names are appended directly, so "C:" plus "README" gives the drive-relative
    // "C:README".
    const char* const dirs[] = {"C:\\DL\\", "c:/dl/",     "\\DL\\",      "",     "C:",
                                "..\\DL\\", "C:\\NONE\\", "C:\\AFILE\\", "Q:\\", "C:\\D?\\"};
    const char* const names[] = {
        "GAME.ZIP",       "game.zip",   "README", "readme.", "SUB", "HERE.TXT", "MISSING",
        "long_name.text", "DANGLE.TXT", "G*.ZIP", "A B",     "",    "."};
    for (const char* dir : dirs) {
        // The result is not checked here, since a directory that cannot be resolved must show its
        // error through `dosfindin`, as the whole path does.
        const dosfolder folder = dosopenfolder(dir);
        for (const char* name : names) {
            const std::string path = std::string(dir) + name;
            findarea whole{}, once{};
            // Both areas start with the same filler, so the memcmp below can cover the entire
            // structure, even bytes neither call writes.
            std::memset(&whole, 0x55, sizeof whole);
            std::memset(&once, 0x55, sizeof once);
            const int expected = dosfindfirst(path.c_str(), 0x1F, &whole);
            // Saved at once, because the `dosfindin` call that follows sets `lasterror` too.
            const int expectederror = lasterror;
            EXPECT_EQ(dosfindin(folder, name, 0x1F, &once), expected) << path;
            EXPECT_EQ(lasterror, expectederror) << path;
            if (expected == 0) {
                EXPECT_EQ(std::memcmp(&whole, &once, sizeof once), 0) << path;
            }
        }
    }
}

// Another program makes a new directory where the resolved one was (its parent renamed
// away and made again, as a mount or a link pointed elsewhere would): the next resolution
// of the path answers from the new directory.
TEST_F(dossearch, AFolderResolvedAgainSeesTheDirectoryNowAtItsPath) {
    put(c + "/dl/new/OLD.ZIP", "x");
    initat(c);
    findarea area{};
    EXPECT_EQ(dosfindin(dosopenfolder("C:\\DL\\NEW\\"), "OLD.ZIP", 0x1F, &area), 0);
    // The old directory lives on under dl.old with OLD.ZIP inside, so a resolution still tied to
    // it would find OLD.ZIP and miss FRESH.ZIP.
    std::filesystem::rename(c + "/dl", c + "/dl.old");
    put(c + "/dl/new/FRESH.ZIP", "x");
    const dosfolder again = dosopenfolder("C:\\DL\\NEW\\");
    EXPECT_EQ(dosfindin(again, "FRESH.ZIP", 0x1F, &area), 0);
    EXPECT_EQ(dosfindin(again, "OLD.ZIP", 0x1F, &area), -1);
}

// The two punctuation rows differ in length, not in permitted characters: the first has nine
// characters before the dot and fails, the second has eight and three and passes. Lower case is
// accepted.
TEST(dosnames, VisibleNamesAreDos83Names) {
    struct {
        const char* name;
        bool visible;
    } cases[] = {
        {"README", true},        {"a.b", true},          {"ABCDEFGH.IJK", true},
        {"$~!#%&'().{}", false}, {"$~!#%&'(.{}@", true}, {"ABCDEFGHI", false},
        {"A.BCDE", false},       {"A.B.C", false},       {".profile", false},
        {"A.", false},           {"A B", false},         {"A+B", false},
        {"A[1]", false},         {"caf\xc3\xa9", false}, {"", false},
    };
    for (const auto& t : cases) EXPECT_EQ(dosvisiblename(t.name), t.visible) << t.name;
}

}  // namespace
