// The main menu: every setting and every action of the program on one
// screen. Settings are edited in a working copy that reaches the game only
// when the menu is left with apply.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int MENU_ITEM_COUNT = 20;

enum MenuItem {
    MENU_FILE_NAME = 0,
    MENU_GAME_MODE,
    MENU_PLAYER_COLOUR,
    MENU_BOTTOM_COLOUR,
    MENU_SHOW_COORDINATES,
    MENU_SHOW_LAST_MOVE,
    MENU_SEARCH_DEPTH,
    MENU_BOOK_MODE,
    MENU_SKIN,
    MENU_CLOCK,
    MENU_SCREENSHOT,
    MENU_HELP,
    MENU_NEW_GAME,
    MENU_RESIGN,
    MENU_LOAD,
    MENU_SAVE,
    MENU_BACK,
    MENU_SAVE_CONFIG,
    MENU_MOVE_LIST,
    MENU_EXIT,
};

struct MenuWorkingCopy {
    int gameMode;
    int playerColour;
    int bottomColour;
    int showCoordinates;
    int showLastMove;
    int searchDepth;
    int level;  // seconds a move; 0 = the depth (or "auto") is the level
    int bookMode;
    int clockFrequency;
    int skinIndex;  // into appState.skinList
};

extern MenuWorkingCopy menuCopy;
// The selected item; kept between visits, "Back to game" at first.
extern int menuSelected;
extern int menuKeyboardShown;
// Shown for a second when the menu next opens (the start-up's news), then cleared.
extern const char *menuOpeningNote;

// Runs the menu until it is left; does not return when the program is ended
// from it. 1, or 0 when a test's pad has no more events to give.
int RunMenu();
void DrawMenu();
void ApplyMenuSettings();
// "press B to confirm !": PAD_ALT ends the program, any other button returns.
void ConfirmExit();

// The repeat rule of the menu and the browser: a button word that differs
// from the last one acted on is acted on at once, the same word again once
// 150001 us have passed since (a held button repeats about every 150 ms).
struct RepeatState {
    uint32_t word;    // the last word acted on
    uint32_t timeUs;  // when
};
// Reads the pad once. 1 with the word to act on; 0 when there is none yet,
// after waiting (without spending processor time) until something can have
// changed; -1 when a test's pad has no more events to give.
int ReadRepeatedWord(RepeatState *state, uint32_t *word);

// The value text of items 0..10 as the menu shows it, padded to its field.
void MenuValueText(int item, char *out, size_t size);

// The menu redrawn with a message at (140, 160), presented and left for a
// second: the outcome of loading, saving and "Save config". A detail, when
// given, goes on the line below (cut to the screen's width).
void ShowMenuNote(const char *text, int colour, const char *detail = nullptr);
// The message without the pause, for prompts that wait for a button next.
void ShowMenuPrompt(const char *text, int colour);
