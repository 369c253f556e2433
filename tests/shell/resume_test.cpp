// The game kept across a stop of the program: what is written when, and
// what a start makes of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/host.h"
#include "engine/position.h"
#include "engine/search.h"
#include "shell/shell.h"
#include "tests/support/pgn_extract.h"
#include "tests/ui/support/handheld.h"
#include "tests/ui/support/menu_support.h"
#include "ui/app_state.h"
#include "ui/operations.h"

namespace {

const char RESUME[] = "save/.resume.pgn";

void Play(const char *move) {
    snprintf(inputstr, sizeof inputstr, "%s", move);
    ASSERT_EQ(parse_input(), 0) << move;
    EngineFlags &= ~EF_THINK;
}

std::vector<std::string> KeptMoves() {
    const Extracted x = ExtractGames(RESUME);
    return x.games.size() == 1 ? x.games[0].moves : std::vector<std::string>{"(not one game)"};
}

// Written for a game with moves that goes on, never while a search holds
// the position (a window closed during one ends the program from inside
// it), and removed once no such game is left.
TEST(ResumeTest, KeptWhileAGameGoesOnAndNeverFromInsideASearch) {
    StartHandheld();
    SaveResumeGame();
    EXPECT_FALSE(FileExists(RESUME)) << "no move, nothing to go on with";
    Play("e2e4");
    SaveResumeGame();
    EXPECT_EQ(KeptMoves(), (std::vector<std::string>{"e2e4"}));
    SetResumeBusy(1);
    Play("e7e5");
    SaveResumeGame();
    SetResumeBusy(0);
    EXPECT_EQ(KeptMoves(), (std::vector<std::string>{"e2e4"})) << "the file of before the search stays";
    SaveResumeGame();
    EXPECT_EQ(KeptMoves(), (std::vector<std::string>{"e2e4", "e7e5"}));
    EngineFlags |= EF_ENDED;
    SaveResumeGame();
    EXPECT_FALSE(FileExists(RESUME)) << "a finished game is not kept";
}

// A start goes on with the kept game under the settings of the menu; a
// file with no move in it leaves the new game.
TEST(ResumeTest, RestoredWithTheMenusSettings) {
    StartHandheld();
    for (const char *move : {"d2d4", "d7d5", "c2c4"}) Play(move);
    SaveResumeGame();
    StartNewGame();
    appState.settings.searchDepth = 3;
    appState.settings.bookMode = 0;
    appState.settings.playerColour = BLACK;
    ASSERT_EQ(RestoreResumeGame(), 1);
    EXPECT_EQ(gameCount, 2);
    EXPECT_EQ(pos.sideToMove, BLACK);
    EXPECT_EQ(searchDepth, 3);
    EXPECT_EQ(bookMode, 0);
    EXPECT_EQ(computerSide, WHITE);
    EXPECT_STREQ(lastComment, "Game resumed");

    // Kept while the computer was to move (the program ended during its
    // search): the resumed game hands it the move, or it would wait for ever.
    appState.settings.playerColour = WHITE;
    SaveResumeGame();
    StartNewGame();
    EngineFlags &= ~EF_THINK;
    ASSERT_EQ(RestoreResumeGame(), 1);
    EXPECT_EQ(computerSide, BLACK);
    EXPECT_TRUE(EngineFlags & EF_THINK) << "the computer is to move and must be asked to";

    WriteTextFile(RESUME, "[Event \"?\"]\n\n*\n\n");
    StartNewGame();
    EXPECT_EQ(RestoreResumeGame(), 0);
    EXPECT_EQ(gameCount, -1);
}

}  // namespace
