// The demo board's conferences: their host paths, DIR.LST directories and
// download path lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct demodir {
    std::string listing;  // listing (DIR) file
    std::string subdir;   // attached download directory
    std::string descr;
    uint8_t sort;  // 0 none, 1 name up, 2 date up, 3 name down, 4 date down
};

struct democonf {
    std::string name;
    bool skipupload;  // the public upload listing is not offered as a DIR
    std::string dirlstpath;
    std::string dlpathfile;
    demodir pubupload;
    demodir privupload;
    std::vector<demodir> dirs;
    std::vector<std::string> dlpaths;  // lines of the download path list
};

const std::vector<democonf>& democonfs();

constexpr const char* OFFLINE_DIR = "C:\\FILES\\OFFLINE\\";
constexpr const char* BACKUP_DIR = "C:\\TOLVANE\\BACKUP\\";
