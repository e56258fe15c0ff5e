// Host files for tests: a tolvane.dat of the 14.0 layout and CNAMES blocks, as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* VERSION_LINE = "*** Tolvane Version 14.0 data file ***";

// The 150 lines of a tolvane.dat: numbers 0 and texts "T<line>", the version line, the
// CNAMES path on line 31 and the highest conference on line 108. Lines are numbered
// from 1 in `lines`.
struct datfile {
    std::vector<std::string> lines;

    explicit datfile(const std::string& highest = "0") : lines(151, "0") {
        lines[1] = VERSION_LINE;
        for (int n : {2, 3, 52, 55, 56, 66, 67, 94, 95, 96, 107, 113}) {
            lines[n] = "T" + std::to_string(n);
        }
        for (int n = 24; n <= 50; ++n) lines[n] = "T" + std::to_string(n);
        for (int n = 97; n <= 106; ++n) lines[n] = "T" + std::to_string(n);
        lines[31] = "CNAMES";
        lines[108] = highest;
    }

    std::string text() const {
        std::string all;
        for (size_t n = 1; n < lines.size(); ++n) all += lines[n] + "\r\n";
        return all;
    }
};

// One conference's 33-line block of CNAMES.
struct confblock {
    std::string name;
    std::string skipupload = "0";
    std::string dirlstpath;
    std::string dlpathfile;
    std::string pubuplist = "PUBUP.LST";
    std::string pubupdir = "C:\\UPLOAD\\";
    std::string pubupsort = "2";
    std::string privuplist = "PRIVUP.LST";
    std::string privupdir = "C:\\PRIV\\";
    std::string privupsort = "4";

    std::string text() const {
        const std::vector<std::string> block = {
            name,      "-1",     "0",        skipupload, "1",       "65535", "-2",
            "70000",   "300",    "text1",    "text2",    "text3",   "text4", pubupsort,
            pubuplist, pubupdir, privupsort, privuplist, privupdir, "skip",  "text5",
            "text6",   "skip",   "text7",    "text8",    "skip",    "text9", "text10",
            "skip",    "text11", dirlstpath, "skip",     dlpathfile};
        std::string all;
        for (const auto& line : block) all += line + "\r\n";
        return all;
    }
};

inline std::string cnames(const std::vector<confblock>& blocks) {
    std::string all;
    for (const auto& b : blocks) all += b.text();
    return all;
}

// Conference names as a board has them: the main board first.
inline std::vector<confblock> conferences(int count) {
    std::vector<confblock> blocks;
    for (int i = 0; i < count; ++i) {
        confblock b;
        b.name = i == 0 ? "Main Board" : "Conf " + std::to_string(i);
        b.dirlstpath = "DIR" + std::to_string(i) + ".LST";
        blocks.push_back(b);
    }
    return blocks;
}

// One 96-byte DIR.LST record, fields blank-padded.
inline std::string rawrecord(const std::string& path, const std::string& subdir,
                             const std::string& descr, uint8_t sort) {
    std::string raw(96, ' ');
    raw.replace(0, path.size(), path);
    raw.replace(30, subdir.size(), subdir);
    raw.replace(60, descr.size(), descr);
    raw[95] = static_cast<char>(sort);
    return raw;
}
