// The window's scale: the Screen stays 400x240 at 16 bits whatever its size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/video.h"

namespace {

TEST(VideoTest, ScaleFromTheEnvironment) {
    // 1 and 8 are the ends of the accepted range; 0 and 9, just outside it, fall back to 2, as a
    // word does.
    const struct {
        const char *value;
        int scale;
    } cases[] = {{"3", 3}, {"1", 1}, {"8", 8}, {"0", 2}, {"9", 2}, {"-2", 2}, {"big", 2}, {"", 2}};
    for (const auto &k : cases) {
        setenv("QUORNPAD_SCALE", k.value, 1);
        EXPECT_EQ(VideoScaleFromEnvironment(), k.scale) << k.value;
    }
    unsetenv("QUORNPAD_SCALE");
    EXPECT_EQ(VideoScaleFromEnvironment(), 2) << "the desktop's default";
}

TEST(VideoTest, WindowIsScaledAndTheScreenIsNot) {
    // SDL reads the driver's name when video starts, so this comes before OpenVideo; the dummy
    // driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Surface *screen = OpenVideo(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->w, 400);
    EXPECT_EQ(screen->h, 240);
    // 400 pixels of 2 bytes without padding, which the pixel write at 5 * 400 + 7 relies on.
    EXPECT_EQ(screen->pitch, 800);
    EXPECT_EQ(screen->format->Rmask, 0xF800u);
    EXPECT_EQ(screen->format->Gmask, 0x07E0u);
    EXPECT_EQ(screen->format->Bmask, 0x001Fu);
    SDL_Surface *window = SDL_GetVideoSurface();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->w, 1200);
    EXPECT_EQ(window->h, 720);
    // Each pixel shows as a 3x3 block.
    ((Uint16 *)screen->pixels)[5 * 400 + 7] = 0xF800;
    ShowSurface(screen);
    ASSERT_EQ(window->format->BytesPerPixel, 2) << "the window has the mode's 16 bits";
    const Uint16 *w = (const Uint16 *)window->pixels;
    const int stride = window->pitch / 2;
    // Pixel (7, 5) at scale 3 covers x 21 to 23 and y 15 to 17.
    for (int y = 15; y < 18; y++)
        for (int x = 21; x < 24; x++) EXPECT_EQ(w[y * stride + x], 0xF800) << x << "," << y;
    // The neighbours just below and just right of the block stay black, so it is no larger than
    // 3x3.
    EXPECT_EQ(w[18 * stride + 21], 0);
    EXPECT_EQ(w[15 * stride + 24], 0);
    SDL_FreeSurface(screen);
    CloseVideo();
}

}  // namespace
