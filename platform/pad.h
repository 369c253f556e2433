// The handheld's buttons as one word of held bits with a time stamp, and the
// ways the program waits for them. Every screen and the search read the pad
// only through these.
#pragma once

#include <cstdint>

enum : uint32_t {
    PAD_UP = 0x1,
    PAD_RIGHT = 0x2,
    PAD_DOWN = 0x4,
    PAD_LEFT = 0x8,
    PAD_SPACE = 0x10,
    PAD_CTRL = 0x20,
    PAD_ALT = 0x40,
    PAD_SHIFT = 0x80,
    PAD_ESC = 0x100,
    PAD_ENTER = 0x200,
    PAD_TAB = 0x400,
    PAD_BACKSPACE = 0x800,
};

struct PadState {
    uint32_t buttons;  // held buttons; only the low 12 bits are ever set
    uint32_t timeUs;   // ticks in ms times 1000, wrapping at 2^32
};

// The bit of a Linux input key code, 0 for keys that are not on the pad.
uint32_t PadBitOfKeyCode(int keyCode);

// Non-blocking: works off at most one pending event. Non-zero when a button is held.
int ReadPad(PadState *state);
void WaitPadRelease();
PadState WaitPadPress();

// Blocks (without spending processor time) until an event is pending or the
// pad's clock has advanced by timeoutMs; negative: until an event. Returns -1
// when the event source has run dry (test sources only).
int WaitPadEvent(int timeoutMs);
// Lets ms milliseconds of the pad's clock pass.
void PadDelay(uint32_t ms);

// The search's look at the pad: works off at most one pending event without
// reading the pad's clock (a search spends no time of a script's virtual
// clock) and without ending the program. A quit asked meanwhile (window
// closed, SIGINT, SIGTERM) is kept: PadQuitPending says so, and the next
// ReadPad ends the program.
void PollPadQuietly();
bool PadQuitPending();

// The pad's clock in microseconds (as PadState's timeUs), without reading an event.
uint32_t PadNowUs();
// The buttons held now, without reading an event.
uint32_t PadHeldButtons();
// Counts every press of a pad button: a changed count tells a new press from
// a button held all along, even when both give the same word.
uint32_t PadPressCount();
// The presses since the last call, oldest first (at most `max`; later ones
// beyond that are dropped). Returns how many were written.
int TakePadPresses(uint32_t *bits, int max);
// The buttons of the presses not yet taken, as one word.
uint32_t PadPressesPending();

// Back to the start state (nothing held), for a fresh event source.
void ResetPad();
