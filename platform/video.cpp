#include "platform/video.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

SDL_Surface *window = nullptr;
int windowScale = 1;
bool videoOpen = false;

// Replicates each pixel scale x scale times into a window of the same 16-bit
// format: the handheld look, only larger.
void ShowScaled16(SDL_Surface *surface) {
    const int scale = windowScale;
    for (int y = 0; y < surface->h; y++) {
        const Uint16 *src = (const Uint16 *)((const Uint8 *)surface->pixels + y * surface->pitch);
        Uint16 *first = (Uint16 *)((Uint8 *)window->pixels + y * scale * window->pitch);
        Uint16 *out = first;
        for (int x = 0; x < surface->w; x++)
            for (int k = 0; k < scale; k++) *out++ = src[x];
        for (int k = 1; k < scale; k++)
            memcpy((Uint8 *)first + k * window->pitch, first, (size_t)surface->w * scale * 2);
    }
}

void ShowScaledOther(SDL_Surface *surface) {
    const int scale = windowScale;
    const int bytes = window->format->BytesPerPixel;
    for (int y = 0; y < surface->h * scale; y++) {
        const Uint16 *src = (const Uint16 *)((const Uint8 *)surface->pixels + (y / scale) * surface->pitch);
        Uint8 *row = (Uint8 *)window->pixels + y * window->pitch;
        for (int x = 0; x < surface->w * scale; x++) {
            const Uint16 p = src[x / scale];
            const Uint32 c = SDL_MapRGB(window->format, (Uint8)((p >> 11) << 3), (Uint8)(((p >> 5) & 63) << 2),
                                        (Uint8)((p & 31) << 3));
            memcpy(row + x * bytes, &c, (size_t)bytes);  // little-endian hosts only; the device uses 16 bits
        }
    }
}

}  // namespace

SDL_Surface *OpenVideo(int scale) {
    if (scale < 1) scale = 1;
#ifndef QUORN_DEVICE
    // Left to choose, SDL 1.2 falls back from a missing X server to its
    // text-mode driver, which takes over the terminal and hears neither
    // Ctrl-C nor Esc. On the desktop a window is the only way to show the
    // game; SDL_VIDEODRIVER still picks another driver (dummy for tests).
    const char *driver = getenv("SDL_VIDEODRIVER");
    if (!driver || !*driver) setenv("SDL_VIDEODRIVER", "x11", 1);
#endif
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
    videoOpen = true;
    // The pad's buttons come as keys; a joystick is only opened when there is one.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {
        SDL_JoystickEventState(SDL_ENABLE);
        if (SDL_NumJoysticks() > 0) SDL_JoystickOpen(0);
    }
    window = SDL_SetVideoMode(400 * scale, 240 * scale, 16, SDL_SWSURFACE);
    if (!window) return nullptr;
    windowScale = scale;
    SDL_WM_SetCaption("Quorn Chess", "quornpad");
    SDL_ShowCursor(SDL_DISABLE);
    return SDL_CreateRGBSurface(SDL_SWSURFACE, 400, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
}

void ShowSurface(SDL_Surface *surface) {
    if (!window || !surface) return;
    if (windowScale == 1) {
        SDL_BlitSurface(surface, nullptr, window, nullptr);
    } else {
        if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return;
        if (window->format->BytesPerPixel == 2)
            ShowScaled16(surface);
        else
            ShowScaledOther(surface);
        if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    }
    SDL_Flip(window);
}

void CloseVideo() {
    if (!videoOpen) return;
    videoOpen = false;
    window = nullptr;
    SDL_Quit();
}

int VideoScaleFromEnvironment() {
#ifdef QUORN_DEVICE
    int scale = 1;
#else
    int scale = 2;
#endif
    const char *text = getenv("QUORNPAD_SCALE");
    if (text && *text) {
        const int asked = atoi(text);
        if (asked >= 1 && asked <= 8) scale = asked;
    }
    return scale;
}

void (*quitHook)(int status) = nullptr;

void Quit(int status) {
    if (quitHook) quitHook(status);
    CloseVideo();
    exit(status);
}
