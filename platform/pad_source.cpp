#include "platform/pad_source.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

// The X server's connection is the one descriptor a desktop window's events
// arrive on; the handheld's own video driver gives none.
#if !defined(QUORN_DEVICE) && defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#include <SDL_syswm.h>
#define QUORN_X11_WAIT 1
#endif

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
        event->keyCode = 0;
    }
    return 1;
}

uint32_t SdlTicks() { return SDL_GetTicks(); }

volatile sig_atomic_t quitSignalled = 0;
// Written by the signal handler, so a sleep in poll wakes at once, even when
// the signal lands between the last look at the flag and the sleep.
int signalPipe[2] = {-1, -1};

void QuitSignalHandler(int) {
    quitSignalled = 1;
    if (signalPipe[1] >= 0) {
        const int saved = errno;
        const char byte = 1;
        (void)!write(signalPipe[1], &byte, 1);
        errno = saved;
    }
}

// The descriptor the display library's events come in on, or -1 where it
// cannot be had (the dummy driver, the handheld's console driver).
int EventDescriptor() {
#ifdef QUORN_X11_WAIT
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

// Sleeps in the kernel until the descriptor has data, a quit signal comes
// or timeoutMs pass (negative: no time-out).
void SleepOnDescriptor(int fd, int timeoutMs) {
    struct pollfd fds[2] = {{fd, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
    poll(fds, signalPipe[0] >= 0 ? 2 : 1, timeoutMs);
}

// SDL 1.2 has no wait with a time-out. Where the events' descriptor is known
// the wait sleeps on it until something arrives or the time-out is due, so
// an idle program does not wake at all; elsewhere it looks at the queue
// every 10 ms, which keeps a waiting program near zero processor use.
int SdlWait(int timeoutMs) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (timeoutMs > 0) SDL_Delay((Uint32)timeoutMs);
        return timeoutMs < 0 ? -1 : 0;
    }
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        // Pumping also works off what the display connection has buffered,
        // so an empty queue here means nothing is waiting to be read.
        SDL_PumpEvents();
        SDL_Event e;
        if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0 || quitSignalled) return 0;
        const Uint32 passed = SDL_GetTicks() - start;
        if (timeoutMs >= 0 && passed >= (Uint32)timeoutMs) return 0;
        const int left = timeoutMs < 0 ? -1 : (int)((Uint32)timeoutMs - passed);
        const int fd = EventDescriptor();
        if (fd >= 0) {
            SleepOnDescriptor(fd, left);
            continue;
        }
        Uint32 step = 10;
        if (left >= 0 && (Uint32)left < step) step = (Uint32)left;
        SDL_Delay(step);
    }
}

uint64_t MonotonicMs() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u;
}

// The time passes in full (a message stays its second), unless a quit
// signal comes: then the program leaves at once.
void SdlDelay(uint32_t ms) {
    if (signalPipe[0] < 0) {
        SDL_Delay(ms);
        return;
    }
    const uint64_t end = MonotonicMs() + ms;
    for (uint64_t now = MonotonicMs(); now < end && !quitSignalled; now = MonotonicMs()) {
        struct pollfd fd = {signalPipe[0], POLLIN, 0};
        poll(&fd, 1, (int)(end - now));
    }
}

PadSource currentSource = {SdlPoll, SdlTicks, SdlWait, SdlDelay};

}  // namespace

const PadSource SDL_PAD_SOURCE = {SdlPoll, SdlTicks, SdlWait, SdlDelay};

void CatchQuitSignals() {
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) signalPipe[0] = signalPipe[1] = -1;
    struct sigaction action = {};
    action.sa_handler = QuitSignalHandler;
    sigemptyset(&action.sa_mask);
    // Restarted, so a file being written when the signal comes is written whole;
    // poll, where the program sleeps, returns on a signal all the same.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalled() { return quitSignalled != 0; }

const PadSource &CurrentPadSource() { return currentSource; }
void SetPadSource(const PadSource &source) { currentSource = source; }
