// The on-screen keyboard: nine cells of four characters; the held
// directions pick the cell, an action button types one of its characters.
#pragma once

#include <cstdint>

struct SDL_Surface;

// [mode][row][column][button]: the characters of PAD_SPACE, PAD_SHIFT,
// PAD_ALT, PAD_CTRL, then a zero after each cell.
extern const int32_t KEYBOARD_LAYOUT[4][3][3][5];

extern int keyboardCell[2];  // column, row: 0..2
extern int keyboardShift;
extern int keyboardSet;
extern int keyboardMode;
extern int keyboardX, keyboardY;
extern SDL_Surface *keyboardImages[12];

// A character code of the table, or 1 (PAD_ESC), 2 (PAD_ENTER), 4 left,
// 5 right, 6 up, 7 down, or 0.
int KeyboardInput(uint32_t buttons);
void DrawKeyboard();
// Once, at start-up; a missing layout or image ends the program (status 1).
void LoadKeyboardImages();
