#include "listing/virtual.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fileio/faultinject.h"
#include "fileio/progstate.h"
#include "hostcfg/boardfixture.h"
#include "platform/console.h"
#include "platform/memory.h"

namespace {

constexpr unsigned RECSIZE = 102;
constexpr uint16_t KEY_ESCAPE = 0x011B;

using record = std::array<uint8_t, RECSIZE>;

// Byte i is n * 7 + i cut to eight bits: record 3 starts 21, 22, 23. Since 7 is odd, two numbers
// give the same record only when they differ by a multiple of 256, so the few numbers that order()
// tries stay distinct.
record numbered(int n) {
    record r;
    for (unsigned i = 0; i < RECSIZE; ++i) r[i] = static_cast<uint8_t>(n * 7 + i);
    return r;
}

record fetched(int index) {
    record r;
    EXPECT_EQ(virtfetch(index, r.data()), 0) << "slot " << index;
    return r;
}

// The order of the records in the store, by the number each was made from.
std::vector<int> order(int count, int made) {
    std::vector<int> seen;
    for (int i = 0; i < count; ++i) {
        const record r = fetched(i);
        // Stays -1 when the slot holds no record made from a number below made, so a damaged
        // record shows up in the compared list.
        int which = -1;
        for (int n = 0; n < made; ++n) {
            if (r == numbered(n)) which = n;
        }
        seen.push_back(which);
    }
    return seen;
}

class virtualstore : public boardfixture {
  protected:
    // The store is closed before the base fixture is torn down. A test that already called
    // virtfree comes through here too, so the call must also work on a closed store.
    void TearDown() override {
        virtfree(0);
        clearfaults();
        boardfixture::TearDown();
    }

    // A budget that leaves room for the slot table and exactly one chunk above the
    // reserve (128 records + 1 KB), so that everything after the first chunk spills.
    static void onechunkbudget(unsigned maximum) {
        // For 102-byte records the reserve is 128 * 102 + 1024 = 14080 bytes and the chunk 64 *
        // 102 = 6528. Once the table and that chunk are taken, exactly 14080 bytes remain, and a
        // second chunk would cut into them. maximum must match the count given to virtinit.
        memsetbudget(maximum * sizeof(vslot) + (128 * RECSIZE + 1024) + 64 * RECSIZE);
    }
};

TEST_F(virtualstore, RefusesTheRecordAfterTheLastSlot) {
    virtinit(1000, RECSIZE);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(virtstore(i, numbered(i).data()), 0);
    headlesskeys({KEY_ESCAPE});
    EXPECT_EQ(virtstore(1000, numbered(1000).data()), 1);
    EXPECT_TRUE(shown("Error: reached maximum number of records"));
    headlesskeys({KEY_ESCAPE});
    // Position 0 is valid, so it is the count of 1000, equal to the number of slots, that makes
    // this fail; the result is 1 and not the -1 of a bad position.
    EXPECT_EQ(virtinsert(numbered(1).data(), 0, 1000), 1);
    EXPECT_EQ(fetched(999), numbered(999));
}

// A batch run's exit code tells the run failed, on a terminal (headless here) as well as
// without one, where the message is a plain line; in the menu the operator has seen it.
TEST_F(virtualstore, FullStoreFailsABatchRunWhereverItRuns) {
    struct runcase {
        consolekind kind;
        uint8_t batch;
        uint8_t exit;
    };
    const runcase cases[] = {
        {consolekind::headless, 0, 0},
        {consolekind::headless, 1, 1},
        {consolekind::batch, 1, 1},
    };
    for (const runcase& c : cases) {
        SCOPED_TRACE(int{c.batch});
        consoleclose();
        ASSERT_EQ(consoleopen(c.kind), 0);
        batchmode = c.batch;
        exitcode = 0;
        virtinit(2, RECSIZE);
        for (int i = 0; i < 2; ++i) ASSERT_EQ(virtstore(i, numbered(i).data()), 0);
        headlesskeys({KEY_ESCAPE});
        testing::internal::CaptureStdout();
        EXPECT_EQ(virtstore(2, numbered(2).data()), 1);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("Error: reached maximum number of records\n") != std::string::npos,
                  c.kind == consolekind::batch);
        EXPECT_EQ(exitcode, c.exit);
        virtfree(0);
    }
    batchmode = 0;
    exitcode = 0;
}

TEST_F(virtualstore, SpillsToTheSwapFileWhenMemoryIsAtTheReserve) {
    onechunkbudget(1000);
    virtinit(1000, RECSIZE);
    for (int i = 0; i < 70; ++i) ASSERT_EQ(virtstore(i, numbered(i).data()), 0);
    EXPECT_EQ(slottab[0].kind, VSLOT_CHUNKHEAD);
    for (int i = 1; i < 64; ++i) EXPECT_EQ(slottab[i].kind, VSLOT_INCHUNK) << i;
    for (int i = 64; i < 70; ++i) {
        // Slot 64 is the first outside the chunk and starts the swap file at offset 0; slot 66
        // lies at 2 * 102 = 204.
        EXPECT_EQ(slottab[i].kind, VSLOT_SWAP) << i;
        EXPECT_EQ(slottab[i].where, (i - 64) * RECSIZE) << i;
    }
    for (int i = 0; i < 70; ++i) EXPECT_EQ(fetched(i), numbered(i)) << i;
    // Records in memory can be read in place; those in the swap file only copied out.
    for (int i : {0, 1, 63}) {
        const void* memory = virtpeek(slottab + i);
        ASSERT_NE(memory, nullptr) << i;
        EXPECT_EQ(std::memcmp(memory, numbered(i).data(), RECSIZE), 0) << i;
    }
    EXPECT_EQ(virtpeek(slottab + 64), nullptr);
    EXPECT_EQ(virtpeek(nullptr), nullptr);

    const std::string swap = readfile(VIRTDISK_NAME);
    ASSERT_EQ(swap.size(), 6 * RECSIZE);
    EXPECT_EQ(std::memcmp(swap.data() + RECSIZE, numbered(65).data(), RECSIZE), 0);

    // One update goes to a swap slot and one to a chunk slot; record 67, which follows 66 in the
    // file, shows that the write did not run over its neighbour.
    ASSERT_EQ(virtupdate(66, numbered(500).data()), 0);
    ASSERT_EQ(virtupdate(3, numbered(501).data()), 0);
    EXPECT_EQ(fetched(66), numbered(500));
    EXPECT_EQ(fetched(3), numbered(501));
    EXPECT_EQ(fetched(67), numbered(67));
}

TEST_F(virtualstore, ChunkOfADeletedOwnerStaysForItsOtherRecords) {
    virtinit(100, RECSIZE);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(virtstore(i, numbered(i).data()), 0);
    ASSERT_EQ(slottab[0].kind, VSLOT_CHUNKHEAD);
    ASSERT_EQ(virtdelete(0, 5), 0);
    EXPECT_EQ(order(4, 5), (std::vector<int>{1, 2, 3, 4}));
    const std::string log = readfile(VIRTDLTE_NAME);
    // The deleted slot owned the chunk that four live records still use, so its descriptor is kept
    // in this file, one vslot long with the kind in the first byte.
    ASSERT_EQ(log.size(), sizeof(vslot));
    EXPECT_EQ(static_cast<uint8_t>(log[0]), VSLOT_CHUNKHEAD);
    // The chunk still fills up behind the deleted owner.
    ASSERT_EQ(virtstore(4, numbered(5).data()), 0);
    EXPECT_EQ(slottab[4].kind, VSLOT_INCHUNK);
    EXPECT_EQ(order(5, 6), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(virtualstore, InsertAndDeleteMoveSlotsNotRecords) {
    virtinit(100, RECSIZE);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(virtstore(i, numbered(i).data()), 0);
    ASSERT_EQ(virtinsert(numbered(9).data(), 0, 5), 0);
    EXPECT_EQ(order(6, 10), (std::vector<int>{9, 0, 1, 2, 3, 4}));
    EXPECT_EQ(slottab[0].where, 5u);  // placed as the sixth record of the chunk

    // A position equal to the count appends; the next insert, at 3 of 7, shifts slots 3 to 6 up by
    // one.
    ASSERT_EQ(virtinsert(numbered(8).data(), 6, 6), 0);
    ASSERT_EQ(virtinsert(numbered(7).data(), 3, 7), 0);
    EXPECT_EQ(order(8, 10), (std::vector<int>{9, 0, 1, 7, 2, 3, 4, 8}));
    ASSERT_EQ(virtdelete(7, 8), 0);
    ASSERT_EQ(virtdelete(3, 7), 0);
    EXPECT_EQ(order(6, 10), (std::vector<int>{9, 0, 1, 2, 3, 4}));

    EXPECT_EQ(virtinsert(numbered(1).data(), 7, 6), -1);  // past the end of the list
    // Deleting needs an existing record, so an index equal to the count, which an insert accepts,
    // is refused here.
    EXPECT_EQ(virtdelete(6, 6), -1);
    EXPECT_EQ(order(6, 10), (std::vector<int>{9, 0, 1, 2, 3, 4}));
}

// Each swap file is made when the store first writes to it: a store that fits in memory
// and deletes nothing adds no name to the current directory.
TEST_F(virtualstore, FreeRemovesBothSwapFilesAndGivesTheMemoryBack) {
    const uint64_t before = memfree();
    onechunkbudget(200);
    const uint64_t budget = memfree();
    virtinit(200, RECSIZE);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(virtstore(i, numbered(i).data()), 0);
    EXPECT_FALSE(exists(VIRTDISK_NAME));
    EXPECT_FALSE(exists(VIRTDLTE_NAME));
    for (int i = 64; i < 100; ++i) ASSERT_EQ(virtstore(i, numbered(i).data()), 0);
    EXPECT_TRUE(exists(VIRTDISK_NAME));
    EXPECT_FALSE(exists(VIRTDLTE_NAME));
    ASSERT_EQ(virtdelete(10, 100), 0);
    EXPECT_TRUE(exists(VIRTDLTE_NAME));
    EXPECT_EQ(fetched(98), numbered(99));
    virtfree(99);
    EXPECT_FALSE(exists(VIRTDISK_NAME));
    EXPECT_FALSE(exists(VIRTDLTE_NAME));
    EXPECT_EQ(memfree(), budget);
    EXPECT_EQ(slottab, nullptr);
    EXPECT_FALSE(virtopen());
    EXPECT_NE(before, 0u);
}

// The next store reuses the slot table of the last one, also when it has fewer or a few
// more slots: it still starts with every slot zeroed, whatever the last store left in it,
// and ends at its own last slot, not at the table's.
TEST_F(virtualstore, AStoreStartsWithZeroedSlots) {
    for (const unsigned maximum : {100u, 100u, 80u, 101u, 160u, 90u}) {
        virtinit(maximum, RECSIZE);
        for (unsigned i = 0; i < maximum; ++i) {
            EXPECT_EQ(slottab[i].kind, 0) << maximum << " " << i;
            EXPECT_EQ(slottab[i].where, 0u) << maximum << " " << i;
        }
        for (int i = 0; i < 70; ++i) ASSERT_EQ(virtstore(i, numbered(i).data()), 0);
        ASSERT_EQ(virtinsert(numbered(99).data(), 0, 70), 0);
        for (int i = 71; i < static_cast<int>(maximum); ++i)
            ASSERT_EQ(virtstore(i, numbered(i).data()), 0);
        headlesskeys({KEY_ESCAPE});
        EXPECT_EQ(virtstore(static_cast<int>(maximum), numbered(0).data()), 1) << maximum;
        headlesskeys({KEY_ESCAPE});
        EXPECT_EQ(virtstore(slottab + maximum, numbered(0).data()), 1) << maximum;
        virtfree(static_cast<int>(maximum));
    }
}

TEST_F(virtualstore, StoringASlotAnewLosesNoChunk) {
    virtinit(10, RECSIZE);
    for (int round = 0; round < 200; ++round) {
        ASSERT_EQ(virtstore(0, numbered(round).data()), 0);
    }
    EXPECT_EQ(fetched(0), numbered(199));
    // virtfree in TearDown releases the chunks no slot points at any more; the leak
    // checker of the sanitizer build would report one that was lost.
}

TEST_F(virtualstore, FailedSwapReadIsReportedAndGivesNoStaleRecord) {
    onechunkbudget(100);
    virtinit(100, RECSIZE);
    for (int i = 0; i < 65; ++i) ASSERT_EQ(virtstore(i, numbered(i).data()), 0);
    ASSERT_EQ(slottab[64].kind, VSLOT_SWAP);
    std::filesystem::resize_file(pathof(VIRTDISK_NAME), 0);
    headlesskeys({KEY_ESCAPE});
    record r;
    // A filler other than zero, so that the comparison with an all-zero record proves that the
    // failed fetch cleared the buffer.
    r.fill(0xAA);
    EXPECT_EQ(virtfetch(64, r.data()), -1);
    EXPECT_EQ(r, record{});
    EXPECT_TRUE(shown("Reading"));
    EXPECT_TRUE(shown(VIRTDISK_NAME));
}

TEST_F(virtualstore, FailedSwapWriteIsRefused) {
    onechunkbudget(100);
    virtinit(100, RECSIZE);
    for (int i = 0; i < 65; ++i) ASSERT_EQ(virtstore(i, numbered(i).data()), 0);
    injectfaults(1, 5, 3);  // access denied, not retryable
    headlesskeys({KEY_ESCAPE});
    EXPECT_EQ(virtstore(65, numbered(65).data()), -1);
    // Nothing was placed: the next record takes the next place in the swap file.
    ASSERT_EQ(virtstore(65, numbered(66).data()), 0);
    EXPECT_EQ(slottab[65].where, RECSIZE);
    EXPECT_EQ(fetched(65), numbered(66));
}

// A swap file that cannot be made ends the program, at the first record that goes to it.
// However the run ends, no swap file stays behind: at exit() (a fatal error ends the
// program that way) and on the signals that end it from outside.
TEST_F(virtualstore, SwapFilesGoWhenTheRunEndsWithTheStoreOpen) {
    struct ending {
        const char* what;
        void (*end)();
    } const endings[] = {
        {"exit", [] { std::exit(1); }},
        {"SIGTERM", [] { raise(SIGTERM); }},
        {"SIGHUP", [] { raise(SIGHUP); }},
    };
    for (const ending& e : endings) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            onechunkbudget(100);
            virtinit(100, RECSIZE);
            for (int i = 0; i < 65; ++i) virtstore(i, numbered(i).data());
            virtdelete(0, 65);
            if (!exists(VIRTDISK_NAME) || !exists(VIRTDLTE_NAME)) _exit(99);
            e.end();
            _exit(98);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_NE(status, 99 << 8) << e.what << ": the swap files were not made";
        EXPECT_NE(status, 98 << 8) << e.what;
        EXPECT_FALSE(exists(VIRTDISK_NAME)) << e.what;
        EXPECT_FALSE(exists(VIRTDLTE_NAME)) << e.what;
    }
}

TEST_F(virtualstore, SmallRecordsOfTheScan) {
    virtinit(10000, 22);
    std::vector<uint8_t> rec(22);
    for (int i = 0; i < 10000; ++i) {
        std::memcpy(rec.data(), &i, sizeof i);
        ASSERT_EQ(virtstore(i, rec.data()), 0);
    }
    for (int i = 0; i < 10000; i += 997) {
        ASSERT_EQ(virtfetch(i, rec.data()), 0);
        int back;
        std::memcpy(&back, rec.data(), sizeof back);
        EXPECT_EQ(back, i);
    }
}

TEST_F(virtualstore, NoMemoryForTheSlotTableEndsTheProgram) {
    memsetbudget(4999);
    // The exit happens in a child process, so this one can go on and show that a single byte more
    // is enough: 1000 slots take 5000 bytes, five each.
    EXPECT_EXIT(virtinit(1000, RECSIZE), ::testing::ExitedWithCode(1),
                "insufficient memory for virtual memory table: Cannot allocate memory");
    memsetbudget(5000);
    virtinit(1000, RECSIZE);
    EXPECT_TRUE(virtopen());
}

// A swap file is made at the first record that spills (virtdisk.$$$) or the first delete
// (virtdlte.$$$); one that cannot be made ends the run, saying why.
TEST_F(virtualstore, SwapFilesThatCannotBeMadeEndTheRunSayingWhy) {
    struct failcase {
        int skip;  // checked calls that succeed first
        uint16_t error;
        const char* said;
    };
    const failcase cases[] = {
        {0, 5, "swap file virtdisk\\.\\$\\$\\$ could not be made \\(Access denied\\)"},
        {1, 29, "swap file virtdisk\\.\\$\\$\\$ could not be made \\(Write fault\\)"},
    };
    for (const failcase& c : cases) {
        EXPECT_EXIT(
            {
                onechunkbudget(100);
                virtinit(100, RECSIZE);
                for (int i = 0; i < 64; ++i) virtstore(i, numbered(i).data());
                headlesskeys({KEY_ESCAPE});
                injectfaults(1, c.error, 3, 0, c.skip);
                virtstore(64, numbered(64).data());
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), c.said)
            << c.skip;
    }
}

// The delete log is first needed by a line deleted in the editor: one that cannot be made
// refuses that delete and keeps every record, and a later delete makes it.
TEST_F(virtualstore, ADeleteLogThatCannotBeMadeKeepsTheRecord) {
    onechunkbudget(100);
    virtinit(100, RECSIZE);
    for (int i = 0; i < 3; ++i) virtstore(i, numbered(i).data());
    headlesskeys({KEY_ESCAPE});
    injectfaults(1, 29, 3, 0, 0);
    EXPECT_EQ(virtdelete(0, 3), -1);
    EXPECT_EQ(order(3, 3), (std::vector<int>{0, 1, 2}));
    clearfaults();
    EXPECT_EQ(virtdelete(0, 3), 0);
    EXPECT_EQ(order(2, 3), (std::vector<int>{1, 2}));
}

}  // namespace
