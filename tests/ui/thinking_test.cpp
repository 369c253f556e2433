// What the game screen shows of the engine's work: the thinking sign after
// each iteration, the hint (a search bounded by nodes that plays nothing),
// and the levels by time and the fixed depth's cap, on a virtual clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/host.h"
#include "engine/notation.h"
#include "engine/position.h"
#include "engine/search.h"
#include "tests/ui/support/handheld.h"
#include "tests/ui/support/screen_text.h"
#include "ui/app_state.h"
#include "ui/game_screen.h"
#include "ui/operations.h"
#include "ui/screen.h"
#include "ui/skin.h"

namespace {

void Play(const char *move) {
    snprintf(inputstr, sizeof inputstr, "%s", move);
    ASSERT_EQ(parse_input(), 0) << move;
}

std::string Column(int y, int n, int pixel) {
    std::string text = ScreenText(1, y, n, pixel);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The score as the sign writes it, from White's side, in pawns.
std::string ScoreAsShown(int whiteScore) {
    char text[32];
    snprintf(text, sizeof text, "Eval %c%d.%02d", whiteScore < 0 ? '-' : '+', abs(whiteScore) / 100,
             abs(whiteScore) % 100);
    return text;
}

struct Seen {
    int depth;
    std::string depthText, bestText, scoreText, expectedBest, expectedScore;
};
std::vector<Seen> seen;

void WatchIteration() {
    // What the engine has found, named before the screen is drawn.
    MoveToNotation(rootMove, 1);
    const std::string best = notationText;
    const int whiteScore = pos.sideToMove == WHITE ? rootScore : -rootScore;
    ShowIteration();
    seen.push_back({iterationDepth, Column(41, 11, skin.panel_text_color), Column(51, 11, skin.panel_text_color),
                    Column(61, 11, skin.panel_text_color), "Best " + best, ScoreAsShown(whiteScore)});
}

class ScreenThinkingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartHandheld();
        appState.settings.gameMode = 0;
        bookMode = 0;
        seen.clear();
    }
    void TearDown() override {
        iterationDone = nullptr;
        timeSource = SystemTime;
    }
};

// Each completed iteration redraws the sign: its depth, the best move so
// far and its score; the move played is the last one shown.
TEST_F(ScreenThinkingTest, SignFollowsEveryIteration) {
    Play("e2e4");
    searchDepth = 5;
    iterationDone = WatchIteration;
    BeginThinking(0);
    Iterate();
    EndThinking();
    ASSERT_EQ(seen.size(), 5u);
    for (size_t i = 0; i < seen.size(); i++) {
        EXPECT_EQ(seen[i].depth, (int)i + 1);
        EXPECT_EQ(seen[i].depthText, "Depth " + std::to_string(i + 1));
        EXPECT_EQ(seen[i].bestText, seen[i].expectedBest) << i;
        EXPECT_EQ(seen[i].scoreText, seen[i].expectedScore) << i;
    }
    EXPECT_EQ(seen.back().bestText, std::string("Best ") + gameHistory[gameCount].text);
    // The sign is gone with the search.
    DrawGameScreen();
    EXPECT_EQ(Column(41, 11, skin.panel_text_color), "");
}

// Outside the handheld's own thinking (a bench, a console) nothing is drawn.
TEST_F(ScreenThinkingTest, NoSignWithoutThinking) {
    Play("e2e4");
    searchDepth = 3;
    iterationDone = WatchIteration;
    ClearScreen(0);
    Iterate();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].depthText, "");
}

// The hint: a search of a bounded number of nodes for the player to move;
// the game stays as it was, both squares of the move are marked.
TEST_F(ScreenThinkingTest, HintSearchesBoundedAndChangesNothing) {
    Play("e2e4");
    Play("e7e5");
    const HashKey key = positionKey;
    const int count = gameCount;
    SetComment("kept");
    UseTestPad({});
    ShowHint();
    const int32_t nodes = nodeCount + quiesceNodeCount;
    EXPECT_GE(nodes, HINT_NODES) << "stopped by its budget, not before";
    EXPECT_LE(nodes, HINT_NODES + 64);
    EXPECT_EQ(positionKey, key);
    EXPECT_EQ(gameCount, count);
    EXPECT_EQ(pos.sideToMove, WHITE);
    EXPECT_FALSE(EngineFlags & EF_ENDED);
    EXPECT_STREQ(lastComment, "kept");
    ASSERT_NE(ParseMove(MoveToCoordinates(hint.move)), nullptr) << "a legal move";
    MoveToNotation(hint.move, 1);
    const std::string named = notationText;
    DrawGameScreen();
    EXPECT_EQ(Column(41, 11, skin.select_color), "Hint " + named);
    int c, r;
    for (int square : {MoveFrom(hint.move), MoveTo(hint.move)}) {
        ScreenOfSquare(square, &c, &r);
        EXPECT_EQ(ScreenPixel(80 + 30 * c + 15, 30 * r + 1), skin.valid_color) << square;
    }
    // Gone once the position changes.
    Play(MoveToCoordinates(hint.move));
    DrawGameScreen();
    EXPECT_NE(Column(41, 4, skin.select_color), "Hint");
}

// The virtual clock moves 100 ms at every reading, so a level's seconds
// pass within a few hundred of the search's clock checks.
double virtualSeconds;
TimeStamp VirtualClock() {
    virtualSeconds += 0.1;
    const long long us = (long long)(virtualSeconds * 1e6 + 0.5);
    return TimeStamp{1000 + (int)(us / 1000000), (int)(us % 1000000)};
}

// Each time level's move takes its seconds; a fixed depth stops at its cap,
// 60 s unless the settings say otherwise.
TEST_F(ScreenThinkingTest, TimeLevelsAndTheDepthCap) {
    const struct {
        int level, depth, cap;
        double seconds;
    } cases[] = {
        {1, 0, 60, 1}, {2, 0, 60, 2}, {5, 0, 60, 5}, {10, 0, 60, 10}, {30, 0, 60, 30}, {0, 11, 3, 3}, {0, 11, 60, 60},
    };
    for (const auto &k : cases) {
        StartHandheld();
        bookMode = 0;
        appState.settings.level = k.level;
        appState.settings.searchDepth = k.depth;
        if (k.cap != 60) appState.settings.depthTimeCap = k.cap;
        EXPECT_EQ(appState.settings.depthTimeCap, k.cap) << "the default cap is 60 s";
        ApplyLevel();
        EXPECT_EQ(searchDepth, k.depth);
        // An open middlegame, which depth 11 takes far more than the cap's
        // clock checks to search.
        for (const char *m : {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "d2d4"}) Play(m);
        virtualSeconds = 0;
        timeSource = VirtualClock;
        computerSide = BLACK;
        Iterate();
        timeSource = SystemTime;
        EXPECT_GE(searchElapsed, k.seconds) << k.level << " " << k.depth;
        EXPECT_LT(searchElapsed, k.seconds + 0.25) << k.level << " " << k.depth;
        EXPECT_EQ(gameCount, 7) << "a move was played";
    }
}

}  // namespace
