#include "platform/pad.h"

#include "platform/pad_source.h"
#include "platform/video.h"

namespace {

uint32_t heldWord = 0;
uint32_t lastReported = 0;

const int KEY_CODES[12] = {103, 106, 108, 105, 57, 29, 56, 42, 1, 28, 15, 14};

}  // namespace

uint32_t PadBitOfKeyCode(int keyCode) {
    for (int i = 0; i < 12; i++)
        if (KEY_CODES[i] == keyCode) return 1u << i;
    return 0;
}

int ReadPad(PadState *state) {
    const PadSource &source = CurrentPadSource();
    state->buttons = 0;
    state->timeUs = source.ticks() * 1000u;
    PadEvent event;
    if (!source.poll(&event)) {
        state->buttons = lastReported;
        return state->buttons != 0;
    }
    if (event.type == PAD_EVENT_PRESS)
        heldWord |= PadBitOfKeyCode(event.keyCode);
    else if (event.type == PAD_EVENT_RELEASE)
        heldWord &= ~PadBitOfKeyCode(event.keyCode);
    else if (event.type == PAD_EVENT_QUIT)
        Quit(0);  // the window was closed: leave as the menu's exit does
    state->buttons = heldWord;
    lastReported = heldWord;
    return state->buttons != 0;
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

void ResetPad() { heldWord = lastReported = 0; }
