#include "platform/pad.h"

#include "platform/pad_source.h"
#include "platform/video.h"

namespace {

uint32_t heldWord = 0;
uint32_t lastReported = 0;
uint32_t pressCount = 0;
bool quitPending = false;
int quitStatus = 0;

// The presses not yet taken, as a ring of their bits.
constexpr int PRESS_LOG_SIZE = 32;
uint32_t pressLog[PRESS_LOG_SIZE];
uint32_t pressLogHead = 0, pressLogTail = 0;

const int KEY_CODES[12] = {103, 106, 108, 105, 57, 29, 56, 42, 1, 28, 15, 14};

}  // namespace

uint32_t PadBitOfKeyCode(int keyCode) {
    for (int i = 0; i < 12; i++)
        if (KEY_CODES[i] == keyCode) return 1u << i;
    return 0;
}

// Takes one event into the held word; false when there was none.
static bool TakeEvent() {
    PadEvent event;
    if (QuitSignalled()) {
        quitPending = true;
        return false;
    }
    if (!CurrentPadSource().poll(&event)) return false;
    const uint32_t bit = PadBitOfKeyCode(event.keyCode);
    if (event.type == PAD_EVENT_PRESS) {
        heldWord |= bit;
        if (bit) {
            pressCount++;
            if (pressLogTail - pressLogHead < PRESS_LOG_SIZE) pressLog[pressLogTail++ % PRESS_LOG_SIZE] = bit;
        }
    } else if (event.type == PAD_EVENT_RELEASE) {
        heldWord &= ~bit;
    } else if (event.type == PAD_EVENT_QUIT) {
        // The window was closed, or a script ended.
        if (!quitPending) quitStatus = event.keyCode;
        quitPending = true;
    }
    lastReported = heldWord;
    return true;
}

int ReadPad(PadState *state) {
    state->buttons = 0;
    state->timeUs = CurrentPadSource().ticks() * 1000u;
    TakeEvent();
    // A closed window or a quit signal leaves as the menu's exit does.
    if (quitPending) Quit(quitStatus);
    state->buttons = lastReported;
    return state->buttons != 0;
}

void PollPadQuietly() { TakeEvent(); }

bool PadQuitPending() { return quitPending || QuitSignalled(); }

uint32_t PadNowUs() { return CurrentPadSource().ticks() * 1000u; }

uint32_t PadHeldButtons() { return lastReported; }

uint32_t PadPressCount() { return pressCount; }

uint32_t PadPressesPending() {
    uint32_t bits = 0;
    for (uint32_t i = pressLogHead; i != pressLogTail; i++) bits |= pressLog[i % PRESS_LOG_SIZE];
    return bits;
}

int TakePadPresses(uint32_t *bits, int max) {
    int n = 0;
    while (pressLogHead != pressLogTail) {
        const uint32_t bit = pressLog[pressLogHead++ % PRESS_LOG_SIZE];
        if (n < max) bits[n++] = bit;
    }
    return n;
}

int WaitPadEvent(int timeoutMs) { return CurrentPadSource().wait(timeoutMs); }

void PadDelay(uint32_t ms) { CurrentPadSource().delay(ms); }

// The held word changes only with an event, so between reads the wait is for
// the next event instead of a busy loop.
void WaitPadRelease() {
    PadState state;
    while (ReadPad(&state) && (state.buttons & 0xFFFF))
        if (WaitPadEvent(-1) < 0) return;
}

PadState WaitPadPress() {
    PadState state;
    while (!ReadPad(&state)) {
        PadDelay(100);
        if (WaitPadEvent(-1) < 0) return state;
    }
    return state;
}

void ResetPad() {
    heldWord = lastReported = 0;
    pressLogHead = pressLogTail = 0;
    quitPending = false;
    quitStatus = 0;
}
