// The operations the screens use to change the game: the cursor, the
// player's colour, the level and book mode, a new game.
#include "ui/operations.h"

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/host.h"
#include "engine/position.h"
#include "engine/search.h"
#include "ui/app_state.h"

bool ComputerToMove() {
    if ((EngineFlags & EF_ENDED) || !autoPlay) return false;
    const int mode = appState.settings.gameMode;
    return (mode == 0 && pos.sideToMove != appState.settings.playerColour) || mode == 2;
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
    // Nothing said about the earlier game holds for the new one.
    lastComment[0] = 0;
    SetPlayerColour(appState.settings.playerColour);
    ApplySearchDepth(appState.settings.searchDepth);
    ApplyBookMode(appState.settings.bookMode);
}

// The loader starts a new game, which gives the computer Black and leaves
// it nothing to think about: a game loaded with the computer to move would
// wait for it for ever. The computer takes the side the player does not
// play, and its move when the game waits for it, as after a change of colour.
//
// The loader's new game also put the engine's own defaults in place of the
// menu's depth and book mode: they are applied again, so that the menu
// tells the truth about the game it shows.
void HandOverLoadedGame() {
    ApplySearchDepth(appState.settings.searchDepth);
    ApplyBookMode(appState.settings.bookMode);
    computerSide = appState.settings.playerColour ^ 1;
    if (EngineFlags & EF_ENDED) return;
    // A game loaded at its end (mate, stalemate, a draw by rule) is over on
    // the board, whoever is to move.
    if (JudgeBoard() != BOARD_PLAYS_ON) {
        EngineFlags |= EF_ENDED;
        return;
    }
    if (pos.sideToMove == computerSide) GoCommand();
}
