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

// Releases the slot's old image and loads the skin's file, else the default skin's.
void LoadSlot(SDL_Surface **slot, const char *file, bool fromDefault) {
    if (*slot) SDL_FreeSurface(*slot);
    *slot = nullptr;
    char path[320];
    snprintf(path, sizeof path, "./skins/%s/%s", appState.settings.skinName, file);
    if (Exists(path)) {
        *slot = IMG_Load(path);
    } else if (fromDefault) {
        snprintf(path, sizeof path, "./skins/default/%s", file);
        *slot = IMG_Load(path);
    }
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
    LoadSlot(&skin.board, "board.png", true);
    LoadSlot(&skin.splash, "splash.png", true);
    LoadSlot(&skin.background, "background.png", true);
    LoadSlot(&skin.help, "help.png", true);
    LoadSlot(&skin.preview, "skin.png", false);
    for (SDL_Surface **slot : {&skin.board, &skin.splash, &skin.background, &skin.help, &skin.preview})
        PrepareForDrawing(slot, false);
    // The pieces are the one part of a skin the game cannot do without.
    for (int colour = WHITE; colour <= BLACK; colour++)
        for (int kind = PAWN; kind <= KING; kind++) {
            LoadSlot(&skin.pieces[colour][kind], PIECE_FILES[colour][kind], true);
            if (!skin.pieces[colour][kind]) {
                // Said before ending, so that the user knows which file to put back.
                printf("can't load image ./skins/default/%s\n", PIECE_FILES[colour][kind]);
                Quit(1);
            }
            PrepareForDrawing(&skin.pieces[colour][kind], true);
        }
    CopyField(skin.loadedName, sizeof skin.loadedName, appState.settings.skinName);
}

void BuildSkinList() {
    appState.skinCount = ScanSubdirectories("./skins/", SKIN_LIST_SIZE, appState.skinList);
    for (int i = 0; i < appState.skinCount; i++) {
        char *slash = strchr(appState.skinList[i], '/');
        if (slash) *slash = 0;
    }
}
