// The handheld program's shell: start-up, the main loop and its button rules,
// the operations the screens call to change the game, and the way out.
#pragma once

#include <cstdint>

// Shuts the display library down and ends the process (the exit routine runs).
[[noreturn]] void Quit(int status);

// Calls Iterate when the engine's flags read exactly "think", then clears it.
void ThinkIfDue();
void ResetCursor();
void SetPlayerColour(int colour);
void ApplySearchDepth(int depth);
// The level of the settings to the engine: seconds a move (chess_level), or
// the search depth with the fixed depth's time cap.
void ApplyLevel();
void ApplyBookMode(int mode);
void StartNewGame();
// The computer is to move now: its game mode and turn, autoPlay set, game not over.
bool ComputerToMove();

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
