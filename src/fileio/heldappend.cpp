#include "fileio/heldappend.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "fileio/checked.h"
#include "fileio/copy.h"
#include "platform/memory.h"

namespace {

constexpr uint8_t CTRL_Z = 0x1A;
constexpr uint32_t HOLD_FLUSH = 1u << 20;  // written once a file's end passes it
constexpr uint32_t HOLD_SIZE = 2u << 20;   // written within a file before it overflows

// The file's bytes before `ondisk` are written; the buffer's `fill` bytes follow them.
// `whole` is the end of the last appended file that is all on disk: where a failed write
// cuts the file back to, so that it never ends inside a file.
struct helddest {
    int handle = -1;
    std::string path;
    int32_t ondisk = 0;
    int32_t whole = 0;
    std::unique_ptr<uint8_t[]> buffer;
    uint32_t fill = 0;
};

helddest held;

bool flush() {
    if (held.fill == 0) return true;
    if (chkwrite(held.handle, held.buffer.get(), held.fill) != 0) return false;
    held.ondisk += static_cast<int32_t>(held.fill);
    held.fill = 0;
    return true;
}

void cut(int32_t end) {
    if (dosseek(held.handle, end, 0) == end) doswrite(held.handle, "", 0);
    held.ondisk = end;
    held.fill = 0;
}

// Writes what is pending and closes the file; 0, or -1 when the write or the close failed
// (the file then ends after the last whole file written).
int endhold() {
    if (held.handle < 0) return 0;
    int result = 0;
    if (flush()) {
        result = chkclose(held.handle);
    } else {
        cut(held.whole);
        dosclose(held.handle);
        result = -1;
    }
    held = helddest{};
    memgive(HOLD_SIZE);
    return result;
}

// The bytes of one source, read straight into the buffer.
int collect(int in, int stopctrlz, uint32_t length, int32_t start) {
    while (length > 0) {
        if (held.fill == HOLD_SIZE) {
            if (!flush()) return COPY_WRITEFAIL;
            held.whole = start;
        }
        const uint32_t room = HOLD_SIZE - held.fill;
        const unsigned want = length < room ? static_cast<unsigned>(length) : room;
        uint8_t* at = held.buffer.get() + held.fill;
        const int got = chkread(in, at, want);
        if (got < 0) return COPY_READFAIL;
        length -= static_cast<uint32_t>(got);
        unsigned n = static_cast<unsigned>(got);
        if (stopctrlz) {
            const void* mark = std::memchr(at, CTRL_Z, n);
            if (mark != nullptr) n = static_cast<unsigned>(static_cast<const uint8_t*>(mark) - at);
        }
        held.fill += n;
        if (n < want) break;
    }
    if (held.fill >= HOLD_FLUSH) {
        if (!flush()) return COPY_WRITEFAIL;
        held.whole = held.ondisk;
    }
    return COPY_DONE;
}

}  // namespace

bool heldfor(const char* dst) {
    return held.handle >= 0 && held.path == dst;
}

int heldappend(int in, int stopctrlz, uint32_t length) {
    const int32_t start = held.ondisk + static_cast<int32_t>(held.fill);
    if (static_cast<uint64_t>(start) + length > INT32_MAX) length = INT32_MAX - start;
    const int result = collect(in, stopctrlz, length, start);
    if (result == COPY_DONE) return result;
    if (result == COPY_WRITEFAIL) {
        cut(held.whole);
    } else if (held.ondisk > start) {
        cut(start);
    } else {
        held.fill = static_cast<uint32_t>(start - held.ondisk);
    }
    endhold();
    return result;
}

int appendhold(const char* dst) {
    appendrelease();
    if (!memtake(HOLD_SIZE)) return -1;
    const int handle = dosopen(dst, OPEN_WRITE | SHARE_DENYALL);
    const int32_t end = handle >= 0 ? dosseek(handle, 0, 2) : -1;
    held.buffer.reset(end >= 0 ? new (std::nothrow) uint8_t[HOLD_SIZE] : nullptr);
    if (held.buffer == nullptr) {
        if (handle >= 0) dosclose(handle);
        memgive(HOLD_SIZE);
        return -1;
    }
    held.handle = handle;
    held.path = dst;
    held.ondisk = held.whole = end;
    return 0;
}

int appendrelease() {
    return endhold();
}
