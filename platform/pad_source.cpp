#include "platform/pad_source.h"

#include <SDL.h>

namespace {

#ifndef QUORN_DEVICE
// On the desktop SDL reports the windowing system's scan codes; the keys of
// the pad are found by their symbols and given the handheld's key codes.
int LinuxCodeOfSymbol(SDLKey symbol) {
    switch (symbol) {
        case SDLK_UP: return 103;
        case SDLK_RIGHT: return 106;
        case SDLK_DOWN: return 108;
        case SDLK_LEFT: return 105;
        case SDLK_SPACE: return 57;
        case SDLK_LCTRL: return 29;
        case SDLK_LALT: return 56;
        case SDLK_LSHIFT: return 42;
        case SDLK_ESCAPE: return 1;
        case SDLK_RETURN: return 28;
        case SDLK_TAB: return 15;
        case SDLK_BACKSPACE: return 14;
        default: return -1;
    }
}
#endif

int SdlPoll(PadEvent *event) {
    SDL_Event e;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_PollEvent(&e)) return 0;
    event->type = PAD_EVENT_NONE;
    event->keyCode = -1;
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        event->type = e.type == SDL_KEYDOWN ? PAD_EVENT_PRESS : PAD_EVENT_RELEASE;
#ifdef QUORN_DEVICE
        event->keyCode = e.key.keysym.scancode;
#else
        event->keyCode = LinuxCodeOfSymbol(e.key.keysym.sym);
#endif
    } else if (e.type == SDL_QUIT) {
        event->type = PAD_EVENT_QUIT;
    }
    return 1;
}

uint32_t SdlTicks() { return SDL_GetTicks(); }

// SDL 1.2 has no wait with a time-out: look at the queue every 10 ms, which
// keeps a waiting program near zero processor use.
int SdlWait(int timeoutMs) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (timeoutMs > 0) SDL_Delay((Uint32)timeoutMs);
        return timeoutMs < 0 ? -1 : 0;
    }
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        SDL_PumpEvents();
        SDL_Event e;
        if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0) return 0;
        const Uint32 passed = SDL_GetTicks() - start;
        if (timeoutMs >= 0 && passed >= (Uint32)timeoutMs) return 0;
        Uint32 step = 10;
        if (timeoutMs >= 0 && (Uint32)timeoutMs - passed < step) step = (Uint32)timeoutMs - passed;
        SDL_Delay(step);
    }
}

void SdlDelay(uint32_t ms) { SDL_Delay(ms); }

PadSource currentSource = {SdlPoll, SdlTicks, SdlWait, SdlDelay};

}  // namespace

const PadSource SDL_PAD_SOURCE = {SdlPoll, SdlTicks, SdlWait, SdlDelay};

const PadSource &CurrentPadSource() { return currentSource; }
void SetPadSource(const PadSource &source) { currentSource = source; }
