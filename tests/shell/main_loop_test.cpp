// The main loop's button rules on a virtual clock: repeats, action buttons,
// take-back in each game mode, the computer's turns and pausing.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/hashtable.h"
#include "engine/host.h"
#include "engine/position.h"
#include "engine/search.h"
#include "platform/pad_source.h"
#include "ui/app_state.h"
#include "shell/shell.h"
#include "tests/ui/support/handheld.h"

namespace {

class MainLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartHandheld();
        ApplySearchDepth(1);
    }
    // The computer starts a search of `depth` plies as Black after 1. e4,
    // from empty tables: a search cut short is seen by its nodes.
    static void SearchAfterE4(int depth) {
        StartHandheld();
        ClearTransTables();
        ClearPawnTables();
        ApplyBookMode(0);
        ApplySearchDepth(depth);
        Play("e2e4");
        GoCommand();
    }
    static void Play(const char *move) {
        snprintf(inputstr, sizeof inputstr, "%s", move);
        ASSERT_EQ(parse_input(), 0) << move;
        EngineFlags &= ~EF_THINK;
    }
    static void CursorAt(int column, int row) {
        appState.cursorPhase = 0;
        appState.cursorFile[0] = column, appState.cursorRow[0] = row;
    }
    static std::vector<TimedKey> Join(std::initializer_list<std::vector<TimedKey>> parts) {
        std::vector<TimedKey> all;
        for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }
};

// Pressed at 10 ms: the cursor moves at once and again each time 200001 us
// (201 whole milliseconds) have passed, until the release.
TEST_F(MainLoopTest, HeldDirectionRepeatsAfter200Milliseconds) {
    const struct {
        uint32_t heldMs;
        int moves;
    } cases[] = {{20, 1}, {201, 1}, {202, 2}, {402, 2}, {403, 3}, {1000, 5}};
    for (const auto &k : cases) {
        CursorAt(7, 0);
        UseTestPad(Tap(PAD_LEFT, 10, k.heldMs));
        RunLoopUntilIdle();
        EXPECT_EQ(7 - appState.cursorFile[0], k.moves) << "held " << k.heldMs << " ms";
    }
}

// The microsecond stamps wrap after 4294967296 us; intervals are unsigned
// differences, so a hold across the wrap repeats as anywhere else.
TEST_F(MainLoopTest, RepeatsCarryOnAcrossTheWrapOfTheTimeStamp) {
    const uint32_t start = 4294967296ull / 1000 - 300;  // 300 ms before the stamp wraps
    CursorAt(7, 0);
    UseTestPad(Tap(PAD_LEFT, start + 10, 1000), start);
    RunLoopUntilIdle();
    EXPECT_EQ(7 - appState.cursorFile[0], 5);
}

TEST_F(MainLoopTest, DirectionsWrapAround) {
    CursorAt(0, 0);
    UseTestPad(Join({Tap(PAD_LEFT, 10), Tap(PAD_UP, 100)}));
    RunLoopUntilIdle();
    EXPECT_EQ(appState.cursorFile[0], 7);
    EXPECT_EQ(appState.cursorRow[0], 7);
    UseTestPad(Join({Tap(PAD_RIGHT, 10), Tap(PAD_DOWN, 100)}));
    RunLoopUntilIdle();
    EXPECT_EQ(appState.cursorFile[0], 0);
    EXPECT_EQ(appState.cursorRow[0], 0);
}

// Selecting the chosen square again would cancel it, so a repeat would show.
TEST_F(MainLoopTest, ActionButtonsNeverRepeat) {
    appState.settings.gameMode = 1;
    CursorAt(4, 6);
    UseTestPad(Tap(PAD_ALT, 10, 1500));
    RunLoopUntilIdle();
    EXPECT_EQ(appState.cursorPhase, 1);
    Play("e2e4");
    Play("e7e5");
    UseTestPad(Tap(PAD_SHIFT, 10, 1500));
    RunLoopUntilIdle();
    EXPECT_EQ(gameCount, 0) << "one take-back only";
}

TEST_F(MainLoopTest, EscapeWithADirectionIgnoresTheDirection) {
    CursorAt(3, 3);
    UseTestPad({{10, true, PAD_ESC}, {10, true, PAD_LEFT}, {50, false, PAD_LEFT}, {50, false, PAD_ESC}});
    RunLoopUntilIdle();
    EXPECT_EQ(appState.cursorFile[0], 3);
}

// The word 0x41 selects e2 first and then moves the destination cursor up;
// the other order would move to e3 and select nothing there.
TEST_F(MainLoopTest, SelectionComesBeforeTheDirection) {
    appState.settings.gameMode = 1;
    CursorAt(4, 7);
    UseTestPad({{10, true, PAD_UP}, {100, true, PAD_ALT}, {150, false, PAD_ALT}, {150, false, PAD_UP}});
    RunLoopUntilIdle();
    EXPECT_EQ(appState.cursorPhase, 1);
    EXPECT_EQ(appState.cursorRow[0], 6);
    EXPECT_EQ(appState.cursorRow[1], 5);
}

TEST_F(MainLoopTest, PlayerMoveAndComputerReply) {
    CursorAt(4, 6);
    UseTestPad(Join({Tap(PAD_ALT, 10), Tap(PAD_UP, 100), Tap(PAD_UP, 400), Tap(PAD_ALT, 700)}));
    RunLoopUntilIdle();
    ASSERT_EQ(gameCount, 1);
    EXPECT_EQ(MoveTo(gameHistory[0].move), E4);
    EXPECT_EQ(pos.sideToMove, WHITE);
    EXPECT_EQ(strncmp(lastComment, "My move is ", 11), 0) << lastComment;
}

TEST_F(MainLoopTest, TakeBackInHumanAgainstComputer) {
    autoPlay = 0;
    Play("e2e4");
    UseTestPad(Tap(PAD_SHIFT, 10));
    RunLoopUntilIdle();
    EXPECT_EQ(gameCount, 0) << "one half-move is not taken back";
    EXPECT_STREQ(lastComment, "No moves to undo !");

    Play("e7e5");
    UseTestPad(Tap(PAD_SHIFT, 10));
    RunLoopUntilIdle();
    EXPECT_EQ(gameCount, -1);
    EXPECT_EQ(autoPlay, 0);
    // The next move made on the board hands the turn back to the computer.
    CursorAt(3, 6);
    UseTestPad(Join({Tap(PAD_CTRL, 10), Tap(PAD_UP, 100), Tap(PAD_CTRL, 400)}));
    RunLoopUntilIdle();
    EXPECT_EQ(gameCount, 1);
    EXPECT_EQ(MoveTo(gameHistory[0].move), D3);
}

TEST_F(MainLoopTest, TakeBackInHumanAgainstHumanTakesOne) {
    appState.settings.gameMode = 1;
    Play("e2e4");
    Play("e7e5");
    UseTestPad(Tap(PAD_SHIFT, 10));
    RunLoopUntilIdle();
    EXPECT_EQ(gameCount, 0);
    UseTestPad(Tap(PAD_SHIFT, 10));
    RunLoopUntilIdle();
    EXPECT_EQ(gameCount, -1);
}

// Tab and Backspace each show the status panel and hide it again.
TEST_F(MainLoopTest, TabAndBackspaceToggleTheStatusPanel) {
    for (const uint32_t button : {PAD_TAB, PAD_BACKSPACE}) {
        showStatusPanel = 0;
        UseTestPad(Tap(button, 10));
        RunLoopUntilIdle();
        EXPECT_EQ(showStatusPanel, 1) << button;
        UseTestPad(Tap(button, 10));
        RunLoopUntilIdle();
        EXPECT_EQ(showStatusPanel, 0) << button;
    }
}

// With the computers paused, the take-back button takes nothing back: the
// game and the position stay exactly as they were.
TEST_F(MainLoopTest, TakeBackDoesNothingInComputerAgainstComputer) {
    appState.settings.gameMode = 2;
    autoPlay = 0;
    for (const char *move : {"e2e4", "e7e5", "g1f3"}) Play(move);
    const HashKey key = positionKey;
    UseTestPad(Tap(PAD_SHIFT, 10));
    RunLoopUntil(100);
    EXPECT_EQ(gameCount, 2);
    EXPECT_EQ(positionKey, key);
    EXPECT_EQ(pos.sideToMove, BLACK);
}

// Each pass of computer play reads the pad twice: while waiting for the
// buttons to be released before the search (a press seen there only waits
// for its release), then for the buttons to act on. Presses are put at the
// second read of a pass.
TEST_F(MainLoopTest, ComputerAgainstComputerPausesAndResumes) {
    appState.settings.gameMode = 2;
    // Without a pause between the moves.
    appState.settings.movePause = 0;
    UseTestPad({});
    RunLoopUntil(15);
    const int early = gameCount;
    EXPECT_GE(early, 3) << "both sides move, one after the other";
    AddTestKeys(Tap(PAD_SHIFT, TestPadNow() + 1, 5));
    RunLoopUntil(1000);
    const int paused = gameCount;
    EXPECT_GE(paused, early) << "nothing is taken back";
    EXPECT_EQ(autoPlay, 0);
    RunLoopUntil(3000);
    EXPECT_EQ(gameCount, paused) << "the take-back button pauses the computers";
    AddTestKeys(Tap(PAD_ALT, TestPadNow(), 5));
    RunLoopUntil(TestPadNow() + 10);
    const int resumed = gameCount;
    EXPECT_GT(resumed, paused) << "a selection resumes them";
    AddTestKeys(Tap(PAD_SPACE, TestPadNow() + 1, 5));
    RunLoopUntil(TestPadNow() + 100);
    const int spaced = gameCount;
    RunLoopUntil(6000);
    EXPECT_EQ(gameCount, spaced) << "and the space button pauses them";
    EXPECT_FALSE(EngineFlags & EF_ENDED);
}

// Computer against computer at a fixed depth: each move stays on the screen
// for the pause (1 s unless set) before the other side answers, and a
// button pressed meanwhile acts at once.
TEST_F(MainLoopTest, ComputerAgainstComputerShowsEachMoveForThePause) {
    for (int pause : {1000, 300}) {
        StartHandheld();
        ApplySearchDepth(1);
        appState.settings.gameMode = 2;
        if (pause != 1000) appState.settings.movePause = pause;
        UseTestPad(Tap(PAD_TAB, 500, 20));
        bool panelShownBeforeTheSecondMove = false;
        while (TestPadNow() < 4200) {
            RunLoopUntil(TestPadNow() + 5);
            // The first move comes at once, each further one a pause later.
            ASSERT_LE(gameCount + 1, (int)(TestPadNow() / pause) + 1) << pause << " at " << TestPadNow();
            if (showStatusPanel && gameCount < 1) panelShownBeforeTheSecondMove = true;
        }
        EXPECT_GE(gameCount + 1, 4200 / pause - 1) << pause << ": the moves keep coming";
        if (pause == 1000) {
            EXPECT_TRUE(panelShownBeforeTheSecondMove) << "the tab at 500 ms acts during the pause";
        }
    }
}

// While the computers are paused the loop wakes for its 150 ms tick, and a
// press after a release acts at once whenever it comes: the taps at 10 and
// 250 ms each move the cursor, the press held from 700 ms moves it at once
// and again 201 ms later.
TEST_F(MainLoopTest, PausedComputerGameActsOnEveryPress) {
    appState.settings.gameMode = 2;
    autoPlay = 0;
    CursorAt(7, 0);
    UseTestPad(Join({Tap(PAD_LEFT, 10, 50), Tap(PAD_LEFT, 250, 50), Tap(PAD_LEFT, 700, 300)}));
    RunLoopUntil(1500);
    EXPECT_EQ(appState.cursorFile[0], 3);
    EXPECT_EQ(gameCount, -1);
}

// A press after a release always acts at once; the 200 ms repeat is for a
// button that stays down.
TEST_F(MainLoopTest, QuickTapsEachMoveTheCursor) {
    const struct {
        uint32_t apartMs, heldMs;
    } cases[] = {{120, 30}, {60, 20}, {201, 100}, {30, 10}};
    for (const auto &k : cases) {
        CursorAt(0, 0);
        std::vector<TimedKey> taps;
        for (int i = 0; i < 5; i++) {
            const auto tap = Tap(PAD_RIGHT, 10 + i * k.apartMs, k.heldMs);
            taps.insert(taps.end(), tap.begin(), tap.end());
        }
        UseTestPad(taps);
        RunLoopUntilIdle();
        EXPECT_EQ(appState.cursorFile[0], 5) << k.apartMs << " ms apart, held " << k.heldMs << " ms";
    }
}

// Black thinks at a fixed depth while buttons come in. The pad's release wait
// before the search takes one event (a stray release here), so the rest
// reach the search's own looks at the pad. Only X, "pause / move now", ends
// the thinking; a direction tapped meanwhile leaves the search whole and
// moves the cursor when it is over.
TEST_F(MainLoopTest, OnlyMoveNowEndsTheThinkingAndDirectionsAreKept) {
    struct Outcome {
        int depth;
        int32_t nodes;
        MoveCode move;
        int column, row;
    };
    auto think = [&](std::vector<TimedKey> keys) {
        SearchAfterE4(5);
        CursorAt(3, 3);
        keys.insert(keys.begin(), TimedKey{0, false, PAD_TAB});
        UseTestPad(keys);
        RunLoopUntilIdle();
        EXPECT_EQ(gameCount, 1);
        return Outcome{iterationDepth, nodeCount + quiesceNodeCount, gameHistory[1].move, appState.cursorFile[0],
                       appState.cursorRow[0]};
    };
    const Outcome calm = think({});
    ASSERT_EQ(calm.depth, 5);
    ASSERT_GT(calm.nodes, 5000) << "enough nodes for the search to look at the pad";

    const Outcome tapped =
        think({{0, true, PAD_RIGHT}, {0, false, PAD_RIGHT}, {0, true, PAD_UP}, {0, false, PAD_UP}});
    EXPECT_EQ(tapped.depth, 5);
    EXPECT_GT(tapped.nodes, calm.nodes * 9 / 10) << "a direction never cuts the search short";
    EXPECT_EQ(tapped.move, calm.move);
    EXPECT_EQ(tapped.column, 4) << "the tap on RIGHT moves the cursor after the search";
    EXPECT_EQ(tapped.row, 2) << "and so does the one on UP";

    const struct {
        const char *what;
        std::vector<TimedKey> keys;
    } stops[] = {
        {"tapped", {{0, true, PAD_SPACE}, {0, false, PAD_SPACE}}},
        {"held", {{0, true, PAD_SPACE}, {5000, false, PAD_SPACE}}},
        {"after a direction", {{0, true, PAD_LEFT}, {0, false, PAD_LEFT}, {0, true, PAD_SPACE}, {0, false, PAD_SPACE}}},
    };
    for (const auto &k : stops) {
        const Outcome stopped = think(k.keys);
        EXPECT_LT(stopped.depth, 5) << "X " << k.what << " ends the thinking early";
        EXPECT_LT(stopped.nodes, calm.nodes / 2) << k.what;
        EXPECT_NE(stopped.move, 0) << "and the computer still moves";
        EXPECT_EQ(autoPlay, 1) << "X that moved the computer does not also pause it";
    }
}

// The computers think nearly all the time: X pressed during a search makes
// that side move at once and then pauses them both; a selection resumes.
TEST_F(MainLoopTest, MoveNowInComputerAgainstComputerPausesAfterTheMove) {
    ClearTransTables();
    ApplyBookMode(0);
    ApplySearchDepth(5);
    appState.settings.gameMode = 2;
    GoCommand();
    // The release wait before the first search takes the stray release.
    UseTestPad({{0, false, PAD_TAB}, {0, true, PAD_SPACE}, {0, false, PAD_SPACE}});
    RunLoopUntil(3000);
    EXPECT_EQ(gameCount, 0) << "one move, then the pause";
    EXPECT_LT(iterationDepth, 5) << "made at once";
    EXPECT_EQ(autoPlay, 0);
    ApplySearchDepth(1);
    AddTestKeys(Tap(PAD_ALT, TestPadNow() + 10));
    RunLoopUntil(TestPadNow() + 50);
    EXPECT_GT(gameCount, 0) << "a selection resumes them";
}

uint32_t StillTicks() { return 0; }
int NoWait(int) { return -1; }
void NoDelay(uint32_t) {}

int signalPolls = 0;
// The first read (the release wait before the search) finds nothing; the
// search's first look at the pad finds that SIGTERM has come.
int SignalDuringSearchPoll(PadEvent *) {
    if (++signalPolls == 2) raise(SIGTERM);
    return 0;
}
void SayGameCount() { fprintf(stderr, "game count %d\n", gameCount); }

// SIGTERM while the computer thinks: the search is abandoned, no move is
// played, and the program ends as the menu's exit does, with status 0.
TEST_F(MainLoopTest, QuitSignalDuringTheSearchAbandonsTheMove) {
    EXPECT_EXIT(
        {
            ApplyBookMode(0);
            ApplySearchDepth(6);
            Play("e2e4");
            GoCommand();
            CatchQuitSignals();
            atexit(SayGameCount);
            SetPadSource(PadSource{SignalDuringSearchPoll, StillTicks, NoWait, NoDelay});
            RunLoopUntilIdle();
            exit(9);
        },
        ::testing::ExitedWithCode(0), "game count 0\n");
}

int movePolls = 0, moveNowAtPoll = 0, moveNowDepth = 0;
// The nodes searched when X went down.
int32_t nodesAtMoveNow = 0;
// X is pressed at a chosen look at the pad, counted from the first read, or
// at the first look inside the iteration moveNowDepth when one is set.
int MoveNowAtPoll(PadEvent *event) {
    ++movePolls;
    if (moveNowDepth > 0 && moveNowAtPoll == 0 && iterationDepth == moveNowDepth) moveNowAtPoll = movePolls;
    if (movePolls != moveNowAtPoll && movePolls != moveNowAtPoll + 1) return 0;
    if (movePolls == moveNowAtPoll) nodesAtMoveNow = nodeCount + quiesceNodeCount;
    *event = PadEvent{movePolls == moveNowAtPoll ? PAD_EVENT_PRESS : PAD_EVENT_RELEASE, 57};
    return 1;
}

// The search looks at the pad at its clock checks, not only between
// iterations: X pressed at the first look inside the last iteration of a
// fixed-depth search ends it there.
TEST_F(MainLoopTest, MoveNowActsInsideAnIteration) {
    struct Run {
        int32_t nodes;
        int polls, depth;
    };
    auto think = [&](int inIteration) {
        // Deep enough that the last iteration holds looks of its own: a
        // shallow one may end before its first.
        SearchAfterE4(6);
        movePolls = 0;
        moveNowAtPoll = 0;
        moveNowDepth = inIteration;
        iterationDepth = 0;
        SetPadSource(PadSource{MoveNowAtPoll, StillTicks, NoWait, NoDelay});
        RunLoopUntilIdle();
        EXPECT_EQ(gameCount, 1) << "the computer moved";
        return Run{nodeCount + quiesceNodeCount, movePolls, iterationDepth};
    };
    const Run whole = think(0);
    // The first look is the release wait before the search; the last ones
    // come after it. The search's own looks come between.
    ASSERT_GT(whole.polls, 5);
    const Run cut = think(6);
    EXPECT_EQ(cut.depth, 6) << "X came inside the last iteration";
    EXPECT_LT(cut.nodes, whole.nodes);
    // Where the look falls inside the iteration depends on the tree; what
    // holds is that the search stops at that look, with only its way back up.
    EXPECT_LE(cut.nodes, nodesAtMoveNow + 16) << "and ended it there";
}

// A new start and game with empty tables searches the same tree as the one
// before: nothing of the earlier search or start steers the next.
TEST_F(MainLoopTest, SameSearchAfterANewStartSearchesTheSameTree) {
    struct Run {
        int32_t nodes;
        MoveCode move;
    };
    auto think = [] {
        SearchAfterE4(5);
        UseTestPad({});
        RunLoopUntilIdle();
        EXPECT_EQ(gameCount, 1) << "the computer moved";
        return Run{nodeCount + quiesceNodeCount, gameHistory[1].move};
    };
    const Run first = think();
    for (int again = 1; again <= 2; again++) {
        const Run next = think();
        EXPECT_EQ(next.nodes, first.nodes) << "search " << again + 1;
        EXPECT_EQ(next.move, first.move) << "search " << again + 1;
    }
}

// Black mates at once (1. f3 e5 2. g4 Qh4#); the game stays over, and the
// buttons act again: the status panel comes up.
TEST_F(MainLoopTest, ComputerAgainstComputerStopsAtTheEnd) {
    appState.settings.gameMode = 2;
    for (const char *move : {"f2f3", "e7e5", "g2g4"}) Play(move);
    GoCommand();
    UseTestPad({});
    RunLoopUntil(50);
    ASSERT_EQ(gameCount, 3);
    EXPECT_TRUE(EngineFlags & EF_ENDED);
    AddTestKeys(Tap(PAD_TAB, TestPadNow() + 10));
    RunLoopUntil(TestPadNow() + 300);
    EXPECT_EQ(showStatusPanel, 1);
    EXPECT_TRUE(EngineFlags & EF_ENDED);
    EXPECT_EQ(gameCount, 3);
}

// Taking back the computer's mate lets the game go on from the position
// before it; a resigned game stays over whatever is taken back.
TEST_F(MainLoopTest, TakeBackAfterMateGoesOnButResignationStands) {
    autoPlay = 0;
    for (const char *move : {"f2f3", "e7e5", "g2g4", "d8h4"}) Play(move);
    EngineFlags |= EF_ENDED;  // as the computer's search leaves a mate
    UseTestPad(Tap(PAD_SHIFT, 10));
    RunLoopUntilIdle();
    EXPECT_EQ(gameCount, 1);
    EXPECT_FALSE(EngineFlags & EF_ENDED);

    Play("g2g4");
    EngineFlags |= EF_TIMEOUT | EF_ENDED;  // the menu's resignation
    AddTestKeys(Tap(PAD_SHIFT, TestPadNow() + 300));
    RunLoopUntilIdle();
    EXPECT_EQ(gameCount, 0);
    EXPECT_TRUE(EngineFlags & EF_ENDED);
}

// After a take-back the message line no longer speaks of the move taken
// back: not of the computer's reply, not of its mate.
TEST_F(MainLoopTest, MessageLineFollowsTheBoardAfterATakeBack) {
    const struct {
        int mode;
        std::vector<const char *> moves;  // the player's, the computer answers the last
        const char *before, *after;
        int left;
    } cases[] = {
        {0, {"e2e4"}, "My move is ", "Moves taken back", -1},
        {0, {"f2f3", "e7e5", "g2g4"}, "Computer wins", "Moves taken back", 1},
        {1, {"e2e4", "e7e5"}, "", "Move taken back", 0},
    };
    for (const auto &c : cases) {
        StartHandheld();
        ApplySearchDepth(2);
        appState.settings.gameMode = c.mode;
        for (const char *move : c.moves) Play(move);
        if (c.mode == 0) {
            EngineFlags |= EF_THINK;
            ThinkIfDue();
            EXPECT_EQ(std::string(lastComment).rfind(c.before, 0), 0u) << lastComment;
        }
        autoPlay = 0;
        UseTestPad(Tap(PAD_SHIFT, 10));
        RunLoopUntilIdle();
        EXPECT_EQ(gameCount, c.left) << c.after;
        EXPECT_STREQ(lastComment, c.after);
        EXPECT_FALSE(EngineFlags & EF_ENDED) << c.after;
    }
}

TEST_F(MainLoopTest, NothingHappensAfterTheEnd) {
    Play("e2e4");
    EngineFlags |= EF_ENDED | EF_THINK;
    CursorAt(4, 1);
    UseTestPad(Join({Tap(PAD_ALT, 10), Tap(PAD_UP, 200), Tap(PAD_ALT, 500)}));
    RunLoopUntilIdle();
    EXPECT_EQ(gameCount, 0);
    EXPECT_EQ(appState.cursorPhase, 0);
}

}  // namespace
