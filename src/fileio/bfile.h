// The buffered file record used for every listing and list file: line reads with
// CR LF and Ctrl-Z handling, buffered writes, block reads and seeks.
#pragma once

#include <cstddef>
#include <cstdint>

// Mode bit understood only by bopen: open for writing at the end of the data.
constexpr int OPEN_APPEND = 0x04;

constexpr uint8_t BF_ACCESS = 0x03;    // flags: access bits of the open mode
constexpr uint8_t BF_READPAST = 0x08;  // flags: a fill read on from somewhere past the start
constexpr uint8_t BF_WHOLE = 0x10;     // flags: the buffer holds the whole file (`whole` bytes)
constexpr uint8_t BF_CRLAST = 0x20;    // flags: the last line ended at a CR whose LF may follow
constexpr uint8_t BF_SPLIT = 0x40;     // flags: the last bgets stopped inside a longer line
constexpr uint8_t BF_EOF = 0x80;       // flags: end of file reached, or a failed bseek

constexpr uint16_t BFILE_BUFSIZE = 32768;
constexpr uint16_t BFILE_MINBUF = 64;
// The bytes written last that a full buffer keeps when it is written out, for bretract:
// the longest line end any writer takes back.
constexpr uint16_t BFILE_TAILKEPT = 8;

// In memory only, so its pointer is a native one.
struct bfile {
    int16_t handle;   // -1 after a failed open
    uint8_t* buffer;  // heap block of `size` bytes
    uint16_t size;
    uint16_t position;  // next byte to read, or bytes waiting to be written
    uint16_t count;     // valid bytes in the buffer when reading
    uint16_t whole;     // with BF_WHOLE: the file's size
    uint8_t flags;
};

// Unchecked open: reading, writing at the end (OPEN_APPEND) or a new file. 0 or -1.
int bopen(const char* path, int mode, bfile* bf);
// Checked open: bopen under the retry policy; records the handle's path. 0 or -1.
int chkbopen(const char* path, int mode, bfile* bf);

// One line without its CR LF into buf (at most size - 1 characters and a NUL). A lone LF
// ends a line too, so that files saved with Linux line ends read as the host's do, and
// so does CR CR LF (a file that went through two converters).
// A line longer than that is delivered in pieces (BF_SPLIT is set while the line goes
// on); a line of exactly size - 1 characters is one whole line. 0, or -1 at the end or
// on failure (BF_EOF tells the end from a failure), and for a size below 2.
int bgets(char* buf, int size, bfile* bf);
int bputs(const char* text, bfile* bf);            // 0 or -1
int bputn(const char* text, size_t n, bfile* bf);  // the n bytes at text: 0 or -1
// Take back `tail` (at most BFILE_TAILKEPT bytes) when the bytes written since the open,
// seek or rewind end with it: 0, else -1 and nothing changes. bputs keeps that many bytes
// in the buffer when it writes a full one out, so the offset of the tail never matters.
int bretract(const char* tail, bfile* bf);
int bread(void* dest, unsigned n, bfile* bf);          // exactly n bytes: 0, else -1
int32_t bseek(bfile* bf, int32_t offset, int whence);  // new position, 0, or -1
// 0 or -1 (waiting bytes not written). A file read whole by its first fill is not read
// again: a loader that counts the lines before it loads them reads a listing once.
int brewind(bfile* bf);
int bclose(bfile* bf);  // result of the final write
// Close without writing what waits, giving up a file that the open created: the old file
// (or none) stays as it was.
void bdiscard(bfile* bf);
