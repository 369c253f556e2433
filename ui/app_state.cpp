#include "ui/app_state.h"

#include <cstdio>

AppState appState;

int redrawPending = 1;
int autoPlay = 1;
// The extra information sits beside the board, covering none of it: shown
// from the start.
int showStatusPanel = 1;

void CopyField(char *field, size_t size, const char *text) {
    if (size == 0) return;
    snprintf(field, size, "%s", text ? text : "");
}
