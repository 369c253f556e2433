// The one 400x240 16-bit drawing surface, its presentation, and the drawing
// primitives every screen of the interface is made of.
#pragma once

#include "ui/colour.h"
#include "ui/font.h"

struct SDL_Surface;

constexpr int SCREEN_WIDTH = 400;
constexpr int SCREEN_HEIGHT = 240;

// Pixel (x, y) is element y * 400 + x of its pixels, 5-6-5 bits.
extern SDL_Surface *Screen;
// Whose pixels show behind DrawText (the menu's or help's background), or null.
extern SDL_Surface *textBackground;

// Opens the display, the pad and the drawing surface (scale from the
// environment). Returns 0 when a screen is there.
int OpenScreen();
// A drawing surface without any display, for tests and tools.
void UseOffscreenSurface();

void ClearScreen(int pixel);
void PresentScreen();
void DrawRectOutline(int x, int y, int width, int height, int pixel);
void FillRect(int x, int y, int width, int height, int pixel);
void DrawGlyph(int x, int y, int foreground, int background, int code, int drawForeground, int drawBackground);
void DrawGlyphOverBoard(int x, int y, int foreground, int code);
void DrawTextTransparent(int x, int y, const char *text, int foreground);
void DrawText(int x, int y, const char *text, int foreground);
void FillFromBackground(int x, int y, int width, int height);
// The one line at the bottom of a screen that says which buttons do what
// there, in the README's names of the buttons.
void DrawButtonHints(const char *text);
// Pads with spaces to n characters, or cuts at n; buffer must hold n + 1 bytes.
void PadText(char *buffer, int n);

void DrawBoardBackground();
void DrawMenuBackground();
void DrawHelpBackground();
void DrawSkinPreview();
void DrawSplashBackground();

// Copies a whole image with its top-left corner at (x, y), with its own transparency.
void BlitImage(SDL_Surface *image, int x, int y);
// Copies the w x h part at (sx, sy) of an image to (x, y).
void BlitImagePart(SDL_Surface *image, int sx, int sy, int w, int h, int x, int y);

// The pixel at (x, y) of the Screen, for tests and the screenshot writer.
uint16_t ScreenPixel(int x, int y);
