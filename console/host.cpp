// quornchess's side of the engine's host interface.
#include "engine/host.h"

#include <cstdarg>
#include <cstdio>

#include "engine/flags.h"
#include "console/console.h"

char lastComment[128];

// A person at the console has no status panel: each message goes to its own
// line as it is set. In xboard mode the line stays quiet, for the interface
// reads only protocol lines.
void SetComment(const char *format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(lastComment, sizeof lastComment, format, args);
    va_end(args);
    if (!(EngineFlags & EF_XBOARD)) printf("%s\n", lastComment);
}

// The console has no pad; Ctrl-C (EF_TIMEOUT) is its way to stop a search.
int PollPadButtons() { return 0; }

void (*hostInputPoll)() = nullptr;

// Only a protocol loop reads standard input; perft and bench leave it alone.
void PollHostInput() {
    if (hostInputPoll) hostInputPoll();
}
