// The interface's state: settings, cursor, skin list, the requests between
// the menu and the main loop. Owned by the shell and the presentation code.
#pragma once

#include "ui/settings.h"

constexpr int SKIN_LIST_SIZE = 50;

struct AppState {
    char startDir[128];
    char fileName[128];
    int cursorFile[2];  // screen columns 0..7, one per selection phase
    int cursorRow[2];   // screen rows 0..7
    int cursorPhase;    // 0 choosing the piece, 1 choosing its destination
    Settings settings;
    int screenshotRequest;
    int screenshotNumber;
    char *skinList[SKIN_LIST_SIZE];
    int skinCount;
};

extern AppState appState;

extern int redrawPending;
extern int autoPlay;
extern int showStatusPanel;

// Bounded copy into a fixed field: always terminated, cut when too long.
void CopyField(char *field, size_t size, const char *text);
