// The terminal key decoder: what each terminal sends, as the BIOS codes the kit reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keydecode.h"

namespace {

// One row of a table: a label for failure messages, the raw bytes, and the codes expected in
// order, scan code high and character low.
struct keycase {
    const char* terminal;
    std::string bytes;
    std::vector<uint16_t> keys;
};

// Feeds the bytes and lets the Esc timeout pass at the end, as a quiet terminal would.
std::vector<uint16_t> decode(const std::string& bytes, bool utf8 = true) {
    // A new decoder for each call means an unfinished sequence in one case cannot swallow the
    // start of the next.
    keydecoder decoder(utf8);
    std::vector<uint16_t> keys;
    // Where char is signed, a byte such as C3h is negative; the cast brings it back to 0 to 255.
    for (char ch : bytes) decoder.feed(static_cast<uint8_t>(ch), keys);
    decoder.timeout(keys);
    return keys;
}

void expectcases(const std::vector<keycase>& cases, bool utf8 = true) {
    for (const auto& c : cases) {
        std::string shown;
        // ESC is spelled out so that a failure message does not send live sequences to the
        // terminal that shows it.
        for (char ch : c.bytes) shown += ch == '\033' ? std::string("ESC") : std::string(1, ch);
        EXPECT_EQ(decode(c.bytes, utf8), c.keys) << c.terminal << ": " << shown;
    }
}

TEST(KeyDecoder, FunctionKeys) {
    // Several byte forms lead to one code: F1 is 3B00h from ESC O P, ESC [11~ and the Linux
    // console's ESC [[A. A second parameter of 2, 3 or 5 means Shift, Alt or Ctrl, so ESC [1;5P is
    // Ctrl-F1, 5E00h.
    expectcases({
        {"xterm F1-F4", "\033OP\033OQ\033OR\033OS", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
        {"xterm F5-F10",
         "\033[15~\033[17~\033[18~\033[19~\033[20~\033[21~",
         {0x3F00, 0x4000, 0x4100, 0x4200, 0x4300, 0x4400}},
        {"VT220/rxvt F1-F5",
         "\033[11~\033[12~\033[13~\033[14~\033[15~",
         {0x3B00, 0x3C00, 0x3D00, 0x3E00, 0x3F00}},
        {"Linux console F1-F5",
         "\033[[A\033[[B\033[[C\033[[D\033[[E",
         {0x3B00, 0x3C00, 0x3D00, 0x3E00, 0x3F00}},
        {"F11 F12", "\033[23~\033[24~", {0x8500, 0x8600}},
        {"xterm Ctrl-F1 Ctrl-F10", "\033[1;5P\033[21;5~", {0x5E00, 0x6700}},
        {"xterm Shift-F2 Alt-F3", "\033[1;2Q\033[1;3R", {0x5500, 0x6A00}},
        {"rxvt Ctrl-F5", "\033[15^", {0x6200}},
        {"old xterm Ctrl-F1", "\033O5P", {0x5E00}},
    });
}

TEST(KeyDecoder, CursorAndEditingKeys) {
    // Home and End come as letters H and F, as 1~ and 4~, or as 7~ and 8~, and all give 4700h and
    // 4F00h.
    expectcases({
        {"xterm normal",
         "\033[A\033[B\033[C\033[D\033[H\033[F",
         {0x4800, 0x5000, 0x4D00, 0x4B00, 0x4700, 0x4F00}},
        {"xterm application",
         "\033OA\033OB\033OC\033OD\033OH\033OF",
         {0x4800, 0x5000, 0x4D00, 0x4B00, 0x4700, 0x4F00}},
        {"VT220/Linux/tmux/screen",
         "\033[1~\033[2~\033[3~\033[4~\033[5~\033[6~",
         {0x4700, 0x5200, 0x5300, 0x4F00, 0x4900, 0x5100}},
        {"rxvt Home End", "\033[7~\033[8~", {0x4700, 0x4F00}},
    });
}

TEST(KeyDecoder, CtrlFormsOfTheCursorKeys) {
    // The order is PgUp, PgDn, End, Home, Left, Right, and both byte strings that use this list
    // must keep to it.
    const std::vector<uint16_t> ctrl = {0x8400, 0x7600, 0x7500, 0x7700, 0x7300, 0x7400};
    // The modifier is 1 plus a bit each for Shift (1), Alt (2) and Ctrl (4): 7 is Alt with Ctrl
    // and gives the Ctrl code. rxvt marks Ctrl by a final ^ or a lower-case letter instead.
    expectcases({
        {"xterm/tmux", "\033[5;5~\033[6;5~\033[1;5F\033[1;5H\033[1;5D\033[1;5C", ctrl},
        {"rxvt", "\033[5^\033[6^\033[8^\033[7^\033Od\033Oc", ctrl},
        {"xterm Ctrl-Up Ctrl-Down Ctrl-Ins Ctrl-Del",
         "\033[1;5A\033[1;5B\033[2;5~\033[3;5~",
         {0x8D00, 0x9100, 0x9200, 0x9300}},
        {"Ctrl-Alt counts as Ctrl", "\033[1;7D", {0x7300}},
        {"Shift forms are the plain keys",
         "\033[1;2A\033[a\033[2$\033[5;2~",
         {0x4800, 0x4800, 0x5200, 0x4900}},
        {"xterm Alt-Home", "\033[1;3H", {0x9700}},
        {"Shift-Tab", "\033[Z", {0x0F00}},
    });
}

TEST(KeyDecoder, AltLettersByEscPrefixAndEightBitMeta) {
    // The letters run along the keyboard rows, so they pair with the scan codes below by index: q
    // to p are 10h to 19h, a to l 1Eh to 26h, z to m 2Ch to 32h.
    const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
    const uint8_t scans[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                             0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25,
                             0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32};
    for (size_t i = 0; i < letters.size(); ++i) {
        // An Alt key carries no character, so the low byte is 0: Alt-Q is 1000h, the same for both
        // cases of the letter.
        auto code = static_cast<uint16_t>(scans[i] << 8);
        char lower = letters[i];
        char upper = static_cast<char>(lower - 'a' + 'A');
        EXPECT_EQ(decode(std::string("\033") + lower), std::vector<uint16_t>{code}) << lower;
        EXPECT_EQ(decode(std::string("\033") + upper), std::vector<uint16_t>{code}) << upper;
        std::string meta(1, static_cast<char>(lower | 0x80));
        EXPECT_EQ(decode(meta, false), std::vector<uint16_t>{code}) << "meta " << lower;
        // With the top bit set the letters become E1h to FAh, and many of these could begin a
        // UTF-8 character. With nothing after it, the byte is taken as Alt and the letter.
        EXPECT_EQ(decode(meta, true), std::vector<uint16_t>{code}) << "utf8 meta " << lower;
    }
    // ESC O also begins the application-mode sequences, so only the timeout shows that Alt-O was
    // meant.
    expectcases(
        {{"Alt-1 Alt-0", "\0331\0330", {0x7800, 0x8100}}, {"Alt-O alone", "\033O", {0x1800}}});
}

TEST(KeyDecoder, PlainKeys) {
    // In the first case CR LF counts as one Enter, then the lone LF and the two CRs add three
    // more. An ESC before a byte that makes no Alt key is a key of its own, and that byte is still
    // decoded.
    expectcases({
        {"Enter as CR, as LF, CR LF once", "\r\n\n\r\r", {0x1C0D, 0x1C0D, 0x1C0D, 0x1C0D}},
        {"Tab", "\t", {0x0F09}},
        {"Backspace 7Fh and 08h", "\x7f\x08", {0x0E08, 0x0E08}},
        {"lone Esc after the timeout", "\033", {0x011B}},
        {"Esc Esc", "\033\033", {0x011B, 0x011B}},
        {"Esc before a non-letter", "\033\t", {0x011B, 0x0F09}},
        {"letters and digits", "aZ5 ", {0x1E61, 0x2C5A, 0x0635, 0x3920}},
        {"Ctrl-C arrives as a key", "\x03", {0x2E03}},
        {"Ctrl-A Ctrl-Z", "\x01\x1a", {0x1E01, 0x2C1A}},
        {"keypad in application mode", "\033Op\033Ok\033OM", {0x0B30, 0x0D2B, 0x1C0D}},
    });
}

TEST(KeyDecoder, TypedTextToCodePage437) {
    // Text outside ASCII has scan code 0 and its CP437 byte. When a lead byte is cut short, the
    // top bit is taken off: C3h becomes C and so Alt-C, while E0h becomes no letter and is
    // dropped. The parenthesis that broke it off is still typed.
    expectcases({
        {"UTF-8 with a CP437 form",
         "\xC3\xA9\xC3\x9C\xC2\xBD\xE2\x96\x91",
         {0x0082, 0x009A, 0x00AB, 0x00B0}},
        {"UTF-8 without a CP437 form is dropped",
         "\xE2\x82\xAC"
         "a\xF0\x9F\x98\x80",
         {0x1E61}},
        {"a control glyph typed is not a control key", "\xE2\x98\xBA", {}},
        {"broken UTF-8 is dropped", "\x80\xE0(", {0x0A28}},
        {"a lead byte on its own may be 8-bit meta", "\xC3(", {0x2E00, 0x0A28}},
    });
    // Without UTF-8 the terminal sends CP437 bytes.
    EXPECT_EQ(decode("\x82\xB0", false), (std::vector<uint16_t>{0x0082, 0x00B0}));
}

TEST(KeyDecoder, UnknownSequencesAreDropped) {
    // The x after most of these shows that the decoder is back to plain input and has lost
    // nothing. A hundred digits must not upset it, and an unfinished sequence gives no stray Esc
    // at the timeout.
    expectcases({
        {"unknown final", "\033[99~x", {0x2D78}},
        {"mouse report", "\033[<0;12;5Mx", {0x2D78}},
        {"focus events", "\033[I\033[Ox", {0x2D78}},
        {"bracketed paste marks", "\033[200~ab\033[201~", {0x1E61, 0x3062}},
        {"unknown SS3", "\033Oz", {}},
        {"endless parameters", "\033[" + std::string(100, '1') + "~x", {0x2D78}},
        {"control byte breaks a sequence off", "\033[1\r", {0x1C0D}},
        {"unfinished sequence after the timeout", "\033[1;5", {}},
    });
}

TEST(KeyDecoder, SequenceSplitAcrossReads) {
    keydecoder decoder(true);
    std::vector<uint16_t> keys;
    for (char ch : std::string("\033[1")) decoder.feed(static_cast<uint8_t>(ch), keys);
    // pending tells the caller that input stopped inside a sequence, which is when the timeout
    // matters.
    EXPECT_TRUE(decoder.pending());
    EXPECT_TRUE(keys.empty());
    for (char ch : std::string(";5D\xC3")) decoder.feed(static_cast<uint8_t>(ch), keys);
    // The Ctrl-Left code comes out with its final D, without a timeout, although the same read
    // goes on to begin another character.
    EXPECT_EQ(keys, std::vector<uint16_t>{0x7300});
    EXPECT_TRUE(decoder.pending());  // half a UTF-8 character
    decoder.feed(0xA9, keys);
    EXPECT_EQ(keys, (std::vector<uint16_t>{0x7300, 0x0082}));
    EXPECT_FALSE(decoder.pending());
}

}  // namespace
