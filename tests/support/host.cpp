// The engine's host interface for tests and fuzz targets.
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

int PollPadButtons() { return 0; }

void (*pollHostHook)() = nullptr;

void PollHostInput() {
    if (pollHostHook) pollHostHook();
}
