/*
 * Lays out the binary help image: a slot table indexed by help number, then the fixed-size titles,
 * then the page records. Titles and pages are placed first and their offsets remembered; the slots
 * are filled last from those offsets. Numbers without a page of their own share one built-in
 * topic, so each slot from 2 up to the highest number leads to a title and a page.
 */
#include "helpfile.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

constexpr uint8_t SIGNATURE[] = {0xAC, 0x08, 0x29, 0x0C, 0x00};
// A title's offset is stored in 16 bits; this limit also keeps it positive when read as a signed
// number.
constexpr size_t TITLE_OFFSET_MAX = 32767;

// Returns the same static object on each call, which lets buildhelp recognise it by address.
const helptopic& nohelp() {
    static const helptopic topic{0, "No help", {{"No help is written for this item yet.", {}}}};
    return topic;
}

// Low byte first, as in put32, whatever the host's byte order.
void put16(std::vector<uint8_t>& image, size_t at, uint16_t value) {
    image[at] = static_cast<uint8_t>(value);
    image[at + 1] = static_cast<uint8_t>(value >> 8);
}

void put32(std::vector<uint8_t>& image, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Writes no NUL: the image is zero-filled beforehand, and the caller must already have made room.
void puttext(std::vector<uint8_t>& image, size_t at, const std::string& text) {
    std::memcpy(image.data() + at, text.data(), text.size());
}

// Three pages give F, E, B; a single page gives N.
char pagetype(size_t page, size_t count) {
    if (count == 1) return 'N';
    if (page == 0) return 'F';
    return page + 1 == count ? 'B' : 'E';
}

// Appends one page record; the text area holds the heading and the body lines, each
// NUL-terminated (11 lines of at most 65 characters always fit its 792 bytes).
size_t addpage(std::vector<uint8_t>& image, const helppage& page, size_t index, size_t count) {
    // An offset is kept because resize may move the storage.
    const size_t at = image.size();
    image.resize(at + HELP_PAGE_SIZE, 0);
    image[at] = static_cast<uint8_t>(pagetype(index, count));
    image[at + 1] = static_cast<uint8_t>(index + 1);
    image[at + 2] = static_cast<uint8_t>(count);
    image[at + 3] = static_cast<uint8_t>(page.body.size());
    size_t text = at + HELP_PAGE_HEADER;
    puttext(image, text, page.heading);
    // Skipping one zero byte leaves it as the terminator.
    text += page.heading.size() + 1;
    for (const std::string& line : page.body) {
        puttext(image, text, line);
        text += line.size() + 1;
    }
    return at;
}

}  // namespace

bool buildhelp(const std::vector<helptopic>& topics, std::vector<uint8_t>& image,
               std::string& error) {
    int highest = 1;
    // Each page takes a help number of its own: a topic numbered 5 with three pages covers 5, 6
    // and 7. Starting from 1 keeps the first slot even without topics.
    for (const helptopic& t : topics) {
        highest = std::max(highest, t.number + static_cast<int>(t.pages.size()) - 1);
    }
    const size_t slots = static_cast<size_t>(highest);
    std::vector<const helptopic*> order;
    for (const helptopic& t : topics) order.push_back(&t);
    // Coming last, the built-in topic leaves the others' title positions as they are in topics.
    order.push_back(&nohelp());

    const size_t titles = slots * HELP_SLOT_SIZE;
    const size_t pages = titles + order.size() * HELP_TITLE_SIZE;
    // This is the offset of the last title, the largest a slot can hold. On failure image is still
    // untouched.
    if (pages - HELP_TITLE_SIZE > TITLE_OFFSET_MAX) {
        error = "too many topics: titles would lie beyond offset 32767";
        return false;
    }
    image.assign(pages, 0);
    // The signature lies at the start of the slot for number 1, which is why the slot loop begins
    // at 2.
    std::memcpy(image.data(), SIGNATURE, sizeof SIGNATURE);

    std::map<int, std::pair<size_t, size_t>> slotof;  // help number -> title, page offsets
    std::pair<size_t, size_t> fallback{};
    for (size_t t = 0; t < order.size(); ++t) {
        const helptopic& topic = *order[t];
        const size_t title = titles + t * HELP_TITLE_SIZE;
        puttext(image, title, topic.title);
        for (size_t p = 0; p < topic.pages.size(); ++p) {
            const size_t page = addpage(image, topic.pages[p], p, topic.pages.size());
            if (&topic == &nohelp()) {
                fallback = {title, page};
            } else {
                // If two topics claim the same number, the later one wins.
                slotof[topic.number + static_cast<int>(p)] = {title, page};
            }
        }
    }
    for (int number = 2; number <= highest; ++number) {
        const auto found = slotof.find(number);
        const auto [title, page] = found != slotof.end() ? found->second : fallback;
        const size_t slot = static_cast<size_t>(number - 1) * HELP_SLOT_SIZE;
        put16(image, slot, static_cast<uint16_t>(title));
        put32(image, slot + 2, static_cast<uint32_t>(page));
    }
    return true;
}
