#include "fileio/copy.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "fileio/checked.h"
#include "fileio/heldappend.h"
#include "kit/msgbox.h"
#include "platform/memory.h"

namespace {

constexpr uint8_t CTRL_Z = 0x1A;

int createflags(int flags) {
    return (flags & COPY_OWNFILE) != 0 ? OPEN_OWNFILE : 0;
}

// One block as large as free memory allows, in whole KB, at most COPY_MAXBLOCK.
struct copyblock {
    uint8_t* data = nullptr;
    unsigned size = 0;

    bool take() {
        const uint64_t free = memfree();
        size = static_cast<unsigned>(free >= COPY_MAXBLOCK ? COPY_MAXBLOCK : free / 1024 * 1024);
        if (size == 0 || !memtake(size)) return false;
        data = new (std::nothrow) uint8_t[size];
        if (data == nullptr) memgive(size);
        return data != nullptr;
    }

    ~copyblock() {
        if (data == nullptr) return;
        delete[] data;
        memgive(size);
    }
};

// At most `length` bytes are read (the size the source had when it was opened), so that
// a file that grows while it is copied cannot keep the copy going.
int copyblocks(int in, int out, copyblock& block, int stopctrlz, uint32_t length,
               contenthash* written) {
    for (;;) {
        if (length == 0) return COPY_DONE;
        const unsigned want = length < block.size ? static_cast<unsigned>(length) : block.size;
        const int got = chkread(in, block.data, want);
        if (got < 0) return COPY_READFAIL;
        length -= static_cast<uint32_t>(got);
        unsigned n = static_cast<unsigned>(got);
        if (stopctrlz) {
            const void* mark = std::memchr(block.data, CTRL_Z, n);
            if (mark != nullptr)
                n = static_cast<unsigned>(static_cast<const uint8_t*>(mark) - block.data);
        }
        if (chkwrite(out, block.data, n) != 0) return COPY_WRITEFAIL;
        if (written != nullptr) written->add(block.data, n);
        if (n < want) return COPY_DONE;
    }
}

// The block is taken before the destination is opened, so that a copy refused for want
// of memory leaves the destination as it was. The source handle `in` is closed.
int transferfrom(int in, const char* src, const char* dst, int flags, bool append,
                 contenthash* written = nullptr) {
    const int stopctrlz = flags & COPY_STOPCTRLZ;
    if (std::strcmp(src, dst) == 0) {
        dosclose(in);
        return COPY_DONE;
    }
    uint16_t date = 0;
    uint16_t time = 0;
    const bool dated = !append && dosgetftime(in, &date, &time) == 0;
    const int32_t size = dosopenedsize(in);
    const uint32_t length = size >= 0 ? static_cast<uint32_t>(size) : UINT32_MAX;
    if (append && heldfor(dst)) {
        const int result = heldappend(in, stopctrlz, length);
        dosclose(in);
        return result;
    }

    copyblock block;
    if (!block.take()) {
        msgalert(append ? "Insufficient memory to perform append"
                        : "Insufficient memory to perform copy",
                 src);
        dosclose(in);
        return COPY_NOMEMORY;
    }
    const int out = append ? chkopen(dst, OPEN_WRITE | SHARE_DENYALL)
                           : chkcreate(dst, OPEN_WRITE | SHARE_DENYALL | createflags(flags), 0);
    if (out < 0) {
        dosclose(in);
        return COPY_OPENFAIL;
    }
    const int32_t oldend = append ? dosseek(out, 0, 2) : 0;

    int result = copyblocks(in, out, block, stopctrlz, length, written);
    const bool failed = result == COPY_READFAIL || result == COPY_WRITEFAIL;
    if (!append && dated) dossetftime(out, date, time);
    // A failed append gives back what it added, keeping what the file held: deleting it
    // would throw away, say, a files list built from a hundred listings for one bad one.
    if (append && failed && oldend >= 0 && dosseek(out, oldend, 0) == oldend) doswrite(out, "", 0);
    if (failed) {
        // A failed copy gives up its new content, and the destination keeps what it held
        // before: deleting it after the failure would delete the old file too.
        if (append) {
            dosclose(out);
        } else {
            dosdiscard(out);
        }
    } else if (chkclose(out) != 0) {
        // The copy never reached its name (the old destination stays): a move must keep
        // its source.
        result = COPY_WRITEFAIL;
    }
    dosclose(in);
    return result;
}

int transfer(const char* src, const char* dst, int flags, bool append,
             contenthash* written = nullptr) {
    if (std::strcmp(src, dst) == 0) return COPY_DONE;
    const int in = chkopen(src, OPEN_READ | SHARE_DENYWRITE | OPEN_INDRIVES);
    if (in < 0) return COPY_OPENFAIL;
    return transferfrom(in, src, dst, flags, append, written);
}

}  // namespace

int copyfile(const char* src, const char* dst, int flags) {
    return transfer(src, dst, flags, false);
}

int copyhashed(const char* src, const char* dst, int flags, contenthash& written) {
    return transfer(src, dst, flags, false, &written);
}

int appendfile(const char* src, const char* dst, int flags) {
    return transfer(src, dst, flags, true);
}

int copyfrom(int in, const char* src, const char* dst, int flags) {
    return transferfrom(in, src, dst, flags, false);
}

int appendfrom(int in, const char* src, const char* dst, int flags) {
    return transferfrom(in, src, dst, flags, true);
}
