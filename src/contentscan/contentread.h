// Reading the files the content pass compares: large sequential blocks through the
// system-call layer, never a mapping of a whole file, and every failure under the retry
// policy, whose window names the file by its DOS path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class contentreader {
  public:
    // `size` is the size the walk found: a file that has another by now has changed
    // since, and is not read. `whole`: the file is read on to its end (the kernel reads
    // ahead further), else only its first block is wanted.
    contentreader(const std::string& linuxpath, const std::string& dospath, uint64_t size,
                  bool whole);
    ~contentreader();
    contentreader(const contentreader&) = delete;
    contentreader& operator=(const contentreader&) = delete;

    bool opened() const { return fd >= 0; }
    // Exactly `n` bytes from offset `at` on, the file's own position being used when it
    // is already there; false when the reading was given up or the file ended before.
    bool read(uint64_t at, void* buf, size_t n);

    static uint64_t bytesread;  // by every reader since the program started

  private:
    int fd = -1;
    uint64_t position = 0;
    std::string dospath;
};
