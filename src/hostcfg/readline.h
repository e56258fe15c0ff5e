// Reading one whole line of a host text file through a buffered file record.
#pragma once

struct bfile;

// The next line of `bf` into out, at most size - 1 characters; the rest of a longer line
// is read and dropped, so that it never shows up as the next line. At end of file out
// becomes empty and the result is -1.
int readwholeline(char* out, int size, bfile* bf);
