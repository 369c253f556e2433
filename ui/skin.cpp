#include "ui/skin.h"

#include <SDL.h>
#include <SDL_image.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "engine/types.h"
#include "ui/app_state.h"
#include "platform/video.h"
#include "ui/dirlist.h"
#include "ui/screen.h"

namespace {

// File name of each piece image, [colour][kind].
const char *const PIECE_FILES[2][7] = {
    {nullptr, "pll29.png", "nll29.png", "bll29.png", "rll29.png", "qll29.png", "kll29.png"},
    {nullptr, "pdl29.png", "ndl29.png", "bdl29.png", "rdl29.png", "qdl29.png", "kdl29.png"},
};

bool Exists(const char *path) {
    struct stat st;
    return stat(path, &st) == 0;
}

// The largest picture each slot can show: the screen for the backgrounds and
// the preview, one board square for a piece. A bigger one only costs memory
// (an 8000x8000 board took 364 MB) and is refused before it is decoded.
constexpr int SCREEN_W = 400, SCREEN_H = 240, SQUARE_SIZE = 30;

// Loads a skin image that is a PNG within the given size; null with the
// reason otherwise. The size is read from the PNG header first, so a header
// claiming 30000x30000 allocates nothing.
SDL_Surface *LoadCheckedImage(const char *path, int maxW, int maxH, char *why, size_t whySize) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[24];
    FILE *file = fopen(path, "rb");
    const size_t got = file ? fread(header, 1, sizeof header, file) : 0;
    if (file) fclose(file);
    if (!file) {
        snprintf(why, whySize, "cannot be opened");
        return nullptr;
    }
    if (got < sizeof header || memcmp(header, SIGNATURE, 8) != 0 || memcmp(header + 12, "IHDR", 4) != 0) {
        snprintf(why, whySize, "is not a PNG image");
        return nullptr;
    }
    const uint32_t w = (uint32_t)header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19];
    const uint32_t h = (uint32_t)header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23];
    if (w > (uint32_t)maxW || h > (uint32_t)maxH) {
        snprintf(why, whySize, "is %ux%u, larger than %dx%d", w, h, maxW, maxH);
        return nullptr;
    }
    SDL_Surface *image = IMG_Load(path);
    if (!image) {
        snprintf(why, whySize, "cannot be decoded");
        return nullptr;
    }
    return image;
}

struct SlotFile {
    const char *name;
    int maxW, maxH;
    bool fromDefault;  // a skin without the file takes the default skin's
};

const SlotFile BACKGROUND_FILES[5] = {{"board.png", SCREEN_W, SCREEN_H, true},
                                      {"splash.png", SCREEN_W, SCREEN_H, true},
                                      {"background.png", SCREEN_W, SCREEN_H, true},
                                      {"help.png", SCREEN_W, SCREEN_H, true},
                                      {"skin.png", SCREEN_W, SCREEN_H, false}};

// Releases the slot's old image and loads the skin's file, else the default
// skin's. A file of the skin's own that cannot be used is named on standard
// error, and the default skin's image stands in for it.
void LoadSlot(SDL_Surface **slot, const SlotFile &file) {
    if (*slot) SDL_FreeSurface(*slot);
    *slot = nullptr;
    char path[320], why[96];
    snprintf(path, sizeof path, "./skins/%s/%s", appState.settings.skinName, file.name);
    if (Exists(path)) {
        *slot = LoadCheckedImage(path, file.maxW, file.maxH, why, sizeof why);
        if (*slot || !file.fromDefault) {
            if (!*slot) fprintf(stderr, "quornpad: skin image %s %s\n", path, why);
            return;
        }
        fprintf(stderr, "quornpad: skin image %s %s; the default skin's is used\n", path, why);
    } else if (!file.fromDefault) {
        return;
    }
    snprintf(path, sizeof path, "./skins/default/%s", file.name);
    if (!Exists(path)) return;
    *slot = LoadCheckedImage(path, file.maxW, file.maxH, why, sizeof why);
    if (!*slot) fprintf(stderr, "quornpad: skin image %s %s\n", path, why);
}

// Blitting a picture in its file's format converts every pixel on every
// repaint; converted once, the same pixels are copied (opaque images into the
// Screen's own format) or blended on the display library's fast path
// (pieces as 8-bit ARGB, their transparency kept).
void PrepareForDrawing(SDL_Surface **slot, bool withAlpha) {
    if (!*slot || !Screen) return;
    SDL_Surface *converted = nullptr;
    if (withAlpha) {
        SDL_PixelFormat argb = *(*slot)->format;
        argb.palette = nullptr;
        argb.BitsPerPixel = 32;
        argb.BytesPerPixel = 4;
        argb.Rmask = 0x00FF0000, argb.Gmask = 0x0000FF00, argb.Bmask = 0x000000FF, argb.Amask = 0xFF000000;
        argb.Rshift = 16, argb.Gshift = 8, argb.Bshift = 0, argb.Ashift = 24;
        argb.Rloss = argb.Gloss = argb.Bloss = argb.Aloss = 0;
        if (!(*slot)->format->Amask) return;
        converted = SDL_ConvertSurface(*slot, &argb, SDL_SWSURFACE | SDL_SRCALPHA);
    } else if ((*slot)->format->Amask == 0) {
        converted = SDL_ConvertSurface(*slot, Screen->format, SDL_SWSURFACE);
    }
    if (!converted) return;
    SDL_FreeSurface(*slot);
    *slot = converted;
}

}  // namespace

void LoadSkinImages() {
    if (strcasecmp(appState.settings.skinName, skin.loadedName) == 0) return;
    // The text background is one of the images about to be released.
    textBackground = nullptr;
    SDL_Surface **const backgrounds[5] = {&skin.board, &skin.splash, &skin.background, &skin.help, &skin.preview};
    for (int i = 0; i < 5; i++) {
        LoadSlot(backgrounds[i], BACKGROUND_FILES[i]);
        PrepareForDrawing(backgrounds[i], false);
    }
    // The pieces are the one part of a skin the game cannot do without.
    for (int colour = WHITE; colour <= BLACK; colour++)
        for (int kind = PAWN; kind <= KING; kind++) {
            LoadSlot(&skin.pieces[colour][kind], SlotFile{PIECE_FILES[colour][kind], SQUARE_SIZE, SQUARE_SIZE, true});
            if (!skin.pieces[colour][kind]) {
                // Said before ending, so that the user knows which file to put back.
                printf("can't load image ./skins/default/%s\n", PIECE_FILES[colour][kind]);
                Quit(1);
            }
            PrepareForDrawing(&skin.pieces[colour][kind], true);
        }
    CopyField(skin.loadedName, sizeof skin.loadedName, appState.settings.skinName);
}

int CheckSkinImages(const char *name, char *why, size_t whySize) {
    char path[320], reason[96];
    auto check = [&](const SlotFile &file) {
        snprintf(path, sizeof path, "./skins/%s/%s", name, file.name);
        if (!Exists(path)) return true;
        SDL_Surface *image = LoadCheckedImage(path, file.maxW, file.maxH, reason, sizeof reason);
        if (!image) {
            snprintf(why, whySize, "%s %s", file.name, reason);
            return false;
        }
        SDL_FreeSurface(image);
        return true;
    };
    for (const SlotFile &file : BACKGROUND_FILES)
        if (!check(file)) return 1;
    for (int colour = WHITE; colour <= BLACK; colour++)
        for (int kind = PAWN; kind <= KING; kind++)
            if (!check(SlotFile{PIECE_FILES[colour][kind], SQUARE_SIZE, SQUARE_SIZE, true})) return 1;
    return 0;
}

void BuildSkinList() {
    // A list built again replaces the one before.
    for (int i = 0; i < appState.skinCount; i++) free(appState.skinList[i]);
    appState.skinCount = ScanSubdirectories("./skins/", SKIN_LIST_SIZE, appState.skinList);
    for (int i = 0; i < appState.skinCount; i++) {
        char *slash = strchr(appState.skinList[i], '/');
        if (slash) *slash = 0;
    }
}
