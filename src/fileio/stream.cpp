/*
 * Buffers reads and writes over a DOS handle and converts line ends in text mode. One stream uses
 * its two buffers in turn: writing first gives unread bytes back to the file, and refilling the
 * read buffer first flushes waiting output, so the two never hold data together. Failures set a
 * sticky indicator that chkferror and the close functions report. A stream opened with chkfopen
 * has its path recorded by handle, which is how the later error windows name the file.
 */
#include "fileio/stream.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "fileio/fileerror.h"
#include "platform/dos.h"

namespace {

constexpr size_t STREAM_BUFSIZE = 2048;
// These two codes index errtext's table: 8 gives "Not enough memory", 12 "Invalid access code".
constexpr uint16_t DOSERR_NOMEMORY = 8;
constexpr uint16_t DOSERR_BADACCESS = 12;
constexpr char CTRL_Z = 0x1A;

}  // namespace

struct dosstream {
    int handle = -1;
    bool text = false;
    // Set by failed reads as well as failed writes, and kept until streamclearerr, so streamclose
    // still returns -1 for an earlier failure.
    bool error = false;
    bool eof = false;
    char out[STREAM_BUFSIZE];  // bytes waiting to be written
    size_t outlen = 0;
    char in[STREAM_BUFSIZE];  // bytes read ahead
    size_t inpos = 0;
    size_t inlen = 0;
};

namespace {

struct openmode {
    char kind = 0;  // r, w or a
    bool update = false;
    bool text = false;
};

bool parsemode(const char* mode, openmode* parsed) {
    // The empty string needs its own test, because strchr also finds the terminating NUL.
    if (mode == nullptr || mode[0] == '\0' || std::strchr("rwa", mode[0]) == nullptr) return false;
    parsed->kind = mode[0];
    // The order of the suffixes is free: "rt+" and "r+t" parse alike, and "b" is accepted without
    // effect.
    for (const char* p = mode + 1; *p != '\0'; ++p) {
        if (*p == '+')
            parsed->update = true;
        else if (*p == 't')
            parsed->text = true;
        else if (*p != 'b')
            return false;
    }
    return true;
}

int openhandle(const char* name, const openmode& mode) {
    switch (mode.kind) {
        case 'r':
            return dosopen(name, mode.update ? OPEN_READWRITE : OPEN_READ);
        case 'w':
            // The streams are the program's own work files (changed.lst).
            return doscreate(name, (mode.update ? OPEN_READWRITE : OPEN_WRITE) | OPEN_OWNFILE, 0);
        default:
            return dosappend(name, mode.update ? OPEN_READWRITE : OPEN_WRITE);
    }
}

// Read-ahead bytes are given back to the file before it is written or repositioned.
void dropreadahead(dosstream* s) {
    const size_t unread = s->inlen - s->inpos;
    // With 2048 bytes read and 100 consumed, this seeks back 1948, to where the caller believes
    // the file stands.
    if (unread > 0) dosseek(s->handle, -static_cast<int32_t>(unread), 1);
    s->inpos = 0;
    s->inlen = 0;
}

bool flushout(dosstream* s) {
    // A zero-length DOS write cuts the file at the current position, so an empty buffer must not
    // reach doswrite.
    if (s->outlen == 0) return true;
    const int written = doswrite(s->handle, s->out, static_cast<unsigned>(s->outlen));
    const bool ok = written == static_cast<int>(s->outlen);
    // Emptied even after a failure: the bytes are dropped, so a later flush or the close does not
    // write them a second time.
    s->outlen = 0;
    if (!ok) s->error = true;
    return ok;
}

bool putbyte(dosstream* s, char ch) {
    // A full buffer is flushed only when another byte arrives, so exactly 2048 bytes can still be
    // waiting.
    if (s->outlen == STREAM_BUFSIZE && !flushout(s)) return false;
    s->out[s->outlen++] = ch;
    return true;
}

bool writetext(dosstream* s, const char* text, size_t n) {
    dropreadahead(s);
    for (size_t i = 0; i < n; ++i) {
        if (s->text && text[i] == '\n' && !putbyte(s, '\r')) return false;
        if (!putbyte(s, text[i])) return false;
    }
    return true;
}

// Next byte of the file (-1 at the end or on a failure), or with `peek` the byte that
// would come next, left unread.
int nextbyte(dosstream* s, bool peek) {
    if (s->inpos == s->inlen) {
        if (!flushout(s)) return -1;
        const int got = dosread(s->handle, s->in, STREAM_BUFSIZE);
        s->inpos = 0;
        s->inlen = got > 0 ? static_cast<size_t>(got) : 0;
        if (got < 0) s->error = true;
        if (got <= 0) {
            s->eof = got == 0;
            return -1;
        }
    }
    // Going through unsigned char keeps byte 0xFF as 255, distinct from the -1 that signals the
    // end.
    const unsigned char ch = static_cast<unsigned char>(s->in[s->inpos]);
    // Ctrl-Z is not consumed, so further reads stop at it again until the stream is repositioned
    // or written.
    if (s->text && ch == CTRL_Z) {
        s->eof = true;
        return -1;
    }
    if (!peek) ++s->inpos;
    return ch;
}

}  // namespace

dosstream* streamopen(const char* name, const char* mode) {
    openmode parsed;
    // Mode and memory are settled before the file is opened, so a bad mode or a failed allocation
    // cannot empty an existing file under "w".
    if (!parsemode(mode, &parsed)) {
        lasterror = DOSERR_BADACCESS;
        erraction = 3;
        return nullptr;
    }
    dosstream* s = new (std::nothrow) dosstream;
    if (s == nullptr) {
        lasterror = DOSERR_NOMEMORY;
        erraction = 3;
        return nullptr;
    }
    s->handle = openhandle(name, parsed);
    if (s->handle < 0) {
        delete s;
        return nullptr;
    }
    s->text = parsed.text;
    return s;
}

dosstream* chkfopen(const char* name, const char* mode) {
    dosstream* s = streamopen(name, mode);
    if (s == nullptr) {
        errwindow(name, OP_OPENING, 0);
        return nullptr;
    }
    sethandlepath(s->handle, name);
    return s;
}

int chkferror(dosstream* stream) {
    // Flushing first brings a write failure still hidden in the buffer into the indicator.
    flushout(stream);
    if (!stream->error) return 0;
    errwindow(pathofhandle(stream->handle), OP_WRITING, 0);
    return -1;
}

// Success means the text was accepted into the buffer; a disk failure may show only at a later
// flush.
int streamputs(const char* text, dosstream* stream) {
    return writetext(stream, text, std::strlen(text)) ? 0 : -1;
}

int streamprintf(dosstream* stream, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the formatting pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return -1;
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    // The count leaves out added carriage returns: "a\n" returns 2 although text mode writes 3
    // bytes.
    return writetext(stream, text.data(), static_cast<size_t>(length)) ? length : -1;
}

char* streamgets(char* buf, int size, dosstream* stream) {
    if (size < 1) return nullptr;
    int got = 0;
    while (got < size - 1) {
        int ch = nextbyte(stream, false);
        if (ch < 0) break;
        // Only a CR directly before LF is dropped; a lone CR stays. The peek may refill the
        // buffer, so a pair split across two reads is still joined.
        if (stream->text && ch == '\r' && nextbyte(stream, true) == '\n')
            ch = nextbyte(stream, false);
        buf[got++] = static_cast<char>(ch);
        if (ch == '\n') break;
    }
    buf[got] = '\0';
    // Bytes gathered before the end or a read failure are still returned, so streamerror tells a
    // cut line from a complete one.
    return got > 0 ? buf : nullptr;
}

int32_t streamtell(dosstream* stream) {
    const int32_t here = dosseek(stream->handle, 0, 1);
    if (here < 0) return -1;
    // The handle runs ahead of the caller by the unread bytes and behind by the waiting ones: at
    // 2048 with 1948 unread the position is 100; at 4096 with 10 waiting it is 4106.
    return here - static_cast<int32_t>(stream->inlen - stream->inpos) +
           static_cast<int32_t>(stream->outlen);
}

int streamseek(dosstream* stream, int32_t offset, int whence) {
    int32_t target = offset;
    // A relative seek becomes absolute, since the handle's own position is not the caller's.
    if (whence == 1) {
        const int32_t here = streamtell(stream);
        if (here < 0) return -1;
        target = here + offset;
        whence = 0;
    }
    if (!flushout(stream)) return -1;
    stream->inpos = 0;
    stream->inlen = 0;
    if (dosseek(stream->handle, target, whence) < 0) return -1;
    stream->eof = false;
    return 0;
}

void streamrewind(dosstream* stream) {
    streamseek(stream, 0, 0);
    // Both indicators are cleared, so call chkferror beforehand if a failed write must be noticed.
    streamclearerr(stream);
}

bool streamerror(const dosstream* stream) {
    return stream->error;
}

bool streameof(const dosstream* stream) {
    return stream->eof;
}

void streamclearerr(dosstream* stream) {
    stream->error = false;
    stream->eof = false;
}

int streamhandle(const dosstream* stream) {
    return stream->handle;
}

int streamclose(dosstream* stream) {
    if (stream == nullptr) return -1;
    const bool flushed = flushout(stream);
    // Closed whether or not the flush worked; the stream is deleted in either case and must not be
    // used afterwards.
    const bool closed = dosclose(stream->handle) == 0;
    const bool failed = !flushed || stream->error || !closed;
    delete stream;
    return failed ? -1 : 0;
}

int chkfclose(dosstream* stream) {
    if (stream == nullptr) return -1;
    if (chkferror(stream) != 0) {
        streamclose(stream);
        return -1;
    }
    char path[HANDLEPATH_SIZE];
    // Copied now because streamclose deletes the stream and with it the handle number.
    std::snprintf(path, sizeof path, "%s", pathofhandle(stream->handle));
    // chkferror has left no waiting output and no error set, so a failure here can only come from
    // dosclose.
    return streamclose(stream) == 0 ? 0 : closefailure(path);
}
