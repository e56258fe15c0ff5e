// Boards often live on file systems without Unix permissions (a FAT partition, an SMB
// share), which refuse every change of mode. This binary's fchmod stands in for such a
// file system while `refusemodes` is set.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "dos_testtree.h"
#include "platform/dos.h"

namespace {

bool refusemodes = false;

}  // namespace

extern "C" int fchmod(int fd, mode_t mode) noexcept {
    if (refusemodes) {
        errno = EPERM;
        return -1;
    }
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    return fchmodat(AT_FDCWD, self.c_str(), mode, 0);
}

namespace {

class dosnomodes : public dostree {
  protected:
    void SetUp() override {
        dostree::SetUp();
        refusemodes = true;
    }
    void TearDown() override {
        refusemodes = false;
        dostree::TearDown();
    }
};

TEST_F(dosnomodes, FilesAreReplacedAndCreatedWhereModesCannotBeSet) {
    put(c + "/list.txt", "old content");
    for (const char* path : {"C:\\LIST.TXT", "C:\\NEW.TXT"}) {
        int h = doscreate(path, OPEN_WRITE | SHARE_DENYALL, 0);
        ASSERT_GE(h, 5) << path;
        EXPECT_EQ(doswrite(h, "new", 3), 3);
        EXPECT_EQ(dosclose(h), 0) << path << ": error " << lasterror;
    }
    EXPECT_EQ(get(c + "/list.txt"), "new");
    EXPECT_EQ(get(c + "/NEW.TXT"), "new");
    EXPECT_EQ(entries(c), 2u);  // no temporary file left behind
}

}  // namespace
