#include "listing/virtual.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "fileio/checked.h"
#include "fileio/progstate.h"
#include "kit/fatal.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "platform/dos.h"
#include "platform/exitfiles.h"
#include "platform/memory.h"

const char* const VIRTDISK_NAME = "virtdisk.$$$";
const char* const VIRTDLTE_NAME = "virtdlte.$$$";

vslot* slottab = nullptr;

namespace {

struct swapstate {
    const char* name;
    int handle = -1;       // -1 until the first record (or slot) goes to the file
    std::string hostpath;  // for the removal at the end of the run
};

struct storestate {
    bool open = false;
    unsigned recsize = 0;
    unsigned maximum = 0;
    std::vector<uint8_t*> chunks;  // by chunk number; null once freed
    unsigned fill = 0;             // offset of the last record placed in the current chunk
    unsigned chunkend = 0;         // the current chunk is full when fill reaches it
    unsigned chunksize = 0;
    uint32_t reserve = 0;  // free memory kept for the rest of the program
    uint32_t swapoffset = 0;
    swapstate swap{VIRTDISK_NAME, -1, {}};
    swapstate deletelog{VIRTDLTE_NAME, -1, {}};
    unsigned deleted = 0;
    unsigned touched = 0;  // slots below this one may have been written
};

storestate store;

// The slot table of the last store, kept for the next one: a batch run opens a store of
// 32,000 slots for each of thousands of listings, and zeroing a new table each time was a
// fifth of the run. Only the slots the last store wrote are cleared again. Listings of one
// line limit ask for a few slots more or less (one per piece of a long line), so a table
// is made with some slots to spare and serves any store up to its size that needs at
// least half of it.
struct sparetable {
    std::unique_ptr<vslot[]> table;
    unsigned slots = 0;  // the table's own size, at least the store's maximum
    unsigned touched = 0;
};

sparetable spare;
unsigned tableslots = 0;  // the size of the open store's table

// A zeroed slot table of at least `maximum` slots (and one); null when there is no memory.
vslot* takeslottable(unsigned maximum) {
    const unsigned slots = maximum == 0 ? 1 : maximum;
    if (spare.table != nullptr && spare.slots >= slots && spare.slots / 2 <= slots) {
        std::memset(spare.table.get(), 0, static_cast<size_t>(spare.touched) * sizeof(vslot));
        tableslots = spare.slots;
        return spare.table.release();
    }
    spare = sparetable{};
    const unsigned made = slots + slots / 64;
    auto* table = new (std::nothrow) vslot[made];
    if (table != nullptr) std::memset(table, 0, static_cast<size_t>(made) * sizeof(vslot));
    tableslots = made;
    return table;
}

// True when `slot` is one of the slots of the open store.
// One unsigned range check covers a closed store (no slots), a null slot and one below
// the table, as the sorts ask this for every record they compare.
bool ownslot(const vslot* slot) {
    const uintptr_t offset =
        reinterpret_cast<uintptr_t>(slot) - reinterpret_cast<uintptr_t>(slottab);
    return offset < uintptr_t{store.maximum} * sizeof(vslot) && offset % sizeof(vslot) == 0;
}

// The memory of a record in a chunk, or null when the slot names no live chunk.
uint8_t* recordmemory(const vslot& slot) {
    const uint32_t chunk = slot.where / VCHUNK_RECORDS;
    const uint32_t within = slot.where % VCHUNK_RECORDS;
    if (chunk >= store.chunks.size() || store.chunks[chunk] == nullptr) return nullptr;
    return store.chunks[chunk] + within * store.recsize;
}

// A positioned transfer of a swap file. The transfer itself is a checked operation (it
// has run the retry policy when it fails); a failed seek or a short read is put through
// the retry policy here. 0, or -1 when given up.
template <typename transfer>
int swapio(int handle, const char* name, uint32_t offset, const char* opname, transfer move) {
    int count = 0;
    for (;;) {
        if (dosseek(handle, static_cast<int32_t>(offset), 0) == static_cast<int32_t>(offset)) {
            const int result = move();
            if (result == 0) return 0;
            if (result < 0) return -1;
            lasterror = 40;  // the record is not all there
            erraction = 3;
        } else {
            doserror();
        }
        count = fileerror(count, name, opname);
        if (count < 0) return -1;
    }
}

int swapwrite(int handle, const char* name, uint32_t offset, const void* buf, unsigned n) {
    return swapio(handle, name, offset, OP_WRITING, [&] { return chkwrite(handle, buf, n); });
}

int swapread(int handle, const char* name, uint32_t offset, void* buf, unsigned n) {
    return swapio(handle, name, offset, OP_READING, [&] {
        const int got = chkread(handle, buf, n);
        return got < 0 ? -1 : (got == static_cast<int>(n) ? 0 : 1);
    });
}

// A new chunk within the free-memory budget; false when memory is at the reserve or the
// allocation fails, and the record goes to the swap file instead.
bool openchunk() {
    if (memfree() <= store.reserve) return false;
    if (!memtake(store.chunksize)) return false;
    auto* block = new (std::nothrow) uint8_t[store.chunksize];
    if (block == nullptr) {
        memgive(store.chunksize);
        return false;
    }
    store.chunks.push_back(block);
    store.fill = 0;
    return true;
}

// An empty swap file, opened in place for reading and writing. The create is closed at
// once so that the file exists under its own name while the store uses it (a created
// file only takes its name when it is closed). -1 when either step was given up.
int createswap(const char* name) {
    const int created = chkcreate(name, OPEN_WRITE | OPEN_OWNFILE, 0);
    if (created < 0 || chkclose(created) != 0) return -1;
    return chkopen(name, OPEN_READWRITE | SHARE_DENYALL);
}

// Without its swap files the store cannot hold a listing: the store is released and the
// run ends, saying why.
[[noreturn]] void swapfailed(const char* name) {
    const std::string why = std::string("TLVFiler ends: the swap file ") + name +
                            " could not be made (" + errtext(nullptr) + ")\n";
    virtfree(0);  // the records are given up with the program
    endrun(why);
}

// A swap file is made when the store first needs it, so that a store that fits in memory
// adds no name to the current directory, and is removed however the run ends. A create
// given up ends the program, as it did when both files were made with the store, unless
// `fatal` is false: then -1, and the next need tries again.
int swapfile(swapstate& swap, bool fatal = true) {
    if (swap.handle >= 0) return swap.handle;
    swap.handle = createswap(swap.name);
    if (swap.handle < 0 && !fatal) return -1;
    if (swap.handle < 0) swapfailed(swap.name);
    if (dostolinux(swap.name, swap.hostpath) == 0) exitfileadd(swap.hostpath);
    return swap.handle;
}

void removeswap(swapstate& swap) {
    if (swap.handle < 0) return;
    dosclose(swap.handle);
    dosdelete(swap.name);
    exitfileforget(swap.hostpath);
}

int slotindex(int index, const vslot** slot) {
    if (!store.open || index < 0 || static_cast<unsigned>(index) >= store.maximum) return -1;
    *slot = slottab + index;
    return 0;
}

}  // namespace

bool virtopen() {
    return store.open;
}

void virtinit(unsigned maximum, unsigned recsize) {
    if (store.open) virtfree(0);
    store.recsize = recsize == 0 ? 1 : recsize;
    store.chunkend = (VCHUNK_RECORDS - 1) * store.recsize;
    store.fill = store.chunkend;
    store.chunksize = VCHUNK_RECORDS * store.recsize;
    store.reserve = 128 * store.recsize + 1024;
    store.swapoffset = 0;
    store.deleted = 0;
    const uint64_t tablebytes = static_cast<uint64_t>(maximum) * sizeof(vslot);
    if (!memtake(tablebytes) || (slottab = takeslottable(maximum)) == nullptr) {
        errno = ENOMEM;
        fatalerror("virtual", "insufficient memory for virtual memory table", "virtual.cpp", 175);
    }
    store.maximum = maximum;
    store.open = true;
}

int virtstore(vslot* slot, const void* record) {
    if (!ownslot(slot)) {
        if (!store.open) return -1;
        virtfull();
        return 1;
    }
    const auto index = static_cast<unsigned>(slot - slottab);
    if (index >= store.touched) store.touched = index + 1;
    vslot placed{};
    if (store.fill == store.chunkend) {
        if (!openchunk()) {
            if (swapwrite(swapfile(store.swap), VIRTDISK_NAME, store.swapoffset, record,
                          store.recsize) != 0) {
                return -1;
            }
            slot->kind = VSLOT_SWAP;
            slot->where = store.swapoffset;
            store.swapoffset += store.recsize;
            return 0;
        }
        placed.kind = VSLOT_CHUNKHEAD;
    } else {
        store.fill += store.recsize;
        placed.kind = VSLOT_INCHUNK;
    }
    const auto chunk = static_cast<uint32_t>(store.chunks.size() - 1);
    placed.where = chunk * VCHUNK_RECORDS + store.fill / store.recsize;
    *slot = placed;
    std::memcpy(recordmemory(placed), record, store.recsize);
    return 0;
}

int virtstore(int index, const void* record) {
    if (!store.open) return -1;
    if (index < 0 || static_cast<unsigned>(index) >= store.maximum) {
        virtfull();
        return 1;
    }
    return virtstore(slottab + index, record);
}

int virtfetch(const vslot* slot, void* buf) {
    if (ownslot(slot)) {
        if (slot->kind == VSLOT_SWAP) {
            if (swapread(store.swap.handle, VIRTDISK_NAME, slot->where, buf, store.recsize) == 0) {
                return 0;
            }
        } else if (const uint8_t* memory = recordmemory(*slot)) {
            std::memcpy(buf, memory, store.recsize);
            return 0;
        }
    }
    if (store.open) std::memset(buf, 0, store.recsize);
    return -1;
}

const void* virtpeek(const vslot* slot) {
    if (!ownslot(slot) || slot->kind == VSLOT_SWAP) return nullptr;
    return recordmemory(*slot);
}

int virtfetch(int index, void* buf) {
    const vslot* slot = nullptr;
    if (slotindex(index, &slot) != 0) return -1;
    return virtfetch(slot, buf);
}

int virtupdate(const vslot* slot, const void* record) {
    if (!ownslot(slot)) return -1;
    if (slot->kind == VSLOT_SWAP) {
        return swapwrite(store.swap.handle, VIRTDISK_NAME, slot->where, record, store.recsize);
    }
    uint8_t* memory = recordmemory(*slot);
    if (memory == nullptr) return -1;
    std::memcpy(memory, record, store.recsize);
    return 0;
}

int virtupdate(int index, const void* record) {
    const vslot* slot = nullptr;
    if (slotindex(index, &slot) != 0) return -1;
    return virtupdate(slot, record);
}

int virtinsert(const void* record, int position, int count) {
    if (!store.open || count < 0 || position < 0 || position > count) return -1;
    if (static_cast<unsigned>(count) + 1 > store.maximum) {
        virtfull();
        return 1;
    }
    const int stored = virtstore(slottab + count, record);
    if (stored != 0) return stored;
    const vslot saved = slottab[count];
    std::memmove(slottab + position + 1, slottab + position,
                 static_cast<size_t>(count - position) * sizeof(vslot));
    slottab[position] = saved;
    return 0;
}

int virtdelete(int position, int count) {
    if (!store.open || position < 0 || position >= count ||
        static_cast<unsigned>(count) > store.maximum) {
        return -1;
    }
    // The delete log is first needed by a line deleted in the editor, with edits not yet
    // saved: one that cannot be made refuses the delete and keeps the store, where ending
    // the run would lose the edits.
    const int log = swapfile(store.deletelog, false);
    if (log < 0 ||
        swapwrite(log, VIRTDLTE_NAME, static_cast<uint32_t>(store.deleted * sizeof(vslot)),
                  slottab + position, sizeof(vslot)) != 0) {
        return -1;
    }
    ++store.deleted;
    std::memmove(slottab + position, slottab + position + 1,
                 static_cast<size_t>(count - position - 1) * sizeof(vslot));
    return 0;
}

// Every chunk is freed from the chunk table, which also holds the chunks of deleted
// owners and of slots that were stored anew, so none is lost or freed twice.
void virtfree(int) {
    if (!store.open) return;
    for (uint8_t*& chunk : store.chunks) {
        if (chunk == nullptr) continue;
        delete[] chunk;
        chunk = nullptr;
        memgive(store.chunksize);
    }
    spare.table.reset(slottab);
    spare.slots = tableslots;
    spare.touched = store.touched;
    slottab = nullptr;
    memgive(static_cast<uint64_t>(store.maximum) * sizeof(vslot));
    removeswap(store.swap);
    removeswap(store.deletelog);
    store = storestate{};
}

void virtfull() {
    msgnotice("Error: reached maximum number of records");
    // Every caller gives its listing or scan up here: a batch run's exit code tells that
    // the work was not done.
    batchfailed();
}
