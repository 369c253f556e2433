// The search's time rules, on a virtual clock: the allotment and its cap
// against the clock, the 2/3 stop after an iteration and how a stable best
// move shortens it, the soft limit with its continuation, the hard limit, the
// depth and node limits, and pondering.
#include <gtest/gtest.h>

#include <functional>

#include "book/book.h"
#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/host.h"
#include "engine/makemove.h"
#include "engine/search.h"
#include "tests/support/engine_settings.h"
#include "tests/support/host.h"
#include "tests/support/test_util.h"

namespace {

const char *const MIDDLEGAME = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";

// The virtual clock: seconds as `clock` gives them for the iteration running.
std::function<double()> clock;
TimeStamp VirtualTime() {
    const double t = clock();
    const long long us = (long long)(t * 1e6 + 0.5);
    return TimeStamp{1000 + (int)(us / 1000000), (int)(us % 1000000)};
}

// What each poll of the search does, for the test in progress.
std::function<void()> poll;
// The first iteration from `polledFrom` on that reached a poll. Polls come
// on multiples of 1024 nodes, so a short iteration may see none, and which
// one does first depends on the size of the tree.
int polledFrom, firstPolled;
void Poll() {
    if (polledFrom > 0 && firstPolled == 0 && iterationDepth >= polledFrom) firstPolled = iterationDepth;
    if (poll) poll();
}

class TimeRulesTest : public EngineSettingsTest {
  protected:
    void SetUp() override {
        EngineSettingsTest::SetUp();
        timeSource = VirtualTime;
        pollHostHook = Poll;
        clock = [] { return 0.0; };
        poll = nullptr;
        polledFrom = firstPolled = 0;
        SetPosition(MIDDLEGAME);
        outOfBookCount = 4;
        computerSide = WHITE;
        iterationDepth = 0;
    }
    void TearDown() override {
        pollHostHook = nullptr;
        poll = nullptr;
        EngineSettingsTest::TearDown();
    }
    // Every clock check finds the last root move far below the last
    // iteration, so the soft limit never stops the search.
    static void FailLowAtEveryCheck() {
        lastRootMoveScore = rootScore - 500;
        rootBestScore = rootScore;
    }
    static void Level(const char *line) {
        snprintf(inputstr, sizeof inputstr, "%s", line);
        testing::internal::CaptureStdout();
        parse_input();
        testing::internal::GetCapturedStdout();
    }
};

// Each level form, the allotment of the first move out of book and the one
// after 39 moves of 0.3 s each, and the hard limit as the cap leaves it.
TEST_F(TimeRulesTest, LevelFormsAndTheirAllotments) {
    struct {
        const char *level;
        float first, firstMax, later, laterMax;
    } const cases[] = {
        // 298 / 40 x 0.95; after 39 moves one is left: the reserve is 0.1 s,
        // 288.2 x 0.95, with the hard limit capped at 288.3 - 5% - 0.05.
        {"level 40 5 0", 7.0775f, 28.31f, 273.79f, 273.835f},
        // 40 moves in 20 s: 18 / 40 x 0.95; at the end 8.2 x 0.95 with the
        // hard limit at 8.3 - 0.415 - 0.05.
        {"level 40 0:20 0", 0.4275f, 1.71f, 7.79f, 7.835f},
        // 150 s sudden death: 148 / 35 x 0.95 x 0.92; later 136.3 / 35 ...
        {"level 0 2:30 0", 3.695771f, 14.783086f, 3.403640f, 13.614560f},
        // A minute and half a second: 58 / 20 x 0.95 x 0.92 + 0.5; later
        // 46.3 / 20 ...
        {"level 0 1 0.5", 3.0346f, 12.1384f, 2.523310f, 10.093240f},
        // Two minutes and 12 s: 118 / 20 x 0.95 x 0.92 + 12, the hard limit
        // held to half the cap (56.975 s); later 106.3 / 20 ..., and 51.4175.
        {"level 0 2 12", 17.1566f, 56.975f, 16.645310f, 51.4175f},
    };
    for (const auto &c : cases) {
        Level("new");
        Level(c.level);
        outOfBookCount = 4;
        EngineFlags |= EF_TIME_CONTROL;
        SetSearchTimes(WHITE);
        EXPECT_NEAR(searchTime, c.first, 1e-5) << c.level;
        EXPECT_NEAR(maxSearchTime, c.firstMax, 1e-5) << c.level;
        for (int i = 0; i < 39; i++) {
            ChargeClock(WHITE, 0.3);
            if (tcIncrement) timeLeft[WHITE] -= tcIncrement;
        }
        SetSearchTimes(WHITE);
        // 39 charges in single precision: a few ulps of rounding.
        EXPECT_NEAR(searchTime, c.later, 1e-3) << c.level;
        EXPECT_NEAR(maxSearchTime, c.laterMax, 1e-3) << c.level;
    }
}

// Under xboard the interface counts a control's moves from the game's first
// move, an opening entered in force mode included, and so does the engine
// once the interface reports its clock: 40 moves in 20 s after four moves
// each leaves 36 to go, 18 / 36 x 0.95 for the next move, for either side.
TEST_F(TimeRulesTest, MovesEnteredInForceModeCountTowardsTheControl) {
    const char *const opening[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6", "e1g1"};
    for (int plies : {8, 9}) {
        Level("new");
        Level("force");
        Level("level 40 0:20 0");
        for (int i = 0; i < plies; i++) Level(opening[i]);
        const int side = pos.sideToMove;
        computerSide = side;
        Level("time 2000");
        Level("otim 2000");
        outOfBookCount = 4;
        SetSearchTimes(side);
        EXPECT_EQ(movesToGo[side], 36) << plies;
        EXPECT_NEAR(searchTime, 0.475f, 1e-5) << plies;
    }
    // Without the interface's clock the engine keeps its own count.
    Level("new");
    Level("force");
    Level("level 40 0:20 0");
    for (int i = 0; i < 8; i++) Level(opening[i]);
    SetSearchTimes(pos.sideToMove);
    EXPECT_EQ(movesToGo[pos.sideToMove], 40);
}

// However the allotment comes out, a move never plans past the clock less
// its reserve (5% of it and 50 ms), nor past half of that while more moves of
// the control are to come.
TEST_F(TimeRulesTest, TheClockCapsTheAllotment) {
    EngineFlags |= EF_TIME_CONTROL;
    struct {
        float left;
        int toGo;
        int outOfBook;
        int sudden;
        float cap;
    } const cases[] = {
        {0.3f, 1, 0, 0, 0.235f},  {10.0f, 1, 0, 0, 9.45f}, {0.3f, 40, 4, 0, 0.1175f}, {2.5f, 2, 4, 0, 1.1625f},
        {10.0f, 1, 0, 1, 4.725f}, {0.0f, 1, 0, 0, 0.0f},   {-1.0f, 1, 0, 0, 0.0f},    {10.0f, 0, 0, 0, 4.725f},
    };
    for (const auto &c : cases) {
        timeLeft[WHITE] = c.left;
        movesToGo[WHITE] = c.toGo;
        outOfBookCount = c.outOfBook;
        suddenDeath = c.sudden;
        SetSearchTimes(WHITE);
        EXPECT_LE(maxSearchTime, c.cap + 1e-6f) << c.left << " " << c.toGo;
        EXPECT_LE(searchTime, c.cap + 1e-6f) << c.left << " " << c.toGo;
    }
    EXPECT_FLOAT_EQ(ClockCap(0.3f), 0.235f);
    EXPECT_FLOAT_EQ(ClockCap(10.0f), 9.45f);
    // 10 s and the last move of a control: the formula says 14.1 s and a
    // hard limit of 56.4 s; the cap leaves 0.55 s on the clock.
    suddenDeath = 0;
    timeLeft[WHITE] = 10.0f;
    movesToGo[WHITE] = 1;
    outOfBookCount = 0;
    SetSearchTimes(WHITE);
    EXPECT_FLOAT_EQ(searchTime, 9.45f);
    EXPECT_FLOAT_EQ(maxSearchTime, 9.45f);
    // Two moves to go: 9.8 / 2 x 0.95 x 1.5 = 7.0 s allotted, 27.9 s hard,
    // both held to half of 9.45 s.
    movesToGo[WHITE] = 2;
    SetSearchTimes(WHITE);
    EXPECT_FLOAT_EQ(searchTime, 4.725f);
    EXPECT_FLOAT_EQ(maxSearchTime, 4.725f);
}

// A clock shorter than the old fixed reserve of 2 s still leaves every move
// a search: the move found at depth 1 here throws a won game away. The
// virtual clock runs at a million nodes a second.
TEST_F(TimeRulesTest, AShortClockStillThinks) {
    struct {
        const char *level, *time;
    } const cases[] = {
        {"level 40 0:20 0", "time 201"},  // 40 moves in 2.01 s
        {"level 2 0:20 0", "time 190"},   // 2 moves in 1.9 s
    };
    for (const auto &c : cases) {
        Level("new");
        Level("force");
        Level("setboard 1Q3bk1/6pp/p4p2/P3p1n1/2b1P1B1/2q2PB1/2p3PP/2R4K b - - 8 45");
        computerSide = BLACK;
        Level(c.level);
        Level(c.time);
        outOfBookCount = 4;
        const float left = timeLeft[BLACK];
        clock = [] { return (nodeCount + quiesceNodeCount) * 1e-6; };
        Iterate();
        EXPECT_GE(iterationDepth, 4) << c.level << ", " << c.time;
        EXPECT_EQ(gameCount, 0) << c.level << ": a move was played";
        EXPECT_GT(timeLeft[BLACK], left * 0.25f) << c.level << ": the clock must last the other moves";
    }
}

// The clock-check decision, rule by rule.
TEST_F(TimeRulesTest, SoftAndHardLimits) {
    struct {
        double elapsed;
        int best, lastMove, iteration;
        bool solving, up;
    } const cases[] = {
        {1.9, 50, 50, 50, false, false},       // before the soft limit
        {2.0, 50, 50, 50, false, true},        // the soft limit
        {2.0, -32768, -500, 50, false, true},  // no move proven yet in this iteration
        {2.0, 50, 26, 50, false, true},        // 24 below: still good enough
        {2.0, 50, 25, 50, false, false},       // 25 below: the search goes on
        {7.9, 50, -300, 50, false, false},     // ... until the hard limit
        {8.0, 50, -300, 50, false, true},      // the hard limit
        {2.0, 50, -300, 50, true, true},       // solving stops at the soft limit
    };
    for (const auto &c : cases)
        EXPECT_EQ(TimeIsUp(c.elapsed, 2.0f, 8.0f, c.best, c.lastMove, c.iteration, c.solving), c.up)
            << c.elapsed << " " << c.lastMove;
}

// Under a time control the deepening stops after an iteration that used 2/3
// of the allotment: the next would not finish. With 3 s allotted and the
// clock at d - 0.5 s during iteration d, iteration 3 ends at 2.5 s.
TEST_F(TimeRulesTest, TwoThirdsStopAfterAnIteration) {
    EngineFlags |= EF_TIME_CONTROL | EF_POST;
    timeLeft[WHITE] = 61.9f;
    movesToGo[WHITE] = 19;  // (61.9 - 1.9) / 19 x 0.95 = 3 s
    clock = [] { return iterationDepth > 0 ? iterationDepth - 0.5 : 0.0; };
    testing::internal::CaptureStdout();
    Iterate();
    testing::internal::GetCapturedStdout();
    EXPECT_NEAR(searchTime, 3.0f, 1e-5);
    EXPECT_EQ(iterationDepth, 3);
    EXPECT_EQ(gameCount, 0) << "a move was played";
}

// The share of the allotment after which no new iteration starts follows the
// best move: two thirds, or a quarter more just after it changed, three
// quarters of that once it has stood for two iterations, half from four on.
TEST_F(TimeRulesTest, TheBestMovesStabilitySetsWhenTheDeepeningStops) {
    struct {
        double elapsed;
        int stable;
        bool changed, over;
    } const cases[] = {
        {1.99, 0, false, false}, {2.0, 1, false, true}, {2.49, 0, true, false},  {2.5, 0, true, true},
        {1.49, 2, false, false}, {1.5, 3, false, true}, {0.99, 4, false, false}, {1.0, 9, false, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IterationWouldOverrun(3.0f, c.elapsed, c.stable, c.changed), c.over)
            << c.elapsed << " " << c.stable << " " << c.changed;
}

// The deepening counts the iterations the best move stands through. Taking
// the checking queen with the pawn is the only good move from the first
// iteration on; iteration d ends at 0.22 d s of 3 s allotted. After the
// fifth, the move has stood for four and 1.1 s is past half the allotment:
// two thirds alone would have gone on to the tenth. The clock moves only
// between iterations, and these are too small to read it in between.
TEST_F(TimeRulesTest, AStableBestMoveEndsTheDeepeningEarly) {
    EngineFlags |= EF_TIME_CONTROL;
    SetPosition("4k3/8/8/8/8/2q5/1P6/4K3 w - - 0 1");
    outOfBookCount = 4;
    timeLeft[WHITE] = 61.9f;
    movesToGo[WHITE] = 19;
    clock = [] { return iterationDepth * 0.22; };
    Iterate();
    EXPECT_NEAR(searchTime, 3.0f, 1e-5);
    EXPECT_EQ(iterationDepth, 5);
    EXPECT_EQ(gameHistory[0].move & 0xFFF, MakeMoveCode(B2, C3) & 0xFFF);
}

// Without a time control (st), the soft limit ends the search inside the
// iteration that passes it; the hard limit would have waited for the clock to
// jump in the iteration after. The clock passes the soft limit in the first
// iteration from 4 on that reads it; its root moves score as well as the last
// iteration, so nothing but the clock decides.
TEST_F(TimeRulesTest, SoftLimitEndsTheSearchInsideAnIteration) {
    searchTime = 2.0f;
    polledFrom = 4;
    poll = [] { lastRootMoveScore = rootScore; };
    clock = [] {
        if (iterationDepth < 4) return iterationDepth * 0.4;
        return iterationDepth == firstPolled ? 2.5 : 100.0;
    };
    Iterate();
    EXPECT_GE(firstPolled, 4);
    EXPECT_EQ(iterationDepth, firstPolled);
    EXPECT_NEAR(gameHistory[0].thinkTime, 2.5, 1e-6);
}

// The hard limit ends the search whatever the scores say.
TEST_F(TimeRulesTest, HardLimitEndsTheSearch) {
    searchTime = 2.0f;
    moveTimeLimit = 0;
    // Only the hard limit (4 x 2 s) can stop the search.
    poll = FailLowAtEveryCheck;
    polledFrom = 4;
    clock = [] { return iterationDepth < 3 ? 0.0 : iterationDepth == 3 ? 5.0 : 8.0; };
    Iterate();
    EXPECT_GE(firstPolled, 4);
    EXPECT_EQ(iterationDepth, firstPolled);
    EXPECT_NEAR(gameHistory[0].thinkTime, 8.0, 1e-6);
}

// st N is N seconds a move exactly, as interfaces count it: the search that
// would go on to four times its soft limit stops short of N; a level or a
// new game lifts that limit again.
TEST_F(TimeRulesTest, SecondsPerMoveAreAHardLimit) {
    Level("st 10");
    SetSearchTimes(WHITE);
    EXPECT_FLOAT_EQ(searchTime, 9.0f);
    EXPECT_FLOAT_EQ(maxSearchTime, ClockCap(10.0f));
    poll = FailLowAtEveryCheck;
    polledFrom = 4;
    clock = [] { return iterationDepth < 3 ? 0.0 : iterationDepth == 3 ? 9.2 : 9.6; };
    Iterate();
    EXPECT_GE(firstPolled, 4);
    EXPECT_EQ(iterationDepth, firstPolled);
    EXPECT_LT(gameHistory[0].thinkTime, 10.0);

    Level("level 40 5 0");
    EXPECT_EQ(moveTimeLimit, 0.0f);
    Level("st 10");
    Level("new");
    EXPECT_EQ(moveTimeLimit, 0.0f);
}

// sd stops the deepening and leaves the clock running; a node limit stops
// the search at the poll that finds it passed.
TEST_F(TimeRulesTest, DepthAndNodeLimits) {
    EngineFlags |= EF_TIME_CONTROL;
    timeLeft[WHITE] = 300.0f;
    movesToGo[WHITE] = 30;
    depthLimit = 4;
    Iterate();
    EXPECT_EQ(iterationDepth, 4);
    EXPECT_EQ(searchDepth, 0);
    // The clock still runs: it stops a search that reaches its limit first.
    RetractMove(pos.sideToMove, &gameHistory[0].move);
    depthLimit = 6;
    clock = [] { return iterationDepth >= 3 ? 100.0 : 0.0; };
    iterationDepth = 0;
    Iterate();
    // The clock is read at polls that fall on a multiple of 1024 nodes: the
    // first one in iteration 3 or later ends the search.
    EXPECT_GE(iterationDepth, 3);
    EXPECT_LT(iterationDepth, 6);
    RetractMove(pos.sideToMove, &gameHistory[0].move);
    depthLimit = 0;
    clock = [] { return 0.0; };
    searchNodeLimit = 20000;
    Iterate();
    EXPECT_GE((uint32_t)(nodeCount + quiesceNodeCount), 20000u);
    EXPECT_LT((uint32_t)(nodeCount + quiesceNodeCount), 40000u);
}

// A ponder hit: the ponder search goes on as the engine's own search, its
// node count carrying on, under the clock, which pays only for the time
// after the hit.
TEST_F(TimeRulesTest, PonderHitContinuesTheSearch) {
    EngineFlags |= EF_TIME_CONTROL;
    timeLeft[WHITE] = 62.0f;
    movesToGo[WHITE] = 19;
    int32_t nodesAtHit = 0;
    int depthAtHit = 0;
    // Polls come every 1024 nodes, so a short iteration may see none: the
    // hit comes in the first one polled from iteration 4 on.
    poll = [&nodesAtHit, &depthAtHit] {
        if ((EngineFlags & EF_PONDER) && iterationDepth >= 4) {
            nodesAtHit = nodeCount;
            depthAtHit = iterationDepth;
            PonderHit();
        }
    };
    // The hit comes at 3.5 s or later; the search then uses what is left of its 3 s.
    clock = [] { return iterationDepth > 0 ? iterationDepth - 0.5 : 0.0; };
    EXPECT_EQ(Ponder(), 1);
    EXPECT_GT(nodesAtHit, 0);
    // A fresh search would count from nothing again; this one's count goes
    // on, though a hit at its iteration's last poll leaves nothing to add.
    EXPECT_GE(nodeCount, nodesAtHit) << "the same search, its count going on";
    EXPECT_EQ(iterationDepth, depthAtHit) << "the soft limit had passed: the iteration in progress is the last";
    EXPECT_EQ(gameCount, 0) << "the engine's move is played";
    EXPECT_FALSE(EngineFlags & EF_PONDER);
    EXPECT_TRUE(EngineFlags & EF_TIME_CONTROL);
    EXPECT_NEAR(gameHistory[0].thinkTime, 0.0, 1e-6) << "ponder time is not charged";
    EXPECT_FLOAT_EQ(timeLeft[WHITE], 62.0f);
    EXPECT_EQ(movesToGo[WHITE], 18);
}

// A ponder search stopped by any other move plays nothing and gives the
// flags back; the next search starts afresh.
TEST_F(TimeRulesTest, PonderMissStartsAfresh) {
    EngineFlags |= EF_TIME_CONTROL;
    const int32_t flags = EngineFlags;
    timeLeft[WHITE] = 62.0f;
    movesToGo[WHITE] = 19;
    poll = [] {
        if (iterationDepth >= 4) EngineFlags |= EF_TIMEOUT;
    };
    const Snapshot before = TakeSnapshot();
    EXPECT_EQ(Ponder(), 0);
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
    EXPECT_EQ(EngineFlags & ~EF_TIMEOUT, flags);
    poll = nullptr;
    depthLimit = 2;
    Iterate();
    EXPECT_EQ(iterationDepth, 2) << "a new deepening from depth 1";
    EXPECT_EQ(gameCount, 0);
}

// Pondering on a reply that would end the game leaves the real game going.
TEST_F(TimeRulesTest, PonderingOnAFinalPositionDoesNotEndTheGame) {
    for (const char *fen : {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"}) {
        SetPosition(fen);
        EXPECT_EQ(Ponder(), 0) << fen;
        EXPECT_FALSE(EngineFlags & EF_ENDED) << fen;
    }
}

// A search that the host abandons (force, new ... arrived) plays nothing.
TEST_F(TimeRulesTest, AbandonedSearchPlaysNothing) {
    searchTime = 100.0f;
    // From the third iteration on: one that falls between two polls must not
    // leave the search running on a clock that never moves.
    poll = [] {
        if (iterationDepth >= 3) {
            abandonSearch = 1;
            EngineFlags |= EF_TIMEOUT;
        }
    };
    const Snapshot before = TakeSnapshot();
    Iterate();
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
}

// A repeating control gives its time again once its last move is played.
TEST_F(TimeRulesTest, RepeatingControlAddsTheNextControlsTime) {
    Level("level 40 5 0");
    timeLeft[WHITE] = 10.0f;
    movesToGo[WHITE] = 1;
    ChargeClock(WHITE, 2.0);
    EXPECT_EQ(movesToGo[WHITE], 40);
    EXPECT_FLOAT_EQ(timeLeft[WHITE], 308.0f);
    Level("level 0 5 0");
    timeLeft[WHITE] = 10.0f;
    ChargeClock(WHITE, 2.0);
    EXPECT_FLOAT_EQ(timeLeft[WHITE], 8.0f) << "sudden death has no next control";
}

}  // namespace
