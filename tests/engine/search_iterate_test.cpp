// Iterate (the think-and-play driver), the time allotment and the thinking
// output.
#include <gtest/gtest.h>

#include <cstring>

#include "book/book.h"
#include "engine/flags.h"
#include "engine/hashtable.h"
#include "engine/host.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/search.h"
#include "tests/support/engine_settings.h"
#include "tests/support/test_util.h"

namespace {

class IterateTest : public EngineSettingsTest {
  protected:
    void SetUp() override {
        EngineSettingsTest::SetUp();
        searchDepth = 4;
        lastComment[0] = 0;
        thinkingNumbersOnStdout = 0;
    }
    void TearDown() override {
        EngineSettingsTest::TearDown();
        suddenDeath = tcIncrement = tcMoves = 0;
        timeLeft[0] = timeLeft[1] = 0;
        movesToGo[0] = movesToGo[1] = 0;
        thinkingNumbersOnStdout = 0;
    }
};

TEST_F(IterateTest, NoLegalMoveEndsTheGameWithoutPlaying) {
    struct {
        const char *fen;
        const char *message;
    } const cases[] = {
        {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "Computer loses"},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "Stalemate"},
    };
    for (const auto &c : cases) {
        SetPosition(c.fen);
        const Snapshot before = TakeSnapshot();
        Iterate();
        EXPECT_STREQ(lastComment, c.message);
        EXPECT_EQ(EngineFlags & (EF_TIMEOUT | EF_ENDED), EF_TIMEOUT | EF_ENDED);
        EXPECT_EQ(Difference(before, TakeSnapshot()), "");
        // Already over: the same bits, no message.
        SetComment("unchanged");
        EngineFlags &= ~EF_TIMEOUT;
        Iterate();
        EXPECT_STREQ(lastComment, "unchanged");
        EXPECT_EQ(EngineFlags & (EF_TIMEOUT | EF_ENDED), EF_TIMEOUT | EF_ENDED);
    }
}

TEST_F(IterateTest, SingleLegalMoveIsPlayedAtOnce) {
    // The black king on h8 has only g8.
    SetPosition("7k/8/5K2/8/8/8/8/7R b - - 0 1");
    EngineFlags = EF_XBOARD | EF_USE_HASH | EF_USE_NULL | EF_POST;
    testing::internal::CaptureStdout();
    Iterate();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no thinking line";
    EXPECT_EQ(gameCount, 0);
    EXPECT_EQ(Coordinates(gameHistory[0].move), "h8g8");
    EXPECT_STREQ(gameHistory[0].text, notationText);
    EXPECT_STREQ(lastComment, "My move is h8g8");
    EXPECT_EQ(nodeCount, 0);
    EXPECT_EQ(iterationDepth, 0);
    EXPECT_GE(gameHistory[0].thinkTime, 0.0f);
    EXPECT_LT(gameHistory[0].thinkTime, 1.0f);

    // Outside xboard mode the statistics block is printed all the same.
    SetPosition("7k/8/5K2/8/8/8/8/7R b - - 0 1");
    EngineFlags = EF_USE_HASH | EF_USE_NULL;
    testing::internal::CaptureStdout();
    Iterate();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Nodes=[0/0/0] GenCnt=1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Ext: Chk=0 Recap=0 Pawn=0 OneRep=0 Horz=0 Mate=0 KThrt=0\n"), std::string::npos);
}

TEST_F(IterateTest, FixedDepthRunsExactlyThatManyIterations) {
    for (int depth : {1, 3, 5}) {
        SetPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
        searchDepth = depth;
        computerSide = WHITE;
        const Snapshot before = TakeSnapshot();
        Iterate();
        EXPECT_EQ(iterationDepth, depth);
        ASSERT_EQ(gameCount, 0);
        EXPECT_EQ(CheckPosition(), nullptr);
        RetractMove(pos.sideToMove, &gameHistory[0].move);
        EXPECT_EQ(Difference(before, TakeSnapshot()), "") << "the search leaves the position as it was";
    }
}

TEST_F(IterateTest, DeepeningStopsAtItsLimit) {
    // Bare kings: every node is a draw at once, so only the limit stops it.
    SetPosition("8/8/3k4/8/8/3K4/8/8 w - - 0 1");
    searchDepth = 200;
    Iterate();
    EXPECT_EQ(iterationDepth, MAX_ITERATION_DEPTH);
}

TEST_F(IterateTest, ThirdRepetitionIsADraw) {
    // The black king has one move in each position: h8 and g8 in turn.
    SetPosition("6k1/8/4N1P1/8/8/8/8/K4R2 b - - 0 1");
    Play({"g8h8", "a1b1", "h8g8", "b1a1", "g8h8", "a1b1", "h8g8", "b1a1", "g8h8", "a1b1"});
    EngineFlags &= ~EF_ENDED;
    Iterate();
    EXPECT_EQ(Coordinates(gameHistory[gameCount].move), "h8g8");
    EXPECT_EQ(RepetitionCount(), 2);
    EXPECT_STREQ(lastComment, "Draw");
    EXPECT_TRUE(EngineFlags & EF_ENDED);
}

TEST_F(IterateTest, FullGameRecordEndsTheGame) {
    SetPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    // No room for the move and the reply test: the game ends, nothing
    // played, and the message says why.
    gameCount = irreversibleAt = HISTORY_SIZE - 2;
    gameHistory[gameCount].move = MakeMoveCode(G8, F6);
    Iterate();
    EXPECT_EQ(gameCount, HISTORY_SIZE - 2);
    EXPECT_STREQ(lastComment, "Game too long");
    EXPECT_TRUE(EngineFlags & EF_ENDED);
    // Room for the move: the search scores the nodes it cannot extend.
    SetPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    gameCount = irreversibleAt = HISTORY_SIZE - 3;
    gameHistory[gameCount].move = MakeMoveCode(G8, F6);
    computerSide = WHITE;
    Iterate();
    EXPECT_EQ(gameCount, HISTORY_SIZE - 2);
    EXPECT_EQ(CheckPosition(), nullptr);
    SetPosition("8/8/3k4/8/8/3K4/8/8 w - - 0 1");
}

TEST_F(IterateTest, TimeAllotment) {
    // 302 s for 30 moves, not sudden death, well out of book, no increment.
    const float t = AllotSearchTime(302.0f, 30, 0, 4, 0);
    EXPECT_FLOAT_EQ(t, 9.5f);
    EXPECT_FLOAT_EQ(t * 4.0f, 38.0f);
    // Two thirds of 9.5 s is 6.33 s: an iteration ending at 6.4 s is the last.
    EXPECT_TRUE(IterationWouldOverrun(t, 6.4, 1, false));
    EXPECT_FALSE(IterationWouldOverrun(t, 6.3, 1, false));
    EXPECT_FLOAT_EQ(AllotSearchTime(302.0f, 30, 1, 4, 0), 9.5f * 0.92f);
    EXPECT_FLOAT_EQ(AllotSearchTime(302.0f, 30, 0, 3, 0), 9.5f * 1.5f);
    // The reserve: a tenth of a second a move to go, 2 s at most, and never
    // more than a tenth of the clock.
    EXPECT_FLOAT_EQ(AllotSearchTime(2.01f, 40, 0, 4, 0), (2.01f - 0.201f) / 40 * 0.95f);
    EXPECT_FLOAT_EQ(AllotSearchTime(1.9f, 2, 0, 4, 0), (1.9f - 0.19f) / 2 * 0.95f);
    EXPECT_FLOAT_EQ(AllotSearchTime(10.0f, 1, 0, 4, 0), (10.0f - 0.1f) * 0.95f);
    EXPECT_FLOAT_EQ(AllotSearchTime(-1.0f, 40, 0, 4, 0), -1.0f / 40 * 0.95f);
    // With an increment, the share of the clock is spread over 20 moves at
    // most, and the increment comes on top; the reserve stays at ten
    // increments, 2 s at most, however short the clock: never below the
    // increment while the clock holds the reserve, and less only inside it.
    EXPECT_FLOAT_EQ(AllotSearchTime(40.0f, 12, 0, 4, 12), (40.0f - 2.0f) / 12 * 0.95f + 12.0f);
    EXPECT_FLOAT_EQ(AllotSearchTime(302.0f, 30, 0, 4, 5), 300.0f / 20 * 0.95f + 5.0f);
    EXPECT_FLOAT_EQ(AllotSearchTime(2.0f, 40, 0, 4, 1), 1.0f);
    EXPECT_FLOAT_EQ(AllotSearchTime(1.0f, 40, 0, 4, 1), -1.0f / 20 * 0.95f + 1.0f);
    EXPECT_FLOAT_EQ(AllotSearchTime(4.0f, 60, 1, 4, 0.04f), 3.6f / 20 * 0.95f * 0.92f + 0.04f);
    // No moves to go counts as the moves left of a sudden-death control:
    // 60 with a minute or less on the clock, else 35.
    EXPECT_FLOAT_EQ(AllotSearchTime(12.0f, 0, 0, 4, 0), 10.8f / 60 * 0.95f);
    EXPECT_FLOAT_EQ(AllotSearchTime(12.0f, -3, 0, 4, 0), 10.8f / 60 * 0.95f);
    EXPECT_FLOAT_EQ(AllotSearchTime(72.0f, 0, 0, 4, 0), 70.0f / 35 * 0.95f);
}

TEST_F(IterateTest, ClockCharging) {
    suddenDeath = 1;
    struct {
        float left;
        int toGo;
    } const cases[] = {{45.5f, 60}, {75.0f, 35}, {0.0f, 35}};
    for (const auto &c : cases) {
        timeLeft[WHITE] = c.left;
        movesToGo[WHITE] = 7;
        ChargeClock(WHITE, 1.5);
        EXPECT_EQ(movesToGo[WHITE], c.toGo) << c.left;
        EXPECT_FLOAT_EQ(timeLeft[WHITE], c.left - 1.5f);
    }
    suddenDeath = 0;
    tcMoves = 40;
    tcIncrement = 3;
    timeLeft[BLACK] = 100.0f;
    movesToGo[BLACK] = 1;
    ChargeClock(BLACK, 10.0);
    EXPECT_FLOAT_EQ(timeLeft[BLACK], 93.0f);
    EXPECT_EQ(movesToGo[BLACK], 40) << "a new control, without extra time";
}

TEST_F(IterateTest, TimeControlChargesTheComputersClock) {
    SetPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    EngineFlags |= EF_TIME_CONTROL;
    searchDepth = 2;
    timeLeft[WHITE] = 302.0f;
    timeLeft[BLACK] = 50.0f;
    movesToGo[WHITE] = movesToGo[BLACK] = 30;
    outOfBookCount = 4;
    computerSide = WHITE;
    Iterate();
    EXPECT_FLOAT_EQ(searchTime, 9.5f);
    EXPECT_FLOAT_EQ(maxSearchTime, 38.0f);
    EXPECT_EQ(movesToGo[WHITE], 29);
    EXPECT_FLOAT_EQ(timeLeft[WHITE], 302.0f - gameHistory[0].thinkTime);
    EXPECT_EQ(movesToGo[BLACK], 30);
    EXPECT_EQ(outOfBookCount, 5);
}

TEST_F(IterateTest, AspirationWindow) {
    int alpha = 0, beta = 0;
    AspirationWindow(40, &alpha, &beta);
    EXPECT_EQ(alpha, -35);
    EXPECT_EQ(beta, 115);
    AspirationWindow(32760, &alpha, &beta);
    EXPECT_EQ(alpha, 32759);
    EXPECT_EQ(beta, 32767);
    AspirationWindow(-32760, &alpha, &beta);
    EXPECT_EQ(alpha, -32767);
    EXPECT_EQ(beta, -32759);
}

// ---- Thinking output -------------------------------------------------------

class ThinkingTest : public IterateTest {
  protected:
    // A root list, a root move and counters as a search would leave them.
    void Prepare(int32_t flags, int depth, int32_t nodes) {
        SetPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
        EngineFlags = flags;
        plyStart[2] = plyStart[1];
        GenerateLegalMoves(1);
        rootMove = MakeMoveCode(F1, B5);
        rootBestScore = 34;
        iterationDepth = depth;
        nodeCount = nodes;
        quiesceNodeCount = 0;
        searchStart = Now();
        searchElapsed = -1.0;
    }
    // The time column as the line just shown wrote it: 7 wide, 2 decimals.
    static std::string TimeColumn() {
        char text[32];
        snprintf(text, sizeof text, "%.2f", searchElapsed);
        return std::string(7 - strlen(text), ' ') + text;
    }
    // The root move as the thinking line writes it.
    static std::string RootText() {
        MoveToNotation(rootMove, 1);
        return notationText;
    }
    std::string Show(int score, char marker) {
        const Snapshot before = TakeSnapshot();
        testing::internal::CaptureStdout();
        ShowThinking(rootMove, score, marker);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Difference(before, TakeSnapshot()), "");
        return out;
    }
};

TEST_F(ThinkingTest, ConsoleLine) {
    Prepare(EF_POST, 5, 12345);
    const std::string out = Show(34, '.');
    EXPECT_EQ(out, "\r 5." + TimeColumn() + "     34     12345\t " + RootText() + "\n");
    EXPECT_GE(searchElapsed, 0.0);
}

TEST_F(ThinkingTest, MateDistances) {
    Prepare(EF_POST, 5, 12345);
    rootBestScore = 32765;
    EXPECT_NE(Show(32765, '.').find("  Mat02     12345\t"), std::string::npos);
    rootBestScore = -32765;
    EXPECT_NE(Show(-32765, '.').find(" -Mat02     12345\t"), std::string::npos);
    // xboard's form: a mate in N moves is 100000 + N, being mated -100000 - N.
    Prepare(EF_POST | EF_XBOARD, 5, 12345);
    rootBestScore = 32765;
    const std::string moves = Show(32765, '.');
    EXPECT_STREQ(lastComment, "5. 100002 0 12345\t");
    EXPECT_EQ(moves, " " + RootText() + "\n") << "only the moves on standard output";
    rootBestScore = -32765;
    Show(-32765, '.');
    EXPECT_STREQ(lastComment, "5. -100002 0 12345\t");
    rootBestScore = 32767;
    Show(32767, '.');
    EXPECT_STREQ(lastComment, "5. 100001 0 12345\t");
    // quornchess wants the whole line on standard output.
    thinkingNumbersOnStdout = 1;
    rootBestScore = 34;
    EXPECT_EQ(Show(34, '.'), "5. 34 0 12345\t " + RootText() + "\n");
    // The time in hundredths of a second: 1.25 s on a fixed clock.
    searchStart = TimeStamp{100, 0};
    timeSource = [] { return TimeStamp{101, 250000}; };
    EXPECT_EQ(Show(34, '.'), "5. 34 125 12345\t " + RootText() + "\n");
    timeSource = SystemTime;
}

TEST_F(ThinkingTest, WhenNothingIsPrinted) {
    Prepare(0, 5, 12345);
    EXPECT_EQ(Show(34, '.'), "");
    EXPECT_EQ(searchElapsed, -1.0) << "not sampled";
    Prepare(EF_POST | EF_SOLVE, 5, 499999);
    EXPECT_EQ(Show(34, '.'), "");
    Prepare(EF_POST | EF_SOLVE, 5, 500000);
    EXPECT_NE(Show(34, '.'), "");
    Prepare(EF_POST, 1, 10);
    EXPECT_EQ(Show(34, '&'), "");
    Prepare(EF_POST, 2, 10);
    EXPECT_NE(Show(34, '&'), "");
    Prepare(EF_POST | EF_XBOARD, 2, 10);
    EXPECT_EQ(Show(34, '&'), "");
    Prepare(EF_POST, 2, 10);
    rootBestScore = -32768;
    EXPECT_EQ(Show(34, '.'), "");
}

TEST_F(ThinkingTest, FailLinesShowNoVariation) {
    Prepare(EF_POST, 3, 77);
    std::string out = Show(-40, '-');
    EXPECT_EQ(out, "\r 3-" + TimeColumn() + "    -40        77\t\n");
    out = Show(140, '+');
    EXPECT_EQ(out, "\r 3+" + TimeColumn() + "    140        77\t " + RootText() + "\n");
}

TEST_F(ThinkingTest, VariationFromTheTableWrapsAfterThirtyTwoCharacters) {
    // A line of eighteen moves stored as the search would store it: each node
    // holds the score of its side to move, the root's score at odd plies.
    Prepare(EF_POST | EF_USE_HASH, 8, 100);
    ClearTransTables();
    const std::vector<std::string> line = {"f1b5", "a7a6", "b5a4", "g8f6", "e1g1", "f8e7", "f1e1", "b7b5", "a4b3",
                                           "d7d6", "c2c3", "e8g8", "h2h3", "c6a5", "b3c2", "c7c5", "d2d4", "d8c7"};
    std::vector<MoveCode> played;
    std::string expected;
    const int n = (int)line.size();
    for (int i = 0; i < n; i++) {
        MoveCode m = FindMove(line[i]);
        ASSERT_NE(m, 0) << line[i];
        if (i > 0) TTStore(pos.sideToMove, 3, i + 1, -100, 100, (i % 2) ? -34 : 34, m);
        plyStart[2] = plyStart[1] = moveStack;
        GenerateAllMoves(1);
        MoveToNotation(m, 1);
        expected += std::string(" ") + notationText;
        ApplyMove(pos.sideToMove, &m);
        played.push_back(m);
    }
    for (int i = n - 1; i >= 0; i--) RetractMove(pos.sideToMove, &played[i]);
    plyStart[2] = plyStart[1] = moveStack;
    GenerateLegalMoves(1);
    std::string out = Show(34, '.');
    // Each break comes after the move that took the text to 32 characters.
    size_t from = out.find('\t') + 1;
    const size_t head = from;
    int breaks = 0;
    for (size_t wrap; (wrap = out.find("\n\t\t\t\t", from)) != std::string::npos; breaks++) {
        int width = 0;
        for (size_t i = from; i < wrap; i++)
            if (out[i] != ' ') width++;
        EXPECT_GE(width, 32);
        out.erase(wrap, 5);
        from = wrap;
    }
    EXPECT_GE(breaks, 1);
    EXPECT_EQ(out.substr(head), expected + "\n");

    // Without the table only the root move is shown.
    EngineFlags = EF_POST;
    out = Show(34, '.');
    EXPECT_EQ(out, "\r 8." + TimeColumn() + "     34       100\t " + RootText() + "\n");
}

}  // namespace

namespace {

TEST_F(IterateTest, PonderPlaysNothingAndRestoresTheFlags) {
    // A mate in one ends the pondering by itself (a found mate stops it).
    SetPosition("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    EngineFlags = EF_XBOARD | EF_USE_HASH | EF_USE_NULL | EF_TIME_CONTROL;
    const int32_t flags = EngineFlags;
    outOfBookCount = 2;
    const Snapshot before = TakeSnapshot();
    EXPECT_EQ(Ponder(), 0);
    EXPECT_EQ(EngineFlags & ~EF_TIMEOUT, flags);
    EXPECT_EQ(outOfBookCount, 2);
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
    EXPECT_EQ(Coordinates(rootMove), "a1a8");
    EXPECT_EQ(rootScore, 32767);
}

// Runs one depth-2 search with a log file open; returns the log and what
// standard output received.
std::string IterateWithLog(int32_t flags, std::string *console) {
    SetPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    FILE *log = tmpfile();
    EXPECT_NE(log, nullptr);
    if (!log) return "";
    logFile = log;
    EngineFlags = flags;
    searchDepth = 2;
    computerSide = WHITE;
    testing::internal::CaptureStdout();
    Iterate();
    *console = testing::internal::GetCapturedStdout();
    logFile = stdout;
    rewind(log);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, log)) > 0;) text.append(buffer, n);
    fclose(log);
    return text;
}

TEST_F(IterateTest, ReportsGoToAnOpenLogFile) {
    std::string console;
    std::string text = IterateWithLog(EF_USE_HASH | EF_USE_NULL | EF_POST, &console);
    EXPECT_EQ(text.rfind("Entered Iterate() for analyzing.\nRoot = ", 0), 0u) << text;
    EXPECT_NE(text.find("\tDepth = 2\nPly   Time     Eval      Nodes   Principal-Variation\n"), std::string::npos);
    // The thinking lines as the console writes them, carriage return
    // included, then the statistics, the board and the move.
    EXPECT_NE(text.find("Variation\n\r 1."), std::string::npos) << text;
    EXPECT_NE(text.find("\nTime = "), std::string::npos);
    EXPECT_NE(text.find("\nMy move is : " + std::string(gameHistory[0].text) + "\n"), std::string::npos) << text;
    // The console keeps its own thinking lines, nothing of the report.
    EXPECT_NE(console.find("\r 1."), std::string::npos);
    EXPECT_EQ(console.find("Time = "), std::string::npos);

    // In xboard mode the log gets the console form without the carriage
    // return, and no report after the move.
    text = IterateWithLog(EF_XBOARD | EF_USE_HASH | EF_USE_NULL | EF_POST, &console);
    EXPECT_NE(text.find("Variation\n 1."), std::string::npos) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;
    EXPECT_EQ(text.find("\nTime = "), std::string::npos) << text;
}

}  // namespace
