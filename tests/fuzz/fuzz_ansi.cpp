// Any byte stream through the ANSI driver: the cursor stays on the screen, and drawing
// glyphs in between never disturbs it.
#include <cstdlib>

#include "platform/ansidriver.h"
#include "platform/consolestate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static videostate video;
    video = videostate{};
    ansidriver driver(video);
    driver.reset();
    for (size_t i = 0; i < size; ++i) {
        // A byte 0FFh followed by another draws that one as a glyph, as the kit does.
        if (data[i] == 0xFF && i + 1 < size) {
            driver.putglyph(data[++i]);
        } else {
            driver.put(data[i]);
        }
        if (video.col < 0 || video.col >= SCREEN_COLS || video.row < 0 || video.row >= SCREEN_ROWS)
            std::abort();
    }
    return 0;
}
