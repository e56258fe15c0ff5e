/*
 * Collects one directory listing and, beside it, the files that are to exist on disk, so that the
 * two can be made to differ on purpose. Adding an entry normally adds both a line and a file; the
 * calls chained after it change or remove that file and leave the line alone. They work on the
 * last file collected, so they belong directly after their entry. Nothing touches the disk until
 * the final write.
 */
#include <cstdio>

#include "boardfiles.h"
#include "demoarchives.h"
#include "listings.h"

namespace {

// A written entry line is at most 78 characters; a secondary line at most 80.
constexpr size_t DESC_WIDTH = 45;
// 33 blanks and the bar with its blank take 35 columns, which leaves 45 for the text.
constexpr size_t SECONDARY_WIDTH = 80;
constexpr const char* OFFLINE_FILE_DATE = "06-01-95";

std::string entryline(const std::string& name, long size, const std::string& date,
                      const std::string& desc) {
    char line[100];
    // The columns add up to 12 + 9 + 2 + 8 + 2 = 33 before the description, and 78 with a full
    // description of 45.
    std::snprintf(line, sizeof line, "%-12.12s%9ld  %s  %s", fitfield(name, 12).c_str(), size,
                  fitfield(date, 8).c_str(), fitfield(desc, DESC_WIDTH).c_str());
    return line;
}

}  // namespace

listingbuilder::listingbuilder(const demodir& dir) : dir_(dir) {}

listingbuilder& listingbuilder::text(const std::string& line) {
    lines_.push_back(line);
    return *this;
}

listingbuilder& listingbuilder::header() {
    lines_.push_back("Filename       Size      Date    Description of File Contents");
    lines_.push_back(
        "============ ========  ========  ============================================");
    return *this;
}

listingbuilder& listingbuilder::file(const std::string& name, long size, const std::string& date,
                                     const std::string& desc) {
    lines_.push_back(entryline(name, size, date, desc));
    lastname_ = name;
    // The trailing blank is part of the value: the date column is not padded, so the text itself
    // has to fill its 8 characters.
    lastondisk_ = date != "DELETED ";
    if (lastondisk_) {
        // An off-line entry puts its file in the off-line directory with a fixed date, as OFF-LINE
        // cannot be turned into a file time.
        const bool offline = date == "OFF-LINE";
        files_.push_back({offline ? OFFLINE_DIR : dir_.subdir, name, size,
                          offline ? OFFLINE_FILE_DATE : date, nullptr});
    }
    return *this;
}

listingbuilder& listingbuilder::more(const std::string& text) {
    lines_.push_back(fitfield(std::string(33, ' ') + "| " + text, SECONDARY_WIDTH));
    return *this;
}

listingbuilder& listingbuilder::missing() {
    if (lastondisk_) files_.pop_back();
    // Cleared so that a later diskname or alsoin does not change the file of an earlier entry.
    lastondisk_ = false;
    return *this;
}

listingbuilder& listingbuilder::diskname(const std::string& name) {
    if (lastondisk_) files_.back().name = name;
    return *this;
}

listingbuilder& listingbuilder::alsoin(const std::string& dir) {
    if (lastondisk_) {
        // The copy takes the name and bytes set so far, so diskname and archive go before alsoin
        // to apply to both.
        diskfile copy = files_.back();
        copy.dir = dir;
        files_.push_back(copy);
    }
    return *this;
}

listingbuilder& listingbuilder::placeholder() {
    // An empty file under the listed name. It works after a DELETED entry too, because the name is
    // remembered even when no file was added.
    files_.push_back({dir_.subdir, lastname_, 0, OFFLINE_FILE_DATE, nullptr});
    return *this;
}

listingbuilder& listingbuilder::unlisted(const std::string& name, long size,
                                         const std::string& date) {
    files_.push_back({dir_.subdir, name, size, date, nullptr});
    return *this;
}

listingbuilder& listingbuilder::archive(const std::string& name) {
    const auto found = demoarchives().find(name);
    if (found == demoarchives().end()) generatorfail("no demo archive " + name);
    // The size in the listing has to equal the real archive's length, so a rebuilt archive needs
    // its entry changed as well.
    if (!lastondisk_ || files_.back().size != static_cast<long>(found->second.size()))
        generatorfail("the listing does not give " + name + " its size of " +
                      std::to_string(found->second.size()));
    // Only a pointer is kept, so the archive map must stay in place until the listing is written.
    files_.back().bytes = &found->second;
    return *this;
}

void listingbuilder::write() const {
    writetext(dir_.listing, lines_);
    // Made even without files, so that an empty listing still has its directory.
    makedir(dir_.subdir);
    for (const diskfile& file : files_) {
        if (file.bytes != nullptr) {
            writedated(file.dir + file.name, *file.bytes, file.date);
        } else {
            writefiller(file.dir + file.name, file.size, file.date);
        }
    }
}
