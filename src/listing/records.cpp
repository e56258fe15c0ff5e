#include "listing/records.h"

#include <cstdint>
#include <utility>

const void* searchkey = nullptr;
const void* searchelem = nullptr;

namespace {

constexpr size_t INSERTION_MAX = 5;  // ranges of this many records or fewer
constexpr int STACK_RANGES = 25;

size_t sortsize = 0;  // element size of the running sort, for swaprecs

struct range {
    uint8_t* first;
    uint8_t* last;
};

size_t records(const range& r, size_t size) {
    return static_cast<size_t>(r.last - r.first) / size + 1;
}

void insertionsort(const range& r, size_t size, reccompare compare, recswap swap) {
    for (uint8_t* p = r.first + size; p <= r.last; p += size)
        for (uint8_t* q = p; q > r.first && compare(q - size, q) > 0; q -= size) swap(q - size, q);
}

// Median of three (middle, second, last) as the pivot at the front; the partition scans
// rely on the second record and the last as sentinels. The pivot ends at j, in its final
// place; returns the two parts left to sort: the front up to j (j excluded), and i to
// the end.
std::pair<range, range> partition(const range& r, size_t size, reccompare compare, recswap swap) {
    uint8_t* const front = r.first;
    swap(front + (records(r, size) / 2) * size, front);
    uint8_t* i = front + size;
    uint8_t* j = r.last;
    if (compare(i, j) > 0) swap(i, j);
    if (compare(front, j) > 0) swap(front, j);
    if (compare(i, front) > 0) swap(i, front);
    uint8_t* const second = front + size;
    for (;;) {
        // The sentinels stop the scans at the last and the second record; the bounds
        // only matter for a compare routine that contradicts itself.
        do i += size;
        while (i < r.last && compare(i, front) < 0);
        do j -= size;
        while (j > second && compare(j, front) > 0);
        if (j < i) break;
        swap(i, j);
    }
    swap(front, j);
    return {range{front, j - size}, range{i, r.last}};
}

}  // namespace

void swaprecs(void* a, void* b) {
    uint8_t* x = static_cast<uint8_t*>(a);
    uint8_t* y = static_cast<uint8_t*>(b);
    for (size_t k = 0; k < sortsize; ++k) std::swap(x[k], y[k]);
}

void sortrecords(void* base, size_t count, size_t size, reccompare compare, recswap swap) {
    if (count < 2 || size == 0) return;
    sortsize = size;
    range stack[STACK_RANGES];
    int pending = 0;
    uint8_t* const start = static_cast<uint8_t*>(base);
    range current{start, start + (count - 1) * size};
    for (;;) {
        while (records(current, size) > INSERTION_MAX) {
            const auto [left, right] = partition(current, size, compare, swap);
            const bool leftlarger = records(left, size) > records(right, size);
            const range& larger = leftlarger ? left : right;
            const range& smaller = leftlarger ? right : left;
            if (pending < STACK_RANGES)
                stack[pending++] = larger;
            else
                insertionsort(larger, size, compare, swap);  // a full stack: finish it here
            current = smaller;
        }
        insertionsort(current, size, compare, swap);
        if (pending == 0) break;
        current = stack[--pending];
    }
}

const void* binsearch(const void* key, const void* base, size_t count, size_t size,
                      searchcompare compare) {
    if (count == 0) return nullptr;
    const uint8_t* const first = static_cast<const uint8_t*>(base);
    searchkey = key;
    searchelem = first;
    const int atfirst = compare();
    if (atfirst == 0) return first;
    if (atfirst < 0) return nullptr;
    size_t lo = 0;
    size_t hi = count;
    while (lo + 1 < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        searchelem = first + mid * size;
        const int c = compare();
        if (c == 0) return searchelem;
        if (c < 0)
            hi = mid;
        else
            lo = mid;
    }
    return nullptr;
}
