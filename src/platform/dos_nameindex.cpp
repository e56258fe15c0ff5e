#include "platform/dos_nameindex.h"

#include <algorithm>
#include <cstring>

size_t dosnameindex::keyhash::operator()(const key& k) const {
    uint64_t h = k.low ^ (k.high * 0x9E3779B97F4A7C15ULL);
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ULL;
    h ^= h >> 32;
    return static_cast<size_t>(h);
}

// An 8.3 name has at most 12 characters: it fits the 16 bytes of a key, padded with NULs.
dosnameindex::key dosnameindex::keyof(const std::string& upper) {
    char bytes[sizeof(key)] = {};
    std::memcpy(bytes, upper.data(), std::min(upper.size(), sizeof bytes));
    key k;
    std::memcpy(&k, bytes, sizeof k);
    return k;
}

void dosnameindex::add(const std::string& name, const std::string& upper) {
    const key k = keyof(upper);
    auto [at, added] = first.try_emplace(k, name);
    if (added || at->second == name) return;
    std::string other = name;
    if (other < at->second) std::swap(other, at->second);
    std::vector<std::string>& more = others[k];
    auto place = std::lower_bound(more.begin(), more.end(), other);
    if (place == more.end() || *place != other) more.insert(place, other);
}

void dosnameindex::remove(const std::string& name, const std::string& upper) {
    const key k = keyof(upper);
    auto at = first.find(k);
    if (at == first.end()) return;
    auto more = others.find(k);
    if (at->second == name) {
        if (more == others.end()) {
            first.erase(at);
            return;
        }
        at->second = more->second.front();
        more->second.erase(more->second.begin());
    } else if (more != others.end()) {
        auto place = std::lower_bound(more->second.begin(), more->second.end(), name);
        if (place != more->second.end() && *place == name) more->second.erase(place);
    }
    if (more != others.end() && more->second.empty()) others.erase(more);
}

std::string dosnameindex::find(const std::string& name, const std::string& upper) const {
    const key k = keyof(upper);
    auto at = first.find(k);
    if (at == first.end()) return "";
    if (at->second == name) return name;
    auto more = others.find(k);
    if (more != others.end() && std::binary_search(more->second.begin(), more->second.end(), name))
        return name;
    return at->second;
}
