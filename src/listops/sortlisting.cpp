#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "listing/entry.h"
#include "listing/records.h"
#include "listing/virtual.h"
#include "listops/comparelines.h"

namespace {

// A text record whose last word is set (a text of 99 characters) ends the trailer scan.
bool trailertext(const fileentry& rec) {
    return rec.kind == LINE_TEXT && rec.txt.text[98] == '\0' && rec.txt.text[99] == '\0';
}

uint64_t slotkey(const vslot& slot) {
    uint64_t key = 0;
    std::memcpy(&key, &slot, sizeof slot);
    return key;
}

}  // namespace

sortrange middlerange(int count) {
    fileentry rec;
    int leading = 0;
    while (leading < count) {
        virtfetch(leading, &rec);
        // The rest of a long heading line stays with it.
        if (rec.kind != LINE_TEXT && rec.kind != LINE_MORE) break;
        ++leading;
    }
    int end = count;
    while (end > leading) {
        virtfetch(end - 1, &rec);
        if (!trailertext(rec)) break;
        --end;
    }
    return {leading, end - leading};
}

// Only the first record of each line is sorted: the LINE_MORE records of a long line are
// taken out of the range and put back behind their line's record where it went.
void sortmiddle(const sortrange& range, int order) {
    sortorder = order;
    vslot* const first = slottab + range.first;
    std::unordered_map<uint64_t, std::vector<vslot>> rests;
    int heads = 0;
    fileentry rec;
    for (int i = 0; i < range.count; ++i) {
        virtfetch(first + i, &rec);
        if (rec.kind == LINE_MORE && heads > 0) {
            rests[slotkey(first[heads - 1])].push_back(first[i]);
        } else {
            first[heads++] = first[i];
        }
    }
    sortrecords(first, static_cast<size_t>(heads), sizeof(vslot), comparelines, swaprecs);
    if (rests.empty()) return;
    std::vector<vslot> sorted(first, first + heads);
    int at = 0;
    for (const vslot& head : sorted) {
        first[at++] = head;
        const auto rest = rests.find(slotkey(head));
        if (rest == rests.end()) continue;
        for (const vslot& piece : rest->second) first[at++] = piece;
    }
}
