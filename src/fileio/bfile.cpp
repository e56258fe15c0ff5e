#include "fileio/bfile.h"

#include <cstring>
#include <new>

#include "fileio/checked.h"
#include "fileio/faultinject.h"
#include "fileio/retrying.h"

namespace {

constexpr uint16_t DOSERR_NOBUFFER = 41;
constexpr uint8_t CTRL_Z = 0x1A;
static_assert(BFILE_TAILKEPT < BFILE_MINBUF, "a full buffer writes out more than it keeps");

uint8_t* allocbuffer(uint16_t size) {
    if (!blockallowed(size)) return nullptr;
    return new (std::nothrow) uint8_t[size];
}

bool writing(const bfile* bf) {
    return (bf->flags & BF_ACCESS) != 0;
}

enum class fill { data, end, failed };

// Read the next buffer of data. A Ctrl-Z ends the file when `textual`; a short read
// ends it too. A failure is not the end of the file.
fill refill(bfile* bf, bool textual) {
    bf->position = 0;
    bf->count = 0;
    if (bf->flags & BF_EOF) return fill::end;
    const bool fromstart = (bf->flags & BF_READPAST) == 0;
    bf->flags |= BF_READPAST;
    const int got = chkread(bf->handle, bf->buffer, bf->size);
    if (got < 0) return fill::failed;
    if (got == 0) {
        bf->flags |= BF_EOF;
        return fill::end;
    }
    uint16_t valid = static_cast<uint16_t>(got);
    if (textual) {
        const void* mark = std::memchr(bf->buffer, CTRL_Z, valid);
        if (mark != nullptr) {
            valid = static_cast<uint16_t>(static_cast<const uint8_t*>(mark) - bf->buffer);
            bf->flags |= BF_EOF;
        }
    }
    if (got < bf->size) bf->flags |= BF_EOF;
    // Only text without a Ctrl-Z is kept for a rewind: it reads the same as text or bytes.
    if (fromstart && got < bf->size && textual && valid == got) {
        bf->flags |= BF_WHOLE;
        bf->whole = valid;
    }
    bf->count = valid;
    return valid > 0 ? fill::data : fill::end;
}

// Bytes of a write mode wait in the buffer only while it holds no data read from the
// file: read data is never written back.
bool outputwaiting(const bfile* bf) {
    return writing(bf) && bf->count == 0 && bf->position != 0;
}

int flushwaiting(bfile* bf) {
    if (!outputwaiting(bf)) return 0;
    const int result = chkwrite(bf->handle, bf->buffer, bf->position);
    bf->position = 0;
    return result;
}

}  // namespace

int bopen(const char* path, int mode, bfile* bf) {
    std::memset(bf, 0, sizeof *bf);
    const int access = mode & BF_ACCESS;
    const int dosmode = mode & ~OPEN_APPEND;  // the append flag is this layer's own
    int handle = -1;
    if (access == 0)
        handle = dosopen(path, dosmode);
    else if (mode & OPEN_APPEND)
        handle = dosappend(path, dosmode);
    else
        handle = doscreate(path, dosmode, 0);
    bf->handle = static_cast<int16_t>(handle);
    if (handle < 0) return -1;

    uint16_t size = BFILE_BUFSIZE;
    uint8_t* buffer = allocbuffer(size);
    while (buffer == nullptr && size > BFILE_MINBUF) {
        size /= 2;
        buffer = allocbuffer(size);
    }
    if (buffer == nullptr) {
        lasterror = DOSERR_NOBUFFER;
        dosdiscard(handle);  // a create without a buffer must not leave an empty file
        bf->handle = -1;
        return -1;
    }
    bf->buffer = buffer;
    bf->size = size;
    bf->flags = static_cast<uint8_t>(access);
    return 0;
}

int chkbopen(const char* path, int mode, bfile* bf) {
    if (!retrying(path, OP_OPENING, [&] { return bopen(path, mode, bf) == 0; })) return -1;
    sethandlepath(bf->handle, path);
    return 0;
}

namespace {

// The length of the text before the first CR or LF among the first `limit` bytes, or
// `limit` when there is none.
size_t textlength(const uint8_t* data, size_t limit) {
    const void* cr = std::memchr(data, '\r', limit);
    size_t n = cr != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(cr) - data) : limit;
    const void* lf = std::memchr(data, '\n', n);
    if (lf != nullptr) n = static_cast<size_t>(static_cast<const uint8_t*>(lf) - data);
    return n;
}

}  // namespace

// Lines end at a CR; the LF after it is skipped, also when it starts the next buffer.
// A line of exactly size - 1 characters keeps its CR LF as its own end, and a last line
// without CR is delivered when the data ends. A read failure delivers nothing: the text
// before it is not a whole line. The text of a line is found and copied a run at a time,
// as listings of a million lines are read this way.
int bgets(char* buf, int size, bfile* bf) {
    if (size > 0) buf[0] = '\0';
    if (size < 2 || bf->buffer == nullptr) return -1;  // no room for a character: no progress
    const size_t room = static_cast<size_t>(size - 1);
    size_t got = 0;
    bool aftercr = (bf->flags & BF_CRLAST) != 0;
    bool aftercrcr = false;  // a second CR came after the line's CR
    bf->flags &= static_cast<uint8_t>(~(BF_SPLIT | BF_CRLAST));
    for (;;) {
        if (bf->position >= bf->count) {
            const fill more = refill(bf, true);
            if (more != fill::data) {
                buf[got] = '\0';
                return more == fill::end && got > 0 ? 0 : -1;
            }
        }
        const uint8_t* data = bf->buffer + bf->position;
        const size_t avail = bf->count - bf->position;
        if (aftercr && data[0] == '\n') {  // the LF of a CR LF that straddled two reads
            ++bf->position;
            aftercr = false;
            continue;
        }
        if (aftercr && data[0] == '\r') {  // CR CR LF ends one line, when the LF comes
            ++bf->position;
            aftercr = false;
            aftercrcr = true;
            continue;
        }
        aftercr = false;
        if (aftercrcr) {
            aftercrcr = false;
            if (data[0] == '\n') {
                ++bf->position;
                continue;
            }
            // No LF: the second CR ended an empty line of its own.
            buf[0] = '\0';
            return 0;
        }
        const size_t n = textlength(data, avail < room - got ? avail : room - got);
        std::memcpy(buf + got, data, n);
        got += n;
        bf->position = static_cast<uint16_t>(bf->position + n);
        if (n == avail) continue;  // the buffer is used up: the line goes on after a refill
        buf[got] = '\0';
        const uint8_t ch = data[n];
        if (ch == '\r') {
            ++bf->position;
            if (bf->position < bf->count && bf->buffer[bf->position] == '\n')
                ++bf->position;
            else
                bf->flags |= BF_CRLAST;
        } else if (ch == '\n') {
            ++bf->position;
        } else {
            bf->flags |= BF_SPLIT;  // no room left before the line's end
        }
        return 0;
    }
}

int bputs(const char* text, bfile* bf) {
    return bputn(text, std::strlen(text), bf);
}

int bputn(const char* text, size_t left, bfile* bf) {
    if (bf->buffer == nullptr) return -1;
    while (left > 0) {
        if (bf->position == bf->size) {
            // The last bytes stay, so that a line end just written can still be taken back.
            const uint16_t out = static_cast<uint16_t>(bf->size - BFILE_TAILKEPT);
            if (chkwrite(bf->handle, bf->buffer, out) != 0) return -1;
            std::memmove(bf->buffer, bf->buffer + out, BFILE_TAILKEPT);
            bf->position = BFILE_TAILKEPT;
        }
        const size_t room = bf->size - bf->position;
        const size_t n = left < room ? left : room;
        std::memcpy(bf->buffer + bf->position, text, n);
        bf->position = static_cast<uint16_t>(bf->position + n);
        text += n;
        left -= n;
    }
    return 0;
}

int bretract(const char* tail, bfile* bf) {
    const size_t n = std::strlen(tail);
    if (n > BFILE_TAILKEPT || !outputwaiting(bf) || bf->position < n) return -1;
    if (std::memcmp(bf->buffer + bf->position - n, tail, n) != 0) return -1;
    bf->position = static_cast<uint16_t>(bf->position - n);
    return 0;
}

int bread(void* dest, unsigned n, bfile* bf) {
    if (bf->buffer == nullptr) return -1;
    uint8_t* out = static_cast<uint8_t*>(dest);
    while (n > 0) {
        if (bf->position >= bf->count && refill(bf, false) != fill::data) return -1;
        const unsigned avail = bf->count - bf->position;
        const unsigned take = n < avail ? n : avail;
        std::memcpy(out, bf->buffer + bf->position, take);
        bf->position = static_cast<uint16_t>(bf->position + take);
        out += take;
        n -= take;
    }
    return 0;
}

int32_t bseek(bfile* bf, int32_t offset, int whence) {
    if (outputwaiting(bf)) {
        doswrite(bf->handle, bf->buffer, bf->position);  // as the seek has no error path
        bf->position = 0;
        bf->count = 0;
    }
    const int32_t unread = bf->count - bf->position;
    int32_t target = -1;
    if (whence == 0 || whence == 2) {
        target = dosseek(bf->handle, offset, whence);
    } else if (whence == 1) {
        if (offset >= 0 && unread >= offset) {
            bf->position = static_cast<uint16_t>(bf->position + offset);
            return 0;
        }
        const int32_t here = dosseek(bf->handle, 0, 1);
        if (here >= 0) target = dosseek(bf->handle, here - unread + offset, 0);
    }
    if (target < 0) {
        bf->flags |= BF_EOF;
        return -1;
    }
    bf->position = 0;
    bf->count = 0;
    bf->flags = static_cast<uint8_t>((bf->flags & BF_ACCESS) | (target != 0 ? BF_READPAST : 0));
    return target;
}

int brewind(bfile* bf) {
    if (!writing(bf) && (bf->flags & BF_WHOLE) != 0) {
        lasterror = 0;
        bf->position = 0;
        bf->count = bf->whole;
        bf->flags = static_cast<uint8_t>((bf->flags & BF_ACCESS) | BF_READPAST | BF_WHOLE | BF_EOF);
        return 0;
    }
    const int result = flushwaiting(bf);
    dosseek(bf->handle, 0, 0);
    bf->position = 0;
    bf->count = 0;
    bf->flags &= BF_ACCESS;
    lasterror = 0;
    return result;
}

void bdiscard(bfile* bf) {
    if (bf->buffer == nullptr) return;
    delete[] bf->buffer;
    dosdiscard(bf->handle);
    std::memset(bf, 0, sizeof *bf);
}

int bclose(bfile* bf) {
    if (bf->buffer == nullptr) return 0;
    bf->flags &= static_cast<uint8_t>(~BF_EOF);
    int result = flushwaiting(bf);
    delete[] bf->buffer;
    // A failed write was told already, and its close gives the new content up.
    if (writing(bf) && result == 0)
        result = chkclose(bf->handle);
    else
        dosclose(bf->handle);
    std::memset(bf, 0, sizeof *bf);
    return result;
}
