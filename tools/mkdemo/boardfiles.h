// Writing the board's files: DOS paths on drive C: mapped into the board folder,
// text with CR LF line ends, filler files of an exact size, DOS dates as file times.
#pragma once

#include <string>
#include <vector>

void setboardroot(const std::string& root);

// C:\FILES\UTILS\LIST.ZIP -> <root>/FILES/UTILS/LIST.ZIP; components are kept as spelled.
std::string hostpath(const std::string& dospath);

// Parent directories are created as needed; any failure ends the generator.
void writetext(const std::string& dospath, const std::vector<std::string>& lines);
void writebytes(const std::string& dospath, const std::string& bytes);
void writefiller(const std::string& dospath, long size, const std::string& date);
// A file of these bytes dated as a listing dates it (MM-DD-YY).
void writedated(const std::string& dospath, const std::string& bytes, const std::string& date);
void makedir(const std::string& dospath);

// A text for a fixed field of the host's files: longer texts are a fault in the tables.
std::string fitfield(const std::string& text, size_t maxlen);

[[noreturn]] void generatorfail(const std::string& why);
