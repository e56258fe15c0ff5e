// Headless runs of the listing editor: a host of two conferences (0 with DIRs 1-3, 1 with
// DIRs 1-2, no public upload DIRs), a record store filled record by record, scripted keys.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kit/fields.h"
#include "kit/scroll.h"
#include "listing/entry.h"
#include "listing/listingdate.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "maint/boardfixture.h"
#include "maint/editlisting.h"

namespace editkeys {

using headless::extkey;
constexpr uint16_t F2 = extkey(0x3C);
constexpr uint16_t F3 = extkey(0x3D);
constexpr uint16_t F4 = extkey(0x3E);
constexpr uint16_t F5 = extkey(0x3F);
constexpr uint16_t F6 = extkey(0x40);
constexpr uint16_t F7 = extkey(0x41);
constexpr uint16_t F8 = extkey(0x42);
constexpr uint16_t F9 = extkey(0x43);
constexpr uint16_t ALT_A = extkey(0x1E);
constexpr uint16_t ALT_D = extkey(0x20);
constexpr uint16_t ALT_F = extkey(0x21);
constexpr uint16_t ALT_I = extkey(0x17);
constexpr uint16_t ALT_L = extkey(0x26);
constexpr uint16_t ALT_P = extkey(0x19);
constexpr uint16_t ALT_S = extkey(0x1F);
constexpr uint16_t ALT_V = extkey(0x2F);
constexpr uint16_t ALT_Z = extkey(0x2C);
constexpr uint16_t CTRL_PGDN = extkey(0x76);

// Keys that type a text.
inline std::vector<uint16_t> typed(const std::string& text) {
    std::vector<uint16_t> out;
    for (char ch : text) out.push_back(headless::charkey(ch));
    return out;
}

// Scripts joined in order.
inline std::vector<uint16_t> script(std::initializer_list<std::vector<uint16_t>> parts) {
    std::vector<uint16_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Leaving the editor: Esc and, after a change, an answer to the save question.
const std::vector<uint16_t> LEAVE = {headless::ESC};
const std::vector<uint16_t> SAVE = {headless::ESC, headless::charkey('Y'), headless::ENTER};
const std::vector<uint16_t> ABANDON = {headless::ESC, headless::charkey('A'), headless::ENTER};

}  // namespace editkeys

class editfixture : public boardfixture {
  protected:
    static constexpr int CONF = 0;
    static constexpr int DIR = 1;
    static constexpr int FIRSTROW = 5;

    void SetUp() override {
        boardfixture::SetUp();
        sethost({"MAIN BOARD", "ONE"}, {{{"C:\\D1", "one"}, {"C:\\D2", "two"}, {"C:\\D3", "three"}},
                                        {{"C:\\E1", "e1"}, {"C:\\E2", "e2"}}});
        scaleinit(15, 177, 5);
        virtinit(STORE_MAX, FILEENTRY_SIZE);
        reccount = 0;
    }
    void TearDown() override {
        virtfree(reccount);
        reccount = 0;
        boardfixture::TearDown();
    }

    static constexpr unsigned STORE_MAX = 100;

    static void add(const fileentry& rec) {
        ASSERT_EQ(virtstore(reccount, &rec), 0);
        ++reccount;
    }
    // An entry line as the loader makes it, targeted at the listing's own CONF/DIR.
    static void addentry(const char* name, long size, const char* date, const char* desc) {
        fileentry rec;
        ASSERT_TRUE(makeentry(entry(name, size, date, desc).c_str(), CONF, DIR, &rec));
        add(rec);
    }
    static void addtext(const char* text, uint16_t kind = LINE_TEXT) {
        fileentry rec{};
        rec.kind = kind;
        std::snprintf(rec.txt.text,
                      kind == LINE_SECONDARY ? sizeof rec.sec.text : sizeof rec.txt.text, "%s",
                      text);
        add(rec);
    }
    static fileentry line(int index) {
        fileentry rec{};
        EXPECT_EQ(virtfetch(index, &rec), 0);
        return rec;
    }

    // Runs the editor over the store with the keys given, which must all be used and must
    // leave the editor. A script that does not leave falls into a few Esc, A, Enter keys
    // (the test then fails) rather than waiting for ever.
    static int run(const std::vector<uint16_t>& script, const char* title = "Test Listing") {
        std::vector<uint16_t> fallback;
        for (int i = 0; i < 5; ++i)
            fallback.insert(fallback.end(),
                            {headless::ESC, headless::charkey('A'), headless::ENTER});
        keys(script);
        keys(fallback);
        const int result = editlisting(title, "C:\\FILES\\", "C:\\PATHS.TXT", CONF, DIR);
        EXPECT_EQ(headlesskeysleft(), fallback.size()) << "the script did not end where it should";
        while (headlesskeysleft() != 0) bioskeyread();
        return result;
    }

    static std::string date(uint16_t packed) {
        char buf[DATETEXT_SIZE];
        return datetext(packed, buf);
    }
};
