#include "archives/libmember.h"

#include <archive.h>
#include <archive_entry.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "archives/member.h"

namespace {

constexpr size_t READ_BLOCK = 16384;
// Moving past an entry in a solid 7-Zip or RAR block, or in a ZIP read by its local
// headers, means decompressing it. The entries passed over may cost this much before the
// search for the member ends: a bomb ahead of FILE_ID.DIZ would otherwise cost minutes of
// CPU and fill a dictionary as large as its header asks.
constexpr uint64_t PASSOVER_BUDGET = 16 * 1024 * 1024;

// The archive formats whose uploads carry descriptions. A ZIP is read through its central
// directory, so where the member lies in it does not matter; only one without a directory
// (cut short, its end record lost) is read again by its local headers.
archive* openreader(int fd, bool localheaders) {
    if (lseek(fd, 0, SEEK_SET) != 0) return nullptr;
    archive* reader = archive_read_new();
    if (reader == nullptr) return nullptr;
    if (localheaders) {
        archive_read_support_format_zip_streamable(reader);
    } else {
        archive_read_support_format_zip_seekable(reader);
        archive_read_support_format_7zip(reader);
        archive_read_support_format_lha(reader);
        archive_read_support_format_rar(reader);
        archive_read_support_format_rar5(reader);
    }
    if (archive_read_open_fd(reader, fd, READ_BLOCK) != ARCHIVE_OK) {
        archive_read_free(reader);
        return nullptr;
    }
    return reader;
}

// The bytes decompressed to move past the entry (UINT64_MAX when its size is not known):
// nothing where the reader seeks over its packed data. Non-solid 7-Zip and RAR archives
// are counted too, as the reader does not tell them apart.
uint64_t passovercost(archive* reader, archive_entry* entry, bool localheaders) {
    const int format = archive_format(reader) & ARCHIVE_FORMAT_BASE_MASK;
    if (!localheaders && format != ARCHIVE_FORMAT_7ZIP && format != ARCHIVE_FORMAT_RAR &&
        format != ARCHIVE_FORMAT_RAR_V5)
        return 0;
    if (archive_entry_size_is_set(entry) == 0) return UINT64_MAX;
    return static_cast<uint64_t>(std::max<la_int64_t>(archive_entry_size(entry), 0));
}

// The current entry's data, at most `limit` bytes; false when it cannot be read.
bool readdata(archive* reader, size_t limit, std::string& out) {
    out.clear();
    char block[READ_BLOCK];
    while (out.size() < limit) {
        const la_ssize_t got =
            archive_read_data(reader, block, std::min(sizeof block, limit - out.size()));
        if (got < 0) return false;
        if (got == 0) break;
        out.append(block, static_cast<size_t>(got));
    }
    return true;
}

}  // namespace

int libreadmember(int fd, const std::vector<std::string>& names, size_t limit, std::string& out) {
    archive* reader = openreader(fd, false);
    const bool localheaders = reader == nullptr;
    if (localheaders) reader = openreader(fd, true);
    if (reader == nullptr) return -1;
    int best = -1;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    uint64_t passedover = 0;  // what moving past the entries seen costs (read ones too)
    // A warning (a name in a character set the locale cannot show, say) still gives the
    // entry. Past the budget the member found so far stands: what follows stays unread.
    while (best != 0 && passedover <= PASSOVER_BUDGET &&
           ((status = archive_read_next_header(reader, &entry)) == ARCHIVE_OK ||
            status == ARCHIVE_WARN)) {
        passedover += std::min(passovercost(reader, entry, localheaders), UINT64_MAX - passedover);
        if (archive_entry_filetype(entry) != AE_IFREG) continue;
        const int index = wantedname(archive_entry_pathname(entry), names);
        if (index < 0 || (best >= 0 && index >= best)) continue;
        std::string data;
        if (archive_entry_is_encrypted(entry) || !readdata(reader, limit, data)) {
            best = -1;
            break;
        }
        best = index;
        out.swap(data);
    }
    // A damaged archive gives nothing, even when a lesser member was read before.
    if (best > 0 && status < ARCHIVE_WARN) best = -1;
    archive_read_free(reader);
    return best;
}
