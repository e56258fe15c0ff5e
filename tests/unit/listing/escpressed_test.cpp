/*
 * Tests that escpressed returns 1 for Esc and 0 for another key, takes the waiting key from the
 * queue in both cases, and returns 0 at once when no key is waiting.
 */
#include <gtest/gtest.h>

#include "listing/escpressed.h"
#include "support/headless_fixture.h"

namespace {

struct esccase {
    uint16_t key;
    int result;
};

TEST_F(HeadlessFixture, EscPressedReadsOneKey) {
    const esccase cases[] = {
        {headless::ESC, 1},
        {headless::charkey('x'), 0},
        {headless::ENTER, 0},
        {headless::F1, 0},
    };
    for (const esccase& c : cases) {
        keys({c.key});
        EXPECT_EQ(escpressed(), c.result) << c.key;
        EXPECT_EQ(headlesskeysleft(), 0u) << c.key;
    }
}

TEST_F(HeadlessFixture, EscPressedWithoutAKeyDoesNotWait) {
    EXPECT_EQ(escpressed(), 0);
    EXPECT_EQ(headlesskeysleft(), 0u);
}

}  // namespace
