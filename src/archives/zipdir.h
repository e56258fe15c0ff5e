// The member directory of a ZIP archive: its central directory, found through the end
// record (or the local headers when there is none), one entry at a time.
#pragma once

#include <cstdint>
#include <string>

#include "fileio/bfile.h"

// One central directory entry, zip64 sizes applied.
struct zipentry {
    uint16_t method;
    uint16_t time;  // DOS time
    uint16_t date;  // DOS date
    uint64_t packed;
    uint64_t size;
};

enum class zipstep {
    member,    // an entry was read
    end,       // the end of the directory
    notzip,    // the file does not begin with a local header
    invalid,   // a read or seek failed: the archive is damaged or cut short
    nomemory,  // no memory for a member name (the operator has been told)
};

// Reads the archive in `bf`, opened by the caller and left open. The file position is
// kept in 64 bits, so that a size from a hostile header can never wrap a seek backwards
// or past the 32-bit limit of DOS file positions.
class zipdir {
  public:
    explicit zipdir(bfile* bf) : bf_(bf) {}

    // Checks the first signature and finds the first entry; member when there is one to
    // read with next, else the step that ended the directory.
    zipstep start();
    // The next entry and its name (empty for an entry without one).
    zipstep next(zipentry& entry, std::string& name);

  private:
    bool read(void* dest, unsigned n);
    bool read32(uint32_t* value);
    bool skip(uint64_t n);
    bool seekto(uint64_t where);
    int64_t end();
    int64_t zip64start(int64_t endat);
    bool centralat(int64_t start);
    zipstep locatecentral();
    zipstep localwalk();

    bfile* bf_;
    int64_t pos_ = 0;
    zipstep pending_ = zipstep::member;  // what follows the entry read last
};
