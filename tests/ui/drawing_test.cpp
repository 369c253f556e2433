// The drawing primitives on an off-screen surface: exact pixel extents.
#include <gtest/gtest.h>

#include "ui/screen.h"

namespace {

class DrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseOffscreenSurface();
        textBackground = nullptr;
        ClearScreen(0);
    }
    // Count and bounding box of the pixels of one value.
    struct Box {
        int count = 0, x0 = 9999, y0 = 9999, x1 = -1, y1 = -1;
    };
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
    DrawRectOutline(80, 0, 240, 240, white);
    const Box b = Find(white);
    EXPECT_EQ(b.x0, 80);
    EXPECT_EQ(b.y0, 0);
    EXPECT_EQ(b.x1, 320);
    EXPECT_EQ(b.y1, 239);
    // Only the boundary: two rows of 241 and two columns of 238 between them.
    EXPECT_EQ(b.count, 2 * 241 + 2 * 238);
    EXPECT_EQ(ScreenPixel(320, 239), white);
    EXPECT_EQ(ScreenPixel(200, 120), 0);
}

}  // namespace
