#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "listing/records.h"

namespace {

struct rec {
    int32_t key;
    int32_t seq;  // where the record started
};

int bykey(const void* a, const void* b) {
    const int32_t x = static_cast<const rec*>(a)->key;
    const int32_t y = static_cast<const rec*>(b)->key;
    return x < y ? -1 : x > y ? 1 : 0;
}

std::vector<rec> numbered(const std::vector<int32_t>& keys) {
    std::vector<rec> out;
    for (size_t i = 0; i < keys.size(); ++i) out.push_back({keys[i], static_cast<int32_t>(i)});
    return out;
}

void expectsorted(std::vector<rec> records) {
    std::vector<rec> expected = records;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const rec& a, const rec& b) { return a.key < b.key; });
    sortrecords(records.data(), records.size(), sizeof(rec), bykey, swaprecs);
    for (size_t i = 0; i < records.size(); ++i) ASSERT_EQ(records[i].key, expected[i].key) << i;
    // Nothing lost or doubled: the start positions are a permutation.
    std::vector<int32_t> seqs;
    for (const rec& r : records) seqs.push_back(r.seq);
    std::sort(seqs.begin(), seqs.end());
    for (size_t i = 0; i < seqs.size(); ++i) ASSERT_EQ(seqs[i], static_cast<int32_t>(i));
}

std::vector<int32_t> randomkeys(size_t n, int32_t range, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int32_t> dist(0, range - 1);
    std::vector<int32_t> keys(n);
    for (int32_t& k : keys) k = dist(gen);
    return keys;
}

TEST(SortRecords, SortsLikeASortedCopy) {
    std::vector<int32_t> ascending(3000);
    for (size_t i = 0; i < ascending.size(); ++i) ascending[i] = static_cast<int32_t>(i);
    std::vector<int32_t> descending(ascending.rbegin(), ascending.rend());
    const std::vector<std::vector<int32_t>> inputs = {
        {},
        {7},
        {5, 1, 4, 2, 3},
        {2, 1, 2, 1, 2, 1},
        randomkeys(7, 100, 1),
        randomkeys(1000, 1000000, 2),
        randomkeys(20000, 10, 3),  // many equal keys
        std::vector<int32_t>(5000, 42),
        ascending,
        descending,
    };
    for (const auto& keys : inputs) {
        SCOPED_TRACE(keys.size());
        expectsorted(numbered(keys));
    }
}

// Every swap the sort asks for, as record indexes.
std::vector<std::pair<long, long>> swaps;
rec* swapbase = nullptr;

void recordswap(void* a, void* b) {
    swaps.emplace_back(static_cast<rec*>(a) - swapbase, static_cast<rec*>(b) - swapbase);
    swaprecs(a, b);
}

TEST(SortRecords, FiveRecordsByInsertionOnly) {
    std::vector<rec> records = numbered({5, 3, 4, 1, 2});
    swaps.clear();
    swapbase = records.data();
    sortrecords(records.data(), records.size(), sizeof(rec), bykey, recordswap);
    ASSERT_FALSE(swaps.empty());
    for (const auto& [a, b] : swaps) EXPECT_EQ(std::labs(a - b), 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(records[static_cast<size_t>(i)].key, i + 1);

    // Six records start a partition: the middle record goes to the front first.
    records = numbered({6, 5, 4, 3, 2, 1});
    swaps.clear();
    swapbase = records.data();
    sortrecords(records.data(), records.size(), sizeof(rec), bykey, recordswap);
    ASSERT_FALSE(swaps.empty());
    EXPECT_EQ(swaps.front(), std::make_pair(3L, 0L));
}

// Traced by hand: the middle record (2d) becomes the pivot and ends at index 5; the part
// left of it (five records) is finished by insertion sort without the pivot, which
// decides where the equal keys land.
TEST(SortRecords, EqualKeysLandWhereThePartitionPutsThem) {
    std::vector<rec> records = numbered({1, 2, 0, 2, 0, 1, 2});
    sortrecords(records.data(), records.size(), sizeof(rec), bykey, swaprecs);
    const int32_t expected[] = {2, 4, 5, 0, 1, 3, 6};  // 0c 0e 1f 1a 2b 2d 2g
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].seq, expected[i]) << i;
}

TEST(SortRecords, NothingToDoForZeroOrOne) {
    rec one{9, 0};
    swaps.clear();
    swapbase = &one;
    sortrecords(&one, 1, sizeof(rec), bykey, recordswap);
    sortrecords(nullptr, 0, sizeof(rec), bykey, recordswap);
    EXPECT_TRUE(swaps.empty());
}

TEST(SortRecords, FiveByteSlotsWithSwapRecs) {
    // Records of the record store's slot size: the swap must move exactly 5 bytes.
    std::vector<uint8_t> slots;
    const std::vector<int32_t> keys = randomkeys(500, 256, 4);
    for (int32_t k : keys)
        for (int b = 0; b < 5; ++b) slots.push_back(static_cast<uint8_t>(b == 0 ? k : 0xA0 + b));
    sortrecords(
        slots.data(), keys.size(), 5,
        [](const void* a, const void* b) {
            return *static_cast<const uint8_t*>(a) - *static_cast<const uint8_t*>(b);
        },
        swaprecs);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            ASSERT_LE(slots[(i - 1) * 5], slots[i * 5]);
        }
        for (int b = 1; b < 5; ++b) ASSERT_EQ(slots[i * 5 + static_cast<size_t>(b)], 0xA0 + b);
    }
}

std::mt19937 chaos(7);

int contradictory(const void*, const void*) {
    return static_cast<int>(chaos() % 3) - 1;
}

// A compare routine that answers at random must not drive the scans off the array (the
// run under AddressSanitizer shows it); what is left is still a permutation.
TEST(SortRecords, ContradictoryCompareStaysInsideTheArray) {
    std::vector<rec> records = numbered(randomkeys(2000, 50, 5));
    sortrecords(records.data(), records.size(), sizeof(rec), contradictory, swaprecs);
    std::vector<int32_t> seqs;
    for (const rec& r : records) seqs.push_back(r.seq);
    std::sort(seqs.begin(), seqs.end());
    for (size_t i = 0; i < seqs.size(); ++i) ASSERT_EQ(seqs[i], static_cast<int32_t>(i));
}

int comparekey() {
    const int32_t key = *static_cast<const int32_t*>(searchkey);
    const int32_t elem = *static_cast<const int32_t*>(searchelem);
    return key < elem ? -1 : key > elem ? 1 : 0;
}

TEST(BinSearch, FindsPresentKeysOnly) {
    const int32_t sorted[] = {3, 8, 15, 22, 40, 41, 77};
    const size_t count = sizeof sorted / sizeof sorted[0];
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(binsearch(&sorted[i], sorted, count, sizeof sorted[0], comparekey), &sorted[i]);
    for (int32_t missing : {0, 4, 16, 39, 42, 78, 1000})
        EXPECT_EQ(binsearch(&missing, sorted, count, sizeof sorted[0], comparekey), nullptr)
            << missing;
    const int32_t key = 3;
    EXPECT_EQ(binsearch(&key, sorted, 0, sizeof sorted[0], comparekey), nullptr);
    EXPECT_EQ(binsearch(&key, sorted, 1, sizeof sorted[0], comparekey), &sorted[0]);
    const int32_t eight = 8;
    EXPECT_EQ(binsearch(&eight, sorted, 1, sizeof sorted[0], comparekey), nullptr);
}

}  // namespace
