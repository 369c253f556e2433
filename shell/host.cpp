// The handheld's side of the engine's host interface: the status panel's
// message line and the pad as the search's stop button.
#include "engine/host.h"

#include <cstdarg>
#include <cstdio>

#include "engine/flags.h"
#include "engine/search.h"
#include "platform/pad.h"

char lastComment[128];

void SetComment(const char *format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(lastComment, sizeof lastComment, format, args);
    va_end(args);
}

namespace {

// X ("pause / move now") is the one button that ends the thinking: pressed
// at any time since the search began, or held. Every other button is kept
// for the main loop (the directions) or ignored, so a tap meant for the
// cursor never costs the computer's move its depth.
constexpr uint32_t MOVE_NOW = PAD_SPACE;

bool MoveNowAsked() { return ((PadPressesPending() | PadHeldButtons()) & MOVE_NOW) != 0; }

}  // namespace

int PollPadButtons() {
    PollPadQuietly();
    if (PadQuitPending()) abandonSearch = 1;
    return MoveNowAsked() || PadQuitPending() ? (int)MOVE_NOW : 0;
}

// Asked at every clock check of the search, fixed depth or not, so both the
// stop button and a quit act within a few thousand nodes. A quit abandons
// the move (here and after an iteration): the program ends with the game as
// the player left it.
void PollHostInput() {
    PollPadQuietly();
    if (PadQuitPending()) {
        abandonSearch = 1;
        EngineFlags |= EF_TIMEOUT;
    } else if (MoveNowAsked()) {
        EngineFlags |= EF_TIMEOUT;
    }
}
