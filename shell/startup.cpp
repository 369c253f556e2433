// Start-up, the engine's turn, and the way out.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/temp_file.h"
#include "commands/dispatch.h"
#include "commands/engine_hooks.h"
#include "engine/flags.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "engine/position.h"
#include "engine/search.h"
#include "platform/clock_regs.h"
#include "platform/pad_source.h"
#include "platform/video.h"
#include "ui/app_state.h"
#include "platform/cpu_clock.h"
#include "platform/pad.h"
#include "shell/script.h"
#include "shell/shell.h"
#include "ui/game_screen.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/skin.h"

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

namespace {

// Every way out that is not a failure keeps the game in progress.
void KeepGameOnQuit(int status) {
    if (status == 0) SaveResumeGame();
}

}  // namespace

void ThinkIfDue() {
    if ((EngineFlags & (EF_THINK | EF_MANUAL | EF_ENDED)) != EF_THINK) return;
    // Kept before the search, which may end the program from inside.
    SaveResumeGame();
    SetResumeBusy(1);
    Iterate();
    SetResumeBusy(0);
    EngineFlags &= ~EF_THINK;
}

int StartUp() {
    MapRegisterBlocks();
    atexit(Shutdown);
    quitHook = KeepGameOnQuit;
    // From here on Ctrl-C and a polite kill end the program through Quit,
    // as the menu's exit does, instead of killing it mid-write.
    CatchQuitSignals();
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
    // What a program killed while writing left behind.
    RemoveStaleTemps(".");
    RemoveStaleTemps("./save");
    InstallEngineHooks();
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
    if (RestoreResumeGame()) menuOpeningNote = "Game resumed !";
    return 0;
}

void ShowSplash() {
    for (int i = 0; i < 2; i++) {
        DrawSplashBackground();
        PresentScreen();
    }
    // About five seconds, as 50 looks 100 ms apart would take, but asleep
    // until a button changes or the time is up.
    constexpr uint32_t SPLASH_US = 5000000;
    PadState state;
    ReadPad(&state);
    const uint32_t start = state.timeUs;
    while (!(state.buttons & (PAD_ALT | PAD_ENTER))) {
        const uint32_t passed = state.timeUs - start;
        if (passed >= SPLASH_US) break;
        if (WaitPadEvent((int)((SPLASH_US - passed + 999) / 1000)) < 0) break;
        ReadPad(&state);
    }
}
