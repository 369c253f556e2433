#include "ui/keyboard.h"

#include <SDL.h>
#include <SDL_image.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>

#include "shell/pad.h"
#include "shell/shell.h"
#include "ui/dirlist.h"
#include "ui/screen.h"

const int32_t KEYBOARD_LAYOUT[4][3][3][5] = {
    {{{0x2C, 0x61, 0x62, 0x63, 0}, {0x2E, 0x64, 0x65, 0x66, 0}, {0x21, 0x67, 0x68, 0x69, 0}},
     {{0x2D, 0x6A, 0x6B, 0x6C, 0}, {0x08, 0x6D, 0x20, 0x6E, 0}, {0x7C, 0x6F, 0x70, 0x71, 0}},
     {{0x28, 0x72, 0x73, 0x74, 0}, {0x3A, 0x75, 0x76, 0x77, 0}, {0x29, 0x78, 0x79, 0x7A, 0}}},
    {{{0x5E, 0x41, 0x42, 0x43, 0}, {0x5C, 0x44, 0x45, 0x46, 0}, {0x2A, 0x47, 0x48, 0x49, 0}},
     {{0x5F, 0x4A, 0x4B, 0x4C, 0}, {0x08, 0x4D, 0x20, 0x4E, 0}, {0x22, 0x4F, 0x50, 0x51, 0}},
     {{0x3D, 0x52, 0x53, 0x54, 0}, {0x3B, 0x55, 0x56, 0x57, 0}, {0x2F, 0x58, 0x59, 0x5A, 0}}},
    {{{0, 0x15, 0, 0x31, 0}, {0x0E, 0x16, 0, 0x32, 0}, {0x0C, 0x17, 0, 0x33, 0}},
     {{0x09, 0x18, 0x0C, 0x34, 0}, {0x08, 0x19, 0x20, 0x35, 0}, {0x13, 0x1A, 0x0D, 0x36, 0}},
     {{0x0F, 0x1B, 0x10, 0x37, 0}, {0x12, 0x1C, 0x11, 0x38, 0}, {0x2E, 0x1D, 0x30, 0x39, 0}}},
    {{{0x2C, 0x28, 0x2E, 0x29, 0}, {0x22, 0x3C, 0x27, 0x3E, 0}, {0x2D, 0x5B, 0x5F, 0x5D, 0}},
     {{0x21, 0x7B, 0x3F, 0x7D, 0}, {0x08, 0, 0x20, 0, 0}, {0x2B, 0x5C, 0x3D, 0x2F, 0}},
     {{0x3A, 0x40, 0x3B, 0x23, 0}, {0x7E, 0x24, 0x60, 0x25, 0}, {0x2A, 0x5E, 0x7C, 0x26, 0}}},
};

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

int Axis(uint32_t buttons, uint32_t low, uint32_t high) {
    const bool l = buttons & low, h = buttons & high;
    if (l == h) return 1;
    return l ? 0 : 2;
}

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
    previousActions = buttons & ~(DIRECTIONS | PAD_BACKSPACE);
    return result;
}

void DrawKeyboard() {
    const int m = keyboardMode;
    const int column = keyboardCell[0], row = keyboardCell[1];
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
