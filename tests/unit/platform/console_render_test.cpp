// The terminal renderer on a byte sink: what it sends for a given video memory.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminalrender.h"

namespace {

// The text of the output with every control sequence the renderer writes (ESC [ ...
// final, and the character set choices ESC ( 0 and ESC ( B) taken out; an ESC that does
// not start one is left in, so a test can see it.
std::string withoutsequences(const std::string& out) {
    std::string text;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out.compare(i, 3, "\033(0") == 0 || out.compare(i, 3, "\033(B") == 0) {
            i += 2;
            continue;
        }
        if (out[i] == '\033' && i + 1 < out.size() && out[i + 1] == '[') {
            size_t j = i + 2;
            while (j < out.size() && ((out[j] >= 0x20 && out[j] <= 0x3F))) ++j;
            if (j < out.size() && out[j] >= 0x40 && out[j] <= 0x7E) {
                i = j;
                continue;
            }
        }
        text += out[i];
    }
    return text;
}

class Renderer : public ::testing::Test {
  protected:
    std::string draw(bool clear = true) {
        if (clear) out.clear();
        renderer.render(video, out);
        return out;
    }
    void put(int col, int row, uint8_t ch, uint8_t attr) {
        video.cell(col, row)[0] = ch;
        video.cell(col, row)[1] = attr;
    }

    videostate video;
    screenrenderer renderer{true};
    std::string out;
};

TEST_F(Renderer, FirstDrawSendsTheWholeScreenThenOnlyChanges) {
    std::string first = draw();
    EXPECT_EQ(first.rfind("\033[H\033[0;37;40m", 0), 0u) << first.substr(0, 20);
    EXPECT_EQ(withoutsequences(first), std::string(2000, ' '));
    EXPECT_EQ(draw(), "");  // nothing changed, nothing sent

    put(40, 12, 'x', 0x07);
    std::string one = draw();
    EXPECT_EQ(one, "\033[13;41Hx\033[H");  // the cell, then the cursor back home
    EXPECT_LE(one.size(), 32u);
}

TEST_F(Renderer, AttributesAsSgrWithSixteenForegroundColours) {
    draw();
    put(0, 1, 'a', 0x1F);
    put(1, 1, 'b', 0x1E);
    put(2, 1, 'c', 0x16);
    put(3, 1, 'd', 0x46);
    video.col = 4;
    video.row = 1;
    EXPECT_EQ(draw(), "\033[B\033[97;44ma\033[93mb\033[33mc\033[41md");
    put(0, 2, 'e', 0x87);  // the blink bit is outside the model
    EXPECT_EQ(draw(), "\033[3;1H\033[37;40me\033[2;5H");
}

TEST_F(Renderer, BoxCharactersArriveAsUtf8) {
    draw();
    const uint8_t frame[] = {0xC9, 0xCD, 0xBB, 0xB3, 0xC4, 0xDA};
    for (int i = 0; i < 6; ++i) put(10 + i, 5, frame[i], 0x07);
    EXPECT_EQ(withoutsequences(draw()), "╔═╗│─┌");
}

// Without UTF-8 the terminal's 8-bit set is unknown: lines come from the DEC line set,
// everything else as ASCII, and no byte above 7Fh is sent.
TEST_F(Renderer, WithoutUtf8LinesUseTheDecLineSetAndTextStaysAscii) {
    screenrenderer plain(false);
    std::string sent;
    plain.render(video, sent);
    const uint8_t cells[] = {0xC9, 0xCD, 0xBB, 'A', 0xB3, 0xC4, 0x82, 0xE1, 0xB1, 0xDB, 0xF8};
    for (int i = 0; i < 11; ++i) put(10 + i, 5, cells[i], 0x07);
    sent.clear();
    plain.render(video, sent);
    EXPECT_EQ(sent, "\033[6;11H\033(0lqk\033(BA\033(0xq\033(BeB\033(0a0\033(Bo\033[H");

    for (int ch = 0; ch < 256; ++ch) put(ch % 80, ch / 80, static_cast<uint8_t>(ch), 0x07);
    screenrenderer fresh(false);
    sent.clear();
    fresh.render(video, sent);
    for (unsigned char byte : sent) EXPECT_LT(byte, 0x80) << "byte " << int(byte);
    // A terminal handed back by a viewer may be left in the line set.
    EXPECT_EQ(sent.rfind("\033[H\033[0;37;40m\033(B ", 0), 0u) << sent.substr(0, 24);
}

TEST_F(Renderer, ControlCharacterCellsNeverReachTheTerminalAsControls) {
    for (int ch = 0; ch < 256; ++ch) put(ch % 80, ch / 80, static_cast<uint8_t>(ch), 0x07);
    for (bool utf8 : {true, false}) {
        screenrenderer fresh(utf8);
        std::string sent;
        fresh.render(video, sent);
        std::string text = withoutsequences(sent);
        for (unsigned char byte : text) {
            EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << "byte " << int(byte) << " utf8 " << utf8;
            if (!utf8) {
                EXPECT_FALSE(byte >= 0x80 && byte < 0xA0) << "C1 byte " << int(byte);
            }
        }
        if (utf8) {
            EXPECT_NE(text.find("☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"), std::string::npos);
            EXPECT_NE(text.find("⌂Çü"), std::string::npos);
        } else {
            EXPECT_NE(text.find(" !\"#"), std::string::npos);
        }
    }
}

TEST_F(Renderer, OneEscapeCellSendsItsGlyph) {
    draw();
    put(5, 5, 0x1B, 0x07);
    std::string sent = draw();
    EXPECT_EQ(withoutsequences(sent), "←");
    EXPECT_EQ(sent, "\033[6;6H\xE2\x86\x90\033[H");
}

TEST_F(Renderer, CursorPositionAndShape) {
    draw();
    video.col = 9;
    video.row = 3;
    EXPECT_EQ(draw(), "\033[4;10H");
    video.shapestart = 0x20;
    video.shapeend = 0x00;
    EXPECT_EQ(draw(), "\033[?25l");
    video.col = 0;
    EXPECT_EQ(draw(), "");  // a hidden cursor need not follow
    video.shapestart = 0x03;
    video.shapeend = 0x07;
    EXPECT_EQ(draw(), "\r\033[?25h\033[1 q");
    video.shapestart = 0x00;
    EXPECT_EQ(draw(), "\033[2 q");
}

// Cursor steps go the shortest way a VT100 knows: a return, backspaces, a relative move on
// one row or one column, or the absolute position.
TEST_F(Renderer, CursorStepsTakeTheShortestMove) {
    draw();
    struct step {
        int col, row;
        const char* sent;
    };
    const step steps[] = {
        {5, 0, "\033[5C"},   {4, 0, "\b"},      {1, 0, "\b\b\b"},        {0, 0, "\r"},
        {0, 12, "\033[12B"}, {0, 11, "\033[A"}, {40, 20, "\033[21;41H"}, {0, 0, "\033[H"}};
    for (const step& s : steps) {
        video.col = s.col;
        video.row = s.row;
        EXPECT_EQ(draw(), s.sent) << s.col << "," << s.row;
    }
    // After the last column the terminal's position is unknown: only an absolute move.
    put(79, 3, 'z', 0x07);
    video.col = 78;
    video.row = 3;
    EXPECT_EQ(draw(), "\033[4;80Hz\033[4;79H");
}

// The editor's Down key: the old field back in its resting colour, the counter, the size
// box and the new field under the cursor. The next row drawn is the cheapest to reach
// (the old field, where the cursor is), and the cursor's row comes last, so the cursor
// needs only two backspaces to get home.
TEST_F(Renderer, AnUpdateDrawsTheCheapestRowNextAndTheCursorsRowLast) {
    draw();
    put(3, 7, '0', 0x4F);
    put(4, 7, ' ', 0x4F);
    video.col = 3;
    video.row = 7;
    draw();
    put(69, 1, '4', 0x07);
    put(3, 7, ' ', 0x03);
    put(4, 7, '0', 0x03);
    put(3, 8, '0', 0x4F);
    put(4, 8, ' ', 0x4F);
    put(29, 20, '1', 0x0A);
    video.row = 8;
    EXPECT_EQ(draw(),
              "\033[36;40m 0\033[2;70H\033[37m4\033[21;30H\033[92m1\033[9;4H\033[97;41m0 \b\b");
    // A hidden cursor's row is not kept for last.
    put(3, 9, 'e', 0x4F);
    put(3, 12, 'f', 0x4F);
    video.row = 9;
    video.shapestart = 0x20;
    EXPECT_EQ(draw(), "\033[Be\033[13;4Hf\033[?25l");
}

TEST_F(Renderer, InvalidateDrawsEverythingAgain) {
    draw();
    renderer.invalidate();
    EXPECT_EQ(withoutsequences(draw()).size(), 2000u);
}

TEST(CursorLook, ShapesOfEachAdapterClass) {
    struct {
        uint8_t start, end;
        cursorlook look;
    } cases[] = {
        {0x20, 0x00, cursorlook::hidden},    {0x06, 0x07, cursorlook::underline},
        {0x00, 0x07, cursorlook::block},     {0x03, 0x07, cursorlook::halfblock},
        {0x0B, 0x0C, cursorlook::underline}, {0x00, 0x0D, cursorlook::block},
        {0x07, 0x0D, cursorlook::halfblock}, {0x2B, 0x0C, cursorlook::hidden},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cursorlookof(c.start, c.end), c.look) << int(c.start) << "," << int(c.end);
    }
}

}  // namespace
