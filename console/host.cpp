// quornchess's side of the engine's host interface.
#include "engine/host.h"

#include <cstdarg>
#include <cstdio>

char lastComment[128];

void SetComment(const char *format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(lastComment, sizeof lastComment, format, args);
    va_end(args);
}

// The console has no pad; Ctrl-C (EF_TIMEOUT) is its way to stop a search.
int PollPadButtons() { return 0; }
