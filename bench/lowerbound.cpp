// The least a program in one process can do for /COLO;SORT: for every listing of a folder,
// read it, write its backup (dated as the listing), sort its lines below the two heading
// lines, write it back and write its colorized copy, each file through a hidden temporary
// file renamed into place, as TLVFiler replaces files. bench/growth.sh times it beside
// TLVFiler on the same board.
//
//   lowerbound <listing folder> <backup folder>
//
// Every file in the listing folder whose name does not end in "G" is a listing.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t HEADING_LINES = 2;

void fail(const std::string& what) {
    std::perror(what.c_str());
    std::exit(1);
}

std::string readall(const std::string& path, struct stat& st) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || fstat(fd, &st) != 0) fail(path);
    std::string data(static_cast<size_t>(st.st_size), '\0');
    if (read(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) fail(path);
    close(fd);
    return data;
}

// Writes `data` to a hidden file beside `path` and renames it over `path`; with `mtime`,
// the new file carries that date.
void replace(const std::string& path, const std::string& data, const timespec* mtime) {
    std::string temp = path.substr(0, path.find_last_of('/') + 1) + ".tlvnew." +
                       std::to_string(getpid()) + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0 || write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
        fail(temp);
    if (mtime != nullptr) {
        const timespec times[2] = {{0, UTIME_OMIT}, *mtime};
        futimens(fd, times);
    }
    if (fchmod(fd, 0644) != 0 || close(fd) != 0 || rename(temp.c_str(), path.c_str()) != 0)
        fail(path);
}

std::vector<std::string_view> splitlines(const std::string& data) {
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < data.size();) {
        size_t end = data.find('\n', at);
        end = end == std::string::npos ? data.size() : end + 1;
        lines.emplace_back(data.data() + at, end - at);
        at = end;
    }
    return lines;
}

// The colorized copy of an entry line: its four columns in colours of their own.
void colorize(std::string_view line, std::string& out) {
    static const char* const colours[] = {"\033[1;36m", "\033[0;33m", "\033[36m", "\033[32m"};
    static const size_t starts[] = {0, 12, 23, 31};
    for (size_t field = 0; field < 4 && starts[field] < line.size(); ++field) {
        const size_t end = field == 3 ? line.size() : std::min(starts[field + 1], line.size());
        out += colours[field];
        out.append(line.substr(starts[field], end - starts[field]));
    }
}

void sortcolorize(const std::string& listing, const std::string& backup) {
    struct stat st {};
    const std::string data = readall(listing, st);
    replace(backup, data, &st.st_mtim);
    std::vector<std::string_view> lines = splitlines(data);
    if (lines.size() > HEADING_LINES) std::sort(lines.begin() + HEADING_LINES, lines.end());
    std::string sorted, coloured;
    sorted.reserve(data.size());
    coloured.reserve(data.size() * 4 / 3);
    for (std::string_view line : lines) {
        sorted.append(line);
        colorize(line, coloured);
    }
    replace(listing, sorted, nullptr);
    replace(listing + "G", coloured, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lowerbound <listing folder> <backup folder>\n");
        return 2;
    }
    const std::string folder = argv[1], backups = argv[2];
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) fail(folder);
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name[0] != '.' && name.back() != 'G') names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        sortcolorize(folder + "/" + name, backups + "/" + name + ".BAK");
    return 0;
}
