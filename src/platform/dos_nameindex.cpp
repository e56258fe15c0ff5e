/*
 * Looks up names by upper-cased form in an open-addressed table with linear probing. Adding,
 * removing and finding turn that form into a 16-byte key and search for its slot. The slot holds
 * the spelling that sorts first; later ones wait in a sorted side list, from which a removal
 * refills the slot.
 */
#include "platform/dos_nameindex.h"

#include <algorithm>
#include <cstring>

namespace {

// Must be a power of two: slot numbers are masked with size - 1, and growing only doubles.
constexpr size_t FIRSTSLOTS = 64;

}  // namespace

size_t dosnameindex::home(const key& k, size_t mask) {
    return keyhash{}(k)&mask;
}

size_t dosnameindex::keyhash::operator()(const key& k) const {
    uint64_t h = k.low ^ (k.high * 0x9E3779B97F4A7C15ULL);
    // The mask keeps only low bits, so the shifts fold the high ones into them.
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ULL;
    h ^= h >> 32;
    return static_cast<size_t>(h);
}

void dosnameindex::spell(slot& s, const std::string& name) {
    std::memset(s.spelling, 0, sizeof s.spelling);
    std::memcpy(s.spelling, name.data(), std::min(name.size(), sizeof s.spelling - 1));
}

dosnameindex::key dosnameindex::keyof(const std::string& upper) {
    char bytes[NAMEBYTES] = {};
    std::memcpy(bytes, upper.data(), std::min(upper.size(), sizeof bytes));
    key k;
    std::memcpy(&k, bytes, sizeof k);
    return k;
}

const dosnameindex::slot* dosnameindex::locate(const key& k) const {
    if (slots.empty()) return nullptr;
    const size_t mask = slots.size() - 1;
    // The walk ends at the key or at a FREE slot, which exists because at most half are taken.
    // REMOVED slots are stepped over, as the key may lie beyond them.
    for (size_t at = home(k, mask);; at = (at + 1) & mask) {
        const slot& s = slots[at];
        if (s.state == FREE) return nullptr;
        if (s.state == USED && s.upper == k) return &s;
    }
}

dosnameindex::slot* dosnameindex::locate(const key& k) {
    return const_cast<slot*>(static_cast<const dosnameindex*>(this)->locate(k));
}

// Enough slots for a third of them to hold the names (as many as before when most taken
// ones were removed), the names placed anew.
void dosnameindex::grow() {
    size_t used = 0;
    for (const slot& s : slots) used += s.state == USED;
    // With 32 names in 64 slots, 33 * 3 = 99 exceeds 64 and the size becomes 128; with 10 names,
    // 33 fits and the table only sheds its removed slots.
    size_t size = slots.empty() ? FIRSTSLOTS : slots.size();
    while ((used + 1) * 3 > size) size *= 2;
    std::vector<slot> old(size);
    old.swap(slots);
    taken = 0;
    const size_t mask = slots.size() - 1;
    for (const slot& s : old) {
        if (s.state != USED) continue;
        size_t at = home(s.upper, mask);
        while (slots[at].state != FREE) at = (at + 1) & mask;
        slots[at] = s;
        ++taken;
    }
}

void dosnameindex::add(const std::string& name, const std::string& upper) {
    const key k = keyof(upper);
    if (slot* s = locate(k)) {
        if (name == s->spelling) return;
        std::string other = name;
        // Adding "FOO" where the slot holds "foo" puts "FOO" in the slot and moves "foo" to the
        // list.
        if (other < s->spelling) {
            other = s->spelling;
            spell(*s, name);
        }
        std::vector<std::string>& more = others[k];
        auto place = std::lower_bound(more.begin(), more.end(), other);
        if (place == more.end() || *place != other) more.insert(place, other);
        return;
    }
    if ((taken + 1) * 2 > slots.size()) grow();
    const size_t mask = slots.size() - 1;
    size_t at = home(k, mask);
    while (slots[at].state == USED) at = (at + 1) & mask;
    slot& s = slots[at];
    // A REMOVED slot used again is already counted.
    if (s.state == FREE) ++taken;
    s.upper = k;
    spell(s, name);
    s.state = USED;
}

void dosnameindex::remove(const std::string& name, const std::string& upper) {
    const key k = keyof(upper);
    slot* s = locate(k);
    if (s == nullptr) return;
    auto more = others.find(k);
    if (name == s->spelling) {
        if (more == others.end()) {
            // Not FREE, which would cut off keys placed further along the same run of slots.
            s->state = REMOVED;
            return;
        }
        spell(*s, more->second.front());
        more->second.erase(more->second.begin());
    } else if (more != others.end()) {
        auto place = std::lower_bound(more->second.begin(), more->second.end(), name);
        if (place != more->second.end() && *place == name) more->second.erase(place);
    }
    // No empty list may stay, since removing a slot's spelling takes the front of the list it
    // finds.
    if (more != others.end() && more->second.empty()) others.erase(more);
}

std::string dosnameindex::find(const std::string& name, const std::string& upper) const {
    const key k = keyof(upper);
    const slot* s = locate(k);
    if (s == nullptr) return "";
    if (name == s->spelling) return name;
    auto more = others.find(k);
    if (more != others.end() && std::binary_search(more->second.begin(), more->second.end(), name))
        return name;
    return s->spelling;
}
