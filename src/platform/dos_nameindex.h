// The names of one directory by their upper-cased 8.3 form, for case-insensitive lookups
// of thousands of names. A name's key and its first spelling sit side by side in one slot
// of an open-addressed table, so that a lookup mostly reads one cache line: a download
// directory of 10,000 files is asked about every name of a 32,000-line listing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class dosnameindex {
  public:
    // `name` is a visible 8.3 name as spelled on disk, `upper` its upper-cased form.
    void add(const std::string& name, const std::string& upper);
    void remove(const std::string& name, const std::string& upper);
    // `name` when that spelling is there, else the first spelling of `upper` in byte
    // order; empty when there is none.
    std::string find(const std::string& name, const std::string& upper) const;

  private:
    // An 8.3 name has at most 12 characters: it fits 16 bytes, padded with NULs.
    static constexpr size_t NAMEBYTES = 16;
    struct key {
        uint64_t low = 0;
        uint64_t high = 0;
        bool operator==(const key&) const = default;
    };
    struct keyhash {
        size_t operator()(const key& k) const;
    };
    enum : uint8_t { FREE, USED, REMOVED };
    struct slot {
        key upper;
        char spelling[NAMEBYTES - 1];  // the first spelling in byte order, NUL-padded
        uint8_t state = FREE;
    };

    static key keyof(const std::string& upper);
    // `name` as the slot's spelling, cut to fit and NUL-padded.
    static void spell(slot& s, const std::string& name);
    // The slot where the search for `k` starts, in a table of `mask` + 1 slots.
    static size_t home(const key& k, size_t mask);
    // The slot that holds `k`, or null.
    slot* locate(const key& k);
    const slot* locate(const key& k) const;
    void grow();

    std::vector<slot> slots;  // a power of two of them, at most half in use or removed
    size_t taken = 0;         // slots used or removed
    // The other spellings of a name that is on disk in more than one letter case, in byte
    // order.
    std::unordered_map<key, std::vector<std::string>, keyhash> others;
};
