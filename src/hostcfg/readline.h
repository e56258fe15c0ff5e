// Reading one whole line of a host text file through a buffered file record.
#pragma once

struct bfile;

// The next line of `bf` into out, at most size - 1 characters; the rest of a longer line
// is read and dropped, so that it never shows up as the next line. At end of file out
// becomes empty and the result is -1.
int readwholeline(char* out, int size, bfile* bf);

// The next line of a download path list as the directory it names, into dir (size bytes):
// the whole line (at most size - 2 characters kept), trailing blanks removed, and a final
// "\" added when it has none, so that C:\DL\ELSEWH is the directory C:\DL\ELSEWH\. Every
// search of the download paths reads them through this. 0, or -1 at the end of the list.
int readdlpath(char* dir, int size, bfile* bf);

// The buffer every search of the download paths reads a line into: lines of up to 254
// characters are the directory they name, the same for each search.
constexpr int DLPATH_SIZE = 256;
