/*
 * Every write of the generator ends here: a DOS path is mapped into the board folder, its parent
 * folders are made, and the bytes are written in binary. The root is shared state and has to be
 * set before the first path is mapped, or paths would start at the host's own root directory.
 * Errors are not returned to the caller; they print a message and end the process.
 */
#include "boardfiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

std::string boardroot;

void setfiletime(const std::string& path, const std::string& date) {
    int month = 0, day = 0, year = 0;
    if (std::sscanf(date.c_str(), "%2d-%2d-%2d", &month, &day, &year) != 3)
        generatorfail("bad date " + date + " for " + path);
    std::tm when{};
    // Two-digit years from 80 up are 19xx, the others 20xx: 87 gives 1987 and 26 gives 2026.
    // tm_year counts from 1900, so these become 87 and 126.
    when.tm_year = (year >= 80 ? 1900 + year : 2000 + year) - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    // Local noon, with mktime working out daylight saving, keeps an hour's shift from moving the
    // file to another day.
    when.tm_hour = 12;
    when.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&when);
    const struct timespec times[2] = {{stamp, 0}, {stamp, 0}};
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        generatorfail("cannot set the date of " + path + ": " + std::strerror(errno));
}

// A folder that cannot be made (a file in the way, no permission) ends the run with a
// message instead of an uncaught exception.
void createfolders(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) generatorfail("cannot create " + folder.string() + ": " + error.message());
}

void writehostfile(const std::string& path, const std::string& bytes) {
    createfolders(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the buffer, so the test below also sees a write that fails at the end.
    out.close();
    if (!out) generatorfail("cannot write " + path);
}

}  // namespace

void setboardroot(const std::string& root) {
    boardroot = root;
}

std::string hostpath(const std::string& dospath) {
    if (dospath.size() < 3 || dospath.compare(0, 3, "C:\\") != 0)
        generatorfail("not a path on drive C: " + dospath);
    // Only the separators change. Letter case is kept, which matters on a host with case-sensitive
    // names.
    std::string rest = dospath.substr(3);
    for (char& ch : rest)
        if (ch == '\\') ch = '/';
    return boardroot + "/" + rest;
}

void writetext(const std::string& dospath, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    writehostfile(hostpath(dospath), bytes);
}

void writebytes(const std::string& dospath, const std::string& bytes) {
    writehostfile(hostpath(dospath), bytes);
}

// The content is a readable line naming the file, repeated up to the size.
void writefiller(const std::string& dospath, long size, const std::string& date) {
    const std::string name = dospath.substr(dospath.find_last_of('\\') + 1);
    const std::string line = name + " - Tolvane demo board file\r\n";
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size));
    while (bytes.size() < static_cast<size_t>(size)) bytes += line;
    // The loop overshoots by less than one line and this cuts the excess. A 9-character name makes
    // a 37-byte line, so size 100 takes three copies, 111 bytes, cut to 100. Size 0 gives an empty
    // file.
    bytes.resize(static_cast<size_t>(size));
    writedated(dospath, bytes, date);
}

void writedated(const std::string& dospath, const std::string& bytes, const std::string& date) {
    const std::string path = hostpath(dospath);
    writehostfile(path, bytes);
    // The date is set last because writing the file would change its time again.
    setfiletime(path, date);
}

void makedir(const std::string& dospath) {
    createfolders(hostpath(dospath));
}

std::string fitfield(const std::string& text, size_t maxlen) {
    // Text of exactly maxlen passes; longer text ends the run instead of being cut.
    if (text.size() > maxlen)
        generatorfail("\"" + text + "\" is longer than its field of " + std::to_string(maxlen));
    return text;
}

void generatorfail(const std::string& why) {
    std::fprintf(stderr, "mkdemo: %s\n", why.c_str());
    std::exit(1);
}
