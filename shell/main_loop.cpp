// The program's one loop: repaints on request, lets the computer move when
// it is its turn, and otherwise acts on one pad state.
#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/host.h"
#include "engine/position.h"
#include "engine/search.h"
#include "ui/app_state.h"
#include "platform/pad.h"
#include "shell/shell.h"
#include "ui/game_screen.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/screenshot.h"

namespace {

// The pause's start not yet taken: an odd number, which the pad's
// microseconds (milliseconds times 1000) never are.
constexpr uint32_t MOVE_TIME_PENDING = 1;

// The pause of computer against computer, within what a user could mean.
int MovePauseMs() {
    const int ms = appState.settings.movePause;
    return ms < 0 ? 0 : ms > 60000 ? 60000 : ms;
}

constexpr uint32_t REPEAT_US = 200001;        // a held direction acts again after this
constexpr uint32_t IDLE_REFRESH_US = 150001;  // computer-against-computer idle tick

void RepaintGameScreen(int times) {
    for (int i = 0; i < times; i++) {
        DrawGameScreen();
        PresentScreen();
    }
}

// Milliseconds of the pad's clock until `interval` has passed since `since`.
int MsUntil(uint32_t now, uint32_t since, uint32_t interval) {
    const uint32_t passed = now - since;
    if (passed >= interval) return 0;
    return (int)((interval - passed + 999) / 1000);
}

void MoveCursor(uint32_t word) {
    const int phase = appState.cursorPhase;
    int &row = appState.cursorRow[phase], &column = appState.cursorFile[phase];
    if (word & PAD_UP) row = (row + 7) % 8, redrawPending = 1;
    if (word & PAD_DOWN) row = (row + 1) % 8, redrawPending = 1;
    if (word & PAD_LEFT) column = (column + 7) % 8, redrawPending = 1;
    if (word & PAD_RIGHT) column = (column + 1) % 8, redrawPending = 1;
}

// Mate, stalemate or a draw by rule stand on the board; a resignation does
// not, so only the former can be taken back into a game that goes on.
bool GameEndedOnBoard() { return JudgeBoard() != BOARD_PLAYS_ON; }

void TakeBack() {
    autoPlay = 0;
    const int mode = appState.settings.gameMode;
    const int before = gameCount;
    const bool endedOnBoard = (EngineFlags & EF_ENDED) && GameEndedOnBoard();
    if (mode == 0) {
        if (gameCount < 1) {
            SetComment("No moves to undo !");
        } else {
            // The computer's reply and the player's move.
            UndoCommand();
            UndoCommand();
        }
    } else if (mode == 1) {
        UndoCommand();
    }
    // Taking back the move that ended the game lets it go on from there.
    if (endedOnBoard && gameCount < before) EngineFlags &= ~EF_ENDED;
    // The message of the move taken back (a reply, a mate) no longer fits
    // the board.
    if (gameCount < before) SetComment("%s", before - gameCount > 1 ? "Moves taken back" : "Move taken back");
    redrawPending = 1;
}

// The directions pressed while the computer thought move the cursor now, in
// the order they came. X, the one button that ended the thinking, has done
// its work; when the computer plays both sides it also pauses them, as X does
// between their moves, for they think nearly all the time. The other buttons
// are ignored. A button still held counts as held since now, so it repeats
// 200 ms from here and does not act twice.
void ActOnPressesDuringThinking(MainLoopState *st) {
    uint32_t presses[32];
    const int n = TakePadPresses(presses, 32);
    for (int i = 0; i < n; i++) {
        MoveCursor(presses[i] & (PAD_UP | PAD_RIGHT | PAD_DOWN | PAD_LEFT));
        if ((presses[i] & PAD_SPACE) && appState.settings.gameMode == 2) autoPlay = 0;
    }
    const uint32_t held = PadHeldButtons();
    if (!held) return;
    st->lastTime = PadNowUs();
    st->prevButtons = st->lastRead = held;
    st->pressMark = PadPressCount();
}

}  // namespace

int MainLoopPass(MainLoopState *st) {
    if (appState.screenshotRequest) {
        appState.screenshotRequest = 0;
        RepaintGameScreen(2);
        SaveScreenshot();
    }
    if (redrawPending) {
        redrawPending = 0;
        RepaintGameScreen(10);
    }
    // Computer against computer: each move stays on the screen for the
    // pause before the other side answers; buttons are read meanwhile.
    const bool pausing = appState.settings.gameMode == 2 && st->moveShown &&
                         (st->moveShownAt == MOVE_TIME_PENDING ||
                          st->padTime - st->moveShownAt < (uint32_t)MovePauseMs() * 1000u);
    if (ComputerToMove() && !pausing) {
        const int before = gameCount;
        lastComment[0] = 0;
        WaitPadRelease();
        TakePadPresses(nullptr, 0);
        BeginThinking(0);
        ThinkIfDue();
        EndThinking();
        ActOnPressesDuringThinking(st);
        DrawGameScreen();
        PresentScreen();
        // The other side thinks next, unless that move ended the game: a go
        // would clear the end again, and the loop would search the finished
        // game for ever, swallowing every button in its release wait.
        if (appState.settings.gameMode == 2 && !(EngineFlags & EF_ENDED)) GoCommand();
        // The pause starts at the next reading of the pad, after the search.
        if (gameCount != before) {
            st->moveShown = 1;
            st->moveShownAt = MOVE_TIME_PENDING;
        }
    }
    if (redrawPending) return 1;
    if (st->lastRead & (PAD_SPACE | PAD_CTRL | PAD_ALT | PAD_SHIFT)) WaitPadRelease();

    PadState pad;
    for (;;) {
        ReadPad(&pad);
        st->padTime = pad.timeUs;
        if (st->moveShownAt == MOVE_TIME_PENDING) st->moveShownAt = pad.timeUs;
        st->lastRead = pad.buttons;
        if (pad.buttons) break;
        if (appState.settings.gameMode == 2) {
            if (pad.timeUs - st->lastTime >= IDLE_REFRESH_US) {
                st->lastTime = pad.timeUs;
                st->lastRead = 0;
            } else if (!ComputerToMove() || pausing) {
                // Paused: nothing can happen before a button, the idle tick
                // or the end of the move's pause.
                int ms = MsUntil(pad.timeUs, st->lastTime, IDLE_REFRESH_US);
                if (pausing) {
                    const int pauseLeft = MsUntil(pad.timeUs, st->moveShownAt, (uint32_t)MovePauseMs() * 1000u);
                    if (pauseLeft < ms) ms = pauseLeft;
                }
                if (WaitPadEvent(ms) < 0) return 0;
            }
            return 1;
        }
        // Nothing held: only an event can change that, so wait for one
        // instead of polling.
        if (WaitPadEvent(-1) < 0) return 0;
    }

    const uint32_t word = pad.buttons;
    // Only a button held all along waits for the repeat; a new press acts at once.
    const bool newPress = PadPressCount() != st->pressMark;
    if (word == st->prevButtons && !newPress && pad.timeUs - st->lastTime < REPEAT_US) {
        if (!ComputerToMove() && WaitPadEvent(MsUntil(pad.timeUs, st->lastTime, REPEAT_US)) < 0) return 0;
        return 1;
    }
    st->lastTime = pad.timeUs;
    st->prevButtons = word;
    st->pressMark = PadPressCount();

    // The menu opens from here; nothing else of the word is handled.
    if (word & PAD_ESC) {
        RunMenu();
        redrawPending = 1;
        return 1;
    }
    if (word & (PAD_ALT | PAD_CTRL)) {
        autoPlay = 1;
        SelectSquare();
    } else if (word & PAD_TAB) {
        showStatusPanel = !showStatusPanel;
        redrawPending = 1;
    } else if (word & PAD_SHIFT) {
        TakeBack();
    } else if (word & PAD_BACKSPACE) {
        showStatusPanel = !showStatusPanel;
        redrawPending = 1;
    } else if (word & PAD_SPACE) {
        autoPlay = 0;
    } else if (word & PAD_ENTER) {
        ShowHint();
    }
    MoveCursor(word);
    return 1;
}

void RunMainLoop() {
    MainLoopState state = {0, 0, 0, 0, 0, 0, 0};
    // The program opens on the menu.
    RunMenu();
    while (MainLoopPass(&state)) {
    }
    Quit(0);
}
