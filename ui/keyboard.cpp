/*
 * Turns a pad word into a typed character or a small command code, and draws the cell the held
 * directions point at. KeyboardInput works out cell and shift afresh on every call, while the
 * character set and the previous buttons carry over, so it must see releases as well as presses.
 * DrawKeyboard shows the state the last call left and needs the images loaded beforehand.
 */
#include "ui/keyboard.h"

#include <SDL.h>
#include <SDL_image.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>

#include "platform/pad.h"
#include "platform/video.h"
#include "ui/dirlist.h"
#include "ui/screen.h"

int keyboardCell[2] = {1, 1};
int keyboardShift = 0;
int keyboardSet = 0;
int keyboardMode = 0;
int keyboardX = 250, keyboardY = 90;
SDL_Surface *keyboardImages[12];

namespace {

constexpr uint32_t DIRECTIONS = PAD_UP | PAD_RIGHT | PAD_DOWN | PAD_LEFT;
constexpr uint32_t ACTIONS = PAD_SPACE | PAD_CTRL | PAD_ALT | PAD_SHIFT;

uint32_t previousActions = 0;
bool imagesLoaded = false;

const char *const IMAGE_FILES[12] = {"/keys.png",     "/keys_t.png",   "/keys_s.png",   "/keys_c.png",
                                     "/keys_c_t.png", "/keys_s_c.png", "/nums.png",     "/nums_t.png",
                                     "/nums_s.png",   "/nums_c.png",   "/nums_c_t.png", "/nums_s_c.png"};

// Neither button or both held gives the middle, 1; otherwise low gives 0 and high gives 2.
int Axis(uint32_t buttons, uint32_t low, uint32_t high) {
    const bool l = buttons & low, h = buttons & high;
    if (l == h) return 1;
    return l ? 0 : 2;
}

// Shift picks the odd modes and the set the upper pair: set 1 with shift gives 3.
void UpdateMode() { keyboardMode = (keyboardShift + 2 * keyboardSet) % 4; }

}  // namespace

int KeyboardInput(uint32_t buttons) {
    keyboardCell[0] = Axis(buttons, PAD_LEFT, PAD_RIGHT);
    keyboardCell[1] = Axis(buttons, PAD_UP, PAD_DOWN);
    keyboardShift = (buttons & PAD_BACKSPACE) ? 1 : 0;
    UpdateMode();
    int result = 0;
    // An action button must be released before it acts again.
    if (previousActions != 0) {
        result = 0;
    } else if (buttons & ACTIONS) {
        const int index = (buttons & PAD_SPACE) ? 0 : (buttons & PAD_SHIFT) ? 1 : (buttons & PAD_ALT) ? 2 : 3;
        result = KEYBOARD_LAYOUT[keyboardMode][keyboardCell[1]][keyboardCell[0]][index];
    } else if (buttons & PAD_TAB) {
        keyboardSet ^= 1;
        UpdateMode();
    } else if (buttons & PAD_LEFT) {
        result = 4;
    } else if (buttons & PAD_RIGHT) {
        result = 5;
    } else if (buttons & PAD_DOWN) {
        result = 7;
    } else if (buttons & PAD_UP) {
        result = 6;
    } else if (buttons & PAD_ESC) {
        result = 1;
    } else if (buttons & PAD_ENTER) {
        result = 2;
    }
    // Directions and shift are left out, so they can stay held from one character to the next;
    // Tab, Esc and Enter count, so a held one acts once.
    previousActions = buttons & ~(DIRECTIONS | PAD_BACKSPACE);
    return result;
}

void DrawKeyboard() {
    const int m = keyboardMode;
    const int column = keyboardCell[0], row = keyboardCell[1];
    // Three images a mode: one for the middle cell, one for the other cells, and a sheet of
    // 64-pixel cells drawn 43 pixels apart. Mode 1, column 2, row 0 uses images 4 and 5, cuts at
    // (128, 0) and draws 86 pixels right of keyboardX.
    BlitImage(keyboardImages[3 * m + ((column == 1 && row == 1) ? 0 : 1)], keyboardX, keyboardY);
    BlitImagePart(keyboardImages[3 * m + 2], 64 * column, 64 * row, 64, 64, keyboardX + 43 * column,
                  keyboardY + 43 * row);
}

void LoadKeyboardImages() {
    if (imagesLoaded) return;
    char *dirs[128];
    const int count = ScanSubdirectories("./graphics/", 128, dirs);
    if (count == 0) {
        printf("no keyboard skin in %s directory !\n", "./graphics/");
        Quit(1);
    }
    // Without a directory named default, in upper or lower case, the first one found is used.
    int chosen = 0;
    for (int i = 0; i < count; i++)
        if (strcasecmp(dirs[i], "default/") == 0) {
            chosen = i;
            break;
        }
    for (int i = 0; i < 12; i++) {
        char path[400];
        snprintf(path, sizeof path, "./graphics/%s%s", dirs[chosen], IMAGE_FILES[i]);
        keyboardImages[i] = IMG_Load(path);
        if (!keyboardImages[i]) {
            for (int j = 0; j < i; j++) {
                SDL_FreeSurface(keyboardImages[j]);
                keyboardImages[j] = nullptr;
            }
            printf("can't load image %s\n", path);
            Quit(1);
        }
    }
    for (int i = 0; i < count; i++) free(dirs[i]);
    imagesLoaded = true;
}
