/*
 * Turns a terminal's byte stream into 16-bit key codes, one byte at a time. feed picks a handler
 * by what earlier bytes left behind: held_ keeps an unfinished escape sequence or UTF-8 character,
 * utf8need_ counts the continuation bytes still due, and overlong_ marks a sequence too long to
 * keep. Finished sequences go through decodecsi or decodess3, which look named keys up in KEYS. A
 * lone Esc looks like the start of a sequence, so the caller must call timeout when no more bytes
 * follow.
 */
#include "platform/keydecode.h"

#include <cstdlib>

#include "platform/consolecp437.h"
#include "platform/consolekeys.h"

namespace {

constexpr uint8_t ESC = 0x1B;
constexpr size_t MAX_SEQUENCE = 32;  // longer "sequences" are noise

// The bit values match xterm's modifier parameter less one, so xtermmods can return the difference
// as a mask.
enum modifier : unsigned { MOD_SHIFT = 1, MOD_ALT = 2, MOD_CTRL = 4 };

// The keys that come as sequences, with their scan codes plain, with Ctrl, with Alt and
// with Shift (0: the plain code). Alt-Fn and the Alt cursor keys are the enhanced
// keyboard's codes.
struct namedkey {
    uint8_t plain, ctrl, alt, shift;
};

// The order is that of the rows in KEYS, and tildekey and decodecsi also count upwards from K_F1
// and K_F6. K_NONE is the table's size, so it must not reach extended.
enum keyname {
    K_F1,
    K_F2,
    K_F3,
    K_F4,
    K_F5,
    K_F6,
    K_F7,
    K_F8,
    K_F9,
    K_F10,
    K_F11,
    K_F12,
    K_HOME,
    K_UP,
    K_PGUP,
    K_LEFT,
    K_RIGHT,
    K_END,
    K_DOWN,
    K_PGDN,
    K_INS,
    K_DEL,
    K_NONE,
};

constexpr namedkey KEYS[K_NONE] = {
    {0x3B, 0x5E, 0x68, 0x54}, {0x3C, 0x5F, 0x69, 0x55}, {0x3D, 0x60, 0x6A, 0x56},
    {0x3E, 0x61, 0x6B, 0x57}, {0x3F, 0x62, 0x6C, 0x58}, {0x40, 0x63, 0x6D, 0x59},
    {0x41, 0x64, 0x6E, 0x5A}, {0x42, 0x65, 0x6F, 0x5B}, {0x43, 0x66, 0x70, 0x5C},
    {0x44, 0x67, 0x71, 0x5D}, {0x85, 0x89, 0x8B, 0x87}, {0x86, 0x8A, 0x8C, 0x88},
    {0x47, 0x77, 0x97, 0},    {0x48, 0x8D, 0x98, 0},    {0x49, 0x84, 0x99, 0},
    {0x4B, 0x73, 0x9B, 0},    {0x4D, 0x74, 0x9D, 0},    {0x4F, 0x75, 0x9F, 0},
    {0x50, 0x91, 0xA0, 0},    {0x51, 0x76, 0xA1, 0},    {0x52, 0x92, 0xA2, 0},
    {0x53, 0x93, 0xA3, 0},
};

uint16_t extended(keyname key, unsigned mods) {
    const namedkey& k = KEYS[key];
    uint8_t scan = k.plain;
    // Ctrl wins over Alt and Alt over Shift, as a key has one code for each and none for
    // combinations. The low byte stays 0: Shift-F1 gives 0x5400.
    if (mods & MOD_CTRL) {
        scan = k.ctrl;
    } else if (mods & MOD_ALT) {
        scan = k.alt;
    } else if ((mods & MOD_SHIFT) && k.shift) {
        scan = k.shift;
    }
    return static_cast<uint16_t>(scan << 8);
}

// "ESC [ n ~" and rxvt's "ESC [ n ^" / "ESC [ n $".
keyname tildekey(int n) {
    // The numbers skip 16 and 22, hence the separate runs: 15 is K_F1 + 4, which is F5, and 17
    // starts again at F6.
    switch (n) {
        case 1:
        case 7:
            return K_HOME;
        case 2:
            return K_INS;
        case 3:
            return K_DEL;
        case 4:
        case 8:
            return K_END;
        case 5:
            return K_PGUP;
        case 6:
            return K_PGDN;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return static_cast<keyname>(K_F1 + n - 11);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return static_cast<keyname>(K_F6 + n - 17);
        case 23:
            return K_F11;
        case 24:
            return K_F12;
        default:
            return K_NONE;
    }
}

// The final letter of "ESC [ ... x" and "ESC O x".
keyname letterkey(uint8_t final) {
    switch (final) {
        case 'A':
        case 'a':
            return K_UP;
        case 'B':
        case 'b':
            return K_DOWN;
        case 'C':
        case 'c':
            return K_RIGHT;
        case 'D':
        case 'd':
            return K_LEFT;
        case 'H':
            return K_HOME;
        case 'F':
            return K_END;
        case 'P':
            return K_F1;
        case 'Q':
            return K_F2;
        case 'R':
            return K_F3;
        case 'S':
            return K_F4;
        default:
            return K_NONE;
    }
}

// Numbers of a parameter string "1;5": missing ones are 0.
void parameters(const std::string& text, int& first, int& second) {
    // Digits are taken only while the value is below 1000, so it can't pass 9999 however long the
    // input is. Other characters are skipped, and a second ';' ends the reading.
    first = 0;
    second = 0;
    int* into = &first;
    for (char ch : text) {
        if (ch == ';') {
            if (into == &second) return;
            into = &second;
        } else if (ch >= '0' && ch <= '9' && *into < 1000) {
            *into = *into * 10 + (ch - '0');
        }
    }
}

unsigned xtermmods(int param) {
    // 0 (missing) and 1 both mean no modifier; 5 gives 4, which is MOD_CTRL.
    return param > 1 ? static_cast<unsigned>(param - 1) : 0;
}

// Keys of the application keypad ("ESC O x").
int keypadchar(uint8_t final) {
    if (final >= 'p' && final <= 'y') return '0' + (final - 'p');
    switch (final) {
        case 'j':
            return '*';
        case 'k':
            return '+';
        case 'l':
            return ',';
        case 'm':
            return '-';
        case 'n':
            return '.';
        case 'o':
            return '/';
        case 'X':
            return '=';
        default:
            return -1;
    }
}

uint16_t decodecsi(const std::string& body, uint8_t final) {
    // Tested before the check below, which would refuse the '[' in the body. A result of 0 from
    // here on means no known key.
    if (body == "[" && final >= 'A' && final <= 'E') {  // Linux console F1-F5
        return extended(static_cast<keyname>(K_F1 + (final - 'A')), 0);
    }
    if (!body.empty() && (body[0] < '0' || body[0] > '?')) return 0;
    int first, second;
    parameters(body, first, second);
    switch (final) {
        case '~':
            if (tildekey(first) == K_NONE) return 0;
            return extended(tildekey(first), xtermmods(second));
        case '^':
            if (tildekey(first) == K_NONE) return 0;
            return extended(tildekey(first), MOD_CTRL);
        case '@':
            if (tildekey(first) == K_NONE) return 0;
            // extended lets Ctrl win, so this gives the same code as Ctrl alone.
            return extended(tildekey(first), MOD_CTRL | MOD_SHIFT);
        case '$':
            if (tildekey(first) == K_NONE) return 0;
            return extended(tildekey(first), MOD_SHIFT);
        case 'Z':
            return body.empty() ? 0x0F00 : 0;  // Shift-Tab
        case 'a':
        case 'b':
        case 'c':
        case 'd':  // rxvt Shift-arrows
            return body.empty() ? extended(letterkey(final), MOD_SHIFT) : 0;
        default:
            break;
    }
    keyname key = letterkey(final);
    if (key == K_NONE) return 0;
    // Only the second number matters here: "ESC [ 1 ; 5 A" is Ctrl-Up, 0x8D00, and a bare "ESC [
    // A" has no modifier.
    return extended(key, xtermmods(second));
}

uint16_t decodess3(const std::string& body, uint8_t final) {
    int first, second;
    parameters(body, first, second);
    // A single number is itself the modifier in this form: "ESC O 5 P" is Ctrl-F1, just as "ESC O
    // 1 ; 5 P" is.
    unsigned mods = xtermmods(second ? second : first);
    if (final == 'M') return BIOSKEY_ENTER;
    if (final >= 'a' && final <= 'd') return extended(letterkey(final), MOD_CTRL);  // rxvt
    int pad = keypadchar(final);
    if (pad >= 0) return keyforchar(static_cast<uint8_t>(pad));
    keyname key = letterkey(final);
    if (key == K_NONE) return 0;
    return extended(key, mods);
}

}  // namespace

void keydecoder::feed(uint8_t byte, std::vector<uint16_t>& keys) {
    // utf8need_ has to be tested before the length: a held UTF-8 lead byte is also one byte long
    // and would otherwise be taken for a held Esc.
    if (held_.empty()) {
        start(byte, keys);
    } else if (utf8need_ > 0) {
        inutf8(byte, keys);
    } else if (held_.size() == 1) {
        afterescape(byte, keys);
    } else {
        insequence(byte, keys);
    }
}

void keydecoder::start(uint8_t byte, std::vector<uint16_t>& keys) {
    // Cleared for each byte that arrives here, so only an LF directly after the CR is swallowed.
    bool wascr = aftercr_;
    aftercr_ = false;
    switch (byte) {
        case ESC:
            held_.assign(1, static_cast<char>(byte));
            return;
        case '\r':
            aftercr_ = true;
            keys.push_back(BIOSKEY_ENTER);
            return;
        case '\n':
            if (!wascr) keys.push_back(BIOSKEY_ENTER);  // a CR LF pair is one Enter
            return;
        case 0x7F:
        case 0x08:
            keys.push_back(0x0E08);
            return;
        default:
            break;
    }
    if (byte >= 0x80) {
        highbyte(byte, keys);
        return;
    }
    keys.push_back(keyforchar(byte));
}

void keydecoder::highbyte(uint8_t byte, std::vector<uint16_t>& keys) {
    if (!utf8_) {
        // Without UTF-8 a high byte is a CP437 character, unless it is a letter with the
        // eighth bit set, as terminals send Alt-letters in 8-bit meta mode.
        if (!meta(byte, keys)) keys.push_back(keyforchar(byte));
        return;
    }
    // Bytes that can't begin a UTF-8 character leave need at 0 and are tried as meta keys at once:
    // 0xC1 is Alt-A. A byte such as 0xE1 could be either Alt-a or a lead byte, so it is held until
    // the next byte or timeout decides.
    size_t need = 0;
    if (byte >= 0xC2 && byte <= 0xDF) {
        need = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        need = 2;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        need = 3;
    }
    if (need == 0) {
        // The result is ignored: with UTF-8 on, a stray byte that is no meta letter gives no key.
        meta(byte, keys);
        return;
    }
    held_.assign(1, static_cast<char>(byte));
    utf8need_ = need;
}

bool keydecoder::meta(uint8_t byte, std::vector<uint16_t>& keys) {
    uint8_t low = byte & 0x7F;
    bool letter = (low >= 'a' && low <= 'z') || (low >= 'A' && low <= 'Z');
    if (!letter) return false;
    keys.push_back(static_cast<uint16_t>(altscan(low) << 8));
    return true;
}

void keydecoder::inutf8(uint8_t byte, std::vector<uint16_t>& keys) {
    if ((byte & 0xC0) != 0x80) {
        // Not a UTF-8 character after all: a lone lead byte may be an 8-bit meta key.
        std::string lost = held_;
        held_.clear();
        utf8need_ = 0;
        if (lost.size() == 1) meta(static_cast<uint8_t>(lost[0]), keys);
        // The state is already cleared, so this byte is decoded afresh: 0xE1 and then 'x' give
        // Alt-a and x.
        feed(byte, keys);
        return;
    }
    held_ += static_cast<char>(byte);
    if (--utf8need_ > 0) return;
    auto lead = static_cast<uint8_t>(held_[0]);
    // The lead byte keeps 5, 4 or 3 payload bits for a length of 2, 3 or 4, and each later byte
    // adds 6. For E2 82 AC the value goes 0x2, 0x82, 0x20AC.
    char32_t cp = lead & (held_.size() == 2 ? 0x1F : held_.size() == 3 ? 0x0F : 0x07);
    for (size_t i = 1; i < held_.size(); ++i)
        cp = cp << 6 | (static_cast<uint8_t>(held_[i]) & 0x3F);
    held_.clear();
    int ch = unicodecp437(cp);
    if (ch >= 0) keys.push_back(keyforchar(static_cast<uint8_t>(ch)));
}

void keydecoder::afterescape(uint8_t byte, std::vector<uint16_t>& keys) {
    // These two may open a sequence or be Alt-[ and Alt-O, so the decision waits for the next byte
    // or timeout.
    if (byte == '[' || byte == 'O') {
        held_ += static_cast<char>(byte);
        return;
    }
    held_.clear();
    uint8_t alt = byte < 0x80 ? altscan(byte) : 0;
    if (alt) {
        keys.push_back(static_cast<uint16_t>(alt << 8));
        return;
    }
    // Esc followed by something that is no Alt key: the Esc key, then that byte.
    keys.push_back(BIOSKEY_ESC);
    feed(byte, keys);
}

void keydecoder::insequence(uint8_t byte, std::vector<uint16_t>& keys) {
    bool ss3 = held_[1] == 'O';
    std::string body = held_.substr(2);
    bool linuxprefix = !ss3 && body.empty() && byte == '[';
    // Bytes from 0x20 to 0x3F belong to the body, except '$', which rxvt uses as a final byte. A
    // '[' right after "ESC [" is kept too, or it would end the Linux console's "ESC [ [ A" too
    // early.
    if (linuxprefix || (byte >= 0x20 && byte <= 0x3F && byte != '$')) {
        // Past the limit bytes are still consumed but not stored, so the rest of a long sequence
        // isn't taken for typed text.
        if (held_.size() < MAX_SEQUENCE) {
            held_ += static_cast<char>(byte);
        } else {
            overlong_ = true;  // noise: dropped when it ends
        }
        return;
    }
    // Cleared before any decoding, so that the feed below starts anew with the byte; body is
    // already a copy.
    held_.clear();
    bool overlong = overlong_;
    overlong_ = false;
    if ((byte >= 0x40 && byte <= 0x7E) || byte == '$') {
        uint16_t key = ss3 ? decodess3(body, byte) : decodecsi(body, byte);
        if (key && !overlong) keys.push_back(key);  // unknown sequences are dropped
        return;
    }
    feed(byte, keys);  // a control byte broke the sequence off: it counts on its own
}

void keydecoder::timeout(std::vector<uint16_t>& keys) {
    if (held_.empty()) return;
    // Settles what feed had to leave open: a lone lead byte may be a meta letter, a lone Esc is
    // the Esc key and "ESC O" is Alt-O. Other unfinished input is dropped without a key.
    std::string lost = held_;
    held_.clear();
    utf8need_ = 0;
    overlong_ = false;
    auto first = static_cast<uint8_t>(lost[0]);
    if (first != ESC) {
        if (lost.size() == 1) meta(first, keys);
        return;
    }
    if (lost.size() == 1) {
        keys.push_back(BIOSKEY_ESC);
    } else if (lost == "\033O") {
        keys.push_back(static_cast<uint16_t>(altscan('O') << 8));
    }
}
