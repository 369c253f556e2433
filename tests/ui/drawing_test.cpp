// The drawing primitives on an off-screen surface: exact pixel extents.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "tests/ui/support/handheld.h"
#include "ui/font.h"
#include "ui/screen.h"
#include "ui/skin.h"

namespace {

class DrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseOffscreenSurface();
        // The text background is global state. Null makes the cells of a text black, whatever an
        // earlier test left there.
        textBackground = nullptr;
        ClearScreen(0);
    }
    // Count and bounding box of the pixels of one value.
    struct Box {
        // The start values lie outside the screen on the far side, so the first match sets all
        // four edges. With no match the count stays 0 and the box stays inverted.
        int count = 0, x0 = 9999, y0 = 9999, x1 = -1, y1 = -1;
    };
    // Scans the whole screen rather than the expected area, so a stray pixel anywhere raises the
    // count or widens the box.
    static Box Find(int pixel) {
        Box b;
        for (int y = 0; y < SCREEN_HEIGHT; y++)
            for (int x = 0; x < SCREEN_WIDTH; x++)
                if (ScreenPixel(x, y) == pixel) {
                    b.count++;
                    b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
                }
        return b;
    }
};

TEST_F(DrawingTest, FillRectCoversTheInclusiveRectangle) {
    const int red = MapColour(255, 0, 0);
    // Width and height are added to the start to give the last pixel: 81 + 28 = 109 and 1 + 28 =
    // 29, so each side is 29 pixels long.
    FillRect(81, 1, 28, 28, red);
    const Box b = Find(red);
    EXPECT_EQ(b.count, 29 * 29);
    EXPECT_EQ(b.x0, 81);
    EXPECT_EQ(b.y0, 1);
    EXPECT_EQ(b.x1, 109);
    EXPECT_EQ(b.y1, 29);
}

TEST_F(DrawingTest, OutlineIsClippedToTheLastRow) {
    const int white = MapColour(255, 255, 255);
    // The bottom edge would fall on row 0 + 240 = 240, one below the last row, 239, and is drawn
    // on 239 instead. The right edge, 80 + 240 = 320, fits and stays where it is.
    DrawRectOutline(80, 0, 240, 240, white);
    const Box b = Find(white);
    EXPECT_EQ(b.x0, 80);
    EXPECT_EQ(b.y0, 0);
    EXPECT_EQ(b.x1, 320);
    EXPECT_EQ(b.y1, 239);
    // Only the boundary: two rows of 241 and two columns of 238 between them.
    EXPECT_EQ(b.count, 2 * 241 + 2 * 238);
    EXPECT_EQ(ScreenPixel(320, 239), white);
    // A point well inside keeps the cleared value: the outline isn't filled.
    EXPECT_EQ(ScreenPixel(200, 120), 0);
}

}  // namespace

namespace {

TEST(PadTextTest, PadsOrCuts) {
    const struct {
        const char *in;
        int n;
        const char *out;
    } cases[] = {{"abc", 5, "abc  "}, {"abcdefg", 5, "abcde"}, {"", 3, "   "}, {"abcde", 5, "abcde"}};
    for (const auto &k : cases) {
        // PadText works in place, so the buffer needs room for n characters and the final zero,
        // even when the text is shorter.
        char buffer[16];
        snprintf(buffer, sizeof buffer, "%s", k.in);
        PadText(buffer, k.n);
        EXPECT_STREQ(buffer, k.out) << k.in;
    }
}

// Each cell of a text is its glyph, drawn with foreground and black.
bool CellIs(int x, int y, int code, int foreground) {
    // A glyph takes FONT_HEIGHT bytes, one per row, starting at code * FONT_HEIGHT. In each byte
    // 0x20 is the leftmost column and the bits to its right follow. Unset bits must be black on
    // the screen, so a caller needs either no text background or a screen cleared to 0.
    for (int i = 0; i < FONT_HEIGHT; i++)
        for (int j = 0; j < FONT_WIDTH; j++) {
            const bool set = FONT_6X10[code * FONT_HEIGHT + i] & (0x20 >> j);
            if (ScreenPixel(x + j, y + i) != (set ? foreground : 0)) return false;
        }
    return true;
}

TEST(DrawTextTest, DecodesTwoByteLatin1) {
    UseOffscreenSurface();
    textBackground = nullptr;
    const int white = MapColour(255, 255, 255);
    // A colour other than black tells untouched pixels from the black that DrawText puts between
    // the strokes.
    ClearScreen(MapColour(9, 9, 9));
    // Six bytes make four cells: two pairs, the 't' and the lone last byte. At 6 pixels each they
    // span x = 10 to 33, so x = 34 must keep the clear colour.
    DrawText(10, 20, "\xC3\xA9t\xC2\xB0\xC3", white);
    EXPECT_TRUE(CellIs(10, 20, 0xE9, white));  // 0xC3 0xA9: e acute
    EXPECT_TRUE(CellIs(16, 20, 't', white));
    EXPECT_TRUE(CellIs(22, 20, 0xB0, white));  // 0xC2 0xB0: the degree sign itself
    EXPECT_TRUE(CellIs(28, 20, 0xC3, white));  // a lead byte at the end stands alone
    EXPECT_EQ(ScreenPixel(34, 20), MapColour(9, 9, 9));

    // The transparent form decodes nothing and leaves the background alone.
    ClearScreen(0);
    // The screen was cleared to 0 just before because this form paints no background, and CellIs
    // expects black there. Each of the two bytes gets a cell of its own.
    DrawTextTransparent(10, 20, "\xC3\xA9", white);
    EXPECT_TRUE(CellIs(10, 20, 0xC3, white));
    EXPECT_TRUE(CellIs(16, 20, 0xA9, white));
}

TEST(FontTest, SpaceAndTheUnusedCodesAreBlank) {
    for (int code : {32, 127, 140, 160})
        for (int i = 0; i < FONT_HEIGHT; i++) EXPECT_EQ(FONT_6X10[code * FONT_HEIGHT + i], 0) << code;
    // Codes on both sides of the blank ones must have ink, so a table shifted by a glyph would be
    // noticed.
    for (int code : {0, 1, 31, 33, 126, 161, 255}) {
        int ink = 0;
        for (int i = 0; i < FONT_HEIGHT; i++) ink |= FONT_6X10[code * FONT_HEIGHT + i];
        EXPECT_NE(ink, 0) << code;
        // The two top bits lie left of the first column, 0x20, and would never be drawn.
        EXPECT_EQ(ink & 0xC0, 0) << code;
    }
}

TEST(MapColourTest, FiveSixFive) {
    EXPECT_EQ(MapColour(0, 0, 0), 0);
    EXPECT_EQ(MapColour(255, 255, 255), 0xFFFF);
    EXPECT_EQ(MapColour(255, 0, 0), 0xF800);
    EXPECT_EQ(MapColour(0, 255, 0), 0x07E0);
    EXPECT_EQ(MapColour(0, 0, 255), 0x001F);
    // The smallest step of each channel: 8 >> 3, 4 >> 2 and 8 >> 3 are all 1, giving 0x0800 +
    // 0x0020 + 0x0001.
    EXPECT_EQ(MapColour(8, 4, 8), 0x0821);
}

}  // namespace

namespace {

class BackgroundTest : public ::testing::Test {
  protected:
    void SetUp() override { StartHandheld(); }
};

// Text drawn over the menu's background shows the background between its
// strokes; FillFromBackground puts the background back.
TEST_F(BackgroundTest, TextAndFillTakeTheMenuBackground) {
    DrawMenuBackground();
    ASSERT_NE(textBackground, nullptr);
    EXPECT_EQ(textBackground, skin.background);
    // A copy of the bare background, taken before anything is drawn on it; both the text and the
    // refill are compared with it.
    std::vector<uint16_t> plain(SCREEN_WIDTH * SCREEN_HEIGHT);
    for (int y = 0; y < SCREEN_HEIGHT; y++)
        for (int x = 0; x < SCREEN_WIDTH; x++) plain[y * SCREEN_WIDTH + x] = ScreenPixel(x, y);
    const int red = MapColour(255, 0, 0);
    DrawText(100, 50, "H", red);
    for (int i = 0; i < FONT_HEIGHT; i++)
        for (int j = 0; j < FONT_WIDTH; j++) {
            const bool set = FONT_6X10['H' * FONT_HEIGHT + i] & (0x20 >> j);
            // Unset bits must show the image's own pixel at that place, not black.
            EXPECT_EQ(ScreenPixel(100 + j, 50 + i), set ? red : plain[(50 + i) * SCREEN_WIDTH + 100 + j]);
        }
    // Covers the whole screen in red, so that background pixels found afterwards can only come
    // from FillFromBackground.
    FillRect(0, 0, 399, 239, red);
    // The extents are inclusive as in FillRect: columns 90 to 110 and rows 40 to 60. Column 111
    // and row 61 are the first to stay red.
    FillFromBackground(90, 40, 20, 20);
    for (int y = 40; y <= 60; y++)
        for (int x = 90; x <= 110; x++) EXPECT_EQ(ScreenPixel(x, y), plain[y * SCREEN_WIDTH + x]) << x << "," << y;
    EXPECT_EQ(ScreenPixel(111, 50), red);
    EXPECT_EQ(ScreenPixel(100, 61), red);
}

TEST_F(BackgroundTest, WithoutABackgroundTextAndFillUseBlack) {
    DrawMenuBackground();
    // Has to follow DrawMenuBackground, which sets the pointer to the skin's image.
    textBackground = nullptr;
    const int red = MapColour(255, 0, 0);
    FillRect(0, 0, 399, 239, red);
    // Reaches x = 10 + 5 = 15, so 15 turns black and 16 stays red.
    FillFromBackground(10, 10, 5, 5);
    EXPECT_EQ(ScreenPixel(15, 15), 0);
    EXPECT_EQ(ScreenPixel(16, 15), red);
}

TEST_F(BackgroundTest, HelpBackgroundAndPreview) {
    DrawHelpBackground();
    EXPECT_EQ(textBackground, skin.help);
    ASSERT_EQ(SelectSkin("marble"), 1);
    DrawBoardBackground();
    // Stops here without a preview, since its width and height are read below.
    ASSERT_NE(skin.preview, nullptr);
    // The marble preview has a black frame; around it the screen stays red.
    const int red = MapColour(255, 0, 0);
    ClearScreen(red);
    DrawSkinPreview();
    const int w = skin.preview->w, h = skin.preview->h;
    // Its bottom-right corner at (396, 236): the last pixel drawn is (395, 235).
    EXPECT_EQ(ScreenPixel(395, 235), 0);
    // The top-left pixel drawn; the last two checks look one column left of it and one row above
    // it.
    EXPECT_EQ(ScreenPixel(396 - w, 236 - h), 0);
    EXPECT_EQ(ScreenPixel(396, 235), red);
    EXPECT_EQ(ScreenPixel(395, 236), red);
    EXPECT_EQ(ScreenPixel(395 - w, 236 - h), red);
    EXPECT_EQ(ScreenPixel(396 - w, 235 - h), red);
}

}  // namespace
