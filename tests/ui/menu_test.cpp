// The menu on a virtual clock: what it shows, its item actions and their
// limits, the repeat rule, the working copy against the settings, the file
// name keyboard and the ways out.
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/host.h"
#include "engine/position.h"
#include "platform/cpu_clock.h"
#include "platform/pad.h"
#include "tests/support/pgn_extract.h"
#include "ui/app_state.h"
#include "tests/ui/support/menu_support.h"
#include "tests/ui/support/screen_text.h"
#include "ui/browser.h"
#include "ui/screen.h"
#include "ui/skin.h"

namespace {

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override { StartMenuTest(); }
    // The value field of an item as the screen shows it.
    static std::string ShownValue(int item, int width) {
        const int y[] = {15, 25, 35, 45, 55, 65, 75, 85, 95, 105, 115};
        const int colour = item == menuSelected ? skin.menu_select_color : skin.menu_text_color;
        return ScreenText(130, y[item], width, colour);
    }
};

TEST_F(MenuTest, ShowsEveryLabelInItsColour) {
    RunMenuWith({});
    const struct {
        int y;
        const char *label;
        int colour;
    } rows[] = {
        {15, "Filename         : ", skin.menu_text_color},
        {25, "Game mode        : ", skin.menu_text_color},
        {35, "Player color     : ", skin.menu_text_color},
        {45, "Bottom color     : ", skin.menu_text_color},
        {55, "Show coordinates : ", skin.menu_text_color},
        {65, "Show last move   : ", skin.menu_text_color},
        {75, "Level            : ", skin.menu_text_color},
        {85, "Book mode        : ", skin.menu_text_color},
        {95, "Skin name        : ", skin.menu_text_color},
        {105, "Clock frequency  : ", skin.menu_text_color},
        {115, "Save Screenshot  : ", skin.menu_text_color},
        {125, "Help", skin.menu_green_color},
        {145, "New game", skin.menu_text_color},
        {155, "Resign game", skin.menu_text_color},
        {165, "Load game", skin.menu_text_color},
        {175, "Save game", skin.menu_text_color},
        {185, "Back to game", skin.menu_select_color},
        {195, "Save config", skin.menu_text_color},
        {205, "Move list", skin.menu_text_color},
        {215, "Exit", skin.menu_red_color},
    };
    for (const auto &r : rows) EXPECT_EQ(ScreenText(10, r.y, (int)strlen(r.label), r.colour), r.label) << r.y;
    const struct {
        int item;
        const char *value;
    } values[] = {
        {0, "new_game.pgn              "},
        {1, "Human vs CPU   "},
        {2, "white"},
        {3, "white"},
        {4, "yes "},
        {5, "yes "},
        {6, "auto "},
        {7, "random         "},
        {8, "default        "},
        {9, "200 "},
        {10, "0   "},
    };
    for (const auto &v : values) EXPECT_EQ(ShownValue(v.item, (int)strlen(v.value)), v.value) << v.item;
}

TEST_F(MenuTest, StoredBottomColourIsShownAndKept) {
    appState.settings.bottomColour = 1;
    RunMenuWith({});
    EXPECT_EQ(ShownValue(MENU_BOTTOM_COLOUR, 5), "black");
    EXPECT_EQ(RunMenuWith(Presses({PAD_ESC})), 1);
    EXPECT_EQ(appState.settings.bottomColour, 1);
}

// Each case starts from a stored value, selects the item and presses.
TEST_F(MenuTest, ItemValuesStepWithinTheirLimits) {
    const struct {
        int item;
        int Settings::*field;
        int from;
        uint32_t press;
        int to;
    } cases[] = {
        {MENU_CLOCK, &Settings::clockFrequency, 425, PAD_RIGHT, 430},
        {MENU_CLOCK, &Settings::clockFrequency, 430, PAD_RIGHT, 430},
        {MENU_CLOCK, &Settings::clockFrequency, 165, PAD_LEFT, 160},
        {MENU_CLOCK, &Settings::clockFrequency, 160, PAD_ALT, 160},
        {MENU_CLOCK, &Settings::clockFrequency, 300, PAD_CTRL, 290},
        {MENU_BOOK_MODE, &Settings::bookMode, 0, PAD_LEFT, 4},
        {MENU_BOOK_MODE, &Settings::bookMode, 4, PAD_RIGHT, 0},
        {MENU_GAME_MODE, &Settings::gameMode, 0, PAD_LEFT, 2},
        {MENU_GAME_MODE, &Settings::gameMode, 2, PAD_RIGHT, 0},
        {MENU_GAME_MODE, &Settings::gameMode, 1, PAD_CTRL, 0},
        {MENU_PLAYER_COLOUR, &Settings::playerColour, 0, PAD_RIGHT, 1},
        {MENU_BOTTOM_COLOUR, &Settings::bottomColour, 1, PAD_LEFT, 0},
        {MENU_SHOW_COORDINATES, &Settings::showCoordinates, 1, PAD_ALT, 0},
        {MENU_SHOW_LAST_MOVE, &Settings::showLastMove, 0, PAD_RIGHT, 1},
    };
    for (const auto &k : cases) {
        appState.settings.*k.field = k.from;
        menuSelected = k.item;
        EXPECT_EQ(RunMenuWith(Presses({k.press, PAD_ESC})), 1);
        EXPECT_EQ(appState.settings.*k.field, k.to) << "item " << k.item << " from " << k.from;
    }
}

// The level item: "auto", the depths 1..11, then seconds a move, wrapping
// both ways; a time level leaves no fixed depth, and the engine gets both.
TEST_F(MenuTest, LevelStepsThroughDepthsThenTimes) {
    const struct {
        int depth, level;
        uint32_t press;
        int toDepth, toLevel;
        const char *shown;
        float engineTime;  // the engine's seconds a move after leaving; 0: the depth's cap
    } cases[] = {
        {0, 0, PAD_RIGHT, 1, 0, "1    ", 0},    {10, 0, PAD_RIGHT, 11, 0, "11   ", 0},
        {11, 0, PAD_RIGHT, 0, 1, "1 s  ", 1},   {0, 2, PAD_RIGHT, 0, 5, "5 s  ", 5},
        {0, 10, PAD_RIGHT, 0, 30, "30 s ", 30}, {0, 30, PAD_RIGHT, 0, 0, "auto ", 0},
        {0, 0, PAD_LEFT, 0, 30, "30 s ", 30},   {0, 1, PAD_LEFT, 11, 0, "11   ", 0},
        {0, 0, PAD_ALT, 0, 30, "30 s ", 30},    {0, 7, PAD_RIGHT, 0, 30, "30 s ", 30},  // 7 s counts as 10
        {5, 0, PAD_LEFT, 4, 0, "4    ", 0},
    };
    for (const auto &k : cases) {
        appState.settings.searchDepth = k.depth;
        appState.settings.level = k.level;
        appState.settings.depthTimeCap = 45;
        menuSelected = MENU_SEARCH_DEPTH;
        EXPECT_EQ(RunMenuWith(Presses({k.press, PAD_ESC})), 1);
        EXPECT_EQ(appState.settings.searchDepth, k.toDepth) << k.depth << " " << k.level << " " << k.press;
        EXPECT_EQ(appState.settings.level, k.toLevel) << k.depth << " " << k.level << " " << k.press;
        EXPECT_EQ(searchDepth, k.toDepth) << "the engine's depth";
        if (k.toLevel > 0) {
            EXPECT_EQ(searchTime, k.engineTime);
            EXPECT_EQ(moveTimeLimit, k.engineTime);
        } else {
            EXPECT_EQ(moveTimeLimit, k.toDepth > 0 ? 45.0f : 0.0f) << "a fixed depth has its cap";
        }
        RunMenuWith({});
        EXPECT_EQ(ShownValue(MENU_SEARCH_DEPTH, 5), k.shown);
    }
}

TEST_F(MenuTest, ValuesAreShownAsTheirTexts) {
    appState.settings.gameMode = 2;
    appState.settings.searchDepth = 7;
    appState.settings.bookMode = 4;
    appState.settings.showLastMove = 0;
    appState.settings.clockFrequency = 150;  // out of range: shown as stored
    RunMenuWith({});
    EXPECT_EQ(ShownValue(MENU_GAME_MODE, 15), "CPU vs CPU     ");
    EXPECT_EQ(ShownValue(MENU_SEARCH_DEPTH, 5), "7    ");
    EXPECT_EQ(ShownValue(MENU_BOOK_MODE, 15), "prefer         ");
    EXPECT_EQ(ShownValue(MENU_SHOW_LAST_MOVE, 4), "no  ");
    EXPECT_EQ(ShownValue(MENU_CLOCK, 4), "150 ");
}

TEST_F(MenuTest, OnlyTheExactWordActsOnTheItem) {
    appState.settings.clockFrequency = 300;
    menuSelected = MENU_CLOCK;
    // SPACE is read first, then SPACE with LEFT: not the word of LEFT alone.
    RunMenuWith({{10, true, PAD_SPACE}, {10, true, PAD_LEFT}, {40, false, PAD_LEFT}, {40, false, PAD_SPACE}});
    EXPECT_EQ(menuCopy.clockFrequency, 300);
    EXPECT_EQ(menuSelected, MENU_CLOCK);
    // UP, UP with LEFT, and UP again once LEFT is let go: three words that
    // each move up, none of them changing a value.
    RunMenuWith({{10, true, PAD_UP}, {10, true, PAD_LEFT}, {40, false, PAD_LEFT}, {40, false, PAD_UP}});
    EXPECT_EQ(menuSelected, MENU_SEARCH_DEPTH);
    EXPECT_EQ(menuCopy.clockFrequency, 300);
    EXPECT_EQ(menuCopy.bookMode, 1);
    EXPECT_EQ(menuCopy.searchDepth, 0);
    menuSelected = MENU_CLOCK;
    RunMenuWith(Presses({PAD_LEFT}));
    EXPECT_EQ(menuCopy.clockFrequency, 290) << "LEFT alone does";
}

// Pressed at 10 ms: a step at once and one each time 150001 us (151 whole
// milliseconds) have passed, until the release; from "Exit" to the top.
TEST_F(MenuTest, HeldDownWalksEvery150MillisecondsAndWraps) {
    const struct {
        uint32_t heldMs;
        int steps;
    } cases[] = {{20, 1}, {150, 1}, {152, 2}, {302, 2}, {303, 3}, {800, 6}};
    for (const auto &k : cases) {
        menuSelected = MENU_BACK;
        RunMenuWith(Tap(PAD_DOWN, 10, k.heldMs));
        EXPECT_EQ(menuSelected, (MENU_BACK + k.steps) % MENU_ITEM_COUNT) << "held " << k.heldMs << " ms";
    }
    menuSelected = MENU_FILE_NAME;
    RunMenuWith(Presses({PAD_UP}));
    EXPECT_EQ(menuSelected, MENU_EXIT);
}

TEST_F(MenuTest, LongFileNameShowsItsLastCharacters) {
    const char name[] = "abcdefghijklmnopqrstuvwxyz0123";  // 30 characters
    CopyField(appState.fileName, sizeof appState.fileName, name);
    RunMenuWith({});
    EXPECT_EQ(ShownValue(MENU_FILE_NAME, 26), std::string(name + 6) + "  ");
    menuSelected = MENU_FILE_NAME;
    RunMenuWith({});
    EXPECT_EQ(ShownValue(MENU_FILE_NAME, 26), std::string(name + 6) + "_ ");
    CopyField(appState.fileName, sizeof appState.fileName, name + 6);  // 24 characters: all of it
    RunMenuWith({});
    EXPECT_EQ(ShownValue(MENU_FILE_NAME, 26), std::string(name + 6) + "_ ");
}

TEST_F(MenuTest, ApplyAgainstLeaveWithoutApplying) {
    const struct {
        uint32_t leave;
        int gameMode, bottomColour, level, clock;
        const char *shownMode;  // at the next opening: the working copy starts afresh
    } cases[] = {
        {PAD_SHIFT, 0, 0, 0, 200, "Human vs CPU   "},
        {PAD_ESC, 1, 1, 30, 190, "Human vs Human "},
    };
    SetCpuClock(200);  // as at start, whatever an earlier test of this process set
    for (const auto &k : cases) {
        menuSelected = MENU_FILE_NAME;
        // Game mode forward, bottom colour, level back from auto, clock back.
        std::vector<TimedKey> keys = Presses({PAD_DOWN, PAD_RIGHT, PAD_DOWN, PAD_DOWN, PAD_LEFT, PAD_DOWN, PAD_DOWN,
                                              PAD_DOWN, PAD_LEFT, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_LEFT});
        for (const TimedKey &t : Presses({k.leave}, 3000)) keys.push_back(t);
        EXPECT_EQ(RunMenuWith(keys), 1);
        EXPECT_EQ(appState.settings.gameMode, k.gameMode) << k.leave;
        EXPECT_EQ(appState.settings.bottomColour, k.bottomColour) << k.leave;
        EXPECT_EQ(appState.settings.level, k.level) << k.leave;
        EXPECT_EQ(appState.settings.searchDepth, 0) << k.leave;
        EXPECT_EQ(searchDepth, 0) << "the engine's depth";
        EXPECT_EQ(appState.settings.clockFrequency, k.clock) << k.leave;
        EXPECT_EQ(CurrentCpuClock(), k.clock) << k.leave;
        EXPECT_EQ(menuSelected, MENU_CLOCK) << "the selection stays";
        RunMenuWith({});
        EXPECT_EQ(ShownValue(MENU_GAME_MODE, 15), k.shownMode) << k.leave;
    }
}

TEST_F(MenuTest, PlayerColourAppliedHandsTheComputerWhite) {
    menuSelected = MENU_PLAYER_COLOUR;
    RunMenuWith(Presses({PAD_RIGHT, PAD_ESC}));
    EXPECT_EQ(appState.settings.playerColour, 1);
    EXPECT_EQ(computerSide, 0);
    EXPECT_TRUE(EngineFlags & EF_THINK) << "white is to move, so the computer thinks";
}

// The name read from the settings is not a skin of the list: the menu shows
// the first, and an apply makes it the skin.
TEST_F(MenuTest, UnknownSkinNameGivesWayToTheFirstOnApply) {
    CopyField(appState.settings.skinName, sizeof appState.settings.skinName, "gone");
    RunMenuWith({});
    EXPECT_EQ(ShownValue(MENU_SKIN, 15), "default        ");
    EXPECT_STREQ(appState.settings.skinName, "gone");
    RunMenuWith(Presses({PAD_ESC}));
    EXPECT_STREQ(appState.settings.skinName, "default");
}

TEST_F(MenuTest, LeavingClearsTheScreenToTheMenusBlack) {
    ASSERT_EQ(RunMenuWith(Presses({PAD_ESC})), 1);
    int others = 0;
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 400; x++) others += ScreenPixel(x, y) != skin.menu_black_color;
    EXPECT_EQ(others, 0);
}

TEST_F(MenuTest, SkinChangesAsSoonAsItIsStepped) {
    ASSERT_EQ(appState.skinCount, 2);
    menuSelected = MENU_SKIN;
    RunMenuWith(Presses({PAD_RIGHT}));
    EXPECT_STREQ(appState.settings.skinName, "marble");
    EXPECT_EQ(ShownValue(MENU_SKIN, 15), "marble         ");
    RunMenuWith(Presses({PAD_RIGHT, PAD_SHIFT}));
    EXPECT_STREQ(appState.settings.skinName, "default") << "the step took effect without an apply";
}

// A skin whose own images cannot be used is refused with a message when it
// is stepped onto: the skin in use stays, and the next step passes it over.
TEST_F(MenuTest, SkinWithUnusableImagesIsRefusedAndPassedOver) {
    ASSERT_EQ(system("mkdir -p skins/cracked && head -c 300 skins/default/board.png > skins/cracked/board.png"), 0);
    BuildSkinList();
    ASSERT_EQ(appState.skinCount, 3);
    ASSERT_STREQ(appState.skinList[0], "cracked");
    menuSelected = MENU_SKIN;
    RunMenuWith(Presses({PAD_LEFT}));  // default, back to marble: fine
    EXPECT_STREQ(appState.settings.skinName, "marble");
    RunMenuWith(Presses({PAD_RIGHT}));  // marble, forward past the end to cracked
    EXPECT_EQ(ShownValue(MENU_SKIN, 15), "default        ");
    RestorePausedScreen();
    EXPECT_EQ(ScreenText(140, 160, 21, skin.menu_warning_color), "Can't use this skin !");
    EXPECT_EQ(ScreenText(140, 170, 27, skin.menu_warning_color), "board.png cannot be decoded");
    EXPECT_STREQ(appState.settings.skinName, "default") << "passed over to the next skin";
    EXPECT_STREQ(skin.loadedName, "default");
}

// The keyboard's codes on the file name: 33 and above are typed, 32 is not,
// 8 deletes, 12 empties; ESC closes the keyboard, the next ESC leaves.
TEST_F(MenuTest, KeyboardEditsTheFileName) {
    menuSelected = MENU_FILE_NAME;
    CopyField(appState.fileName, sizeof appState.fileName, "ab");
    std::vector<TimedKey> keys = Presses({PAD_ENTER});
    const std::vector<TimedKey> typing[] = {
        // up-left cell with SHIFT: 'a'; with BACKSPACE held as well: 'A'
        {{300, true, PAD_UP},
         {300, true, PAD_LEFT},
         {300, true, PAD_SHIFT},
         {320, false, PAD_SHIFT},
         {320, false, PAD_LEFT},
         {320, false, PAD_UP}},
        {{500, true, PAD_BACKSPACE},
         {500, true, PAD_UP},
         {500, true, PAD_LEFT},
         {500, true, PAD_SHIFT},
         {520, false, PAD_SHIFT},
         {520, false, PAD_LEFT},
         {520, false, PAD_UP},
         {520, false, PAD_BACKSPACE}},
        Presses({PAD_ALT}, 700),    // the centre's space: not typed
        Presses({PAD_SPACE}, 900),  // the centre's delete
    };
    for (const auto &t : typing) keys.insert(keys.end(), t.begin(), t.end());
    UseTestPad(keys);
    RunMenu();
    EXPECT_EQ(menuKeyboardShown, 1);
    EXPECT_STREQ(appState.fileName, "aba");

    // Digits: TAB, then B on the left cell of the middle row gives 12, which
    // empties the name; CTRL in the centre gives '5'.
    std::vector<TimedKey> digits = Presses({PAD_ENTER, PAD_TAB});
    const std::vector<TimedKey> clear = {
        {410, true, PAD_LEFT}, {410, true, PAD_ALT}, {430, false, PAD_ALT}, {430, false, PAD_LEFT}};
    digits.insert(digits.end(), clear.begin(), clear.end());
    for (const TimedKey &k : Presses({PAD_CTRL, PAD_TAB, PAD_ESC, PAD_ESC}, 610)) digits.push_back(k);
    EXPECT_EQ(RunMenuWith(digits), 1);
    EXPECT_STREQ(appState.fileName, "5");
    EXPECT_EQ(menuKeyboardShown, 0);
}

// ENTER closes the keyboard too: held past the repeat time it would close
// what it has just opened.
TEST_F(MenuTest, HeldEnterOpensTheKeyboardOnce) {
    RunMenuWith(Tap(PAD_ENTER, 10, 400));
    EXPECT_EQ(menuKeyboardShown, 1);
    EXPECT_EQ(menuSelected, MENU_BACK);
}

TEST_F(MenuTest, FileNameTakesAtMost126Characters) {
    const std::string full(126, 'x');
    CopyField(appState.fileName, sizeof appState.fileName, full.c_str());
    menuSelected = MENU_FILE_NAME;
    RunMenuWith(Presses({PAD_ENTER, PAD_SHIFT}));
    EXPECT_EQ(std::string(appState.fileName), full);
    RunMenuWith(Presses({PAD_LEFT}));
    EXPECT_EQ(std::string(appState.fileName), full.substr(1)) << "LEFT on the item deletes a character";
}

TEST_F(MenuTest, ResignEndsTheGame) {
    menuSelected = MENU_RESIGN;
    EXPECT_EQ(RunMenuWith(Presses({PAD_ALT})), 1);
    EXPECT_TRUE(EngineFlags & EF_ENDED);
    EXPECT_TRUE(EngineFlags & EF_TIMEOUT);
    menuSelected = MENU_NEW_GAME;
    EXPECT_EQ(RunMenuWith(Presses({PAD_ALT})), 1);
    EXPECT_FALSE(EngineFlags & EF_ENDED) << "a new game starts afresh";
}

// With moves on the board, New game and Resign game ask first: B goes on,
// any other button keeps the game. A resignation says who gave up and is
// the result a save writes.
TEST_F(MenuTest, NewGameAndResignAskWhileAGameGoesOn) {
    const struct {
        int item;
        int mode, colour;
        const char *comment, *result;
    } cases[] = {
        {MENU_NEW_GAME, 0, WHITE, "", ""},
        {MENU_RESIGN, 0, WHITE, "White resigns", "0-1"},
        {MENU_RESIGN, 0, BLACK, "Black resigns", "1-0"},
        // Two players: the side to move gives up.
        {MENU_RESIGN, 1, BLACK, "White resigns", "0-1"},
    };
    for (const auto &c : cases) {
        StartMenuTest();
        appState.settings.gameMode = c.mode;
        appState.settings.playerColour = c.colour;
        for (const char *move : {"e2e4", "e7e5"}) {
            snprintf(inputstr, sizeof inputstr, "%s", move);
            ASSERT_EQ(parse_input(), 0);
        }
        EngineFlags &= ~EF_THINK;
        menuSelected = c.item;
        EXPECT_EQ(RunMenuWith(Presses({PAD_ALT, PAD_SPACE})), 0) << "cancelled: the menu stays open";
        RestoreWaitingScreen();
        EXPECT_EQ(ScreenText(140, 160, 20, skin.menu_warning_color), "press B to confirm !");
        EXPECT_EQ(gameCount, 1) << c.item;
        EXPECT_FALSE(EngineFlags & EF_ENDED) << c.item;
        EXPECT_EQ(RunMenuWith(Presses({PAD_ALT, PAD_ALT})), 1) << c.item;
        EXPECT_STREQ(lastComment, c.comment) << c.item;
        if (c.item == MENU_NEW_GAME) {
            EXPECT_EQ(gameCount, -1);
            continue;
        }
        EXPECT_EQ(gameCount, 1);
        EXPECT_TRUE(EngineFlags & EF_ENDED);
        ASSERT_EQ(SaveGameFromMenu(), 0);
        const std::string saved = ReadTextFile("save/new_game.pgn");
        EXPECT_NE(saved.find(std::string("[Result \"") + c.result + "\"]"), std::string::npos) << saved;
        EXPECT_NE(saved.find(std::string("1. e4 e5 ") + c.result + "\n"), std::string::npos) << saved;
        const Extracted read = ExtractGames("save/new_game.pgn");
        EXPECT_EQ(read.complaints, "");
        ASSERT_EQ(read.games.size(), 1u);
        EXPECT_EQ(read.games[0].moves, (std::vector<std::string>{"e2e4", "e7e5"}));
        EXPECT_EQ(read.games[0].marker, c.result);
        // A finished game needs no question.
        menuSelected = MENU_NEW_GAME;
        EXPECT_EQ(RunMenuWith(Presses({PAD_ALT})), 1);
        EXPECT_EQ(gameCount, -1);
    }
}

TEST_F(MenuTest, SaveConfigWritesTheAppliedSettings) {
    menuSelected = MENU_SAVE_CONFIG;
    appState.settings.bookMode = 2;
    RunMenuWith(Presses({PAD_RIGHT}));
    RestorePausedScreen();
    EXPECT_EQ(ScreenText(140, 160, 12, skin.menu_note_color), "File saved !");
    EXPECT_NE(ReadTextFile("quornpad.cfg").find("chess_book=2\n"), std::string::npos);
    CopyField(appState.startDir, sizeof appState.startDir, "./no/such/directory");
    RunMenuWith(Presses({PAD_RIGHT}));
    RestorePausedScreen();
    EXPECT_EQ(ScreenText(140, 160, 17, skin.menu_warning_color), "Can't save file !");
}

TEST_F(MenuTest, ExitAsksForB) {
    menuSelected = MENU_EXIT;
    // Another button returns to the menu, which then leaves with ESC.
    EXPECT_EQ(RunMenuWith(Presses({PAD_ALT, PAD_SPACE, PAD_ESC})), 1);
    UseTestPad({});
    ConfirmExit();
    EXPECT_EQ(ScreenText(140, 160, 20, skin.menu_warning_color), "press B to confirm !");
    EXPECT_EXIT(RunMenuWith(Presses({PAD_ALT, PAD_ALT})), ::testing::ExitedWithCode(0), "");
}

TEST_F(MenuTest, EnterTabAndBackspaceTogetherQuitAtOnce) {
    menuSelected = MENU_GAME_MODE;
    EXPECT_EXIT(RunMenuWith({{10, true, PAD_TAB}, {10, true, PAD_BACKSPACE}, {10, true, PAD_ENTER}}),
                ::testing::ExitedWithCode(0), "");
}

}  // namespace
