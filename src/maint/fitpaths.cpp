/*
 * Cuts paths in the middle and divides the columns beside the fixed wording between two of them.
 */
#include "maint/fitpaths.h"

#include <algorithm>

namespace {

constexpr size_t ELLIPSIS = 3;

}  // namespace

std::string shortpath(const std::string& path, size_t width) {
    if (path.size() <= width) return path;
    if (width <= ELLIPSIS) return path.substr(path.size() - width);
    const size_t keep = width - ELLIPSIS;
    // A third of the kept characters come from the start: width 20 keeps 17, 5 in front and 12 at
    // the end.
    const size_t head = keep / 3;
    return path.substr(0, head) + "..." + path.substr(path.size() - (keep - head));
}

std::string fitpaths(const std::string& lead, const std::string& path, const std::string& middle,
                     const std::string& other) {
    const size_t fixed = lead.size() + middle.size();
    const size_t room = fixed < MESSAGE_WIDTH ? MESSAGE_WIDTH - fixed : 0;
    if (path.size() + other.size() <= room) return lead + path + middle + other;
    // The shorter path keeps its length when it fits in half the room.
    const size_t half = room / 2;
    // With room 50, lengths 60 and 10 get 40 and 10, 20 and 60 get 20 and 30, and 60 and 60 get 25
    // each.
    size_t first = room - std::min(other.size(), half);
    if (path.size() < first) first = path.size();
    const size_t second = room - first;
    return lead + shortpath(path, first) + middle + shortpath(other, second);
}
