// Hand-made ZIP structures for the cases no archiver writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zipbytes {

// Writes the low width bytes of value, lowest first, and drops the bits above them: le(20, 2)
// gives 14 00 in hex.
inline std::string le(uint64_t value, int width) {
    std::string bytes;
    for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// DOS packing: years since 1980 from bit 9, the month from bit 5, the day below, so 44 means 2024
// and the whole is 0x5865.
constexpr uint16_t DATE_5MAR2024 = (44 << 9) | (3 << 5) | 5;
constexpr uint16_t TIME_1406 = (14 << 11) | (6 << 5);

struct zipmember {
    std::string name;
    uint16_t method = 0;
    uint64_t packed = 0;
    uint64_t size = 0;
    uint16_t date = DATE_5MAR2024;
    uint16_t time = TIME_1406;
    std::string extra = "";
    std::string comment = "";
};

// The packed size comes from data, not from m.packed, and m.extra is left out with its length
// given as 0, so this header can disagree with the central entry.
inline std::string local(const zipmember& m, const std::string& data) {
    return "PK\3\4" + le(20, 2) + le(0, 2) + le(m.method, 2) + le(m.time, 2) + le(m.date, 2) +
           le(0, 4) + le(data.size(), 4) + le(m.size, 4) + le(m.name.size(), 2) + le(0, 2) +
           m.name + data;
}

inline std::string central(const zipmember& m, uint32_t offset = 0) {
    return "PK\1\2" + le(20, 2) + le(20, 2) + le(0, 2) + le(m.method, 2) + le(m.time, 2) +
           le(m.date, 2) + le(0, 4) + le(m.packed, 4) + le(m.size, 4) + le(m.name.size(), 2) +
           le(m.extra.size(), 2) + le(m.comment.size(), 2) + le(0, 8) + le(offset, 4) + m.name +
           m.extra + m.comment;
}

inline std::string end(uint16_t entries, uint32_t cdsize, uint32_t cdoffset,
                       const std::string& comment = "") {
    return "PK\5\6" + le(0, 4) + le(entries, 2) + le(entries, 2) + le(cdsize, 4) + le(cdoffset, 4) +
           le(comment.size(), 2) + comment;
}

// An archive of one local header (the first zipmember, with `data`) followed by the
// central entries of all members and the end record pointing at them.
inline std::string archive(const std::vector<zipmember>& members, const std::string& data = "x") {
    // members must not be empty, because front() needs a first one. central() keeps its default
    // offset 0 here, so all entries point at the same local header.
    std::string bytes = local(members.front(), data);
    const size_t cdoffset = bytes.size();
    std::string cd;
    for (const zipmember& m : members) cd += central(m);
    return bytes + cd + end(static_cast<uint16_t>(members.size()), cd.size(), cdoffset);
}

}  // namespace zipbytes
