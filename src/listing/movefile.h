// Moving a file between directories and drives.
#pragma once

// 0 moved, -1 declined (existing destination kept), or the checkpath result that
// stopped it (2, 3, 4, 5), or a copy result (3, 4, 5, -1 an open failed).
int movefile(const char* src, const char* dst);
