// The names of one directory by their upper-cased 8.3 form, for case-insensitive lookups
// of thousands of names: each key is a name packed into two words, and a name's first
// spelling sits in the node beside it, so that a lookup touches one node.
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
    struct key {
        uint64_t low = 0;
        uint64_t high = 0;
        bool operator==(const key&) const = default;
    };
    struct keyhash {
        size_t operator()(const key& k) const;
    };
    static key keyof(const std::string& upper);

    std::unordered_map<key, std::string, keyhash> first;  // the first spelling in byte order
    // The other spellings of a name that is on disk in more than one letter case, in byte
    // order.
    std::unordered_map<key, std::vector<std::string>, keyhash> others;
};
