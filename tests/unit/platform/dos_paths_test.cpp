/*
 * Checks how DOS paths turn into Linux paths and back, and which error a path gets when it cannot.
 * The tests build directories with chosen spellings, ask dostolinux or a call that resolves a path
 * itself, and compare the answer with what is on disk. Results depend on state shared by the whole
 * process: the TLVDRIVE_ settings, the working directory, the current drive and each drive's
 * current directory. That is why a test that changes the settings starts the layer again, through
 * initat or dosinit, before it looks at drives.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "dos_testtree.h"
#include "platform/dos.h"

namespace {

using dospaths = dostree;

// One row of the resolution table: the entries are made in an empty drive, then the DOS path must
// come out as the expected Linux path.
struct resolvecase {
    std::vector<std::string> present;  // Linux entries under C:, directories end in "/"
    const char* dospath;
    const char* expected;  // Linux path below C:
};

// Every component is matched on its own: the exact spelling first, then the first match in byte
// order, where capitals come before small letters. A last name that matches nothing is kept as
// written.
TEST_F(dospaths, NamesResolveExactlyElseFirstCaseInsensitiveMatch) {
    const std::vector<resolvecase> cases = {
        {{"dir1/"}, "C:\\DIR1\\A.TXT", "dir1/A.TXT"},
        {{"Dir1/"}, "C:\\DIR1\\A.TXT", "Dir1/A.TXT"},
        {{"dir1/", "Dir1/"}, "C:\\DIR1\\X", "Dir1/X"},           // 'D' sorts before 'd'
        {{"dir1/", "DIR1/", "Dir1/"}, "C:\\DIR1\\X", "DIR1/X"},  // exact spelling wins
        {{"dir1/", "Dir1/"}, "C:\\dir1\\X", "dir1/X"},           // exact, in any case
        {{"dir1/a.txt", "dir1/A.txt"}, "C:\\DIR1\\A.TXT", "dir1/A.txt"},
        {{"DIR1/a.txt"}, "C:\\DIR1\\A.TXT", "DIR1/a.txt"},  // directory as written, name not
        {{"DIR1/A.TXT", "DIR1/a.txt"}, "C:\\DIR1\\A.TXT", "DIR1/A.TXT"},
        {{"dir1/"}, "c:/dir1/new.txt", "dir1/new.txt"},  // missing name keeps spelling
        {{"dir1/sub/"}, "\\DIR1\\.\\SUB\\..\\SUB\\F", "dir1/sub/F"},
        {{"dir1/"}, "C:\\DIR1\\READ.ME.", "dir1/READ.ME"},  // a trailing dot is dropped
    };
    for (const resolvecase& t : cases) {
        // The drive is emptied for each row, since a spelling left from an earlier one could win
        // the match.
        std::filesystem::remove_all(c);
        std::filesystem::create_directories(c);
        for (const std::string& entry : t.present) {
            if (entry.back() == '/') {
                std::filesystem::create_directories(c + "/" + entry);
            } else {
                // Rows such as "DIR1/a.txt" name no directory of their own and rely on put to make
                // it.
                put(c + "/" + entry, "x");
            }
        }
        std::string linuxpath;
        // The result is 0 even if the last name does not exist, as with A.TXT in the first row,
        // because a create needs the path too.
        EXPECT_EQ(dostolinux(t.dospath, linuxpath), 0) << t.dospath;
        EXPECT_EQ(linuxpath, c + "/" + t.expected) << t.dospath;
    }
}

// A link counts as an entry under its own name; neither its target's name nor the target's absence
// may change the answer.
TEST_F(dospaths, LinksResolveByTheirOwnNameWhereverTheyLead) {
    put(c + "/dir1/real.txt", "x");
    ASSERT_EQ(symlink("real.txt", (c + "/dir1/Alias.txt").c_str()), 0);
    // A check that followed this link would take the name for missing and hand back GONE.TXT as
    // typed.
    ASSERT_EQ(symlink("nowhere", (c + "/dir1/gone.txt").c_str()), 0);
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"C:\\DIR1\\Alias.txt", "dir1/Alias.txt"},
        {"C:\\DIR1\\ALIAS.TXT", "dir1/Alias.txt"},
        {"C:\\DIR1\\gone.txt", "dir1/gone.txt"},  // a link that leads nowhere is still there
        {"C:\\DIR1\\GONE.TXT", "dir1/gone.txt"},
    };
    for (const auto& [dospath, expected] : cases) {
        std::string linuxpath;
        EXPECT_EQ(dostolinux(dospath, linuxpath), 0) << dospath;
        EXPECT_EQ(linuxpath, c + "/" + expected) << dospath;
    }
    // Writing through a link that leads nowhere cannot reach a file of the drives.
    EXPECT_LT(doscreate("C:\\DIR1\\GONE.TXT", OPEN_WRITE, 0), 0);
    // The failed create must not have put an ordinary file in the link's place.
    EXPECT_TRUE(std::filesystem::is_symlink(c + "/dir1/gone.txt"));
}

// Alternates lookups with changes made directly on disk, to show that an index built in between is
// not used once it is out of date.
TEST_F(dospaths, LookupsInAnUnchangedDirectoryStillSeeLaterChanges) {
    // A directory last changed an hour ago is indexed; every later change must show.
    const std::string dir = c + "/files";
    put(dir + "/old.zip", "x");
    auto settle = [&] {
        // The access time is left alone and only the modification time moves back, 3600 seconds.
        timespec past[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), past, 0), 0);
    };
    settle();
    std::string linuxpath;
    ASSERT_EQ(dostolinux("C:\\FILES\\OLD.ZIP", linuxpath), 0);
    EXPECT_EQ(linuxpath, dir + "/old.zip");
    // A miss returns the name as typed, which differs from "new.zip" and so makes the next change
    // visible.
    ASSERT_EQ(dostolinux("C:\\FILES\\NEW.ZIP", linuxpath), 0);
    EXPECT_EQ(linuxpath, dir + "/NEW.ZIP");

    put(dir + "/new.zip", "y");  // another program adds a file
    ASSERT_EQ(dostolinux("C:\\FILES\\NEW.ZIP", linuxpath), 0);
    EXPECT_EQ(linuxpath, dir + "/new.zip");

    // The directory is made to look old again, so that the lookup after it may index "new.zip"
    // before that name goes away.
    settle();
    ASSERT_EQ(dostolinux("C:\\FILES\\NEW.ZIP", linuxpath), 0);
    std::filesystem::remove(dir + "/new.zip");
    // The same DOS name returns in another spelling, so an outdated answer would point at a file
    // that is gone.
    put(dir + "/New.zip", "z");
    ASSERT_EQ(dostolinux("C:\\FILES\\NEW.ZIP", linuxpath), 0);
    EXPECT_EQ(linuxpath, dir + "/New.zip");
    findarea area{};
    ASSERT_EQ(dosfindfirst("C:\\FILES\\NEW.ZIP", 0x20, &area), 0);
    EXPECT_EQ(area.size, 1u);
}

// Each drive remembers its own directory, and a path with a drive letter but no leading backslash
// starts from there.
TEST_F(dospaths, RelativePathsFollowEachDrivesCurrentDirectory) {
    std::filesystem::create_directories(c + "/work/sub");
    std::filesystem::create_directories(c + "/other");
    std::filesystem::create_directories(d + "/files/new");
    initat(c + "/work/sub");
    ASSERT_EQ(doschdir("D:\\FILES\\NEW"), 0);
    // Changing the directory of D: does not make it current. Drives count from 0 here, so 2 is C:.
    EXPECT_EQ(dosgetdrive(), 2);

    struct {
        const char* dospath;
        std::string expected;
    } cases[] = {
        {"A.TXT", c + "/work/sub/A.TXT"},    {".\\A.TXT", c + "/work/sub/A.TXT"},
        {"..\\A.TXT", c + "/work/A.TXT"},    {"..\\..\\OTHER\\A.TXT", c + "/other/A.TXT"},
        {"C:A.TXT", c + "/work/sub/A.TXT"},  {"D:A.TXT", d + "/files/new/A.TXT"},
        {"D:..\\B.TXT", d + "/files/B.TXT"}, {"D:\\B.TXT", d + "/B.TXT"},
        {"\\B.TXT", c + "/B.TXT"},
    };
    for (const auto& t : cases) {
        std::string linuxpath;
        EXPECT_EQ(dostolinux(t.dospath, linuxpath), 0) << t.dospath;
        EXPECT_EQ(linuxpath, t.expected) << t.dospath;
    }

    char cwd[DOS_MAXDIR];
    // This call counts differently: 0 is the current drive, 3 is C: and 4 is D:.
    ASSERT_EQ(dosgetcwd(0, cwd), 0);
    EXPECT_STREQ(cwd, "WORK\\SUB");
    ASSERT_EQ(dosgetcwd(4, cwd), 0);
    EXPECT_STREQ(cwd, "FILES\\NEW");

    ASSERT_EQ(dossetdrive(3), 0);
    EXPECT_EQ(dosgetdrive(), 3);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(std::string(here), d + "/files/new");  // the process follows the current drive
}

// Each path is tried with an open and then with a create. Code 2 means that only the last name is
// missing; the other codes mean the path itself is refused.
TEST_F(dospaths, BadPathsGetTheDosErrorAndTouchNothing) {
    std::filesystem::create_directories(c + "/dir1");
    put(c + "/dir1/file.txt", "x");
    put(top + "/outside.txt", "x");
    // Directories of 62 and 71 characters below the root, all of them there.
    std::string deep, deeper;
    // Each step adds nine characters with its backslash: seven steps make 63, or 62 without the
    // leading one, and the eighth makes 71. Only the first is within reach of DOS, although both
    // directories exist.
    for (int i = 0; i < 7; ++i) deep += "\\ABCDEFGH";
    deeper = deep + "\\ABCDEFGH";
    std::string linuxdeeper = deeper;
    std::replace(linuxdeeper.begin(), linuxdeeper.end(), '\\', '/');
    std::filesystem::create_directories(c + linuxdeeper);
    // Strings of 117 and 137 characters that name a short path.
    std::string dots;
    // These steps lead nowhere new, so they test the length of the string as given, apart from the
    // depth of the directory it names.
    for (int i = 0; i < 50; ++i) dots += "\\.";

    struct {
        std::string dospath;
        int expected;
    } cases[] = {
        {"C:\\NEW1.TXT", 2},
        {"C:\\DIR1\\NEW2.TXT", 2},
        {"C:" + deep + "\\NEW3.TXT", 2},
        {"C:\\DIR1" + dots + "\\NEW4.TXT", 2},
        {"C:\\NODIR\\FILE.TXT", 3},
        {"C:\\DIR1\\FILE.TXT\\X.TXT", 3},  // a file used as a directory
        {"C:\\..\\OUTSIDE.TXT", 3},        // no climbing above the drive's root
        {"..\\OUTSIDE.TXT", 3},
        {"C:\\DIR1\\..\\..\\OUTSIDE.TXT", 3},
        {"C:" + deeper + "\\NOSUCH.TXT", 3},
        {"C:\\DIR1" + dots + "\\.\\.\\.\\.\\.\\.\\.\\.\\.\\.\\NOSUCH.TXT", 3},
        {"C:\\DIR1\\FI|E.TXT", 3},
        {"C:\\DIR1\\F*.TXT", 3},
        {"C:\\DI R1\\FILE.TXT", 3},
        {"C:\\DIR1\\LONGFILENAME.TXT", 3},
        {"C:\\DIR1\\FILE.TEXT", 3},
        {"C:\\DIR1\\A.B.C", 3},
        {"C:\\DIR1\\.TXT", 3},
        {"C:\\DIR1\\\\FILE.TXT", 3},
        {"C:\\DIR1\\FILE.TXT\\", 3},
        {"C:\\DIR1\\", 3},
        {"", 3},
        {"E:\\FILE.TXT", 15},
        {"1:\\FILE.TXT", 15},
    };
    for (const auto& t : cases) {
        // Clearing the error first shows that the code comes from this open and not from the
        // previous row.
        lasterror = 0;
        EXPECT_EQ(dosopen(t.dospath.c_str(), OPEN_READ), -1) << t.dospath;
        EXPECT_EQ(lasterror, t.expected) << t.dospath;
        EXPECT_EQ(erraction, 3) << t.dospath;
        // After code 2 the create must succeed, since everything above the name exists; after any
        // other code it must fail with the same error as the open.
        int handle = doscreate(t.dospath.c_str(), OPEN_WRITE, 0);
        if (t.expected == 2) {
            EXPECT_GE(handle, 5) << t.dospath;
            EXPECT_EQ(dosclose(handle), 0) << t.dospath;
        } else {
            EXPECT_EQ(handle, -1) << t.dospath;
            EXPECT_EQ(lasterror, t.expected) << t.dospath;
        }
    }
    EXPECT_TRUE(exists(c + "/NEW1.TXT"));
    EXPECT_TRUE(exists(c + "/dir1/NEW2.TXT"));
    std::string linuxdeep = deep;
    std::replace(linuxdeep.begin(), linuxdeep.end(), '\\', '/');
    EXPECT_TRUE(exists(c + linuxdeep + "/NEW3.TXT"));
    EXPECT_TRUE(exists(c + "/dir1/NEW4.TXT"));
    EXPECT_FALSE(exists(c + linuxdeeper + "/NOSUCH.TXT"));
    EXPECT_EQ(get(top + "/outside.txt"), "x");
    // A create that climbed out of its drive would show up as an extra entry here, or as lost
    // content in the line above.
    EXPECT_EQ(entries(top), 3u);
}

// Covers making and entering directories: 5 for a target that is already taken, 3 for a path that
// leads to no directory.
TEST_F(dospaths, DirectoryOperationsCheckTheirTargets) {
    put(c + "/file.txt", "x");
    EXPECT_EQ(dosmkdir("C:\\NEW"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(c + "/NEW"));
    // Linux would gladly keep "new" beside "NEW", so the existing name has to be looked for
    // without regard to case before anything is made.
    EXPECT_EQ(dosmkdir("C:\\new"), -1);  // already there, in another case
    EXPECT_EQ(lasterror, 5);
    EXPECT_EQ(dosmkdir("C:\\FILE.TXT"), -1);
    EXPECT_EQ(lasterror, 5);
    EXPECT_EQ(dosmkdir("C:\\A\\B"), -1);
    EXPECT_EQ(lasterror, 3);
    EXPECT_EQ(dosmkdir("C:\\"), -1);
    EXPECT_EQ(lasterror, 5);

    EXPECT_EQ(doschdir("C:\\FILE.TXT"), -1);
    EXPECT_EQ(lasterror, 3);
    EXPECT_EQ(doschdir("C:\\NOPE"), -1);
    EXPECT_EQ(lasterror, 3);
    // A trailing backslash is accepted here, while an open refuses a path that ends in one.
    EXPECT_EQ(doschdir("C:\\NEW\\"), 0);
    char cwd[DOS_MAXDIR];
    ASSERT_EQ(dosgetcwd(3, cwd), 0);
    EXPECT_STREQ(cwd, "NEW");
    EXPECT_EQ(doschdir(".."), 0);
    ASSERT_EQ(dosgetcwd(0, cwd), 0);
    EXPECT_STREQ(cwd, "");
    // At the root there is nothing above to go to, and the call fails instead of staying put.
    EXPECT_EQ(doschdir(".."), -1);
    EXPECT_EQ(lasterror, 3);

    // A directory of 63 characters is the deepest DOS has.
    std::string parent = c;
    for (int i = 0; i < 6; ++i) parent += "/ABCDEFGH";  // 53 characters below the root
    std::filesystem::create_directories(parent);
    initat(parent);
    // The backslash and nine characters bring 53 to exactly 63, which is still allowed.
    EXPECT_EQ(dosmkdir("ABCDEFG.A"), 0);
    EXPECT_EQ(doschdir("ABCDEFG.A"), 0);
    // One character more makes 64. The path starts with ".." because the current directory is now
    // the one just made.
    EXPECT_EQ(dosmkdir("..\\ABCDEFGH.A"), -1);
    EXPECT_EQ(lasterror, 3);
}

// Starts the layer with different settings and working directories and checks which drives exist,
// which is current and when starting must fail.
TEST_F(dospaths, DrivesComeFromTheEnvironmentAndTheWorkingDirectory) {
    EXPECT_TRUE(dosdrivevalid(2));
    EXPECT_TRUE(dosdrivevalid(3));
    EXPECT_FALSE(dosdrivevalid(0));
    // Counting from 0, Z: is 25, so 26 lies just past the last letter.
    EXPECT_FALSE(dosdrivevalid(26));
    EXPECT_EQ(dossetdrive(4), -1);
    EXPECT_EQ(lasterror, 15);
    EXPECT_EQ(dosgetdrive(), 2);
    char cwd[DOS_MAXDIR];
    // Here 5 is E:, the same missing drive that dossetdrive knew as 4.
    EXPECT_EQ(dosgetcwd(5, cwd), -1);
    EXPECT_EQ(lasterror, 15);

    // The drive with the longest directory above the working directory is current.
    std::filesystem::create_directories(c + "/board/files");
    // The directory of E: lies inside that of C:, so both cover the working directory and the
    // longer one has to win.
    setenv("TLVDRIVE_E", (c + "/board").c_str(), 1);
    initat(c + "/board/files");
    EXPECT_EQ(dosgetdrive(), 4);
    ASSERT_EQ(dosgetcwd(0, cwd), 0);
    EXPECT_STREQ(cwd, "FILES");
    ASSERT_EQ(dosgetcwd(3, cwd), 0);
    EXPECT_STREQ(cwd, "");  // other drives start at their root

    std::string why;
    // No drive covers this directory, so starting fails, and the message has to name both the
    // setting to look at and the directory.
    ASSERT_EQ(chdir(top.c_str()), 0);
    EXPECT_EQ(dosinit(why), -1);
    EXPECT_NE(why.find("TLVDRIVE_"), std::string::npos);
    EXPECT_NE(why.find(top), std::string::npos);

    // C: covers this directory, but a name with a space has no DOS form, so there is no current
    // directory to report.
    std::filesystem::create_directories(c + "/Long Name");
    ASSERT_EQ(chdir((c + "/Long Name").c_str()), 0);
    EXPECT_EQ(dosinit(why), -1);
    EXPECT_NE(why.find("TLVDRIVE_C"), std::string::npos);

    // Without any TLVDRIVE_x, C: is the Linux root.
    for (char letter : std::string("CDE")) unsetenv((std::string("TLVDRIVE_") + letter).c_str());
    initat(c + "/board");
    EXPECT_EQ(dosgetdrive(), 2);
    std::string linuxpath;
    EXPECT_EQ(dostolinux("C:\\ETC", linuxpath), 0);
    // The small letters show that the lookup ran against the real root of the machine, which has
    // to have an /etc.
    EXPECT_EQ(linuxpath, "/etc");
    EXPECT_FALSE(dosdrivevalid(3));
}

// PATH entries are Linux directories: their DOS names must lead back to them.
TEST_F(dospaths, LinuxDirectoriesGetTheDosNameThatReachesThem) {
    // "bin" and "Bin" share one DOS name, and only the one that sorts first can be reached by it.
    for (const char* dir : {"/bin", "/Bin", "/tools/util", "/Long Name", "/deep"})
        std::filesystem::create_directories(c + dir);
    std::filesystem::create_directories(d + "/x");
    std::filesystem::create_directory_symlink(c + "/tools", c + "/link");
    setenv("TLVDRIVE_E", (c + "/tools").c_str(), 1);
    initat(c);
    struct {
        std::string linuxpath;
        int code;
        std::string dospath;
    } cases[] = {
        {c, 0, "C:\\"},
        {c + "/deep/", 0, "C:\\DEEP"},
        {d + "/x", 0, "D:\\X"},
        {c + "/tools/util", 0, "E:\\UTIL"},  // the drive with the longest root
        {c + "/link/util", 0, "E:\\UTIL"},   // links resolved first
        {c + "/Bin", 0, "C:\\BIN"},
        {c + "/bin", 3, ""},  // "C:\\BIN" is "Bin"
        {c + "/Long Name", 3, ""},
        {c + "/missing", 3, ""},
        {top, 3, ""},
    };
    for (const auto& t : cases) {
        std::string dospath;
        EXPECT_EQ(dosfromlinux(t.linuxpath.c_str(), dospath), t.code) << t.linuxpath;
        // A refused directory has no DOS name to follow back.
        if (t.code != 0) continue;
        EXPECT_EQ(dospath, t.dospath) << t.linuxpath;
        std::string back;
        ASSERT_EQ(dostolinux(dospath.c_str(), back), 0) << dospath;
        // Both sides are compared without links, since the row through "link" comes back by way of
        // "tools".
        EXPECT_EQ(std::filesystem::canonical(back), std::filesystem::canonical(t.linuxpath));
    }
    // The environment belongs to the whole process, so the extra drive is taken out again.
    unsetenv("TLVDRIVE_E");
}

// Attributes come from the kind of entry and its mode bits: ordinary files carry the archive bit,
// a file nobody may write adds read-only, and a FIFO shows as a system entry.
TEST_F(dospaths, AttributesOfEntries) {
    std::filesystem::create_directories(c + "/dir");
    put(c + "/plain.txt", "x");
    put(c + "/locked.txt", "x");
    chmod((c + "/locked.txt").c_str(), 0444);
    ASSERT_EQ(mkfifo((c + "/pipe").c_str(), 0644), 0);
    struct {
        const char* dospath;
        uint8_t attr;
    } cases[] = {
        {"C:\\DIR", ATTR_DIRECTORY},
        {"C:\\DIR\\", ATTR_DIRECTORY},
        {"C:\\", ATTR_DIRECTORY},
        {"C:\\PLAIN.TXT", ATTR_ARCHIVE},
        {"C:\\LOCKED.TXT", ATTR_ARCHIVE | ATTR_READONLY},
        {"C:\\PIPE", ATTR_SYSTEM},
    };
    for (const auto& t : cases) {
        uint8_t attr = 0;
        EXPECT_EQ(dosgetattr(t.dospath, &attr), 0) << t.dospath;
        EXPECT_EQ(attr, t.attr) << t.dospath;
    }
    uint8_t attr = 0;
    // A missing name is reported as error 2 and not as an entry without attributes.
    EXPECT_EQ(dosgetattr("C:\\NONE.TXT", &attr), -1);
    EXPECT_EQ(lasterror, 2);
}

}  // namespace
