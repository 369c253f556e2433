/*
 * Draws pixels, rectangles, bitmap text and skin images into one shared 16-bit surface, which
 * PresentScreen hands to the display. OpenScreen or UseOffscreenSurface has to come first. A
 * background call then makes LoadSkinImages bring in the current skin and paints its image, or
 * black; for the menu and the help it also sets textBackground, where DrawText and
 * FillFromBackground find the pixels behind the text. Rectangles and glyphs go through PutPixel,
 * images through SDL's blitter.
 */
#include "ui/screen.h"

#include <SDL.h>

#include <cstdio>

#include "engine/types.h"
#include "platform/video.h"
#include "ui/skin.h"

SDL_Surface *Screen = nullptr;
SDL_Surface *textBackground = nullptr;
Font currentFont = {FONT_6X10, FONT_WIDTH, FONT_HEIGHT};

namespace {

// Callers find a row at y * 400 without asking for the surface's pitch, so Screen must have 16-bit
// pixels and no padding at the end of a row.
inline Uint16 *Pixels() { return (Uint16 *)Screen->pixels; }

// The primitives' callers stay on the screen; this guard only keeps a stray
// coordinate from writing outside the surface.
inline void PutPixel(int x, int y, int pixel) {
    if ((unsigned)x < (unsigned)SCREEN_WIDTH && (unsigned)y < (unsigned)SCREEN_HEIGHT)
        Pixels()[y * SCREEN_WIDTH + x] = (Uint16)pixel;
}

// The filled areas and outlines include their far edge, so a width of w spans w + 1 columns. The
// limit is therefore the last column: x = 390 with width 20 becomes 9 and ends at column 399. The
// left and top sides are left to PutPixel.
void ClipSize(int x, int y, int *width, int *height) {
    if (x + *width > SCREEN_WIDTH - 1) *width = SCREEN_WIDTH - 1 - x;
    if (y + *height > SCREEN_HEIGHT - 1) *height = SCREEN_HEIGHT - 1 - y;
}

// The image's pixel as a Screen pixel; images come in whatever format their file has.
int ImagePixel(SDL_Surface *image, int x, int y) {
    if (x < 0 || y < 0 || x >= image->w || y >= image->h) return 0;
    const Uint8 *p = (const Uint8 *)image->pixels + y * image->pitch + x * image->format->BytesPerPixel;
    Uint32 value = 0;
    switch (image->format->BytesPerPixel) {
        case 1: value = *p; break;
        case 2: value = *(const Uint16 *)p; break;
        case 3: value = (Uint32)p[0] | ((Uint32)p[1] << 8) | ((Uint32)p[2] << 16); break;
        default: value = *(const Uint32 *)p; break;
    }
    Uint8 r, g, b;
    // SDL_GetRGB looks up the palette of an 8-bit image and widens narrow channels, so the result
    // does not depend on the file's format.
    SDL_GetRGB(value, image->format, &r, &g, &b);
    return MapColour(r, g, b);
}

void DrawWholeOrBlack(SDL_Surface *image) {
    if (image)
        BlitImage(image, 0, 0);
    else
        ClearScreen(0);
}

}  // namespace

void SelectFont6x10() { currentFont = Font{FONT_6X10, FONT_WIDTH, FONT_HEIGHT}; }

int OpenScreen() {
    Screen = OpenVideo(VideoScaleFromEnvironment());
    SelectFont6x10();
    return Screen ? 0 : -1;
}

void UseOffscreenSurface() {
    if (!Screen) Screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 400, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
    SelectFont6x10();
}

void ClearScreen(int pixel) {
    Uint16 *p = Pixels();
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; i++) p[i] = (Uint16)pixel;
}

void PresentScreen() { ShowSurface(Screen); }

void DrawRectOutline(int x, int y, int width, int height, int pixel) {
    ClipSize(x, y, &width, &height);
    for (int i = 0; i < width; i++) {
        PutPixel(x + i, y, pixel);
        PutPixel(x + i, y + height, pixel);
    }
    for (int i = 0; i < height; i++) {
        PutPixel(x, y + i, pixel);
        PutPixel(x + width, y + i, pixel);
    }
    // Both loops stop one short of the far end, which leaves just this corner unpainted.
    PutPixel(x + width, y + height, pixel);
}

void FillRect(int x, int y, int width, int height, int pixel) {
    ClipSize(x, y, &width, &height);
    for (int j = 0; j <= height; j++)
        for (int i = 0; i <= width; i++) PutPixel(x + i, y + j, pixel);
}

void DrawGlyph(int x, int y, int foreground, int background, int code, int drawForeground, int drawBackground) {
    const uint8_t *rows = currentFont.data + (code & 0xFF) * currentFont.height;
    for (int i = 0; i < currentFont.height; i++)
        for (int j = 0; j < currentFont.width; j++) {
            // Bit 5 of a row byte is the leftmost of six columns: 0x20 lights column 0, 0x01
            // column 5.
            if (rows[i] & (1 << (5 - j))) {
                if (drawForeground) PutPixel(x + j, y + i, foreground);
            } else if (drawBackground) {
                PutPixel(x + j, y + i, background);
            }
        }
}

void DrawGlyphOverBoard(int x, int y, int foreground, int code) {
    if (!skin.board) {
        DrawGlyph(x, y, foreground, 0, code, 1, 1);
        return;
    }
    const uint8_t *rows = currentFont.data + (code & 0xFF) * currentFont.height;
    for (int i = 0; i < currentFont.height; i++)
        for (int j = 0; j < currentFont.width; j++)
            PutPixel(x + j, y + i, (rows[i] & (1 << (5 - j))) ? foreground : ImagePixel(skin.board, x + j, y + i));
}

void DrawTextTransparent(int x, int y, const char *text, int foreground) {
    for (const unsigned char *p = (const unsigned char *)text; *p; p++, x += currentFont.width)
        DrawGlyph(x, y, foreground, 0, *p, 1, 0);
}

void DrawText(int x, int y, const char *text, int foreground) {
    for (const unsigned char *p = (const unsigned char *)text; *p; p++, x += currentFont.width) {
        int code = *p;
        // Two-byte UTF-8 for U+0080 to U+00FF becomes one glyph code: C3 A9 gives A9 | 40 = E9,
        // and C2 A9 gives A9. Testing p[1] keeps a lead byte at the end of the text from stepping
        // over the terminator.
        if ((code == 0xC2 || code == 0xC3) && p[1]) {
            const int decoded = code == 0xC2 ? p[1] : (p[1] | 0x40);
            if (decoded) {
                code = decoded;
                p++;
            }
        }
        const uint8_t *rows = currentFont.data + code * currentFont.height;
        for (int i = 0; i < currentFont.height; i++)
            for (int j = 0; j < currentFont.width; j++) {
                int pixel = foreground;
                if (!(rows[i] & (1 << (5 - j)))) pixel = textBackground ? ImagePixel(textBackground, x + j, y + i) : 0;
                PutPixel(x + j, y + i, pixel);
            }
    }
}

void FillFromBackground(int x, int y, int width, int height) {
    ClipSize(x, y, &width, &height);
    for (int j = 0; j <= height; j++)
        for (int i = 0; i <= width; i++)
            PutPixel(x + i, y + j, textBackground ? ImagePixel(textBackground, x + i, y + j) : 0);
}

void PadText(char *buffer, int n) {
    // The bound is tested before the character, so a buffer without a zero is not read past n.
    // With n = 5, "abc" gains two spaces and "abcdefg" becomes "abcde".
    int length = 0;
    while (length < n && buffer[length]) length++;
    for (int i = length; i < n; i++) buffer[i] = ' ';
    buffer[n] = 0;
}

void BlitImage(SDL_Surface *image, int x, int y) {
    if (!image) return;
    BlitImagePart(image, 0, 0, image->w, image->h, x, y);
}

void BlitImagePart(SDL_Surface *image, int sx, int sy, int w, int h, int x, int y) {
    if (!image || !Screen) return;
    SDL_Rect src = {(Sint16)sx, (Sint16)sy, (Uint16)w, (Uint16)h};
    SDL_Rect dst = {(Sint16)x, (Sint16)y, 0, 0};
    SDL_BlitSurface(image, &src, Screen, &dst);
}

void DrawBoardBackground() {
    LoadSkinImages();
    DrawWholeOrBlack(skin.board);
}

void DrawMenuBackground() {
    LoadSkinImages();
    DrawWholeOrBlack(skin.background);
    // Set after LoadSkinImages, which frees the old images and clears this pointer when the skin
    // has changed.
    textBackground = skin.background;
}

void DrawHelpBackground() {
    LoadSkinImages();
    DrawWholeOrBlack(skin.help);
    textBackground = skin.help;
}

void DrawButtonHints(const char *text) {
    // Room for 66 bytes and the zero, as many six-pixel cells as fit in 400 pixels; a longer hint
    // is cut.
    char line[SCREEN_WIDTH / 6 + 1];
    snprintf(line, sizeof line, "%s", text);
    DrawText(0, SCREEN_HEIGHT - 10, line, skin.menu_text_color);
}

void DrawSkinPreview() {
    LoadSkinImages();
    if (!skin.preview) return;
    const int x = 396 - skin.preview->w, y = 236 - skin.preview->h;
    BlitImage(skin.preview, x, y);
    // A few of the skin's pieces on its squares, so that the preview shows
    // what a game will look like, not only the board.
    const struct {
        int colour, kind;
    } shown[] = {{BLACK, KING}, {BLACK, QUEEN}, {BLACK, KNIGHT}, {WHITE, PAWN}, {WHITE, ROOK}, {WHITE, KING}};
    // Squares are 32 pixels, with three pieces to a row. A preview 96 wide and 64 high shows all
    // six; one 64 wide has two columns, so the third piece of each row is left out.
    const int squares = skin.preview->w / 32;
    for (int i = 0; i < 6 && i / 3 < skin.preview->h / 32; i++) {
        if (i % 3 >= squares) continue;
        SDL_Surface *piece = skin.pieces[shown[i].colour][shown[i].kind];
        if (piece) BlitImagePart(piece, 0, 0, 29, 29, x + 32 * (i % 3) + 2, y + 32 * (i / 3) + 2);
    }
}

void DrawSplashBackground() {
    LoadSkinImages();
    DrawWholeOrBlack(skin.splash);
}

// No range check here, unlike PutPixel: x must be 0..399 and y 0..239.
uint16_t ScreenPixel(int x, int y) { return Pixels()[y * SCREEN_WIDTH + x]; }
