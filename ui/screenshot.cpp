/*
 * Turns the drawing surface into a PNG file through libpng, one converted row at a time.
 * SaveScreenshot picks the numbered path and ignores the result; WriteScreenPng does the work and
 * reports failure to callers that want it.
 */
#include "ui/screenshot.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "ui/app_state.h"
#include "ui/screen.h"

int WriteScreenPng(const char *path) {
    if (!Screen) return -1;
    FILE *file = fopen(path, "wb");
    if (!file) return -1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        fclose(file);
        return -1;
    }
    // A write error inside the library comes back here instead of ending the
    // program: a screenshot that fails is simply missing.
    if (setjmp(png_jmpbuf(png))) {
        // file, png and info get their values before setjmp and are not assigned afterwards, so
        // they are still valid after the jump back.
        png_destroy_write_struct(&png, &info);
        fclose(file);
        return -1;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, SCREEN_WIDTH, SCREEN_HEIGHT, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const SDL_PixelFormat *f = Screen->format;
    png_byte row[SCREEN_WIDTH * 3];
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const Uint16 *pixels = (const Uint16 *)((const Uint8 *)Screen->pixels + y * Screen->pitch);
        for (int x = 0; x < SCREEN_WIDTH; x++) {
            const Uint32 p = pixels[x];
            // Mask and shift bring the channel down to bit 0 before it is widened: pixel 0x07E0
            // has green 63, stored as 63 << 2 = 252.
            row[3 * x] = (png_byte)(((p & f->Rmask) >> f->Rshift) << 3);
            row[3 * x + 1] = (png_byte)(((p & f->Gmask) >> f->Gshift) << 2);
            row[3 * x + 2] = (png_byte)(((p & f->Bmask) >> f->Bshift) << 3);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // A write refused on the way (a full card) shows only in the stream's error flag.
    const bool failed = fflush(file) != 0 || ferror(file);
    // fclose stands first in the test so that the file is closed even when a write has failed.
    return fclose(file) == 0 && !failed ? 0 : -1;
}

void SaveScreenshot() {
    char path[192];
    snprintf(path, sizeof path, "%s/scr/screenshot_%d.png", appState.startDir, appState.screenshotNumber);
    // The number advances whatever the outcome of the write, so a failed picture uses up its
    // number.
    appState.screenshotNumber = (appState.screenshotNumber + 1) % 10;
    WriteScreenPng(path);
}
