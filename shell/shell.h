// The handheld program's shell: start-up, the main loop and its button rules,
// and the way out. The operations the screens call and Quit sit below it.
#pragma once

#include <cstdint>

#include "platform/video.h"
#include "ui/operations.h"

// Calls Iterate when the engine's flags read exactly "think", then clears it.
void ThinkIfDue();

// The start-up sequence up to the splash; returns 0 when the screen is open.
int StartUp();
void ShowSplash();

// The main loop's own state between passes.
struct MainLoopState {
    uint32_t prevButtons;
    uint32_t lastTime;
    uint32_t lastRead;
};
// One pass of the main loop. Returns 0 only when the pad's event source has
// run dry, which the display library's queue never does.
int MainLoopPass(MainLoopState *state);
[[noreturn]] void RunMainLoop();

// Process-exit routine: the clock back to 200 MHz, registers unmapped, files synced.
void Shutdown();
