#include "ui/app_state.h"

#include <cstdio>

AppState appState;

int redrawPending = 1;
int autoPlay = 1;
int showStatusPanel = 0;

void CopyField(char *field, size_t size, const char *text) {
    if (size == 0) return;
    snprintf(field, size, "%s", text ? text : "");
}
