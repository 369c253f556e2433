// Helpers of the handheld's tests: a run directory prepared from data/, the
// engine and default skin in place, an off-screen Screen, and a pad source
// that plays a list of timed events on a virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pad.h"

// Makes a fresh directory from data/ and enters it (each test runs in its
// own process, so the working directory is the test's alone).
std::string EnterRunDirectory();
// EnterRunDirectory, the engine, settings and skin defaults, a new game.
void StartHandheld();

struct TimedKey {
    uint32_t atMs;  // when the event reaches the queue
    bool press;
    uint32_t button;  // one PAD_ bit; 0 sends the key code of the letter A
};

// The test pad: events become pending at their time; the clock moves one
// millisecond per read and jumps ahead when the program blocks.
void UseTestPad(const std::vector<TimedKey> &keys, uint32_t startMs = 0);
uint32_t TestPadNow();
// Appends events (later than those already queued).
void AddTestKeys(const std::vector<TimedKey> &keys);
// Presses for a while: press at `at`, release `ms` later.
std::vector<TimedKey> Tap(uint32_t button, uint32_t at, uint32_t ms = 20);

// Runs main loop passes until the pad has run dry (with a bound, so a loop
// that never waits fails the test instead of hanging it).
void RunLoopUntilIdle();
// Runs main loop passes until the pad's clock reaches ms.
void RunLoopUntil(uint32_t ms);

int PieceKindAt(int square);
// The inside of a screen square (27x27 from (82, 2) of it) compared with a square colour and the
// skin's piece image on it, blitted here independently; empty when equal.
std::string CompareSquare(int column, int row, int squareColour, int colour, int kind);
