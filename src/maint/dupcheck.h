// The duplicate-name check over the listings the last apply run queued in the work list.
#pragma once

// For each listing record of changed.lst: load the listing, ask about every pair of entry
// lines with the same name which one to keep, and rewrite the listing (and, with
// colorize set, its colorized copy) without the entries dropped.
void dupcheck();
