// Thinking lines (console, xboard and log forms) with the principal variation
// read back from the transposition table, and the statistics block printed
// after the computer's move.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/flags.h"
#include "engine/evaluate.h"
#include "engine/hashtable.h"
#include "engine/host.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/search.h"

namespace {

// Writes to standard output and, when a log file is open, to it as well.
void Both(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Both(const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    vprintf(format, args);
    if (logFile != stdout) vfprintf(logFile, format, copy);
    va_end(copy);
    va_end(args);
}

inline int MateDistance(int score) { return score > 0 ? (32769 - score) / 2 : (score + 32769) / 2; }

// The console head; `lead` is "\r" in console mode (on standard output and
// in the log alike) and "" in the log copy of an xboard line.
void WriteConsoleHead(FILE *f, const char *lead, char marker, double t, int score, long nodes) {
    if (score > 32512)
        fprintf(f, "%s%2d%c%7.2f  Mat%02d%10ld\t", lead, iterationDepth, marker, t, MateDistance(score), nodes);
    else if (score < -32512)
        fprintf(f, "%s%2d%c%7.2f -Mat%02d%10ld\t", lead, iterationDepth, marker, t, MateDistance(score), nodes);
    else
        fprintf(f, "%s%2d%c%7.2f%7d%10ld\t", lead, iterationDepth, marker, t, score, nodes);
}

// As xboard reads a thinking line: the time in hundredths of a second and a
// mate in N moves as 100000 + N (being mated: -100000 - N), so that the
// interface shows it as a mate.
void SetXboardHead(char marker, double t, int score, long nodes) {
    const long centiseconds = (long)(t * 100.0);
    const long shown = score > 32512    ? 100000L + MateDistance(score)
                       : score < -32512 ? -100000L - MateDistance(score)
                                        : score;
    SetComment("%d%c %ld %ld %ld\t", iterationDepth, marker, shown, centiseconds, nodes);
}

// Room for playing one more move of the variation, and for the notation of
// the move after it (which plays a copy and uses the next two list slots).
inline bool RoomForVariationPly(int n) { return n + 3 < MAX_PLY && gameCount + 3 < HISTORY_SIZE; }

// Plays the principal variation from the root, handing each move to `visit`
// at its ply while the position is still the one before it, then takes every
// move back.
template <typename Visit>
void WalkVariation(Visit visit) {
    MoveCode played[MAX_PLY];
    int count = 0;
    visit(rootMove, 1);
    played[count] = rootMove;
    ApplyMove(pos.sideToMove, &played[count]);
    count++;
    plyStart[3] = plyStart[2];
    GenerateAllMoves(2);
    if (EngineFlags & EF_USE_HASH) {
        for (int n = 2; RoomForVariationPly(n); n++) {
            MoveCode m;
            if (!TTBestMove(pos.sideToMove, n, rootBestScore, &m)) break;
            if (IsMateScore(rootBestScore) && 32769 - n == (rootBestScore < 0 ? -rootBestScore : rootBestScore)) break;
            if (RepetitionCount() != 0) break;
            // Both key halves matched, but a move that cannot be played here
            // would corrupt the position.
            if (!IsMoveValid(m)) break;
            visit(m, n);
            played[count] = m;
            if (!ApplyMove(pos.sideToMove, &played[count])) break;
            count++;
            plyStart[n + 2] = plyStart[n + 1];
            GenerateAllMoves(n + 1);
        }
    }
    while (count > 0) {
        count--;
        RetractMove(pos.sideToMove, &played[count]);
    }
}

void WriteVariation() {
    int width = -1;
    WalkVariation([&width](MoveCode m, int n) {
        if (width >= 32) {
            Both("\n\t\t\t\t");
            width = 0;
        }
        MoveToNotation(m, n);
        Both(" %s", notationText);
        width = (width < 0 ? 0 : width) + (int)strlen(notationText);
    });
    Both("\n");
    fflush(stdout);
    if (logFile != stdout) fflush(logFile);
}

void ReportVariation(char marker, double t, int score, long nodes) {
    MoveCode pv[MAX_PLY];
    int length = 0;
    if (marker == '.')
        WalkVariation([&](MoveCode m, int) { pv[length++] = m; });
    else
        pv[length++] = rootMove;
    thinkingWriter(ThinkingReport{iterationDepth, marker, score, t, nodes, pv, length});
}

}  // namespace

void (*thinkingWriter)(const ThinkingReport &) = nullptr;
void (*rootMoveWriter)(MoveCode, int) = nullptr;

void ShowThinking(MoveCode, int score, char marker) {
    const int32_t flags = EngineFlags;
    if (!(flags & EF_POST)) return;
    if (nodeCount < 500000 && (flags & EF_SOLVE)) return;
    if (iterationDepth == 1 && marker == '&') return;
    if ((flags & EF_XBOARD) && marker == '&') return;
    if (rootBestScore == -32768) return;

    searchElapsed = ElapsedSince(searchStart);
    const long nodes = (long)(uint32_t)(nodeCount + quiesceNodeCount);
    const double t = searchElapsed;
    if (thinkingWriter) {
        ReportVariation(marker, t, score, nodes);
        return;
    }
    if (!(flags & EF_XBOARD)) {
        WriteConsoleHead(stdout, "\r", marker, t, score, nodes);
        if (logFile != stdout) WriteConsoleHead(logFile, "\r", marker, t, score, nodes);
    } else {
        SetXboardHead(marker, t, score, nodes);
        if (thinkingNumbersOnStdout) fputs(lastComment, stdout);
        if (logFile != stdout) WriteConsoleHead(logFile, "", marker, t, score, nodes);
    }

    if (marker == '-') {
        Both("\n");
    } else if (marker == '+') {
        MoveToNotation(rootMove, 1);
        Both(" %s\n", notationText);
    } else {
        WriteVariation();
        return;
    }
    fflush(stdout);
    if (logFile != stdout) fflush(logFile);
}

void WriteSearchStatistics() {
    const uint32_t nodes = (uint32_t)nodeCount, qnodes = (uint32_t)quiesceNodeCount;
    const uint32_t rate = searchElapsed > 0 ? (uint32_t)((double)(nodes + qnodes) / searchElapsed) : 0;
    auto L = [](int32_t v) { return (long)v; };
    auto percent = [](int32_t part, int32_t whole) { return (long)((uint32_t)part * 100u / ((uint32_t)whole + 1u)); };
    fprintf(logFile, "\nTime = %.1f Rate=%ld Nodes=[%ld/%ld/%ld] GenCnt=%ld\n", searchElapsed, (long)rate, (long)nodes,
            (long)qnodes, (long)(uint32_t)(nodes + qnodes), L(generatedCount));
    fprintf(logFile, "Eval=[%ld/%ld] RptCnt=%ld NullCut=%ld FutlCut=%ld\n", L(fullEvalCount), L(evalCount),
            L(repetitionCount), L(nullCutCount), L(futilityCutCount));
    // The line keeps its king-threat field, though no extension counts one.
    fprintf(logFile, "Ext: Chk=%ld Recap=%ld Pawn=%ld OneRep=%ld Horz=%ld Mate=%ld KThrt=0\n", L(checkExtCount),
            L(recaptureExtCount), L(pawnExtCount), L(oneReplyExtCount), L(horizonExtCount), L(mateExtCount));
    fprintf(logFile, "Material=[%d/%d : %d/%d] ", pos.pieceMaterial[WHITE], pos.pieceMaterial[BLACK],
            pos.material[WHITE], pos.material[BLACK]);
    fprintf(logFile, "Lazy=[%d/%d] ", lazyMargin[WHITE], lazyMargin[BLACK]);
    fprintf(logFile, "MaxPosnScore=[%d/%d]\n", maxPositionalScore[WHITE], maxPositionalScore[BLACK]);
    fprintf(logFile, "Hash: Success=%ld%% Collision=%ld%% Pawn=%ld%%\n", percent(ttHitCount, ttProbeCount),
            percent(ttCollisionCount, ttStoreCount), percent(pawnHitCount, pawnProbeCount));
}
