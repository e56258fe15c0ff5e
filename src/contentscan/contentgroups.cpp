/*
 * Narrows the files of a walk down to groups with identical bytes, doing the cheap tests first.
 * comparison::run drops extra hard links and empty files, sorts by size, and passes each run of
 * equal sizes through bysize, bywhole and confirm, where eachrun cuts the sorted keys into runs at
 * every stage. Only confirm adds groups, after comparing bytes; a file that fails to read at some
 * stage goes to the unread list and takes no further part. After each file or pair, tick reports
 * progress and asks whether to stop, and a false result then travels back up through all the
 * stages.
 */
#include "contentscan/contentgroups.h"

#include <xxhash.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "contentscan/contentread.h"

namespace {

constexpr size_t FIRST_BYTES = 4096;
constexpr size_t BLOCK = 256 * 1024;  // one read; the byte compare holds two

enum class verdict { equal, different, firstfailed, secondfailed };

// For each run of two or more equal keys in `keyed` (sorted by key), the key and the
// run's files in walk order; false as soon as `each` returns false (the pass was
// stopped).
template <class Key, class Equal, class Each>
bool eachrun(const std::vector<std::pair<Key, uint32_t>>& keyed, Equal equal, Each each) {
    // Keys 9, 9, 5, 3, 3 give two runs, the 9s and the 3s; the single 5 is passed over. The input
    // must be sorted, because only neighbours are compared.
    for (size_t from = 0, to = 0; from < keyed.size(); from = to) {
        for (to = from + 1; to < keyed.size() && equal(keyed[to].first, keyed[from].first);) ++to;
        if (to - from < 2) continue;
        std::vector<uint32_t> files;
        for (size_t k = from; k < to; ++k) files.push_back(keyed[k].second);
        // File numbers are positions in the walk, so sorting them restores walk order whatever
        // order the keys left.
        std::sort(files.begin(), files.end());
        if (!each(keyed[from].first, files)) return false;
    }
    return true;
}

// A state made by XXH3_createState has to be released by XXH3_freeState, not by delete.
struct statefree {
    void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

// The state of one pass. All stages share one buffer and one hash state, so the contents of either
// are good only until the next file is read. The walk, watcher and outcome are held by reference
// and must outlive the object.
class comparison {
  public:
    comparison(const contentwalk& w, contentwatch& watch, contentoutcome& o)
        : walk(w), watcher(watch), out(o), buffer(2 * BLOCK), state(XXH3_createState()) {
        if (!state) throw std::bad_alloc();
    }

    void run() {
        std::vector<std::pair<uint64_t, uint32_t>> bysizes;
        for (uint32_t file : onepername()) bysizes.emplace_back(filesize(file), file);
        // Largest sizes first, so a pass that is stopped early has already dealt with the files
        // that take the most room each.
        std::stable_sort(bysizes.begin(), bysizes.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        const auto equalsize = [](uint64_t a, uint64_t b) { return a == b; };
        // A first round over the runs only adds up the totals, so that the watcher knows the whole
        // amount of work from its first call on.
        eachrun(bysizes, equalsize, [&](uint64_t size, const std::vector<uint32_t>& run) {
            out.counts.files += static_cast<uint32_t>(run.size());
            out.counts.bytes += run.size() * size;
            return true;
        });
        eachrun(bysizes, equalsize, [&](uint64_t size, const std::vector<uint32_t>& run) {
            if (!bysize(run, size)) return false;
            // A size counts as done only when its whole run is finished; a stop inside bysize
            // leaves these two counts as they were.
            out.counts.filesdone += static_cast<uint32_t>(run.size());
            out.counts.bytesdone += run.size() * size;
            return !tick();
        });
        // Failures were added size by size and stage by stage, so walk order has to be restored
        // here.
        std::sort(out.unread.begin(), out.unread.end());
        // Three files of 100 bytes waste 200 and come before two files of 150 bytes, which waste
        // 150. Groups that waste the same stay in the order they were found.
        std::stable_sort(
            out.groups.begin(), out.groups.end(),
            [](const equalgroup& a, const equalgroup& b) { return wastedby(a) > wastedby(b); });
    }

  private:
    uint64_t filesize(uint32_t file) const { return walk.files[file].size; }

    // The first name of each file that is not empty, in walk order; every name gets its
    // first name.
    std::vector<uint32_t> onepername() {
        std::vector<uint32_t> byinode(walk.files.size());
        for (uint32_t i = 0; i < byinode.size(); ++i) byinode[i] = i;
        const auto inode = [&](uint32_t i) {
            return std::make_pair(walk.files[i].dev, walk.files[i].ino);
        };
        // The sort is stable, so the names of one inode stay in walk order and the earliest leads
        // its run. With inodes 7, 9, 7 for files 0, 1, 2 the order becomes 0, 2, 1, firstname
        // becomes 0, 1, 0, and files 0 and 1 are returned.
        std::stable_sort(byinode.begin(), byinode.end(),
                         [&](uint32_t a, uint32_t b) { return inode(a) < inode(b); });
        out.firstname.resize(walk.files.size());
        std::vector<uint32_t> files;
        for (size_t k = 0; k < byinode.size(); ++k) {
            const uint32_t i = byinode[k];
            const bool first = k == 0 || inode(byinode[k - 1]) != inode(i);
            // A later name copies the entry of its neighbour before it, which has already been
            // filled in.
            out.firstname[i] = first ? i : out.firstname[byinode[k - 1]];
            if (first && walk.files[i].size > 0) files.push_back(i);
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // True when the operator stopped the pass.
    bool tick() {
        // The reader's counter runs on for the whole program, so what stood there when this pass
        // began is subtracted.
        out.counts.bytesread = contentreader::bytesread - readbefore;
        // Once stopped, the pass stays stopped and the watcher is not asked again.
        if (!out.stopped && watcher.stop(out.counts)) out.stopped = true;
        return out.stopped;
    }

    contentreader open(uint32_t file, bool whole) {
        const contentfile& f = walk.files[file];
        return contentreader(linuxpathof(walk, f), dospathof(walk, f), f.size, whole);
    }

    // Files of one size, in walk order. False when the pass was stopped.
    bool bysize(const std::vector<uint32_t>& run, uint64_t size) {
        std::vector<std::pair<XXH64_hash_t, uint32_t>> firsts;
        for (uint32_t file : run) {
            contentreader reader = open(file, false);
            // A file of 1000 bytes is hashed whole, a longer one by its first 4096 bytes.
            const size_t n = static_cast<size_t>(std::min<uint64_t>(size, FIRST_BYTES));
            if (reader.read(0, buffer.data(), n))
                firsts.emplace_back(XXH3_64bits(buffer.data(), n), file);
            else
                out.unread.push_back(file);
            if (tick()) return false;
        }
        std::stable_sort(firsts.begin(), firsts.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return eachrun(
            firsts, [](XXH64_hash_t a, XXH64_hash_t b) { return a == b; },
            [&](XXH64_hash_t first, const std::vector<uint32_t>& same) {
                // Up to 4096 bytes the first hash already covered the whole file, so a second hash
                // would tell nothing new and the bytes are compared at once.
                return size <= FIRST_BYTES ? confirm(same, size) : bywhole(same, size, first);
            });
    }

    // Files whose first 4 KB hash alike: the rest of each hashed on from that hash, so
    // that the 128 bits depend on the whole file while its first block is not read again.
    bool bywhole(const std::vector<uint32_t>& same, uint64_t size, XXH64_hash_t first) {
        std::vector<std::pair<XXH128_hash_t, uint32_t>> wholes;
        for (uint32_t file : same) {
            XXH128_hash_t hash{};
            if (hashrest(file, size, first, hash))
                wholes.emplace_back(hash, file);
            else
                out.unread.push_back(file);
            if (tick()) return false;
        }
        std::stable_sort(wholes.begin(), wholes.end(), [](const auto& a, const auto& b) {
            return XXH128_cmp(&a.first, &b.first) < 0;
        });
        return eachrun(
            wholes,
            [](const XXH128_hash_t& a, const XXH128_hash_t& b) { return XXH128_isEqual(a, b); },
            [&](const XXH128_hash_t&, const std::vector<uint32_t>& equal) {
                return confirm(equal, size);
            });
    }

    bool hashrest(uint32_t file, uint64_t size, XXH64_hash_t first, XXH128_hash_t& hash) {
        contentreader reader = open(file, true);
        // The reset also clears what a file that failed halfway left in the shared state. Files
        // compared here have the same first hash and so the same seed, which keeps their results
        // comparable.
        XXH3_128bits_reset_withSeed(state.get(), first);
        // For 600000 bytes the reads are 262144 at 4096, 262144 at 266240 and 71616 at 528384.
        for (uint64_t at = FIRST_BYTES; at < size;) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(size - at, BLOCK));
            if (!reader.read(at, buffer.data(), n)) return false;
            XXH3_128bits_update(state.get(), buffer.data(), n);
            at += n;
        }
        hash = XXH3_128bits_digest(state.get());
        return true;
    }

    // Reads both files in step, one block into each half of the buffer, and ends at the first
    // block that differs. The verdict tells which file failed, since confirm treats the two cases
    // differently.
    verdict comparebytes(uint32_t first, uint32_t second, uint64_t size) {
        contentreader a = open(first, true);
        if (!a.opened()) return verdict::firstfailed;
        contentreader b = open(second, true);
        if (!b.opened()) return verdict::secondfailed;
        uint8_t* const bufa = buffer.data();
        uint8_t* const bufb = buffer.data() + BLOCK;
        for (uint64_t at = 0; at < size;) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(size - at, BLOCK));
            if (!a.read(at, bufa, n)) return verdict::firstfailed;
            if (!b.read(at, bufb, n)) return verdict::secondfailed;
            if (std::memcmp(bufa, bufb, n) != 0) return verdict::different;
            at += n;
        }
        return verdict::equal;
    }

    void keep(const std::vector<uint32_t>& equal) {
        // A file left without a partner forms no group.
        if (equal.size() >= 2) out.groups.push_back({filesize(equal.front()), equal});
    }

    // Files that hash alike, compared byte for byte with the first of them; those that
    // differ are compared among themselves in the next round. A file that fails to read
    // is never called equal: when it was the one compared with, the next file of its
    // group takes its place. False when the pass was stopped (what was confirmed stays).
    bool confirm(std::vector<uint32_t> pending, uint64_t size) {
        while (pending.size() >= 2) {
            // With A equal to C and B equal to D, the first round keeps A and C and puts B and D
            // aside for the second. Each round removes at least its first file, so the loop ends.
            std::vector<uint32_t> equal = {pending.front()};
            std::vector<uint32_t> other;
            for (size_t k = 1; k < pending.size(); ++k) {
                const uint32_t file = pending[k];
                switch (comparebytes(equal.front(), file, size)) {
                    case verdict::equal:
                        equal.push_back(file);
                        break;
                    case verdict::different:
                        other.push_back(file);
                        break;
                    case verdict::secondfailed:
                        out.unread.push_back(file);
                        break;
                    case verdict::firstfailed:
                        out.unread.push_back(equal.front());
                        // The files left in `equal` were already found equal to the one removed,
                        // so the next can stand in for it. If A fails against D while C is known
                        // to equal A, k steps back and D is compared with C. If none is left, the
                        // current file becomes the one to compare with.
                        equal.erase(equal.begin());
                        if (equal.empty())
                            equal.push_back(file);
                        else
                            --k;
                        break;
                }
                if (tick()) {
                    // Files already found equal are kept as a group; those in `other` and those
                    // not yet compared are dropped.
                    keep(equal);
                    return false;
                }
            }
            keep(equal);
            pending = std::move(other);
        }
        return true;
    }

    const contentwalk& walk;
    contentwatch& watcher;
    contentoutcome& out;
    std::vector<uint8_t> buffer;
    std::unique_ptr<XXH3_state_t, statefree> state;
    const uint64_t readbefore = contentreader::bytesread;
};

}  // namespace

uint64_t wastedby(const equalgroup& group) {
    // Needs a group with at least one file, or the subtraction would wrap. Three files of 1000
    // bytes give 2000.
    return group.size * (group.files.size() - 1);
}

grouptotals totalsof(const std::vector<equalgroup>& groups) {
    grouptotals t;
    for (const equalgroup& g : groups) {
        ++t.groups;
        t.files += g.files.size();
        t.wasted += wastedby(g);
    }
    return t;
}

void comparefiles(const contentwalk& walk, contentwatch& watch, contentoutcome& out) {
    // Clears the results of an earlier run, as the stages only append. The file numbers stored
    // here are valid for this walk only.
    out = contentoutcome{};
    comparison(walk, watch, out).run();
}
