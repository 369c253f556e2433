// The handheld's side of the engine's host interface: the status panel's
// message line and the pad as the search's stop button.
#include "engine/host.h"

#include <cstdarg>
#include <cstdio>

#include "platform/pad.h"

char lastComment[128];

void SetComment(const char *format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(lastComment, sizeof lastComment, format, args);
    va_end(args);
}

int PollPadButtons() {
    PadState state;
    ReadPad(&state);
    return (int)(state.buttons & 0xFFFF);
}

// The handheld reads no commands: its only way to stop a search is the pad,
// which the search asks through PollPadButtons after each iteration.
void PollHostInput() {}
