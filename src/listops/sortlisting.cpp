#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "listing/entry.h"
#include "listing/virtual.h"
#include "listops/comparelines.h"

namespace {

constexpr uint32_t NOUNIT = UINT32_MAX;

// Entry line index -> its unit, for every index a record can hold. The table is kept from
// one sort to the next and only the indexes set are cleared: a hash map cost an
// allocation per entry.
class entryunits {
  public:
    explicit entryunits(size_t count) {
        if (table.empty()) table.assign(size_t{UINT16_MAX} + 1, NOUNIT);
        set.reserve(count);
    }
    ~entryunits() {
        for (const uint16_t line : set) table[line] = NOUNIT;
    }
    entryunits(const entryunits&) = delete;
    entryunits& operator=(const entryunits&) = delete;

    void put(uint16_t line, uint32_t unit) {
        if (table[line] == NOUNIT) set.push_back(line);
        table[line] = unit;
    }
    uint32_t get(uint16_t line) const { return table[line]; }

  private:
    static inline std::vector<uint32_t> table;
    std::vector<uint16_t> set;
};

// The units of a range, and the unit of each of its records. A unit is a line the sort
// moves, numbered in the order of the range (the number is its key's place); the records
// that move with it (the rest of a long line, its secondary lines and their rests) carry
// the same number. A secondary line joins the entry it belongs to (its owner's line index
// and name), wherever in the range that entry is; one whose entry is not there stays under
// the line it follows.
std::vector<sortkey> rangeunits(const vslot* first, int count, int order,
                                std::vector<uint32_t>& unitof) {
    struct entryname {
        char text[ENTRYNAME_MAX] = {};
    };
    std::vector<sortkey> units;
    std::vector<entryname> names;  // each unit's entry name, for its secondary lines
    units.reserve(static_cast<size_t>(count));
    names.reserve(static_cast<size_t>(count));
    entryunits entries(static_cast<size_t>(count));
    uint32_t follow = 0;  // the unit the last record joined
    fileentry rec;
    for (int i = 0; i < count; ++i) {
        virtfetch(first + i, &rec);
        if (!units.empty() && rec.kind == LINE_SECONDARY) {
            // The record's fields are packed: their values are copied, never bound to.
            const uint16_t ownerline = rec.sec.ownerline;
            const uint32_t owner = entries.get(ownerline);
            if (owner != NOUNIT &&
                std::strncmp(names[owner].text, rec.sec.ownername, ENTRYNAME_MAX) == 0)
                follow = owner;
        } else if (units.empty() || rec.kind != LINE_MORE) {
            follow = static_cast<uint32_t>(units.size());
            units.push_back(linekey(rec, static_cast<int>(follow), order));
            names.emplace_back();
            if (rec.kind == LINE_ENTRY) {
                std::memcpy(names.back().text, rec.ent.oldname,
                            strnlen(rec.ent.oldname, ENTRYNAME_MAX));
                const uint16_t lineno = rec.ent.lineno;
                entries.put(lineno, follow);
            }
        }
        unitof[static_cast<size_t>(i)] = follow;
    }
    return units;
}

}  // namespace

sortrange middlerange(int count) {
    fileentry rec;
    int leading = 0;
    while (leading < count) {
        virtfetch(leading, &rec);
        // The rest of a long heading line, and secondary lines before the first entry, stay
        // with the heading.
        if (rec.kind == LINE_ENTRY) break;
        ++leading;
    }
    // The trailer: text lines of fewer than 99 characters at the end, however many records
    // each takes.
    int end = count;
    while (end > leading) {
        int head = end - 1;
        size_t length = 0;
        for (;;) {
            virtfetch(head, &rec);
            length += strnlen(rec.txt.text, sizeof rec.txt.text);
            if (rec.kind != LINE_MORE || head == leading) break;
            --head;
        }
        if (rec.kind != LINE_TEXT || length >= TEXTLINE_MAX) break;
        end = head;
    }
    return {leading, end - leading};
}

void sortmiddle(const sortrange& range, int order) {
    vslot* const first = slottab + range.first;
    const size_t count = static_cast<size_t>(range.count);
    std::vector<uint32_t> unitof(count);
    std::vector<sortkey> units = rangeunits(first, range.count, order, unitof);
    std::sort(units.begin(), units.end(),
              [](const sortkey& a, const sortkey& b) { return comparelines(a, b) < 0; });
    // Each unit's records in their own order, the units in the sorted order: the place of
    // a unit's first record is the count of the records of the units before it.
    std::vector<uint32_t> place(units.size() + 1, 0);
    std::vector<uint32_t> rank(units.size());
    for (size_t p = 0; p < units.size(); ++p) rank[units[p].index] = static_cast<uint32_t>(p);
    for (const uint32_t unit : unitof) ++place[rank[unit] + 1];
    for (size_t p = 1; p < place.size(); ++p) place[p] += place[p - 1];
    std::vector<vslot> sorted(count);
    for (size_t i = 0; i < count; ++i) sorted[place[rank[unitof[i]]]++] = first[i];
    std::copy(sorted.begin(), sorted.end(), first);
}
