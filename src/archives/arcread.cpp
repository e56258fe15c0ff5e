/*
 * Reads an ARC archive as a chain of headers and data over one buffered DOS handle. A call to
 * next() seeks past the previous member's data, parses a header and notes where its data begins. A
 * call to data() unpacks from that spot, so it has to come straight after the next() that returned
 * the member.
 */
#include "archives/arcread.h"

#include <algorithm>

#include "platform/dos.h"

namespace {

constexpr int MARKER = 0x1A;
constexpr int MARKER_REACH = 132;  // bytes taken at most looking for a header's marker
constexpr int64_t SEEK_LIMIT = 0x7FFFFFFF;
constexpr int RUN_MARK = 0x90;  // packed data: 90h and a count repeat the byte before

}  // namespace

arcreader::~arcreader() {
    if (handle_ >= 0) dosclose(handle_);
}

bool arcreader::open(const char* path) {
    handle_ = dosopen(path, OPEN_READ | SHARE_DENYWRITE);
    return handle_ >= 0;
}

bool arcreader::fill() {
    const int got = dosread(handle_, buffer_, BUFFER_SIZE);
    next_ = 0;
    if (got < 0) {
        fill_ = 0;
        failed_ = true;
        return false;
    }
    // Zero bytes means the end of the file and leaves failed_ alone, so header() answers invalid
    // rather than ioerror.
    fill_ = static_cast<unsigned>(got);
    return fill_ > 0;
}

int arcreader::byte() {
    if (next_ >= fill_) {
        if (pastend_ || failed_ || !fill()) return -1;
    }
    // Counts bytes handed out, not bytes fetched: the handle itself may be up to a buffer further
    // on.
    filepos_ += 1;
    return buffer_[next_++];
}

bool arcreader::need(int& value) {
    value = byte();
    return value >= 0;
}

bool arcreader::need16(uint32_t& value) {
    int low = 0, high = 0;
    if (!need(low) || !need(high)) return false;
    value = static_cast<uint32_t>(low) | static_cast<uint32_t>(high) << 8;
    return true;
}

bool arcreader::need32(uint32_t& value) {
    uint32_t low = 0, high = 0;
    if (!need16(low) || !need16(high)) return false;
    value = low | high << 16;
    return true;
}

arcstep arcreader::header(arcmember& member) {
    const arcstep cut = arcstep::invalid;
    int taken = 0;
    for (;;) {
        const int got = byte();
        if (got < 0 || ++taken > MARKER_REACH) return failed_ ? arcstep::ioerror : cut;
        if (got == MARKER) break;
    }
    if (!need(member.method)) return failed_ ? arcstep::ioerror : cut;
    if (member.method > ARC_LAST_METHOD) return arcstep::invalid;
    if (member.method == 0) return arcstep::end;
    for (int i = 0; i < ARC_NAME_FIELD; ++i) {
        int c = 0;
        if (!need(c)) return failed_ ? arcstep::ioerror : cut;
        member.name[i] = static_cast<char>(c);
    }
    member.name[ARC_NAME_FIELD] = '\0';
    uint32_t date = 0, time = 0, crc = 0;
    if (!need32(member.packed) || !need16(date) || !need16(time) || !need16(crc))
        return failed_ ? arcstep::ioerror : cut;
    member.date = static_cast<uint16_t>(date);
    member.time = static_cast<uint16_t>(time);
    member.size = member.packed;
    // A method 1 header ends at the CRC, so reading a size here would swallow the first four bytes
    // of the data.
    if (member.method != 1 && !need32(member.size)) return failed_ ? arcstep::ioerror : cut;
    return arcstep::member;
}

// The seek to the next header; one beyond what a file can hold reads as its end.
void arcreader::seekdata(uint32_t packed) {
    // Added in 64 bits, so a packed size near 4 GB cannot wrap round to an earlier position.
    const int64_t target = dataat_ + packed;
    fill_ = 0;
    next_ = 0;
    if (target > SEEK_LIMIT || dosseek(handle_, static_cast<int32_t>(target), 0) < 0) {
        pastend_ = true;
        return;
    }
    filepos_ = target;
}

arcstep arcreader::next(arcmember& member) {
    // The seek is absolute, so it does not matter how much of the data was read.
    if (dataat_ >= 0) seekdata(packed_);
    member = arcmember{};
    const arcstep step = header(member);
    dataat_ = step == arcstep::member ? filepos_ : -1;
    packed_ = member.packed;
    return step;
}

bool arcreader::data(const arcmember& member, size_t limit, std::string& out) {
    out.clear();
    const bool stored = member.method == 1 || member.method == 2;
    // The position must still be at the first data byte, so a member cannot be read again once
    // bytes of it are taken.
    if ((!stored && member.method != ARC_METHOD_PACKED) || dataat_ != filepos_) return false;
    int last = -1;
    bool repeat = false;
    for (uint32_t left = member.packed; left > 0 && out.size() < limit; --left) {
        const int c = byte();
        if (c < 0) return false;
        if (stored) {
            out += static_cast<char>(c);
        } else if (repeat) {
            repeat = false;
            // A marker byte of its own is no byte to repeat.
            if (c == 0) {
                out += static_cast<char>(RUN_MARK);
            } else if (last >= 0) {
                // The count includes the byte already written: 41h 90h 04h gives four 41h, three
                // of them added here. The run is cut at the limit.
                out.append(std::min<size_t>(static_cast<size_t>(c - 1), limit - out.size()),
                           static_cast<char>(last));
            }
        } else if (c == RUN_MARK) {
            repeat = true;
        } else {
            out += static_cast<char>(c);
            last = c;
        }
    }
    if (out.size() > limit) out.resize(limit);
    return true;
}
