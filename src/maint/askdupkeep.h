// The question of the duplicate check: which of two entries with one name to keep.
#pragma once

#include "listing/entry.h"

// 1 keep the first (drop the second), 2 keep the second, 3 keep both (also Esc).
int askdupkeep(const fileentry& first, const fileentry& second);
