// The quiescence search: captures (and every evasion when in check) until the
// position is quiet, so that the static score is never taken mid-exchange.
#include "engine/flags.h"
#include "engine/attacks.h"
#include "engine/evaluate.h"
#include "engine/hashtable.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/search.h"
#include "engine/see.h"

int Quiesce(int ply, int alpha, int beta) {
    const int side = pos.sideToMove, other = side ^ 1;
    TTPrefetch(side, positionKey);
    if (ply > selectiveDepth) selectiveDepth = ply;
    if (ply >= LAST_SEARCH_PLY || gameCount + 2 >= HISTORY_SIZE) return Evaluate(alpha, beta);
    if (IsDrawn()) return 0;
    const bool check = SquareAttacked(pos.kingSquare[side], other);
    inCheck[ply] = check;
    int best = Evaluate(alpha, beta);
    plyStart[ply + 1] = plyStart[ply];
    if (best >= beta) {
        if (!check) return best;
        GenerateEvasions(ply);
        return PlyMoveCount(ply) == 0 ? ply - 32769 : best;
    }
    if (check) {
        GenerateEvasions(ply);
        if (PlyMoveCount(ply) == 0) return ply - 32769;
        ScoreEvasions(ply);
    } else {
        GenerateCaptures(ply);
        if (PlyMoveCount(ply) == 0) return best;
        ScoreCaptures(ply);
    }
    int a = alpha > best ? alpha : best;
    // Fixed here: a capture that cannot bring the score to within 150 of the
    // bound is not worth trying, however alpha rises later.
    const int delta = a - best - 150 > 0 ? a - best - 150 : 0;
    MoveCode bestMove = 0;
    for (MoveEntry *p = plyStart[ply]; p < plyStart[ply + 1]; p++) {
        PickBest(p, ply);
        if (p->score == -32767) continue;
        // The order's score of a capture is its exchange, or for a piece
        // taken by a cheaper one (promotions aside) a floor under it: only
        // a capture that score leaves below the bound needs the exchange
        // worked out again.
        if (!check && (p->score < delta || MovePromotion(p->move)) && StaticExchange(p->move) < delta) continue;
        ApplyMove(side, &p->move);
        quiesceNodeCount++;
        // Capture sequences can hold the search here for a long time: the
        // clock is read on these nodes' own count as well.
        ClockCheck(quiesceNodeCount);
        if (SquareAttacked(pos.kingSquare[side], other)) {
            RetractMove(other, &p->move);
            continue;
        }
        const int s = -Quiesce(ply + 1, -beta, -a);
        RetractMove(other, &p->move);
        // A stopped search proves nothing: no result to store, and the
        // callers unwind at once.
        if (EngineFlags & EF_TIMEOUT) return best;
        if (s > best) {
            best = s;
            bestMove = p->move;
            if (s > a) a = s;
            if (s >= beta) break;
        }
    }
    if ((EngineFlags & EF_USE_HASH) && bestMove) TTStore(side, 0, ply, alpha, beta, best, bestMove);
    return best;
}
