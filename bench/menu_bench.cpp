// The menu's repaint, which it does on every pass of its loop: drawing it
// into the Screen, and drawing and presenting it in a (dummy) window at the
// desktop's scale of 2 and at 1.
//
//   cd a run directory prepared from data/ && menu_bench [repetitions]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "bench/repaint_timing.h"
#include "commands/engine_hooks.h"
#include "engine/engine.h"
#include "platform/video.h"
#include "ui/app_state.h"
#include "shell/shell.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/skin.h"

int main(int argc, char **argv) {
    const int repetitions = argc > 1 ? atoi(argv[1]) : 2000;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    InstallEngineHooks();
    InitEngine();
    SetDefaultSettings(&appState.settings);
    SetDefaultSkinColours();
    CopyField(appState.fileName, sizeof appState.fileName, "new_game.pgn");
    BuildSkinList();
    ReadSkinFile();
    for (int scale : {2, 1}) {
        Screen = OpenVideo(scale);
        if (!Screen) {
            fprintf(stderr, "menu_bench: no video\n");
            return 1;
        }
        skin.loadedName[0] = 0;  // the images again, for this Screen
        menuSelected = MENU_BACK;
        const double drawn = MicrosecondsPer(repetitions, false, DrawMenu);
        const double shown = MicrosecondsPer(repetitions, true, DrawMenu);
        // The skin item also shows the skin's preview picture.
        menuSelected = MENU_SKIN;
        const double preview = MicrosecondsPer(repetitions, true, DrawMenu);
        printf("scale %d: menu drawn %.1f us, drawn and presented %.1f us, with the skin preview %.1f us\n", scale,
               drawn, shown, preview);
        CloseVideo();
    }
    return 0;
}
