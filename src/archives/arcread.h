// The members of an ARC archive: the headers read one after the other straight on a DOS
// handle through a 2048-byte buffer, each member's data skipped with a seek, or read
// when it is stored or packed (run-length coded).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int ARC_NAME_FIELD = 13;
constexpr int ARC_LAST_METHOD = 9;
constexpr int ARC_METHOD_PACKED = 3;  // run-length coded with the 90h marker

// One member header as read; for method 1 the unpacked size is the packed one.
struct arcmember {
    int method;  // 1-9
    char name[ARC_NAME_FIELD + 1];
    uint32_t packed;
    uint16_t date;  // DOS date
    uint16_t time;  // DOS time
    uint32_t size;
};

enum class arcstep {
    member,   // a header was read
    end,      // the end marker
    invalid,  // no marker within reach, a method above 9, or the end of the file in a header
    ioerror,  // a DOS read failed
};

class arcreader {
  public:
    arcreader() = default;
    ~arcreader();
    arcreader(const arcreader&) = delete;
    arcreader& operator=(const arcreader&) = delete;

    // Opens the archive at the DOS path read-only, other programs denied writing.
    bool open(const char* path);
    // The next member's header, after the data of the one read before.
    arcstep next(arcmember& member);
    // The data of the member `next` returned last, unpacked, at most `limit` bytes of it.
    // False for a method with no unpacker here (squeezed, crunched, squashed) or when
    // the file ends or fails inside the data.
    bool data(const arcmember& member, size_t limit, std::string& out);

  private:
    static constexpr unsigned BUFFER_SIZE = 2048;

    bool fill();
    int byte();  // the next byte, -1 at the end of the file (or after a read error)
    bool need(int& value);
    bool need16(uint32_t& value);
    bool need32(uint32_t& value);
    arcstep header(arcmember& member);
    void seekdata(uint32_t packed);

    int handle_ = -1;
    uint8_t buffer_[BUFFER_SIZE] = {};
    unsigned fill_ = 0;
    unsigned next_ = 0;
    int64_t filepos_ = 0;   // of the next byte taken
    int64_t dataat_ = -1;   // where the data of the member read last begins
    uint32_t packed_ = 0;   // and how long it is
    bool pastend_ = false;  // a seek to the next header went beyond what a file can hold
    bool failed_ = false;   // a DOS read failed
};
