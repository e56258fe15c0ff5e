/*
 * Gives the fuzz targets a process-wide scratch folder mapped as drive C: and ways to fill, empty
 * and name files in it. The first fuzzstart call makes the folder and starts the DOS layer,
 * memory, headless console and kit; the folder's path is shared state that the file helpers rely
 * on, so fuzzstart must come before them. fuzzboard and fuzzarchive call it themselves, and
 * fuzzquiet ends a run by draining the console.
 */
#include "fuzzsupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "kit/kitinit.h"
#include "listops/showline.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/memory.h"

namespace {

// Empty until fuzzstart has made the folder, which is also how fuzzstart knows it has already run.
std::filesystem::path scratch;

void removescratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

void fuzzstart() {
    if (!scratch.empty()) return;
    // Every input is written as a file: in memory where the machine offers it.
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/tlvfuzz.XXXXXX"
                                                                    : "/tmp/tlvfuzz.XXXXXX";
    // mkdtemp fills in the X's in place, so pattern holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    scratch = pattern;
    std::atexit(removescratch);
    // Drive mappings inherited from the caller's environment are dropped first, leaving C: as the
    // one set here.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        unsetenv((std::string("TLVDRIVE_") + letter).c_str());
    for (const char* name : {"CLOCK", "BOX", "TLV", "NO_COLOR"}) unsetenv(name);
    setenv("TLVDRIVE_C", scratch.c_str(), 1);
    setenv("PATH", "/NONE", 1);
    // The DOS current directory is taken from the working directory once; the fuzzer's
    // own relative paths (corpus, artifacts) keep theirs.
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(scratch);
    std::string why;
    if (dosinit(why) != 0) std::abort();
    std::filesystem::current_path(started);
    meminit();
    if (consoleopen(consolekind::headless) != 0) std::abort();
    dosdatetime when{};
    when.year = 2026;
    when.month = 6;
    when.day = 1;
    when.hour = 10;
    clockset(when);
    kitinit();
}

void fuzzfile(const char* name, const uint8_t* data, size_t size) {
    // A name such as D/A.ZIP needs its directory to exist already: the stream does not create it,
    // and a failed open goes unreported.
    std::ofstream out(scratch / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void fuzzfile(const char* name, const std::string& bytes) {
    fuzzfile(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void fuzzclear() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratch, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

std::string fuzzpath(const char* name) {
    return scratch / name;
}

void fuzzquiet() {
    headlesstap().clear();
    headlessplain().clear();
    while (bioskeyavail()) bioskeyread();
}

fuzzsplit splitat(const uint8_t* data, size_t size, uint8_t mark) {
    const std::string all(reinterpret_cast<const char*>(data), size);
    // Only the first mark splits: with mark FFh, the bytes 41 FF 42 FF give head 41 and tail 42
    // FF.
    const size_t at = all.find(static_cast<char>(mark));
    if (at == std::string::npos) return {all, ""};
    return {all.substr(0, at), all.substr(at + 1)};
}

void fuzzarchive(const char* name, const uint8_t* data, size_t size, int (*view)(const char*)) {
    constexpr uint16_t SPACE = 0x3920;
    constexpr int PAGES = 8;
    fuzzstart();
    fuzzfile(name, data, size);
    outabort = 0;
    headlesskeys(std::vector<uint16_t>(PAGES, SPACE));
    view(("C:\\" + std::string(name)).c_str());
    fuzzquiet();
}

void fuzzboard() {
    fuzzstart();
    fuzzclear();
    setdefaults(&defrec);
    // The conference table is allocated once per process, while the defaults and the files are
    // renewed for each input.
    if (!hostloaded) {
        conftab = new confrec[1]();
        highconf = 0;
        hostloaded = true;
        confrec& main = conftab[0];
        std::snprintf(main.name, sizeof main.name, "Main Board");
        main.skipupload = 1;
        std::snprintf(main.dirlstpath, sizeof main.dirlstpath, "C:\\DIR.LST");
        std::snprintf(main.dlpathfile, sizeof main.dlpathfile, "C:\\PATHS");
    }
    char record[DIRLST_RECSIZE + 1];
    std::snprintf(record, sizeof record, "%-30s%-30s%-35s", "C:\\LISTING", "C:\\D\\", "Files");
    // The padded fields fill 30 + 30 + 35 = 95 characters, and a byte 01h closes the record.
    fuzzfile("DIR.LST", std::string(record, DIRLST_RECSIZE - 1) + '\1');
    dircounts[0] = 1;
    // fuzzclear removed D, so it must be made again before A.ZIP can be written into it.
    std::filesystem::create_directories(scratch / "D");
    fuzzfile("D/A.ZIP", "a file");
}
