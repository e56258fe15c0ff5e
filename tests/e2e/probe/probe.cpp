// Draws through the console platform what the end-to-end tests compare: a double frame,
// every foreground on every background, code page 437 glyphs, and the BIOS codes of the
// keys it receives. "v" runs the viewer named by PROBE_VIEWER on the file PROBE_FILE
// with the argument text "-a -b"; "q" ends it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/process.h"

namespace {

constexpr char DIGITS[] = "0123456789ABCDEF";
constexpr char PC_TO_ANSI[] = "04261537";

void at(int col, int row) {
    char seq[32];
    std::snprintf(seq, sizeof seq, "\033[%d;%dH", row + 1, col + 1);
    dosputs(seq);
}

void colour(int attr) {
    std::string seq = "\033[0;";
    if (attr & 0x08) seq += "1;";
    seq += "3";
    seq += PC_TO_ANSI[attr & 7];
    seq += ";4";
    seq += PC_TO_ANSI[(attr >> 4) & 7];
    seq += "m";
    dosputs(seq.c_str());
}

void frame() {
    colour(0x1F);
    dosputs("\033[2J");
    at(0, 0);
    dosputc('\xC9');
    for (int i = 1; i < 79; ++i) dosputc('\xCD');
    dosputc('\xBB');  // the next row begins: the console wrapped
    for (int row = 1; row < 23; ++row) {
        at(0, row);
        dosputc('\xBA');
        at(79, row);
        dosputc('\xBA');
    }
    at(0, 23);
    dosputc('\xC8');
    for (int i = 1; i < 79; ++i) dosputc('\xCD');
    dosputc('\xBC');
    at(28, 1);
    dosputs("TLVFiler console probe");
}

void colours() {
    for (int bg = 0; bg < 8; ++bg) {
        at(3, 3 + bg);
        colour(0x1F);
        dosputc(DIGITS[bg]);
        for (int fg = 0; fg < 16; ++fg) {
            colour(bg << 4 | fg);
            dosputc(' ');
            dosputc(DIGITS[fg]);
            dosputc(DIGITS[fg]);
            dosputc(' ');
        }
    }
}

void glyphs() {
    colour(0x1E);
    at(3, 12);
    for (int ch = 0x01; ch < 0x20; ++ch) {
        // BEL, BS, TAB, LF, CR and ESC act on the console; they have no glyph to show.
        if (std::strchr("\a\b\t\n\r\033", ch)) continue;
        dosputc(static_cast<char>(ch));
    }
    dosputc('\x7F');
    for (int row = 0; row < 4; ++row) {
        at(3, 13 + row);
        for (int i = 0; i < 32; ++i) dosputc(static_cast<char>(0x80 + row * 32 + i));
    }
}

void showkeys(const std::string& history, int count, uint16_t last) {
    colour(0x1F);
    at(3, 18);
    char line[40];
    std::snprintf(line, sizeof line, "Keys: %-4d Last: %04X", count, last);
    dosputs(line);
    at(3, 19);
    dosputs("\033[K");
    dosputs(history.c_str());
    at(0, 19);
    dosputc('\xBA');
    at(79, 19);
    dosputc('\xBA');
}

}  // namespace

int main() {
    if (consoleopen(consolekind::terminal) != 0) {
        std::fprintf(stderr, "console probe: standard input/output is no terminal\n");
        return 2;
    }
    frame();
    colours();
    glyphs();
    std::string history;
    int count = 0;
    showkeys(history, count, 0);
    biossetcursor(3, 21);
    for (;;) {
        uint16_t key = bioskeyread();
        if (key == 0x1071) break;
        if (key == 0x2F76) {
            const char* viewer = std::getenv("PROBE_VIEWER");
            const char* file = std::getenv("PROBE_FILE");
            int status = processview(viewer ? viewer : "", "-a -b", file ? file : "");
            char line[32];
            std::snprintf(line, sizeof line, "Viewer: %-4d", status);
            colour(0x1F);
            at(40, 20);
            dosputs(line);
        }
        char code[8];
        std::snprintf(code, sizeof code, "%04X ", key);
        history += code;
        if (history.size() > 70) history.erase(0, 5);
        showkeys(history, ++count, key);
        colour(0x1F);
        at(3, 20);
        dosputs((*bioskbstatus() & 0x80) ? "Insert on " : "Insert off");
        biossetcursor(3, 21);
    }
    consoleprintafter("console probe: done\n");
    consoleclose();
    return 0;
}
