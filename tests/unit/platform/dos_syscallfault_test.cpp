// Failing system calls under the whole-file replacement and the reads: what the program
// sees, and what is left on disk.
#include <cerrno>
#include <ostream>

#include "dos_testtree.h"
#include "platform/dos.h"
#include "platform/sysfault.h"

namespace {

class dosfault : public dostree {
  protected:
    void SetUp() override {
        dostree::SetUp();
        sysfaultclear();
    }
    void TearDown() override {
        sysfaultclear();
        dostree::TearDown();
    }
};

struct closecase {
    const char* name;
    syscallkind kind;
    int err;
    uint16_t code;  // lasterror after the failed close
};

void PrintTo(const closecase& c, std::ostream* os) {
    *os << c.name;
}

class ReplacementClose : public dosfault, public ::testing::WithParamInterface<closecase> {};

// A close or a rename that fails at the end of a replacement: the close reports it, the
// old file keeps its bytes, and no hidden file stays behind.
TEST_P(ReplacementClose, FailureKeepsTheOldFile) {
    const closecase& k = GetParam();
    put(c + "/list.txt", "old content");
    const int h = doscreate("C:\\LIST.TXT", OPEN_WRITE, 0);
    ASSERT_GE(h, 5);
    ASSERT_EQ(doswrite(h, "new", 3), 3);
    sysfaultarm(k.kind, 1, k.err);
    EXPECT_EQ(dosclose(h), -1);
    EXPECT_EQ(lasterror, k.code);
    EXPECT_EQ(get(c + "/list.txt"), "old content");
    EXPECT_EQ(entries(c), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacementClose,
    ::testing::Values(closecase{"CloseFailsOnAFullDisk", syscallkind::close, ENOSPC, 39},
                      closecase{"CloseFailsOnAFailingDisk", syscallkind::close, EIO, 83},
                      closecase{"RenameRefused", syscallkind::rename, EACCES, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// A read that fails after part of the bytes came in gives them back: the retry reads
// them again instead of going on after them.
TEST_F(dosfault, AFailedReadGivesBackWhatItHadRead) {
    put(c + "/data.txt", "abc");
    const int h = dosopen("C:\\DATA.TXT", OPEN_READ);
    ASSERT_GE(h, 5);
    char buf[10] = {};
    sysfaultarm(syscallkind::read, 2, EIO);  // the call after the one that got "abc"
    EXPECT_EQ(dosread(h, buf, sizeof buf), -1);
    EXPECT_EQ(lasterror, 83);
    EXPECT_EQ(critcode, 11);  // read fault
    char again[10] = {};
    EXPECT_EQ(dosread(h, again, sizeof again), 3);
    EXPECT_STREQ(again, "abc");
    EXPECT_EQ(dosclose(h), 0);
}

}  // namespace
