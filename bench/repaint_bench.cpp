// The game screen's repaint: drawing it into the Screen, and drawing and
// presenting it in a (dummy) window at the desktop's scale of 2 and at 1.
//
//   cd a run directory prepared from data/ && repaint_bench [repetitions]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "commands/dispatch.h"
#include "bench/repaint_timing.h"
#include "commands/engine_hooks.h"
#include "engine/engine.h"
#include "platform/video.h"
#include "ui/app_state.h"
#include "shell/shell.h"
#include "ui/game_screen.h"
#include "ui/screen.h"
#include "ui/skin.h"

int main(int argc, char **argv) {
    const int repetitions = argc > 1 ? atoi(argv[1]) : 2000;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    for (int scale : {2, 1}) {
        Screen = OpenVideo(scale);
        if (!Screen) {
            fprintf(stderr, "repaint_bench: no video\n");
            return 1;
        }
        if (scale == 2) {
            InstallEngineHooks();
            InitEngine();
            SetDefaultSettings(&appState.settings);
            SetDefaultSkinColours();
            ReadSkinFile();
            StartNewGame();
            // A middle-game position with a last-move mark and the panel shown.
            for (const char *m : {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"}) {
                snprintf(inputstr, sizeof inputstr, "%s", m);
                parse_input();
            }
            appState.settings.gameMode = 1;
        }
        skin.loadedName[0] = 0;  // the images again, for this Screen
        showStatusPanel = 0;
        const double board = MicrosecondsPer(repetitions, false, DrawGameScreen);
        showStatusPanel = 1;
        const double panel = MicrosecondsPer(repetitions, false, DrawGameScreen);
        const double shown = MicrosecondsPer(repetitions, true, DrawGameScreen);
        printf("scale %d: board %.1f us, board and panel %.1f us, drawn and presented %.1f us\n", scale, board, panel,
               shown);
        CloseVideo();
    }
    return 0;
}
