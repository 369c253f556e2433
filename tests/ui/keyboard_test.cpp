// The on-screen keyboard's table and input rules.
#include "ui/keyboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/pad.h"
#include "tests/ui/support/handheld.h"
#include "ui/screen.h"

namespace {

class KeyboardTest : public ::testing::Test {
  protected:
    // The keyboard keeps its set and the held action between calls, so both are reset before each
    // test.
    void SetUp() override {
        keyboardSet = 0;
        KeyboardInput(0);  // no action held before
    }
    // One press: the buttons, then all released.
    static int Press(uint32_t word) {
        // The release that follows matters: while an action button counts as held, the next press
        // would give 0.
        const int code = KeyboardInput(word);
        KeyboardInput(0);
        return code;
    }
};

// The directions choose one of nine cells, with none held meaning the middle one, and the action
// button picks a character in that cell. UP and LEFT with SHIFT give 'a'; BACKSPACE held as well
// makes it 'A'.
TEST_F(KeyboardTest, CellsFollowTheHeldDirections) {
    const struct {
        uint32_t word;
        int code;
    } cases[] = {
        {PAD_UP | PAD_LEFT | PAD_SHIFT, 'a'},
        {PAD_UP | PAD_LEFT | PAD_SHIFT | PAD_BACKSPACE, 'A'},
        {PAD_ALT, ' '},
        {PAD_SPACE, 0x08},
        {PAD_DOWN | PAD_RIGHT | PAD_CTRL, 'z'},
        {PAD_DOWN | PAD_RIGHT | PAD_SPACE, ')'},
        {PAD_LEFT | PAD_RIGHT | PAD_UP | PAD_CTRL, 'f'},  // left and right together: the middle column
        {PAD_UP | PAD_SPACE | PAD_CTRL, '.'},             // SPACE wins over CTRL
        {PAD_SHIFT | PAD_ALT, 'm'},                       // SHIFT wins over ALT
    };
    for (const auto &k : cases) EXPECT_EQ(Press(k.word), k.code) << std::hex << k.word;
}

TEST_F(KeyboardTest, TabSwitchesToDigitsAndSigns) {
    // TAB yields no character itself. The set it chooses stays for the presses that follow, until
    // TAB is pressed again.
    EXPECT_EQ(Press(PAD_TAB), 0);
    EXPECT_EQ(Press(PAD_UP | PAD_LEFT | PAD_SHIFT), 0x15);
    EXPECT_EQ(Press(PAD_CTRL), '5');
    EXPECT_EQ(Press(PAD_DOWN | PAD_RIGHT | PAD_ALT | PAD_BACKSPACE), '|');
    // Read after Press has released everything, so this is the mode with BACKSPACE up.
    EXPECT_EQ(keyboardMode, 2);
    EXPECT_EQ(Press(PAD_TAB), 0);
    EXPECT_EQ(Press(PAD_CTRL), 'n');
}

TEST_F(KeyboardTest, ActionButtonsMustBeReleasedFirst) {
    EXPECT_EQ(KeyboardInput(PAD_SHIFT), 'm');
    // Adding a second action button while the first is down gives nothing, and neither does
    // changing the direction. Only a word without action buttons lets the next one count.
    EXPECT_EQ(KeyboardInput(PAD_SHIFT | PAD_ALT), 0);
    EXPECT_EQ(KeyboardInput(PAD_SHIFT | PAD_UP), 0) << "still held";
    KeyboardInput(0);
    EXPECT_EQ(KeyboardInput(PAD_ALT), ' ');
}

// Without an action button a direction is a command of its own instead of choosing a cell. With
// DOWN and UP together, DOWN wins.
TEST_F(KeyboardTest, Commands) {
    const struct {
        uint32_t word;
        int code;
    } cases[] = {{PAD_LEFT, 4},  {PAD_RIGHT, 5},         {PAD_UP, 6}, {PAD_DOWN, 7}, {PAD_ESC, 1},
                 {PAD_ENTER, 2}, {PAD_DOWN | PAD_UP, 7}, {0, 0}};
    for (const auto &k : cases) EXPECT_EQ(Press(k.word), k.code) << std::hex << k.word;
}

// A cell holds up to four characters, and the fifth place must be zero in all 4 * 9 cells, so that
// a cell can be read as a C string.
TEST_F(KeyboardTest, EveryCellEndsInAZero) {
    for (int m = 0; m < 4; m++)
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++) EXPECT_EQ(KEYBOARD_LAYOUT[m][r][c][4], 0);
}

// Drawn from the images of the mode: the whole keyboard, then the held cell
// copied from the highlight image.
TEST(KeyboardDrawTest, HighlightsTheHeldCell) {
    EnterRunDirectory();
    UseOffscreenSurface();
    LoadKeyboardImages();
    keyboardSet = 0;
    // Directions alone hold the bottom-right cell, row 2 and column 2, without typing a character.
    KeyboardInput(PAD_DOWN | PAD_RIGHT);
    ClearScreen(0);
    DrawKeyboard();
    // The same 5-6-5 layout as the screen's pixels, so the raw 16-bit values can be compared.
    SDL_Surface *expected = SDL_CreateRGBSurface(SDL_SWSURFACE, 400, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_Rect at = {250, 90, 0, 0};
    SDL_BlitSurface(keyboardImages[1], nullptr, expected, &at);
    // Cells in the highlight image are 64 pixels wide, so column 2 starts at 2 * 64 = 128. On the
    // screen the cell goes 86 pixels right of and below the keyboard's corner.
    SDL_Rect part = {128, 128, 64, 64}, cell = {250 + 86, 90 + 86, 0, 0};
    SDL_BlitSurface(keyboardImages[2], &part, expected, &cell);
    int differences = 0;
    // The pitch counts bytes, so it is halved to step through 16-bit pixels.
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 400; x++)
            differences += ((uint16_t *)expected->pixels)[y * expected->pitch / 2 + x] != ScreenPixel(x, y);
    EXPECT_EQ(differences, 0);
    // The highlighted cell differs from the plain keyboard there.
    EXPECT_NE(ScreenPixel(250 + 86 + 20, 90 + 86 + 20), ScreenPixel(250 + 20, 90 + 20));
    SDL_FreeSurface(expected);
}

TEST(KeyboardDrawTest, MissingLayoutEndsTheProgram) {
    EnterRunDirectory();
    ASSERT_EQ(system("rm -r graphics/default && mkdir -p graphics"), 0);
    // EXPECT_EXIT runs the call in a child process, so the exit doesn't end the test program
    // itself.
    EXPECT_EXIT(LoadKeyboardImages(), ::testing::ExitedWithCode(1), "");
}

TEST(KeyboardDrawTest, MissingImageEndsTheProgram) {
    EnterRunDirectory();
    // Removes a single image and leaves the rest of the directory, so a partly complete set must
    // end the program too.
    ASSERT_EQ(system("rm graphics/default/nums_s.png"), 0);
    EXPECT_EXIT(LoadKeyboardImages(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
