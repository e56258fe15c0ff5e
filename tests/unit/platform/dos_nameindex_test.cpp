#include "platform/dos_nameindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/dos_names.h"

namespace {

// What a lookup must answer, from the set of names on disk: the name itself when it is
// there, else the first name in byte order that matches it ignoring case.
std::string expected(const std::set<std::string>& disk, const std::string& name) {
    if (disk.count(name) != 0) return name;
    for (const std::string& have : disk) {
        if (dosuppername(have) == dosuppername(name)) return have;
    }
    return "";
}

// Every spelling of a few names, added and removed in a random order (twice over, so that
// names go and come back), checked after each step against the names on disk.
TEST(dosnameindex, AnswersAsTheNamesOnDiskAfterEveryAddAndRemove) {
    std::vector<std::string> spellings;
    for (const char* base : {"read.me", "a.b", "file0001.zip", "x"}) {
        const std::string name = base;
        for (unsigned mask = 0; mask < (1u << std::min<size_t>(name.size(), 4)); ++mask) {
            std::string spelled = name;
            for (size_t i = 0; i < 4 && i < spelled.size(); ++i)
                if (mask & (1u << i)) spelled[i] = static_cast<char>(std::toupper(spelled[i]));
            spellings.push_back(spelled);
        }
    }
    std::mt19937 random(23);
    dosnameindex index;
    std::set<std::string> disk;
    for (int step = 0; step < 2000; ++step) {
        const std::string& name = spellings[random() % spellings.size()];
        if (random() % 2 == 0) {
            index.add(name, dosuppername(name));
            disk.insert(name);
        } else {
            index.remove(name, dosuppername(name));
            disk.erase(name);
        }
        for (const std::string& asked : spellings)
            ASSERT_EQ(index.find(asked, dosuppername(asked)), expected(disk, asked))
                << "step " << step << ", asked " << asked;
    }
}

TEST(dosnameindex, NamesThatDifferOnlyPastTheEighthCharacterAreApart) {
    dosnameindex index;
    index.add("file0001.zip", "FILE0001.ZIP");
    index.add("FILE0001.ARJ", "FILE0001.ARJ");
    EXPECT_EQ(index.find("FILE0001.ZIP", "FILE0001.ZIP"), "file0001.zip");
    EXPECT_EQ(index.find("file0001.arj", "FILE0001.ARJ"), "FILE0001.ARJ");
    EXPECT_EQ(index.find("FILE0001", "FILE0001"), "");
    index.remove("file0001.zip", "FILE0001.ZIP");
    EXPECT_EQ(index.find("FILE0001.ZIP", "FILE0001.ZIP"), "");
    EXPECT_EQ(index.find("FILE0001.ARJ", "FILE0001.ARJ"), "FILE0001.ARJ");
}

// A directory of thousands of files, most of them removed and others added since: the
// table grows and reuses the places of removed names, and finds every name there.
TEST(dosnameindex, ThousandsOfNamesComeAndGo) {
    auto nameof = [](int i) {
        char name[13];
        std::snprintf(name, sizeof name, "f%07d.zip", i);
        return std::string(name);
    };
    dosnameindex index;
    std::set<int> there;
    for (int i = 0; i < 20000; ++i) {
        index.add(nameof(i), dosuppername(nameof(i)));
        there.insert(i);
    }
    for (int round = 0; round < 3; ++round) {
        for (int i = round; i < 20000; i += 3) {
            index.remove(nameof(i), dosuppername(nameof(i)));
            there.erase(i);
        }
        for (int i = 20000 + round * 5000; i < 25000 + round * 5000; ++i) {
            index.add(nameof(i), dosuppername(nameof(i)));
            there.insert(i);
        }
    }
    for (int i = 0; i < 35000; ++i) {
        const std::string upper = dosuppername(nameof(i));
        ASSERT_EQ(index.find(upper, upper), there.count(i) != 0 ? nameof(i) : "") << i;
    }
}

}  // namespace
