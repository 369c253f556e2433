// Screenshots read back with libpng's own reader: the format, the widening
// of the 5-6-5 channels, the ten names in turn, and that the picture is of
// the game screen the menu was left for.
#include "ui/screenshot.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ui/app_state.h"
#include "platform/pad.h"
#include "shell/shell.h"
#include "tests/ui/support/menu_support.h"
#include "tests/ui/support/screen_text.h"
#include "ui/game_screen.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/skin.h"

namespace {

struct Picture {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
    std::vector<png_byte> rgb;  // rows of width * 3 bytes
};

// Fills *picture from a PNG file. It returns false when the file cannot be opened or libpng
// reports an error. No conversions are asked of libpng, so the bytes are those stored in the file,
// and rgb holds three bytes a pixel only if the file is 8-bit RGB. The tests rely on that layout.
bool ReadPicture(const std::string &path, Picture *picture) {
    FILE *file = fopen(path.c_str(), "rb");
    if (!file) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng's default error handler jumps back here, so this must stand before the first call
    // that reads the file. An error in any later call then frees the reader and closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_get_IHDR(png, info, &picture->width, &picture->height, &picture->bitDepth, &picture->colourType,
                 &picture->interlace, nullptr, nullptr);
    const size_t rowBytes = png_get_rowbytes(png, info);
    picture->rgb.assign(rowBytes * picture->height, 0);
    // png_read_row delivers the rows in order from the top, each into its own place in the buffer.
    for (png_uint_32 y = 0; y < picture->height; y++) png_read_row(png, &picture->rgb[y * rowBytes], nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(file);
    return true;
}

class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartMenuTest();
        // The number names the next file, so the first shot of each test is scr/screenshot_0.png.
        appState.screenshotNumber = 0;
        appState.screenshotRequest = 0;
    }
    // The menu's screenshot item, then the main loop's pass that takes it.
    static void TakeFromMenu() {
        // Leaving the menu only sets the request. The picture is taken in the main loop, which
        // clears the request again. A failed ASSERT here leaves just this helper, and the calling
        // test goes on.
        menuSelected = MENU_SCREENSHOT;
        ASSERT_EQ(RunMenuWith(Presses({PAD_ALT})), 1);
        ASSERT_EQ(appState.screenshotRequest, 1);
        // With no events queued, the loop becomes idle as soon as it waits for the pad without a
        // time-out.
        UseTestPad({});
        RunLoopUntilIdle();
        EXPECT_EQ(appState.screenshotRequest, 0);
    }
};

TEST_F(ScreenshotTest, ChannelsAreWidenedByShiftingOnly) {
    ClearScreen(0);
    uint16_t *pixels = (uint16_t *)Screen->pixels;
    const struct {
        int x;
        uint16_t pixel;
        png_byte r, g, b;
    } cases[] = {
        {0, 0xFFFF, 0xF8, 0xFC, 0xF8}, {1, 0xF800, 0xF8, 0, 0},         {2, 0x07E0, 0, 0xFC, 0},
        {3, 0x001F, 0, 0, 0xF8},       {399, 0x0821, 0x08, 0x04, 0x08},  // the lowest bit of each channel
    };
    // The pitch is in bytes and a pixel has two, hence the half. Row 239 with x = 399 is the last
    // pixel of the screen, so a picture cut short at the end would show up.
    for (const auto &k : cases) pixels[239 * Screen->pitch / 2 + k.x] = k.pixel;
    ASSERT_EQ(WriteScreenPng("shot.png"), 0);
    Picture picture;
    ASSERT_TRUE(ReadPicture("shot.png", &picture));
    EXPECT_EQ(picture.width, 400u);
    EXPECT_EQ(picture.height, 240u);
    EXPECT_EQ(picture.bitDepth, 8);
    EXPECT_EQ(picture.colourType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(picture.interlace, PNG_INTERLACE_NONE);
    ASSERT_EQ(picture.rgb.size(), 240u * 1200u);
    for (const auto &k : cases) {
        // A row is 400 * 3 = 1200 bytes. The pixel 0x0821 has a 1 in each channel, which gives 1
        // << 3 = 8, 1 << 2 = 4 and 8. A full channel ends at 0xF8 or 0xFC, not 0xFF.
        const png_byte *p = &picture.rgb[239 * 1200 + 3 * k.x];
        EXPECT_EQ(p[0], k.r) << k.x;
        EXPECT_EQ(p[1], k.g) << k.x;
        EXPECT_EQ(p[2], k.b) << k.x;
    }
    EXPECT_EQ(picture.rgb[0], 0) << "the rest is black";
}

TEST_F(ScreenshotTest, ThreeShotsAreNumberedInTurnAndTheMenuShowsTheNext) {
    for (int i = 0; i < 3; i++) TakeFromMenu();
    for (int i = 0; i < 3; i++) EXPECT_TRUE(FileExists("scr/screenshot_" + std::to_string(i) + ".png")) << i;
    EXPECT_FALSE(FileExists("scr/screenshot_3.png"));
    RunMenuWith({});
    EXPECT_EQ(ScreenText(130, 115, 4, skin.menu_select_color), "3   ") << "on the item still selected";
}

TEST_F(ScreenshotTest, AfterNineTheNumberStartsAgain) {
    // Nine is the last of the ten numbers, so this one shot must both use it and wrap to 0.
    appState.screenshotNumber = 9;
    TakeFromMenu();
    EXPECT_TRUE(FileExists("scr/screenshot_9.png"));
    EXPECT_EQ(appState.screenshotNumber, 0);
}

TEST_F(ScreenshotTest, MissingFolderLosesThePictureQuietly) {
    // rm fails if the folder is not there, so this also shows that it existed before.
    ASSERT_EQ(system("rm -r scr"), 0);
    TakeFromMenu();
    EXPECT_EQ(appState.screenshotNumber, 1) << "the number has advanced all the same";
}

TEST_F(ScreenshotTest, PictureShowsTheGameScreenNotTheMenu) {
    showStatusPanel = 1;
    TakeFromMenu();
    Picture picture;
    ASSERT_TRUE(ReadPicture("scr/screenshot_0.png", &picture));
    // The game screen is drawn afresh on Screen as the reference. The picture is already in
    // memory.
    DrawGameScreen();
    int differing = 0;
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 400; x++) {
            const uint16_t p = ScreenPixel(x, y);
            const png_byte *q = &picture.rgb[y * 1200 + 3 * x];
            // Each pixel is widened by the same shifts as the writer's, and adds 1 at most,
            // however many of its channels differ.
            differing += q[0] != ((p >> 11) << 3) || q[1] != (((p >> 5) & 0x3F) << 2) || q[2] != ((p & 0x1F) << 3);
        }
    EXPECT_EQ(differing, 0);
    // And the game screen is not the menu: the menu's label is not in the picture.
    RunMenuWith({});
    EXPECT_EQ(ScreenText(10, 15, 8, skin.menu_text_color), "Filename");
    int same = 0;
    for (int y = 15; y < 25; y++)
        for (int x = 10; x < 58; x++) {
            const uint16_t p = ScreenPixel(x, y);
            const png_byte *q = &picture.rgb[y * 1200 + 3 * x];
            same += q[0] == ((p >> 11) << 3) && q[1] == (((p >> 5) & 0x3F) << 2) && q[2] == ((p & 0x1F) << 3);
        }
    // The label's box is 48 by 10 pixels. Some may agree by chance, but all 480 agreeing would
    // mean that the menu had been photographed.
    EXPECT_LT(same, 48 * 10);
}

}  // namespace
