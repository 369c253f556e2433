/*
 * Runs the pad-driven menu over a working copy of the settings. RunMenu fills the copy, then
 * loops: draw, read a word, and hand it either to the on-screen keyboard or to DispatchHidden,
 * which moves the selection or runs ItemAction. An item's action edits the copy or does its work
 * at once, and its outcome decides whether the loop goes on. The edits reach appState.settings
 * through ApplyMenuSettings, on leaving or when the configuration is saved; leaving with PAD_SHIFT
 * skips that step.
 */
#include "ui/menu.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "engine/flags.h"
#include "engine/host.h"
#include "engine/position.h"
#include "platform/cpu_clock.h"
#include "platform/pad.h"
#include "platform/video.h"
#include "records/pgn_file.h"
#include "ui/app_state.h"
#include "ui/browser.h"
#include "ui/game_screen.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/operations.h"
#include "ui/screen.h"
#include "ui/settings.h"
#include "ui/skin.h"

// Filled anew by each RunMenu, so edits that were not applied are gone at the next visit. The file
// name is not part of it: typing changes appState.fileName directly and outlasts a cancel.
MenuWorkingCopy menuCopy;
int menuSelected = MENU_BACK;
int menuKeyboardShown = 0;
const char *menuOpeningNote = nullptr;

namespace {

constexpr uint32_t REPEAT_US = 150001;  // a held button acts again after this
constexpr int LABEL_X = 10, VALUE_X = 130, NOTE_X = 140, NOTE_Y = 160;
// The file name field shows the end of a long name: its last characters are
// the ones being typed.
constexpr int FILE_NAME_SHOWN = 24;

const char *const LABELS[MENU_ITEM_COUNT] = {
    "Filename         : ",
    "Game mode        : ",
    "Player color     : ",
    "Bottom color     : ",
    "Show coordinates : ",
    "Show last move   : ",
    "Level            : ",
    "Book mode        : ",
    "Skin name        : ",
    "Clock frequency  : ",
    "Save Screenshot  : ",
    "Help",
    "New game",
    "Resign game",
    "Load game",
    "Save game",
    "Back to game",
    "Save config",
    "Move list",
    "Exit",
};
// One empty row after "Help"; the move list fills the row before "Exit".
const int ROWS_Y[MENU_ITEM_COUNT] = {15,  25,  35,  45,  55,  65,  75,  85,  95,  105,
                                     115, 125, 145, 155, 165, 175, 185, 195, 205, 215};
// Indexed by item, for those up to MENU_SCREENSHOT that show a value. The file name's 26 leaves
// room for 24 characters and the cursor mark.
const int VALUE_WIDTHS[MENU_SCREENSHOT + 1] = {26, 15, 5, 5, 4, 4, 5, 15, 15, 4, 4};

const char *const GAME_MODES[3] = {"Human vs CPU", "Human vs Human", "CPU vs CPU"};
const char *const COLOURS[2] = {"white", "black"};
const char *const BOOK_MODES[5] = {"off", "random", "best", "worst", "prefer"};

// The level item walks "auto", the fixed depths 1..11, then these seconds a
// move, and wraps; index 0 is "auto", 1..11 the depths, 12.. the times.
const int TIME_LEVELS[] = {1, 2, 5, 10, 30};
// With five times, the level index runs from 0 to 16: 11 + 5 is its last value.
constexpr int TIME_LEVEL_COUNT = sizeof TIME_LEVELS / sizeof TIME_LEVELS[0];
constexpr int MAX_MENU_DEPTH = 11;

// A time takes precedence over a depth. Level 7 falls to the entry of 10 s, index 15; level 60 is
// above them all and gets the last index, 16. A depth outside 1..11 reads as "auto".
int LevelIndex() {
    if (menuCopy.level > 0) {
        // A time the settings file gave that is not on the list counts as
        // the next one up.
        for (int i = 0; i < TIME_LEVEL_COUNT; i++)
            if (menuCopy.level <= TIME_LEVELS[i]) return MAX_MENU_DEPTH + 1 + i;
        return MAX_MENU_DEPTH + TIME_LEVEL_COUNT;
    }
    return menuCopy.searchDepth > 0 && menuCopy.searchDepth <= MAX_MENU_DEPTH ? menuCopy.searchDepth : 0;
}

// The inverse of LevelIndex: 14 gives TIME_LEVELS[2], 5 s. One of the two fields is always set to
// zero, so a time and a fixed depth are not both in force.
void SetLevelIndex(int index) {
    if (index > MAX_MENU_DEPTH) {
        menuCopy.level = TIME_LEVELS[index - MAX_MENU_DEPTH - 1];
        menuCopy.searchDepth = 0;
    } else {
        menuCopy.level = 0;
        menuCopy.searchDepth = index;
    }
}

enum Direction { BACK, FORWARD, PRESS };
// What an item's action leaves the menu to do next.
enum Outcome { STAY, APPLY_AND_LEAVE };

// A value outside the table, which a settings file could hold, shows as empty text instead of
// reading past the names.
const char *Named(const char *const *names, int count, int value) {
    return value >= 0 && value < count ? names[value] : "";
}

void FillWorkingCopy() {
    const Settings &s = appState.settings;
    menuCopy.clockFrequency = s.clockFrequency;
    menuCopy.gameMode = s.gameMode;
    menuCopy.searchDepth = s.searchDepth;
    menuCopy.level = s.level;
    menuCopy.bookMode = s.bookMode;
    menuCopy.playerColour = s.playerColour;
    menuCopy.bottomColour = s.bottomColour;
    menuCopy.showCoordinates = s.showCoordinates;
    menuCopy.showLastMove = s.showLastMove;
    // Stays 0, the first skin, when the current name matches none in the list.
    menuCopy.skinIndex = 0;
    for (int i = 0; i < appState.skinCount; i++)
        if (strcasecmp(appState.skinList[i], s.skinName) == 0) {
            menuCopy.skinIndex = i;
            break;
        }
}

// Steps a value through first..last, wrapping at both ends.
int Step(int value, int first, int last, int by) {
    // Only the sign of by counts. Going back from 0 in 0..2 gives 2, and a value already outside
    // the range lands on one of its ends or moves towards it.
    if (by < 0) return value <= first ? last : value - 1;
    return value >= last ? first : value + 1;
}

void DeleteLastCharacter() {
    const size_t n = strlen(appState.fileName);
    if (n > 0) appState.fileName[n - 1] = 0;
}

// A skin whose images cannot be used is refused with a message and passed
// over, so the game and the skin in use stay as they are.
void StepSkin(int by) {
    if (appState.skinCount <= 0) return;
    const int from = menuCopy.skinIndex;
    // One try for each skin, so the loop ends even if none is usable. From 1 of three skins going
    // forward it tries 2, 0 and then 1 itself.
    for (int tries = 0; tries < appState.skinCount; tries++) {
        menuCopy.skinIndex = Step(menuCopy.skinIndex, 0, appState.skinCount - 1, by);
        char why[128];
        if (CheckSkinImages(appState.skinList[menuCopy.skinIndex], why, sizeof why) == 0) {
            // The skin takes effect at once, before the other edits are applied, so the menu is
            // redrawn with it.
            SelectSkin(appState.skinList[menuCopy.skinIndex]);
            return;
        }
        ShowMenuNote("Can't use this skin !", skin.menu_warning_color, why);
    }
    menuCopy.skinIndex = from;
}

// B confirms, any other button cancels.
bool Confirmed() {
    ShowMenuPrompt("press B to confirm !", skin.menu_warning_color);
    // The button that picked the item is still down here; without this wait the question would be
    // put while it is held.
    WaitPadRelease();
    const PadState pad = WaitPadPress();
    if (pad.buttons & PAD_ALT) return true;
    // After a refusal the menu runs on, so the cancelling button must be let go first or it would
    // act on the selected item.
    WaitPadRelease();
    return false;
}

// A game with moves that is still going on is not thrown away by one press.
bool ConfirmedIfPlaying() {
    // A gameCount below zero means that no move has been played, so there is nothing to lose.
    if (gameCount < 0 || (EngineFlags & EF_ENDED)) return true;
    return Confirmed();
}

// The player gives the game up: against the computer, the player's colour
// loses; otherwise the side to move does.
void Resign() {
    if (EngineFlags & EF_ENDED) return;
    // The applied settings count here, not menuCopy: a mode or colour changed in the menu but not
    // yet applied does not alter who resigns. In mode 0 with the player as black, Black resigns
    // and the result is 1-0.
    const int loser = appState.settings.gameMode == 0 ? appState.settings.playerColour : pos.sideToMove;
    EngineFlags |= EF_TIMEOUT | EF_ENDED;
    SetComment("%s resigns", loser == WHITE ? "White" : "Black");
    RecordGameResult(loser == WHITE ? "0-1" : "1-0");
}

void SaveConfig() {
    // Applied first, so that the edits are in appState.settings when it is written. Leaving with
    // PAD_SHIFT afterwards therefore does not undo them.
    ApplyMenuSettings();
    if (WriteSettings() == 0)
        ShowMenuNote("File saved !", skin.menu_note_color);
    else
        ShowMenuNote("Can't save file !", skin.menu_warning_color);
}

Outcome ItemAction(int item, Direction direction) {
    // A press steps a value as back does.
    const int by = direction == FORWARD ? 1 : -1;
    switch (item) {
        case MENU_FILE_NAME:
            // Forward and press do nothing to the name; typing goes through the keyboard.
            if (direction == BACK) DeleteLastCharacter();
            return STAY;
        case MENU_GAME_MODE: menuCopy.gameMode = Step(menuCopy.gameMode, 0, 2, by); return STAY;
        case MENU_PLAYER_COLOUR: menuCopy.playerColour = !menuCopy.playerColour; return STAY;
        case MENU_BOTTOM_COLOUR: menuCopy.bottomColour = !menuCopy.bottomColour; return STAY;
        case MENU_SHOW_COORDINATES: menuCopy.showCoordinates = !menuCopy.showCoordinates; return STAY;
        case MENU_SHOW_LAST_MOVE: menuCopy.showLastMove = !menuCopy.showLastMove; return STAY;
        case MENU_SEARCH_DEPTH:
            SetLevelIndex(Step(LevelIndex(), 0, MAX_MENU_DEPTH + TIME_LEVEL_COUNT, by));
            return STAY;
        case MENU_BOOK_MODE: menuCopy.bookMode = Step(menuCopy.bookMode, 0, 4, by); return STAY;
        case MENU_SKIN: StepSkin(by); return STAY;
        case MENU_CLOCK:
            // Unlike the other stepped values this one stops at its ends: 430 stays 430 going
            // forward.
            menuCopy.clockFrequency += 10 * by;
            if (menuCopy.clockFrequency < 160) menuCopy.clockFrequency = 160;
            if (menuCopy.clockFrequency > 430) menuCopy.clockFrequency = 430;
            return STAY;
        // Only a request is left here; the menu then closes, so the picture is not taken from
        // within this action.
        case MENU_SCREENSHOT: appState.screenshotRequest = 1; return APPLY_AND_LEAVE;
        case MENU_HELP: ShowHelp(); return STAY;
        case MENU_NEW_GAME:
            if (!ConfirmedIfPlaying()) return STAY;
            // The new game starts before the menu's settings are applied, since RunMenu applies
            // them after this outcome comes back. ApplyMenuSettings relies on that order to set
            // the search times again.
            StartNewGame();
            return APPLY_AND_LEAVE;
        case MENU_RESIGN:
            if (!ConfirmedIfPlaying()) return STAY;
            Resign();
            return APPLY_AND_LEAVE;
        // A load that was cancelled or failed keeps the menu open, whereas saving leaves it
        // whatever the result.
        case MENU_LOAD: return LoadGameFromMenu() == 1 ? APPLY_AND_LEAVE : STAY;
        case MENU_SAVE: SaveGameFromMenu(); return APPLY_AND_LEAVE;
        case MENU_BACK: return APPLY_AND_LEAVE;
        case MENU_SAVE_CONFIG: SaveConfig(); return STAY;
        case MENU_MOVE_LIST: ShowMoveList(); return STAY;
        // Comes back only when the player refuses, so the menu simply goes on.
        case MENU_EXIT: ConfirmExit(); return STAY;
    }
    return STAY;
}

void Leave() {
    // Keeps the button that closed the menu from being read as a press on the board.
    WaitPadRelease();
    for (int i = 0; i < 2; i++) {
        ClearScreen(skin.menu_black_color);
        PresentScreen();
    }
}

// Code 12 empties the name and 8 drops its last character. The test for 33 and above, made on the
// low seven bits, turns away spaces, the direction codes 4 to 7 and the 0 of an idle call. A code
// of 193 is stored as 65, 'A'.
void TypeIntoFileName(int code) {
    if (code == 12) {
        appState.fileName[0] = 0;
    } else if (code == 8) {
        DeleteLastCharacter();
    } else if ((code & 0x7F) >= 33) {
        const size_t n = strlen(appState.fileName);
        // At most 126 typed characters, whatever the field could hold.
        if (n < 126 && n + 1 < sizeof appState.fileName) {
            appState.fileName[n] = (char)(code & 0x7F);
            appState.fileName[n + 1] = 0;
        }
    }
}

enum Result { KEEP_ON, LEAVE_APPLIED, LEAVE_UNAPPLIED };

// Left, right and the two press buttons must be down alone to act, while the others are recognised
// within a combination: left with up held moves the selection up.
Result DispatchHidden(uint32_t word) {
    // Tested before the single buttons, as PAD_ENTER in the same word would otherwise open the
    // keyboard.
    if ((word & (PAD_ENTER | PAD_TAB | PAD_BACKSPACE)) == (PAD_ENTER | PAD_TAB | PAD_BACKSPACE)) Quit(0);
    Outcome outcome = STAY;
    if (word == PAD_LEFT) {
        outcome = ItemAction(menuSelected, BACK);
    } else if (word == PAD_RIGHT) {
        outcome = ItemAction(menuSelected, FORWARD);
    } else if (word == PAD_ALT || word == PAD_CTRL) {
        outcome = ItemAction(menuSelected, PRESS);
    } else if (word & PAD_ENTER) {
        menuKeyboardShown = 1;
    } else if (word & PAD_UP) {
        // The selection wraps: up from the first item reaches the last, "Exit".
        menuSelected = menuSelected == 0 ? MENU_ITEM_COUNT - 1 : menuSelected - 1;
    } else if (word & PAD_DOWN) {
        menuSelected = menuSelected == MENU_ITEM_COUNT - 1 ? 0 : menuSelected + 1;
    } else if (word & PAD_SHIFT) {
        return LEAVE_UNAPPLIED;
    } else if (word & PAD_ESC) {
        outcome = APPLY_AND_LEAVE;
    }
    return outcome == APPLY_AND_LEAVE ? LEAVE_APPLIED : KEEP_ON;
}

// What the buttons do on the item selected; short enough to stay clear of
// the skin preview in the bottom right corner.
const char *MenuButtonHints() {
    if (menuKeyboardShown) return "arrows+X/Y/B/A type  L digits  R shift  START close";
    if (menuSelected == MENU_FILE_NAME) return "START keyboard  LEFT delete  UP/DOWN item  SELECT ok";
    if (menuSelected == MENU_SKIN) return "LEFT/RIGHT skin  UP/DOWN item  SELECT ok";
    if (menuSelected < MENU_SCREENSHOT) return "LEFT/RIGHT change  UP/DOWN item  SELECT ok  Y cancel";
    return "B/A do it  UP/DOWN item  SELECT ok  Y cancel";
}

void DrawMenuScreen() {
    DrawMenu();
    if (menuKeyboardShown) {
        keyboardX = 220;
        keyboardY = 60;
        DrawKeyboard();
    }
    DrawButtonHints(MenuButtonHints());
    PresentScreen();
}

}  // namespace

// Gives 1 with a word to act on, 0 when nothing is due yet and -1 when the wait reports no more
// events. A release comes back as 1 with a word of 0, which the on-screen keyboard needs. The
// caller keeps the state between calls and can clear its word so that the next press counts as
// new.
int ReadRepeatedWord(RepeatState *state, uint32_t *word) {
    PadState pad;
    ReadPad(&pad);
    // Unsigned subtraction stays right when the microsecond counter wraps round.
    const uint32_t passed = pad.timeUs - state->timeUs;
    if (pad.buttons == state->word && passed < REPEAT_US) {
        // Nothing can change before the next event, or for a held button
        // before the repeat time.
        const int timeout = pad.buttons ? (int)((REPEAT_US - passed + 999) / 1000) : -1;
        return WaitPadEvent(timeout) < 0 ? -1 : 0;
    }
    state->word = *word = pad.buttons;
    state->timeUs = pad.timeUs;
    return 1;
}

// Builds the text from menuCopy, except for the file name and screenshot number, which come
// straight from appState. Items without a value give an empty text of width 0.
void MenuValueText(int item, char *out, size_t size) {
    char text[160] = "";
    switch (item) {
        case MENU_FILE_NAME: {
            const size_t n = strlen(appState.fileName);
            // A name of 30 characters is shown from its seventh on, so the typing position stays
            // in view.
            const char *shown = n > FILE_NAME_SHOWN ? appState.fileName + n - FILE_NAME_SHOWN : appState.fileName;
            snprintf(text, sizeof text, "%s%s", shown, menuSelected == MENU_FILE_NAME ? "_" : "");
            break;
        }
        case MENU_GAME_MODE: snprintf(text, sizeof text, "%s", Named(GAME_MODES, 3, menuCopy.gameMode)); break;
        case MENU_PLAYER_COLOUR: snprintf(text, sizeof text, "%s", Named(COLOURS, 2, menuCopy.playerColour)); break;
        case MENU_BOTTOM_COLOUR: snprintf(text, sizeof text, "%s", Named(COLOURS, 2, menuCopy.bottomColour)); break;
        case MENU_SHOW_COORDINATES: snprintf(text, sizeof text, "%s", menuCopy.showCoordinates ? "yes" : "no"); break;
        case MENU_SHOW_LAST_MOVE: snprintf(text, sizeof text, "%s", menuCopy.showLastMove ? "yes" : "no"); break;
        case MENU_SEARCH_DEPTH:
            // Tested in the same order as in LevelIndex, so a time hides any depth. A time that is
            // not on the list is shown as it is until the item is stepped.
            if (menuCopy.level > 0)
                snprintf(text, sizeof text, "%d s", menuCopy.level);
            else if (menuCopy.searchDepth == 0)
                snprintf(text, sizeof text, "auto");
            else
                snprintf(text, sizeof text, "%d", menuCopy.searchDepth);
            break;
        case MENU_BOOK_MODE: snprintf(text, sizeof text, "%s", Named(BOOK_MODES, 5, menuCopy.bookMode)); break;
        case MENU_SKIN:
            if (menuCopy.skinIndex >= 0 && menuCopy.skinIndex < appState.skinCount)
                snprintf(text, sizeof text, "%s", appState.skinList[menuCopy.skinIndex]);
            break;
        case MENU_CLOCK: snprintf(text, sizeof text, "%d", menuCopy.clockFrequency); break;
        case MENU_SCREENSHOT: snprintf(text, sizeof text, "%d", appState.screenshotNumber); break;
        default: break;
    }
    const int width = item >= 0 && item <= MENU_SCREENSHOT ? VALUE_WIDTHS[item] : 0;
    PadText(text, width);
    snprintf(out, size, "%s", text);
}

void DrawMenu() {
    DrawMenuBackground();
    if (menuSelected == MENU_SKIN) DrawSkinPreview();
    for (int item = 0; item < MENU_ITEM_COUNT; item++) {
        // Later tests override earlier ones, so the selected item has the selection colour even on
        // "Help" and "Exit".
        int colour = skin.menu_text_color;
        if (item == MENU_HELP) colour = skin.menu_green_color;
        if (item == MENU_EXIT) colour = skin.menu_red_color;
        if (item == menuSelected) colour = skin.menu_select_color;
        DrawText(LABEL_X, ROWS_Y[item], LABELS[item], colour);
        if (item <= MENU_SCREENSHOT) {
            char value[160];
            MenuValueText(item, value, sizeof value);
            DrawText(VALUE_X, ROWS_Y[item], value, colour);
        }
    }
}

// Returns as soon as the prompt is on screen; waiting for the answer is left to Confirmed.
void ShowMenuPrompt(const char *text, int colour) {
    DrawMenu();
    DrawText(NOTE_X, NOTE_Y, text, colour);
    PresentScreen();
}

// Holds the note for a second before returning. The next menu drawing replaces it, so a caller has
// nothing to clear up.
void ShowMenuNote(const char *text, int colour, const char *detail) {
    DrawMenu();
    DrawText(NOTE_X, NOTE_Y, text, colour);
    if (detail && *detail) {
        // As much as fits between the message's column and the right edge.
        char line[(SCREEN_WIDTH - NOTE_X) / 6 + 1];
        // The precision is one less than the buffer, which cuts a long detail at the edge and
        // leaves room for the terminating zero.
        snprintf(line, sizeof line, "%.*s", (int)sizeof line - 1, detail);
        DrawText(NOTE_X, NOTE_Y + 10, line, colour);
    }
    PresentScreen();
    PadDelay(1000);
}

void ApplyMenuSettings() {
    Settings &s = appState.settings;
    s.clockFrequency = menuCopy.clockFrequency;
    // Called only on a real change, as is ApplyBookMode below; the comparison needs the old value
    // still in the settings.
    if (menuCopy.playerColour != s.playerColour) SetPlayerColour(menuCopy.playerColour);
    // Always: a loaded or new game gave the engine its own times back.
    s.level = menuCopy.level;
    ApplySearchDepth(menuCopy.searchDepth);
    if (menuCopy.bookMode != s.bookMode) ApplyBookMode(menuCopy.bookMode);
    s.showCoordinates = menuCopy.showCoordinates;
    s.showLastMove = menuCopy.showLastMove;
    s.gameMode = menuCopy.gameMode;
    s.bottomColour = menuCopy.bottomColour;
    // With no skins in the list no index passes this test, and the current skin stays.
    if (menuCopy.skinIndex >= 0 && menuCopy.skinIndex < appState.skinCount)
        SelectSkin(appState.skinList[menuCopy.skinIndex]);
    SetCpuClock(s.clockFrequency);
}

void ConfirmExit() {
    if (Confirmed()) Quit(0);
}

// Returns 1 after leaving by a button, and 0 when the pad has no more events; in that case nothing
// is applied and the screen is not cleared. menuSelected is not reset, so the menu opens on the
// item last used.
int RunMenu() {
    WaitPadRelease();
    FillWorkingCopy();
    menuKeyboardShown = 0;
    if (menuOpeningNote) {
        ShowMenuNote(menuOpeningNote, skin.menu_note_color);
        // Cleared once shown, so the note appears on one opening only.
        menuOpeningNote = nullptr;
    }
    RepeatState repeat = {0, 0};
    for (;;) {
        DrawMenuScreen();
        uint32_t word;
        const int got = ReadRepeatedWord(&repeat, &word);
        if (got < 0) return 0;
        if (got == 0) continue;
        if (menuKeyboardShown) {
            // The keyboard sees releases too: that is how it knows an action
            // button was let go and may type again.
            const int code = KeyboardInput(word);
            // Esc and Enter close just the keyboard here; the menu itself stays open.
            if (code == 1 || code == 2) {
                WaitPadRelease();
                menuKeyboardShown = 0;
                // Matches the released pad, so the next press differs from it and acts without
                // waiting for the repeat time.
                repeat.word = 0;
            } else {
                TypeIntoFileName(code);
            }
            continue;
        }
        // A release means nothing to the menu items; only the keyboard makes use of it.
        if (word == 0) continue;
        const Result result = DispatchHidden(word);
        if (menuKeyboardShown) {
            // The button that opened the keyboard would close it again when
            // held past the repeat time.
            WaitPadRelease();
            repeat.word = 0;
        }
        if (result == KEEP_ON) continue;
        if (result == LEAVE_APPLIED) ApplyMenuSettings();
        Leave();
        return 1;
    }
}
