// The shell's operations on the game: player colour, depth, book mode, new
// game, the think rule, the splash screen's wait and the screenshot file.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/position.h"
#include "ui/app_state.h"
#include "shell/shell.h"
#include "tests/ui/support/handheld.h"
#include "ui/screen.h"
#include "ui/screenshot.h"

namespace {

// Each test starts from StartHandheld(), calls a shell operation and compares the engine's globals
// and appState with what it should leave. SetPlayerColour() raises EF_THINK when the computer is
// to move, and ThinkIfDue() plays that move and clears the bit. gameCount tells whether a move was
// made: -1 before the first, 0 after it.
class OperationsTest : public ::testing::Test {
  protected:
    void SetUp() override { StartHandheld(); }
};

TEST_F(OperationsTest, PlayerColourHandsTheOtherSideToTheComputer) {
    ASSERT_EQ(computerSide, BLACK);
    appState.cursorFile[0] = 5;
    SetPlayerColour(WHITE);
    EXPECT_EQ(computerSide, BLACK);
    EXPECT_FALSE(EngineFlags & EF_THINK);
    EXPECT_EQ(appState.cursorFile[0], 0) << "the cursor goes home in every case";
    EXPECT_EQ(appState.cursorRow[0], 7);

    // Both bits are raised first so that their absence afterwards proves SetPlayerColour() cleared
    // them; with either left, ThinkIfDue() would play nothing.
    EngineFlags |= EF_MANUAL | EF_ENDED;
    SetPlayerColour(BLACK);
    EXPECT_EQ(computerSide, WHITE);
    EXPECT_EQ(appState.settings.playerColour, BLACK);
    EXPECT_FALSE(EngineFlags & (EF_MANUAL | EF_ENDED));
    EXPECT_TRUE(EngineFlags & EF_THINK) << "white is to move: the computer starts";
    ApplySearchDepth(1);
    ThinkIfDue();
    EXPECT_EQ(gameCount, 0);
    EXPECT_FALSE(EngineFlags & EF_THINK);
}

TEST_F(OperationsTest, ThinkIfDueNeedsExactlyTheThinkBit) {
    ApplySearchDepth(1);
    for (int32_t extra : {EF_MANUAL, EF_ENDED}) {
        EngineFlags |= EF_THINK | extra;
        ThinkIfDue();
        EXPECT_EQ(gameCount, -1) << extra;
        // The bits come off again, or EF_MANUAL would still be set in the second round and in the
        // last case.
        EngineFlags &= ~(EF_THINK | extra);
    }
    EngineFlags |= EF_THINK;
    ThinkIfDue();
    EXPECT_EQ(gameCount, 0);
}

TEST_F(OperationsTest, DepthAndBookModeReachTheEngine) {
    ApplySearchDepth(7);
    ApplyBookMode(3);
    EXPECT_EQ(searchDepth, 7);
    EXPECT_EQ(appState.settings.searchDepth, 7);
    EXPECT_EQ(bookMode, 3);
    EXPECT_EQ(appState.settings.bookMode, 3);
    snprintf(inputstr, sizeof inputstr, "e2e4");
    parse_input();
    // Just the setting changes here. The engine's depth is still 7, so the 4 below must come from
    // StartNewGame().
    appState.settings.searchDepth = 4;
    StartNewGame();
    EXPECT_EQ(gameCount, -1);
    EXPECT_EQ(searchDepth, 4) << "a new game applies the settings again";
    EXPECT_EQ(bookMode, 3);
    EXPECT_EQ(appState.cursorPhase, 0);
}

// The splash waits 50 times 100 ms, and less when B or START is seen held.
TEST_F(OperationsTest, SplashLastsFiveSecondsOrUntilBOrStart) {
    const struct {
        uint32_t button;
        uint32_t atMost, atLeast;
    } cases[] = {{PAD_ENTER, 500, 250}, {PAD_ALT, 500, 250}, {PAD_SPACE, 5200, 5000}, {PAD_LEFT, 5200, 5000}};
    for (const auto &k : cases) {
        // The clock starts over with each script; carried on from the third case's 5000 ms, the
        // fourth would overrun its 5200.
        UseTestPad(Tap(k.button, 250, 300));
        ShowSplash();
        EXPECT_LE(TestPadNow(), k.atMost) << k.button;
        EXPECT_GE(TestPadNow(), k.atLeast) << k.button;
    }
}

// White becomes 248, 252, 248: the channels are shifted, not rounded.
TEST_F(OperationsTest, ScreenshotWidensByShifting) {
    ClearScreen(0xFFFF);
    // Pixels are 5-6-5 with red on top. Full red plus the lowest blue bit gives 31 << 3 = 0xF8 and
    // 1 << 3 = 0x08; 0x0841 holds 1, 2, 1, which become 8, 2 << 2 = 8 and 8.
    FillRect(10, 20, 0, 0, MapColour(255, 0, 0) | 0x1);
    FillRect(399, 239, 0, 0, 0x0841);
    ASSERT_EQ(WriteScreenPng("shot.png"), 0);
    SDL_Surface *png = IMG_Load("shot.png");
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->w, 400);
    ASSERT_EQ(png->h, 240);
    ASSERT_EQ(png->format->BytesPerPixel, 3);
    const auto bytes = [&](int x, int y) {
        // Rows are found by pitch, as SDL may pad them; the step of 3 relies on the BytesPerPixel
        // check above.
        const Uint8 *p = (const Uint8 *)png->pixels + y * png->pitch + 3 * x;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(bytes(0, 0), (std::vector<int>{0xF8, 0xFC, 0xF8}));
    EXPECT_EQ(bytes(10, 20), (std::vector<int>{0xF8, 0x00, 0x08}));
    EXPECT_EQ(bytes(399, 239), (std::vector<int>{0x08, 0x08, 0x08}));
    SDL_FreeSurface(png);
    EXPECT_EQ(WriteScreenPng("no/such/dir/shot.png"), -1);
}

TEST_F(OperationsTest, ScreenshotsAreNumberedZeroToNine) {
    // Eleven saves take the numbers 0 to 9 and then 0 again, so the next is 1.
    for (int i = 0; i < 11; i++) SaveScreenshot();
    EXPECT_EQ(appState.screenshotNumber, 1);
    for (int i = 0; i < 10; i++) {
        char path[64];
        snprintf(path, sizeof path, "scr/screenshot_%d.png", i);
        EXPECT_NE(fopen(path, "rb"), nullptr) << path;
    }
}

}  // namespace
