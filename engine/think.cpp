// Iterate, the engine's think-and-play entry: time allotment, the book, the
// iterative deepening inside an aspiration window with its stop rules,
// playing the move on the game, the clock, the report and the end of game.
#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/display.h"
#include "engine/flags.h"
#include "engine/attacks.h"
#include "engine/evaluate.h"
#include "engine/hashtable.h"
#include "engine/hooks.h"
#include "engine/host.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/search.h"

int analyzing;

namespace {

// The moves over which a control with an increment spreads its base time.
constexpr int INCREMENT_PLAN_MOVES = 20;

void ResetStatistics() {
    nodeCount = quiesceNodeCount = 0;
    evalCount = fullEvalCount = 0;
    repetitionCount = nullCutCount = futilityCutCount = reductionCount = 0;
    checkExtCount = recaptureExtCount = pawnExtCount = oneReplyExtCount = 0;
    horizonExtCount = mateExtCount = 0;
    ttProbeCount = ttHitCount = ttStoreCount = ttCollisionCount = 0;
    pawnProbeCount = pawnHitCount = 0;
    generatedCount = 0;
}

void FreshRootList() {
    plyStart[2] = plyStart[1];
    GenerateAllMoves(1);
    RemoveIllegalMoves(1);
}

void EndWithoutMove(const char *message) {
    if (!(EngineFlags & EF_ENDED)) SetComment("%s", message);
    EngineFlags |= EF_TIMEOUT | EF_ENDED;
}

void WriteLogHeader(int side) {
    const int32_t flags = EngineFlags;
    fprintf(logFile, "Entered Iterate() for %s.\n", (flags & EF_PONDER) ? "pondering" : "analyzing");
    fprintf(logFile, "Root = %d\t", rootScore);
    fprintf(logFile, "Phase = %d\t", gamePhase);
    if (searchDepth != 0)
        fprintf(logFile, "Depth = %d\n", searchDepth);
    else
        fprintf(logFile, "\nTime = %.2f, Max = %.2f, Left = %.2f, Moves= %d\n", searchTime, maxSearchTime,
                timeLeft[side], movesToGo[side]);
    if (flags & EF_POST) fputs("Ply   Time     Eval      Nodes   Principal-Variation\n", logFile);
}

void Deepen() {
    int score = rootScore;
    MoveCode lastBest = 0;
    int stable = 0;
    while (!(EngineFlags & EF_TIMEOUT)) {
        int alpha, beta;
        AspirationWindow(score, &alpha, &beta);
        iterationDepth++;
        rootBestScore = -32768;
        score = SearchRoot(iterationDepth, alpha, beta);
        if (score >= beta && score < 32767 && !(EngineFlags & EF_TIMEOUT)) {
            ShowThinking(rootMove, score, '+');
            rootBestScore = -32768;
            score = SearchRoot(iterationDepth, beta, 32767);
        } else if (score <= alpha && !(EngineFlags & EF_TIMEOUT)) {
            ShowThinking(rootMove, score, '-');
            rootBestScore = -32768;
            score = SearchRoot(iterationDepth, -32767, alpha);
        }
        ShowThinking(rootMove, score, '.');
        rootScore = score;
        if (iterationDone) iterationDone();

        const int32_t flags = EngineFlags;
        const bool changed = iterationDepth > 1 && rootMove != lastBest;
        stable = rootMove == lastBest ? stable + 1 : 0;
        lastBest = rootMove;
        // A new iteration would not finish in the time left. The clock is
        // read afresh: the search reads it only now and then, and a short
        // iteration may not have read it at all.
        if (searchDepth == 0 && (flags & EF_TIME_CONTROL)) {
            searchElapsed = ElapsedSince(searchStart);
            if (IterationWouldOverrun(searchTime, searchElapsed, stable, changed)) EngineFlags |= EF_TIMEOUT;
        }
        // A mate within the depth searched cannot be improved by going deeper.
        if (abs(score) + iterationDepth >= 32768) EngineFlags |= EF_TIMEOUT;
        if (!(flags & EF_PONDER) && searchDepth != 0 && iterationDepth >= searchDepth) break;
        if (!(flags & EF_PONDER) && depthLimit > 0 && iterationDepth >= depthLimit) break;
        if (PollPadButtons()) EngineFlags |= EF_TIMEOUT;
        if (iterationDepth >= MAX_ITERATION_DEPTH) break;
    }
}

void JudgeEndOfGame(int side) {
    FreshRootList();
    if (PlyMoveCount(1) == 0) {
        SetComment("%s", SquareAttacked(pos.kingSquare[side ^ 1], side) ? "Computer wins" : "Stalemate");
        EngineFlags |= EF_ENDED;
    }
    if (IsDrawn() || RepetitionCount() >= 2) {
        SetComment("Draw");
        EngineFlags |= EF_ENDED;
    }
}

}  // namespace

void (*iterationDone)() = nullptr;

TimeStamp SystemTime() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    return TimeStamp{(int)tv.tv_sec, (int)tv.tv_usec};
}

TimeStamp (*timeSource)() = SystemTime;

TimeStamp Now() { return timeSource(); }

double ElapsedSince(const TimeStamp &stamp) {
    const TimeStamp now = Now();
    return (now.microseconds - stamp.microseconds) * 0.000001 + (now.seconds - stamp.seconds);
}

void AspirationWindow(int score, int *alpha, int *beta) {
    if (score >= 32513) {
        *alpha = score - 1;
        *beta = 32767;
    } else if (score < -32512) {
        *alpha = -32767;
        *beta = score + 1;
    } else {
        *alpha = score - 75;
        *beta = score + 75;
    }
}

bool IterationWouldOverrun(float time, double elapsed, int stable, bool changed) {
    // A best move that has stood through several iterations is unlikely to
    // change in the next, so its time is better kept for later moves; one
    // that has just changed is worth a longer look.
    const float scale = stable >= 4 ? 0.5f : stable >= 2 ? 0.75f : changed ? 1.25f : 1.0f;
    return time * scale * 2.0f / 3.0f <= elapsed;
}

int SuddenDeathMoves(float left) { return (left <= 0.0f || left > 60.0f) ? 35 : 60; }

float AllotSearchTime(float left, int toGo, int suddenDeathControl, int outOfBook, float increment) {
    // The interface may leave no moves to go (a control just ended, or a
    // level given past its move count): the rest of the clock must then last
    // as a whole game would, not go into this one move.
    if (toGo < 1) toGo = SuddenDeathMoves(left);
    // Every move loses a little beyond its search (the clock is read only
    // every thousand nodes, the move still has to cross the pipe): a tenth
    // of a second a move to go, 2 s at most. A fixed reserve would eat a
    // short clock whole and send the moves out at depth 1, so it never takes
    // more than a tenth of what is left.
    float reserve = 0.1f * (float)toGo;
    if (reserve > 2.0f) reserve = 2.0f;
    if (reserve > left * 0.1f) reserve = left * 0.1f;
    if (reserve < 0.0f) reserve = 0.0f;
    // With an increment the clock would otherwise be spent down towards
    // nothing in a long game, where one stall of the machine loses on time:
    // the reserve stays at ten increments (2 s at most), which the
    // increments themselves refill when the clock dips into it.
    const float standing = increment * 10.0f < 2.0f ? increment * 10.0f : 2.0f;
    if (reserve < standing) reserve = standing;
    // Each move to come brings its increment back, so the base time can be
    // spread over fewer moves and the increment spent as it comes: planning
    // for the whole control would leave the base time unused.
    int plan = toGo;
    if (increment > 0 && plan > INCREMENT_PLAN_MOVES) plan = INCREMENT_PLAN_MOVES;
    float t = (left - reserve) / (float)plan * 0.95f;
    if (suddenDeathControl) t *= 0.92f;
    t += increment;
    // The first moves after the book face positions the book has not prepared.
    if (outOfBook < 4) t *= 1.5f;
    return t;
}

// The interface forfeits an engine whose clock reaches zero, and it reads the
// clock only after the move has crossed the pipe: a twentieth of what is left
// stays as a reserve for the moves still to come, 50 ms for the way there.
float ClockCap(float left) {
    const float cap = left - (left * 0.05f + 0.05f);
    return cap > 0.0f ? cap : 0.0f;
}

bool TimeIsUp(double elapsed, float soft, float hard, int bestScore, int lastMoveScore, int iterationScore,
              bool solving) {
    if (elapsed >= soft && (bestScore == -32768 || lastMoveScore >= iterationScore - 24 || solving)) return true;
    return elapsed >= hard;
}

namespace {

void LimitSearchTimes(float limit) {
    if (searchTime > limit) searchTime = limit;
    if (maxSearchTime > limit) maxSearchTime = limit;
}

}  // namespace

void SetSearchTimes(int side) {
    if (EngineFlags & EF_TIME_CONTROL) {
        // The engine's own count knows only the moves it played: after an
        // opening entered in force mode it would spend the rest of the
        // control too early and the next one's time on moves the interface
        // has already started a new control with. The side to move has made
        // half of the game's plies, rounded down.
        if (clockFromInterface && !suddenDeath && tcMinutes > 0 && tcMoves > 0)
            movesToGo[side] = tcMoves - ((gameCount + 1) / 2) % tcMoves;
        searchTime = AllotSearchTime(timeLeft[side], movesToGo[side], suddenDeath, outOfBookCount, tcIncrement);
        maxSearchTime = searchTime * 4.0f;
        // With more moves to make before the clock is refilled, one move
        // takes at most half of it: a search in trouble, going on to its hard
        // limit, must not leave the rest of the control nothing.
        const float cap = ClockCap(timeLeft[side]);
        LimitSearchTimes(!suddenDeath && movesToGo[side] == 1 ? cap : cap * 0.5f);
    } else {
        maxSearchTime = searchTime * 4.0f;
    }
    if (moveTimeLimit > 0.0f) LimitSearchTimes(moveTimeLimit);
}

void ChargeClock(int side, double elapsed) {
    if (suddenDeath) {
        movesToGo[side] = SuddenDeathMoves(timeLeft[side]);
    } else {
        movesToGo[side] -= 1;
    }
    timeLeft[side] = (float)(timeLeft[side] - elapsed);
    if (tcIncrement != 0) timeLeft[side] += tcIncrement;
    if (movesToGo[side] <= 0) {
        movesToGo[side] = tcMoves;
        // A repeating control gives its time again for the next moves.
        if (!suddenDeath) timeLeft[side] = (float)(timeLeft[side] + tcMinutes * 60.0);
    }
}

void Iterate() {
    const int side = pos.sideToMove;
    RecordRootState();
    for (int c = 0; c < 2; c++) maxPositionalScore[c] = lazyMargin[c] = LAZY_MARGIN_START;
    ResetStatistics();
    searchElapsed = 0;
    rootMaterialBalance = (int16_t)(pos.material[side] - pos.material[side ^ 1]);
    searchStart = Now();
    memset(historyTable, 0, sizeof historyTable);
    memset(killer1, 0, sizeof killer1);
    memset(killer2, 0, sizeof killer2);
    memset(counterMove, 0, sizeof counterMove);
    // The evasion scorer of the quiescence search reads the hash move of its
    // ply, which an earlier search may have left there.
    memset(hashMove, 0, sizeof hashMove);
    EngineFlags &= ~EF_TIMEOUT;
    abandonSearch = 0;
    rootMoveNumber = 0;
    ponderHitElapsed = 0;
    selectiveDepth = 0;

    SetSearchTimes(side);

    // The game record must hold the computer's move and, for the end-of-game
    // test, one reply; a game that long cannot go on.
    if (GameHistoryFull(2)) {
        EndWithoutMove("Game too long");
        return;
    }

    iterationDepth = 0;
    FreshRootList();
    ScoreRootMoves();
    inCheck[1] = SquareAttacked(pos.kingSquare[side], side ^ 1);

    if (PlyMoveCount(1) == 0) {
        // Analysing a finished game ends nothing: the game was over before.
        if (!analyzing) EndWithoutMove(inCheck[1] ? "Computer loses" : "Stalemate");
        return;
    }
    // Until the root search proves a move, the best-ordered one stands in, so
    // that a search stopped before any result still plays a legal move.
    PickBest(plyStart[1], 1);
    rootMove = plyStart[1]->move;
    // A forced move needs no search to be played, but analysis shows it.
    if (PlyMoveCount(1) == 1 && !analyzing) EngineFlags |= EF_TIMEOUT;

    rootScore = Evaluate(-32767, 32767);
    playedFromBook = 0;

    if (bookMode != 0 && !(EngineFlags & (EF_PONDER | EF_SOLVE)) && !analyzing && outOfBookCount < 4 &&
        bookLookupHook && bookLookupHook(0) == 0) {
        EngineFlags |= EF_TIMEOUT;
        outOfBookCount = 0;
        playedFromBook = 1;
    } else {
        outOfBookCount += 1;
    }

    if (logFile != stdout) WriteLogHeader(side);

    Deepen();

    searchElapsed = ElapsedSince(searchStart);
    if ((EngineFlags & EF_PONDER) || abandonSearch || analyzing) return;
    // After a ponder hit the clock pays only for what came after the hit.
    const double spent = searchElapsed - ponderHitElapsed;

    MoveToNotation(rootMove, 1);
    HistoryEntry &entry = gameHistory[gameCount + 1];
    snprintf(entry.text, sizeof entry.text, "%s", notationText);
    entry.thinkTime = (float)spent;
    MoveCode played = rootMove;
    ApplyMove(side, &played);

    if (EngineFlags & EF_TIME_CONTROL) ChargeClock(side, spent);

    if (EngineFlags & EF_XBOARD) {
        SetComment("My move is %s", MoveToCoordinates(rootMove));
    } else {
        if (!playedFromBook) WriteSearchStatistics();
        if (!(EngineFlags & EF_SOLVE)) WriteBoard();
        if (logFile != stdout) fprintf(logFile, "\nMy move is : %s\n", entry.text);
        fflush(logFile);
    }

    JudgeEndOfGame(side);
}

void Analyze() {
    const float savedTime = searchTime, savedMoveTime = moveTimeLimit;
    const int savedDepth = searchDepth, savedDepthLimit = depthLimit;
    const int savedOutOfBook = outOfBookCount;
    const int32_t savedTimeControl = EngineFlags & EF_TIME_CONTROL;
    const int32_t savedEnded = EngineFlags & EF_ENDED;
    // No limit of the game's settings (a time control, st, sd, depth) holds.
    EngineFlags &= ~EF_TIME_CONTROL;
    searchDepth = depthLimit = 0;
    moveTimeLimit = 0;
    // Beyond any clock check's reach: only EF_TIMEOUT from outside, a mate
    // found or the deepest iteration end it.
    searchTime = 1e9f;
    analyzing = 1;
    Iterate();
    analyzing = 0;
    searchTime = savedTime;
    moveTimeLimit = savedMoveTime;
    searchDepth = savedDepth;
    depthLimit = savedDepthLimit;
    outOfBookCount = savedOutOfBook;
    // One atomic operation each, so that Ctrl-C's bit is never lost.
    EngineFlags &= ~(EF_TIME_CONTROL | EF_ENDED);
    EngineFlags |= savedTimeControl | savedEnded;
}

namespace {

// What Ponder took away from the flags, for PonderHit to give back.
int32_t ponderTimeControl;
int ponderWasHit;

}  // namespace

int Ponder() {
    const int savedOutOfBook = outOfBookCount;
    const int32_t savedEnded = EngineFlags & EF_ENDED;
    ponderTimeControl = EngineFlags & EF_TIME_CONTROL;
    ponderWasHit = 0;
    EngineFlags &= ~EF_TIME_CONTROL;
    EngineFlags |= EF_PONDER;
    Iterate();
    if (ponderWasHit) return 1;
    // Only the bits it changed (an expected reply that ends the game does
    // not end the real one): whatever the commands read during the search
    // changed (post, hard, the clocks) stays.
    // One atomic operation each, so that Ctrl-C's bit is never lost.
    EngineFlags &= ~(EF_PONDER | EF_TIME_CONTROL | EF_ENDED);
    EngineFlags |= ponderTimeControl | savedEnded;
    outOfBookCount = savedOutOfBook;
    return 0;
}

void PonderHit() {
    if (!(EngineFlags & EF_PONDER)) return;
    ponderWasHit = 1;
    ponderHitElapsed = ElapsedSince(searchStart);
    EngineFlags &= ~EF_PONDER;
    EngineFlags |= ponderTimeControl;
    SetSearchTimes(rootSide);
}

BoardVerdict JudgeBoard() {
    FreshRootList();
    const int side = pos.sideToMove;
    if (PlyMoveCount(1) == 0) return SquareAttacked(pos.kingSquare[side], side ^ 1) ? BOARD_MATE : BOARD_STALEMATE;
    return IsDrawn() || RepetitionCount() >= 2 ? BOARD_DRAW : BOARD_PLAYS_ON;
}

MoveCode ExpectedReply() {
    int score = 0;
    MoveCode m = 0;
    if (!(EngineFlags & EF_USE_HASH) || TTProbe(pos.sideToMove, 0, 2, &score, &m) == 0 || m == 0) return 0;
    // Both key halves matched, but only a move of the legal list is played.
    FreshRootList();
    for (const MoveEntry *e = plyStart[1]; e < plyStart[2]; e++)
        if (MoveKey(e->move) == MoveKey(m)) return e->move;
    return 0;
}
