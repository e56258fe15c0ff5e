// The files that creates have just replaced, held open a while instead of closed at once.
// An ext4 file system without a journal passes over every inode freed in the last minute,
// one by one, each time it allocates a new one in the same group: a run that replaced a
// thousand listings freed an old inode per file written and made each later create slower
// than the one before. Held, the old inodes are freed together, when the program waits for
// a key or a viewer, when a call finds the disk full or the free space is asked, or when it
// ends.
#pragma once

#include <sys/types.h>

#include <cerrno>

// Takes over `fd`, a descriptor of a file of `size` bytes whose last name a rename has just
// taken away. Its sharing locks stay with it: they are only ever tested by an open, and no
// open can reach a file without a name. The descriptor is closed at once when enough are
// held: half the descriptors the process may have, less its handles, or 1 GiB of files, so
// that other programs on the disk never miss much more space than the file being written.
void dosretire(int fd, off_t size);

// Closes every held descriptor, so that their files' space is free again. True when any
// was held.
bool dosreleaseretired();

// After a call that failed with `err`: whether it was for want of space (blocks, inodes or
// quota) and the held files were let go, so that the call is worth making again.
bool dosspacereleased(int err);

// The result of `call` (negative with errno set on failure), made once more when it
// failed for want of the space the held files had.
template <typename Call>
auto withheldspace(Call call) {
    auto result = call();
    if (result < 0 && dosspacereleased(errno)) result = call();
    return result;
}
