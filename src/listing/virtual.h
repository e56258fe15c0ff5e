// The record store: an ordered list of fixed-size records held in memory chunks of 64
// records while the free-memory budget allows, and in the swap file virtdisk.$$$ (current
// directory) when it does not. The order lives in slottab, a table of 5-byte slots, so
// inserting and deleting move slots, never records. One store is open at a time.
#pragma once

#include <cstddef>
#include <cstdint>

// Slot kinds.
enum : uint8_t {
    VSLOT_INCHUNK = 0,    // record inside a memory chunk
    VSLOT_CHUNKHEAD = 1,  // record at the start of a memory chunk (owns the chunk)
    VSLOT_SWAP = 2,       // record in virtdisk.$$$
};

// One slot; also the entry format of virtdlte.$$$. For the memory kinds `where` is the
// record's place in memory as chunk number * 64 + record number within the chunk; for
// VSLOT_SWAP it is the byte offset of the record in virtdisk.$$$.
struct vslot {
    uint8_t kind;
    uint32_t where;
} __attribute__((packed));
static_assert(sizeof(vslot) == 5);
static_assert(offsetof(vslot, where) == 1);

constexpr unsigned VCHUNK_RECORDS = 64;
extern const char* const VIRTDISK_NAME;  // "virtdisk.$$$"
extern const char* const VIRTDLTE_NAME;  // "virtdlte.$$$"

extern vslot* slottab;  // `maximum` slots in record order; null while no store is open

// Open a store of `maximum` slots for records of `recsize` bytes. Each swap file is
// created when the store first writes to it. No memory for the slot table, or a swap file
// that cannot be created, ends the program. An open store is released first.
void virtinit(unsigned maximum, unsigned recsize);

// Store a record into a slot (append: the slot at index count). 0 stored, 1 beyond the
// last slot (the "maximum number of records" message was shown), -1 swap write failed.
int virtstore(vslot* slot, const void* record);
int virtstore(int index, const void* record);

// Copy a slot's record into buf. 0, or -1 when the swap file could not be read (reported
// through the retry window; buf is then zero-filled).
int virtfetch(const vslot* slot, void* buf);
int virtfetch(int index, void* buf);

// A slot's record where it lies in memory, to be read in place; null for a record in the
// swap file (virtfetch copies it out) and for a slot that is not the store's. Valid until
// the store changes.
const void* virtpeek(const vslot* slot);

// A slot's record read in place when it is in memory, else copied out of the swap file
// into `copy`: for the sorts and searches that read records millions of times. `record`
// is a packed record type of the store's record size.
template <typename record>
const record& virtrecord(const vslot* slot, record& copy) {
    if (const void* memory = virtpeek(slot)) return *static_cast<const record*>(memory);
    virtfetch(slot, &copy);
    return copy;
}

// Overwrite a slot's record. 0, or -1 when the swap write failed.
int virtupdate(const vslot* slot, const void* record);
int virtupdate(int index, const void* record);

// Store a record at `position` of a list of `count` records: it goes into slot count and
// is moved to position, the slots behind shifting up. 0, 1 store full, -1 swap failure.
int virtinsert(const void* record, int position, int count);

// Remove the record at `position` of a list of `count` records (its slot is logged to
// virtdlte.$$$, the slots behind shift down). 0, or -1 when the log could not be made or
// written: the record then stays.
int virtdelete(int position, int count);

// Release everything: chunks, the slot table, both swap files.
void virtfree(int count);

// Beep and show "Error: reached maximum number of records"; without a terminal also set
// `exitcode` to 1, since the caller gives its work up.
void virtfull();

// True while a store is open.
bool virtopen();
