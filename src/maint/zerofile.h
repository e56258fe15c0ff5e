// Deleting a file, optionally leaving a 0-byte file of the same name in its place.
#pragma once

// 0, or -1 when the file could not be deleted or the 0-byte file not made.
int zerofile(const char* path, bool zerobyte);
