// The demo board's listings and the download directories they describe.
#pragma once

#include <string>
#include <vector>

#include "conferences.h"

// Builds one listing line by line and records where each listed file lies on disk.
class listingbuilder {
  public:
    explicit listingbuilder(const demodir& dir);

    listingbuilder& text(const std::string& line);
    listingbuilder& header();  // the two column heading lines
    listingbuilder& file(const std::string& name, long size, const std::string& date,
                         const std::string& desc);
    listingbuilder& more(const std::string& text);      // a secondary line of the last file
    listingbuilder& missing();                          // the last file is not on disk
    listingbuilder& diskname(const std::string& name);  // its spelling on disk
    listingbuilder& alsoin(const std::string& dir);     // a second copy elsewhere
    // The last file is the demo archive of that name (listed with its exact size).
    listingbuilder& archive(const std::string& name);
    // The 0-byte file left in the download directory for an off-line or deleted entry.
    listingbuilder& placeholder();
    listingbuilder& unlisted(const std::string& name, long size, const std::string& date);

    void write() const;  // the listing and every file that belongs on disk

  private:
    struct diskfile {
        std::string dir;
        std::string name;
        long size;
        std::string date;
        const std::string* bytes;  // a demo archive, or null for filler text
    };
    demodir dir_;
    std::vector<std::string> lines_;
    std::vector<diskfile> files_;
    std::string lastname_;     // the last file listed
    bool lastondisk_ = false;  // and whether it lies on disk
};

void writelistings();
