// The game in progress kept across a stop of the program: written to a
// hidden file in the save folder on the way out (and before each of the
// computer's searches, since a window closed during one ends the program
// from inside it), restored at the next start.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "engine/flags.h"
#include "engine/host.h"
#include "engine/position.h"
#include "records/pgn_file.h"
#include "shell/shell.h"
#include "ui/app_state.h"
#include "ui/browser.h"
#include "ui/operations.h"

namespace {

// Hidden: the browser does not list it, so it is never taken for a game of
// the user's, deleted or overwritten from there.
const char RESUME_NAME[] = "save/.resume.pgn";

int resumeBusy = 0;  // set while the position holds a search's moves

void ResumePath(char *path, size_t size) { snprintf(path, size, "%s/%s", appState.startDir, RESUME_NAME); }

}  // namespace

void SaveResumeGame() {
    if (resumeBusy) return;
    char path[sizeof appState.startDir + sizeof RESUME_NAME + 1];
    ResumePath(path, sizeof path);
    // A finished game, or one without a move, is nothing to go on with.
    if (gameCount < 0 || (EngineFlags & EF_ENDED)) {
        unlink(path);
        return;
    }
    SetPlayersForSave();
    SavePgn(path, nullptr, 0);
}

void SetResumeBusy(int busy) { resumeBusy = busy; }

int RestoreResumeGame() {
    char path[sizeof appState.startDir + sizeof RESUME_NAME + 1];
    ResumePath(path, sizeof path);
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    if (LoadPgn(path) != 0 || gameCount < 0) {
        StartNewGame();
        return 0;
    }
    // As after a load from the menu: the menu's engine settings, and the
    // computer on the side the player does not play, asked for its move
    // when the game was kept during its search.
    HandOverLoadedGame();
    ResetCursor();
    SetComment("Game resumed");
    return 1;
}
