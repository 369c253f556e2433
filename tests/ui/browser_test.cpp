// The file browser, loading and saving in a run directory of its own: the
// order and window of the list, moving through folders, deleting, the save
// path and its prompt, and what the menu shows of each outcome.
#include "ui/browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/host.h"
#include "engine/position.h"
#include "ui/app_state.h"
#include "platform/pad.h"
#include "shell/shell.h"
#include "tests/support/pgn_extract.h"
#include "tests/ui/support/menu_support.h"
#include "tests/ui/support/screen_text.h"
#include "ui/dirlist.h"
#include "ui/menu.h"
#include "ui/skin.h"

namespace {

const char GAME[] = "[Event \"Test\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n";

class BrowserTest : public ::testing::Test {
  protected:
    void SetUp() override { StartMenuTest(); }
    // Line i of the list as the screen shows it, without its padding.
    static std::string Trimmed(std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    static std::string SelectedLine(int i) { return Trimmed(ScreenText(0, 15 + 10 * i, 30, skin.menu_select_color)); }
    // In either colour.
    static std::string Line(int i) {
        const std::string plain = Trimmed(ScreenText(0, 15 + 10 * i, 30, skin.menu_text_color));
        return plain.empty() ? SelectedLine(i) : plain;
    }
    // Browses save/ (or browseDir) with the keys; the screen keeps the list.
    static int Browse(const std::vector<TimedKey> &keys, char *path) {
        UseMenuTestPad(keys);
        if (!browseDir[0]) snprintf(browseDir, sizeof browseDir, "./save/");
        return BrowseFiles(path, browseDir);
    }
};

// The save folder has no ".." (nothing above it is the browser's); the
// folders below it have one.
TEST_F(BrowserTest, ListsFoldersThenFilesEachWithoutRegardToCase) {
    mkdir("save/Beta", 0755);
    mkdir("save/alpha", 0755);
    for (const char *name : {"b.pgn", "A.pgn", "c.txt", ".hidden"}) WriteTextFile(std::string("save/") + name, GAME);
    char path[BROWSE_PATH_SIZE];
    EXPECT_EQ(Browse({}, path), 0);
    const char *expected[] = {"alpha/", "Beta/", "A.pgn", "b.pgn", "c.txt", ""};
    for (int i = 0; i < 6; i++) EXPECT_EQ(Line(i), expected[i]) << i;
    EXPECT_EQ(SelectedLine(0), "alpha/");
}

TEST_F(BrowserTest, FiveStepsOfTenReachTheLastOf45Entries) {
    for (int i = 0; i < 45; i++) {
        char name[32];
        snprintf(name, sizeof name, "save/g%02d.pgn", i);
        WriteTextFile(name, GAME);
    }
    char path[BROWSE_PATH_SIZE];
    Browse(Presses({PAD_RIGHT, PAD_RIGHT, PAD_RIGHT, PAD_RIGHT, PAD_RIGHT}), path);
    EXPECT_EQ(browseSelected, 44);
    EXPECT_EQ(Line(0), "g25.pgn") << "entry 25";
    EXPECT_EQ(SelectedLine(19), "g44.pgn") << "entry 44";
    Browse(Presses({PAD_LEFT, PAD_UP}), path);
    EXPECT_EQ(browseSelected, 33) << "the selection is kept between uses";
    // The window opens at the top and moves only as far as the selection needs.
    EXPECT_EQ(Line(0), "g15.pgn");
    EXPECT_EQ(SelectedLine(18), "g33.pgn");
}

TEST_F(BrowserTest, DeletingTheLastEntrySelectsTheNewLast) {
    for (const char *name : {"a.pgn", "b.pgn", "c.pgn"}) WriteTextFile(std::string("save/") + name, GAME);
    char path[BROWSE_PATH_SIZE];
    // Another button than B keeps the file.
    Browse(Presses({PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_BACKSPACE, PAD_SPACE}), path);
    EXPECT_TRUE(FileExists("save/c.pgn"));
    RestoreWaitingScreen();
    EXPECT_EQ(ScreenText(190, 70, 13, skin.menu_warning_color), "Delete a file");
    EXPECT_EQ(ScreenText(190, 80, 20, skin.menu_warning_color), "press B to confirm !");
    EXPECT_EQ(browseSelected, 2);
    Browse(Presses({PAD_BACKSPACE, PAD_ALT}), path);
    EXPECT_FALSE(FileExists("save/c.pgn"));
    EXPECT_EQ(listingCount, 2);
    EXPECT_EQ(browseSelected, 1);
    EXPECT_EQ(SelectedLine(1), "b.pgn");
    EXPECT_EQ(Line(2), "");
}

TEST_F(BrowserTest, LoadingFromASubfolderNamesTheGameAndReopensThere) {
    mkdir("save/club", 0755);
    WriteTextFile("save/club/final.pgn", GAME);
    WriteTextFile("save/top.pgn", GAME);
    // "club/" is entry 0; in it, "final.pgn" is entry 1 after "..".
    UseMenuTestPad(Presses({PAD_ALT, PAD_DOWN, PAD_ALT}));
    EXPECT_EQ(LoadGameFromMenu(), 1);
    RestorePausedScreen();
    EXPECT_EQ(ScreenText(140, 160, 13, skin.menu_note_color), "File loaded !");
    EXPECT_STREQ(appState.fileName, "final.pgn");
    EXPECT_STREQ(browseDir, "./save/club/");
    EXPECT_EQ(gameCount, 3);
    UseMenuTestPad({});
    EXPECT_EQ(ChooseFile(), 0);
    EXPECT_EQ(Line(0), "..");
    EXPECT_EQ(SelectedLine(1), "final.pgn");
}

// Black to move after the game, or after the move the reader stopped at:
// loaded by White's player, the computer answers it; loaded by Black's
// player, the game waits for the player's move.
TEST_F(BrowserTest, LoadedGameWithTheComputerToMoveIsAnswered) {
    const struct {
        const char *moves;
        int loaded;
    } files[] = {{"1. f3 e5 2. g4 *", 1}, {"1. f3 e5 2. g4 Ke7e9 *", 0}};
    ApplySearchDepth(1);
    for (const auto &file : files)
        for (int colour : {WHITE, BLACK}) {
            WriteTextFile("save/a.pgn", std::string("[Event \"Test\"]\n\n") + file.moves + "\n");
            appState.settings.playerColour = colour;
            EngineFlags &= ~EF_THINK;
            UseMenuTestPad(Presses({PAD_DOWN, PAD_ALT}));
            ASSERT_EQ(LoadGameFromMenu(), file.loaded) << file.moves;
            ASSERT_EQ(gameCount, 2) << file.moves;
            EXPECT_EQ(computerSide, colour ^ 1) << file.moves << ", player " << colour;
            ThinkIfDue();
            EXPECT_EQ(gameCount, colour == WHITE ? 3 : 2) << file.moves << ", player " << colour;
        }
}

TEST_F(BrowserTest, UpEntryGoesUpButNeverAboveTheSaveFolder) {
    mkdir("save/club", 0755);
    snprintf(browseDir, sizeof browseDir, "./save/club/");
    char path[BROWSE_PATH_SIZE];
    Browse(Presses({PAD_ALT}), path);
    EXPECT_EQ(SelectedLine(0), "club/") << "back in save/, which lists no way further up";
    EXPECT_EQ(Line(1), "");
    EXPECT_STREQ(browseDir, "./save/club/") << "a cancelled browse keeps its directory";
    // A browse that would start elsewhere starts in the save folder: the
    // program's own files are never listed, so never deleted.
    for (const char *start : {"./", "./save/../", "./skins/", "./save/./../"}) {
        snprintf(browseDir, sizeof browseDir, "%s", start);
        browseSelected = 0;
        Browse({}, path);
        EXPECT_EQ(Line(0), "club/") << start;
        EXPECT_EQ(Line(1), "") << start;
        snprintf(browseDir, sizeof browseDir, "%s", start);
        Browse(Presses({PAD_BACKSPACE, PAD_ALT, PAD_UP, PAD_ALT, PAD_ALT, PAD_BACKSPACE, PAD_ALT}), path);
        EXPECT_TRUE(FileExists("help.txt")) << start;
        EXPECT_TRUE(FileExists("skins/default/nll29.png")) << start;
    }
}

// A folder of more games than the list holds: the first 2048 in sorted
// order, folders first, and a note that there are more.
TEST_F(BrowserTest, LargeFolderListsItsFirstEntriesInOrderAndSaysMoreExist) {
    ASSERT_EQ(system("cd save && seq -f 'game%05g.pgn' 2100 -1 0 | xargs touch && mkdir zz"), 0);
    char path[BROWSE_PATH_SIZE];
    Browse({}, path);
    ASSERT_EQ(listingCount, 2048);
    EXPECT_EQ(listingTruncated, 1);
    EXPECT_STREQ(listing[0]->name, "zz/");
    for (int i = 1; i < listingCount; i++) {
        char name[32];
        snprintf(name, sizeof name, "game%05d.pgn", i - 1);
        ASSERT_STREQ(listing[i]->name, name) << i;
    }
    EXPECT_EQ(ScreenText(190, 195, 15, skin.menu_warning_color), "More files than");
    // One that fits says nothing.
    ASSERT_EQ(system("cd save && rm game01*.pgn game02*.pgn"), 0);
    Browse({}, path);
    EXPECT_EQ(listingCount, 1001);
    EXPECT_EQ(listingTruncated, 0);
    EXPECT_EQ(ScreenText(190, 195, 15, skin.menu_warning_color), std::string(15, ' '));
}

// After a load, the depth, book mode and computer side the menu shows are
// the ones in force.
TEST_F(BrowserTest, LoadKeepsTheMenusEngineSettings) {
    WriteTextFile("save/e4e5.pgn", "1. e4 e5 *\n");
    const struct {
        int depth, book, colour;
    } cases[] = {{1, 0, WHITE}, {5, 2, BLACK}};
    for (const auto &c : cases) {
        appState.settings.searchDepth = c.depth;
        appState.settings.bookMode = c.book;
        appState.settings.playerColour = c.colour;
        UseMenuTestPad(Presses({PAD_ALT}));
        ASSERT_EQ(LoadGameFromMenu(), 1);
        EXPECT_EQ(searchDepth, c.depth);
        EXPECT_EQ(bookMode, c.book);
        EXPECT_EQ(computerSide, c.colour ^ 1);
        EXPECT_STREQ(lastComment, "Game loaded");
    }
}

TEST_F(BrowserTest, CancelLeavesTheMenuOpen) {
    WriteTextFile("save/a.pgn", GAME);
    menuSelected = MENU_LOAD;
    EXPECT_EQ(RunMenuWith(Presses({PAD_ALT, PAD_SHIFT})), 0) << "still in the menu when the keys ran out";
    EXPECT_EQ(gameCount, -1);
}

TEST_F(BrowserTest, FileThatIsNotPgnShowsTheReadersWordsAndTheMenuStays) {
    WriteTextFile("save/notes.txt", "hello world, no game here\n");
    strcpy(appState.fileName, "mine.pgn");
    UseMenuTestPad(Presses({PAD_DOWN, PAD_ALT}));
    EXPECT_EQ(LoadGameFromMenu(), 0);
    RestorePausedScreen();
    EXPECT_EQ(ScreenText(140, 160, 17, skin.menu_warning_color), "Can't load file !");
    EXPECT_EQ(ScreenText(140, 170, 19, skin.menu_warning_color), "Illegal move: hello");
    EXPECT_STREQ(appState.fileName, "mine.pgn") << "a failed load does not rename the game";
    menuSelected = MENU_LOAD;
    EXPECT_EQ(RunMenuWith(Presses({PAD_ALT, PAD_ALT})), 0) << "the menu stays open";
}

// The game as far as a load can change it: the position's key (which holds
// every piece, the side to move and the rights) and the moves' texts.
std::string GameState() {
    std::string s = std::to_string(positionKey) + ":" + std::to_string(pos.sideToMove);
    for (int i = 0; i <= gameCount; i++) s += std::string(" ") + gameHistory[i].text;
    return s;
}

// A file that gives no game leaves the game being played as it was: the
// position, its moves and the name it is saved under.
TEST_F(BrowserTest, LoadThatGivesNoGameKeepsTheGameInProgress) {
    const struct {
        const char *name;
        std::string bytes;
        const char *problem;
    } cases[] = {
        {"notes.txt", "hello world, no game here\n", "Illegal move: hello"},
        {"empty.pgn", "", "No game in file ./save/empty.pgn"},
        {"picture.pgn", std::string("\x89PNG\r\n\x1a\n", 8), "Illegal character"},
        // Longer than the 127 characters the name the game is saved under holds.
        {"n123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "012345678901234567890123456789.pgn",
         GAME, "File name too long"},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(system("rm -f save/*"), 0);
        WriteTextFile(std::string("save/") + c.name, c.bytes);
        NewGame();
        StartHistoryHere();
        for (const char *move : {"d2d4", "d7d5", "c2c4"}) {
            snprintf(inputstr, sizeof inputstr, "%s", move);
            ASSERT_EQ(parse_input(), 0);
        }
        strcpy(appState.fileName, "mine.pgn");
        const std::string before = GameState();
        ASSERT_NE(before.find(" d4 d5 c4"), std::string::npos);
        UseMenuTestPad(Presses({PAD_DOWN, PAD_ALT}));
        EXPECT_EQ(LoadGameFromMenu(), 0) << c.name;
        RestorePausedScreen();
        EXPECT_EQ(ScreenText(140, 160, 17, skin.menu_warning_color), "Can't load file !") << c.name;
        EXPECT_EQ(ScreenText(140, 170, (int)strlen(c.problem), skin.menu_warning_color), c.problem) << c.name;
        EXPECT_EQ(GameState(), before) << c.name;
        EXPECT_STREQ(appState.fileName, "mine.pgn") << c.name;
    }
    // A byte-order mark before the game is no part of it.
    ASSERT_EQ(system("rm -f save/*"), 0);
    WriteTextFile("save/marked.pgn", std::string("\xEF\xBB\xBF") + GAME);
    UseMenuTestPad(Presses({PAD_DOWN, PAD_ALT}));
    EXPECT_EQ(LoadGameFromMenu(), 1);
    EXPECT_EQ(gameCount, 3);
    EXPECT_STREQ(gameHistory[3].text, "Nc6");
    EXPECT_STREQ(appState.fileName, "marked.pgn");
}

TEST_F(BrowserTest, SavedNamesGetAnExtensionAndGoBelowTheStartDirectory) {
    mkdir("save/club", 0755);
    snprintf(browseDir, sizeof browseDir, "./save/club/");
    const struct {
        const char *typed;
        const char *file;
    } cases[] = {{"mygame", "mygame.pgn"},
                 {"", "newgame.pgn"},
                 {"notes.txt", "notes.txt.pgn"},
                 {"Game.PGN", "Game.PGN"},
                 {"a..b", "a..b.pgn"}};
    for (const auto &k : cases) {
        CopyField(appState.fileName, sizeof appState.fileName, k.typed);
        UseMenuTestPad({});
        EXPECT_EQ(SaveGameFromMenu(), 0) << k.typed;
        EXPECT_STREQ(appState.fileName, k.file);
        EXPECT_EQ(ReadTextFile(std::string("save/") + k.file).rfind("[Event \"?\"]\n", 0), 0u) << k.file;
        RestorePausedScreen();
        EXPECT_EQ(ScreenText(140, 160, 12, skin.menu_note_color), "File saved !");
    }
    // A name as long as the field keeps room for the extension.
    const std::string longName(126, 'n');
    CopyField(appState.fileName, sizeof appState.fileName, longName.c_str());
    UseMenuTestPad({});
    EXPECT_EQ(SaveGameFromMenu(), 0);
    EXPECT_EQ(std::string(appState.fileName), longName.substr(0, 123) + ".pgn");
}

// A typed name never leaves the save folder, and never hides a file there.
TEST_F(BrowserTest, NamesThatWouldLeaveTheSaveFolderAreRefused) {
    const std::string help = ReadTextFile("help.txt");
    for (const char *typed : {"../x", "../help.txt", "/tmp/x", "club/x", ".hidden", "..", "."}) {
        CopyField(appState.fileName, sizeof appState.fileName, typed);
        UseMenuTestPad({});
        EXPECT_EQ(SaveGameFromMenu(), -1) << typed;
        EXPECT_STREQ(appState.fileName, typed) << "the name stays to be mended";
        RestorePausedScreen();
        EXPECT_EQ(ScreenText(140, 160, 17, skin.menu_warning_color), "Can't save file !") << typed;
        EXPECT_EQ(ScreenText(140, 170, 20, skin.menu_warning_color), "no \"/\", no \".\" first") << typed;
    }
    EXPECT_EQ(ReadTextFile("help.txt"), help);
    EXPECT_FALSE(FileExists("x") || FileExists("x.pgn") || FileExists("save/.hidden.pgn"));
    EXPECT_EQ(system("test $(ls -A save | wc -l) -eq 1"), 0) << "only the folder's .keep";
}

TEST_F(BrowserTest, ExistingFileIsOverwrittenAppendedOrKept) {
    const std::string old = "[Event \"Old\"]\n\n*\n\n";
    const struct {
        uint32_t button;
        bool keepsOld, hasNew;
    } cases[] = {
        {PAD_ALT, false, true},               // B overwrites, as B confirms elsewhere
        {PAD_SPACE, true, true},              // X appends
        {PAD_CTRL, true, false},              // A cancels
        {PAD_ESC, true, false},               // and so does any other button
    };
    for (const auto &k : cases) {
        WriteTextFile("save/game.pgn", old);
        CopyField(appState.fileName, sizeof appState.fileName, "game.pgn");
        UseMenuTestPad(Presses({k.button}));
        EXPECT_EQ(SaveGameFromMenu(), 0);
        const std::string text = ReadTextFile("save/game.pgn");
        EXPECT_EQ(text.rfind(old, 0) == 0, k.keepsOld) << k.button;
        EXPECT_EQ(text.find("[Event \"?\"]") != std::string::npos, k.hasNew) << k.button;
        // An appended game is a game of its own to another reader.
        const Extracted read = ExtractGames("save/game.pgn");
        EXPECT_EQ(read.complaints, "") << k.button;
        EXPECT_EQ(read.games.size(), k.keepsOld && k.hasNew ? 2u : 1u) << k.button;
    }
    // The question itself, before any button.
    UseMenuTestPad({});
    SaveGameFromMenu();
    EXPECT_EQ(ScreenText(140, 160, 33, skin.menu_warning_color), "B overwrite X append, else cancel");
}

TEST_F(BrowserTest, SaveWithoutASaveFolderFailsAndTheMenuLeaves) {
    ASSERT_EQ(system("rm -r save"), 0);
    UseMenuTestPad({});
    EXPECT_NE(SaveGameFromMenu(), 0);
    RestorePausedScreen();
    EXPECT_EQ(ScreenText(140, 160, 17, skin.menu_warning_color), "Can't save file !");
    menuSelected = MENU_SAVE;
    EXPECT_EQ(RunMenuWith(Presses({PAD_ALT})), 1);
}

}  // namespace
