#include "describe/diztext.h"

namespace {

constexpr char CTRL_Z = 0x1A;
constexpr char ESC = 0x1B;
constexpr size_t TAB_STOP = 8;

bool isfinal(unsigned char c) {
    return c >= 0x40 && c <= 0x7E;
}
bool isparameter(unsigned char c) {
    return c >= 0x20 && c <= 0x3F;
}
bool iscontrol(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// The raw lines: control bytes and ANSI sequences gone, tabs expanded.
std::vector<std::string> splitlines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (size_t at = 0; at < text.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        std::string& line = lines.back();
        if (c == CTRL_Z) break;
        if (c == '\r' || c == '\n') {
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
            lines.emplace_back();
        } else if (c == ESC && at + 1 < text.size() && text[at + 1] == '[') {
            at += 2;
            while (at < text.size() && isparameter(static_cast<unsigned char>(text[at]))) ++at;
            if (at < text.size() && !isfinal(static_cast<unsigned char>(text[at]))) --at;
        } else if (c == '\t') {
            line.append(TAB_STOP - line.size() % TAB_STOP, ' ');
        } else if (!iscontrol(c)) {
            line += static_cast<char>(c);
        }
    }
    return lines;
}

void striptrailing(std::string& line) {
    line.erase(line.find_last_not_of(' ') + 1);
}

// A line cut into pieces of at most the column's width, at the last blank within it.
void wrap(std::string line, std::vector<std::string>& out) {
    // An indent past the column would leave nothing of the line on its first piece.
    const size_t text = line.find_first_not_of(' ');
    if (text >= DIZLINE_WIDTH) line.erase(0, text);
    while (line.size() > DIZLINE_WIDTH) {
        size_t cut = line.find_last_of(' ', DIZLINE_WIDTH);
        size_t next = cut;
        if (cut == std::string::npos || line.find_first_not_of(' ') > cut) {
            cut = next = DIZLINE_WIDTH;  // one word longer than the column
        }
        std::string piece = line.substr(0, cut);
        striptrailing(piece);
        out.push_back(piece);
        const size_t rest = line.find_first_not_of(' ', next);
        line = rest == std::string::npos ? std::string() : line.substr(rest);
    }
    if (!line.empty()) out.push_back(line);
}

}  // namespace

std::vector<std::string> dizlines(const std::string& text) {
    std::vector<std::string> lines = splitlines(text);
    for (std::string& line : lines) striptrailing(line);
    size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    size_t last = lines.size();
    while (last > first && lines[last - 1].empty()) --last;
    std::vector<std::string> out;
    for (size_t i = first; i < last && out.size() < DIZLINES_MAX; ++i) {
        if (lines[i].empty())
            out.emplace_back();
        else
            wrap(lines[i], out);
    }
    if (out.size() > DIZLINES_MAX) out.resize(DIZLINES_MAX);
    while (!out.empty() && out.back().empty()) out.pop_back();  // an inner one the cut left last
    return out;
}
