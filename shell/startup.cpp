// Start-up, the operations the screens use to change the game, and the way out.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/dispatch.h"
#include "commands/flags.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "engine/position.h"
#include "engine/search.h"
#include "platform/clock_regs.h"
#include "platform/video.h"
#include "shell/app_state.h"
#include "shell/cpu_clock.h"
#include "shell/pad.h"
#include "shell/script.h"
#include "shell/shell.h"
#include "ui/game_screen.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/skin.h"

void Quit(int status) {
    CloseVideo();
    exit(status);
}

void Shutdown() {
    // Standard error stays open: the sanitizers report there after this runs.
    fflush(stdout);
    fclose(stdout);
    RestoreCpuClock();
    UnmapRegisterBlocks();
    fflush(nullptr);
    // Settings, games and screenshots are all written below the start
    // directory: its file system is the one that must reach the storage.
    const int dir = open(appState.startDir[0] ? appState.startDir : ".", O_RDONLY | O_DIRECTORY);
    if (dir < 0 || syncfs(dir) != 0) sync();
    if (dir >= 0) close(dir);
}

bool ComputerToMove() {
    if ((EngineFlags & EF_ENDED) || !autoPlay) return false;
    const int mode = appState.settings.gameMode;
    return (mode == 0 && pos.sideToMove != appState.settings.playerColour) || mode == 2;
}

void ThinkIfDue() {
    if ((EngineFlags & (EF_THINK | EF_MANUAL | EF_ENDED)) != EF_THINK) return;
    Iterate();
    EngineFlags &= ~EF_THINK;
}

void ResetCursor() {
    appState.cursorPhase = 0;
    appState.cursorFile[0] = appState.cursorFile[1] = 0;
    appState.cursorRow[0] = 7;
    appState.cursorRow[1] = 0;
}

void SetPlayerColour(int colour) {
    appState.settings.playerColour = colour;
    if (computerSide == colour) {
        computerSide = colour ^ 1;
        EngineFlags &= ~(EF_MANUAL | EF_TIMEOUT | EF_ENDED);
        if (pos.sideToMove == computerSide) GoCommand();
    }
    ResetCursor();
}

void ApplySearchDepth(int depth) {
    appState.settings.searchDepth = depth;
    ApplyLevel();
}

void ApplyLevel() {
    const Settings &s = appState.settings;
    if (s.level > 0) {
        // A time level: the move takes its seconds, neither more nor less.
        searchDepth = 0;
        searchTime = (float)s.level;
        moveTimeLimit = (float)s.level;
        return;
    }
    searchDepth = s.searchDepth;
    // "auto" thinks as a new game lets the engine (5 seconds a move); a
    // fixed depth as deep as it is, but never beyond its cap.
    searchTime = 5.0f;
    moveTimeLimit = s.searchDepth > 0 && s.depthTimeCap > 0 ? (float)s.depthTimeCap : 0.0f;
}

void ApplyBookMode(int mode) {
    bookMode = (int16_t)mode;
    appState.settings.bookMode = mode;
}

void StartNewGame() {
    ResetCursor();
    NewCommand();
    SetPlayerColour(appState.settings.playerColour);
    ApplySearchDepth(appState.settings.searchDepth);
    ApplyBookMode(appState.settings.bookMode);
}

int StartUp() {
    MapRegisterBlocks();
    atexit(Shutdown);
    memset(&appState, 0, sizeof appState);
    // A working directory too long for the field is still the current one,
    // and the program never leaves it: "." names it as well.
    if (!getcwd(appState.startDir, sizeof appState.startDir))
        CopyField(appState.startDir, sizeof appState.startDir, ".");
    const char *script = getenv("QUORNPAD_SCRIPT");
    if (script && *script) UsePadScript(script);
    if (OpenScreen() != 0) {
        fprintf(stderr,
                "quornpad: cannot open a display (%s).\n"
                "To run without a screen, use SDL's dummy driver: SDL_VIDEODRIVER=dummy quornpad\n",
                getenv("DISPLAY") ? "the X server refused the window" : "DISPLAY is not set");
        Quit(1);
    }
    LoadKeyboardImages();
    InitEngine();
    iterationDone = ShowIteration;
    SetDefaultSettings(&appState.settings);
    SetDefaultSkinColours();
    CopyField(appState.fileName, sizeof appState.fileName, "new_game.pgn");
    BuildSkinList();
    CopyField(appState.settings.skinName, sizeof appState.settings.skinName, "default");
    ReadSettings();
    ReadSkinFile();
    LoadSkinImages();
    ResetCursor();
    NewCommand();
    SetPlayerColour(appState.settings.playerColour);
    ApplySearchDepth(appState.settings.searchDepth);
    ApplyBookMode(appState.settings.bookMode);
    SetCpuClock(appState.settings.clockFrequency);
    return 0;
}

void ShowSplash() {
    for (int i = 0; i < 2; i++) {
        DrawSplashBackground();
        PresentScreen();
    }
    for (int i = 0; i < 50; i++) {
        PadState state;
        ReadPad(&state);
        if (state.buttons & (PAD_ALT | PAD_ENTER)) break;
        PadDelay(100);
    }
}
