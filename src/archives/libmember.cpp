#include "archives/libmember.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>

#include "archives/member.h"

namespace {

constexpr size_t READ_BLOCK = 16384;

// The archive formats whose uploads carry descriptions. ZIP is read through its
// central directory when it has one (the seekable reader bids above the streaming one),
// so where the member lies in the archive does not matter.
archive* openreader(int fd) {
    archive* reader = archive_read_new();
    if (reader == nullptr) return nullptr;
    archive_read_support_format_zip(reader);
    archive_read_support_format_7zip(reader);
    archive_read_support_format_lha(reader);
    archive_read_support_format_rar(reader);
    archive_read_support_format_rar5(reader);
    if (archive_read_open_fd(reader, fd, READ_BLOCK) != ARCHIVE_OK) {
        archive_read_free(reader);
        return nullptr;
    }
    return reader;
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
    archive* reader = openreader(fd);
    if (reader == nullptr) return -1;
    int best = -1;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    // A warning (a name in a character set the locale cannot show, say) still gives the entry.
    while (best != 0 && ((status = archive_read_next_header(reader, &entry)) == ARCHIVE_OK ||
                         status == ARCHIVE_WARN)) {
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
