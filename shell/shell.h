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
    int moveShown;         // computer against computer: a move was played
    uint32_t moveShownAt;  // and when it was first shown (the pad's clock, microseconds)
    uint32_t padTime;      // the time of the last pad state read
    uint32_t pressMark;    // the pad's press count when the word was last acted on
};
// One pass of the main loop. Returns 0 only when the pad's event source has
// run dry, which the display library's queue never does.
int MainLoopPass(MainLoopState *state);
[[noreturn]] void RunMainLoop();

// The game in progress across a stop: SaveResumeGame writes it (or removes
// the file when no game with moves goes on); it does nothing while a search
// holds the position (SetResumeBusy). RestoreResumeGame loads it at start:
// 1 when a game was resumed.
void SaveResumeGame();
void SetResumeBusy(int busy);
int RestoreResumeGame();

// Process-exit routine: the clock back to 200 MHz, registers unmapped, files synced.
void Shutdown();
