// The principal-variation alpha-beta search: the root walk, the recursive
// search with its extensions, null move, futility pruning and draw detection,
// and the null move and repetition test it needs.
#include "engine/search.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/flags.h"
#include "engine/attacks.h"
#include "engine/evaluate.h"
#include "engine/hashtable.h"
#include "engine/host.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/see.h"

namespace {

inline bool TimedOut() { return (EngineFlags & EF_TIMEOUT) != 0; }

// What an interrupted node hands upward, so that the root receives its own
// best score whatever the parity of the ply the stop was seen at.
inline int InterruptedScore(int ply) { return (ply & 1) ? rootBestScore : -rootBestScore; }

inline int MaterialBalance(int side) { return pos.material[side] - pos.material[side ^ 1]; }

inline int Max(int a, int b) { return a > b ? a : b; }

// Whether a move just applied for `side` leaves the enemy king alone: it
// gives no check and creates no queen threat next to it. Only such a move
// may be pruned or reduced.
bool SparesTheKing(int side) {
    const int other = side ^ 1;
    return !SquareAttacked(pos.kingSquare[other], side) && !KingThreat(other);
}

// Whether a pseudo-legal move just applied for `side` may be skipped as futile:
// it leaves the material balance at least `margin` below `bound` and spares
// the enemy king.
bool FutileAfterMove(int side, int margin, int bound) {
    return MaterialBalance(side) + margin <= bound && SparesTheKing(side);
}

// How many plies less a late quiet move is searched with, growing with the
// logarithms of the depth left and of how late the move comes: the ordering
// put the moves most likely to matter first, and deep nodes can afford to
// look at the rest with less. The child keeps at least one ply.
struct ReductionTable {
    int8_t r[64][64];
    ReductionTable() {
        for (int d = 0; d < 64; d++)
            for (int m = 0; m < 64; m++) {
                int v = 0;
                if (d >= 3 && m >= 4) v = (int)(0.5 + std::log((double)d) * std::log((double)m) / 2.0);
                if (v > d - 2) v = d - 2;
                r[d][m] = (int8_t)(v < 0 ? 0 : v);
            }
    }
};
const ReductionTable reductions;

int LateMoveReduction(int depth, int moveNumber) {
    return reductions.r[depth < 63 ? depth : 63][moveNumber < 63 ? moveNumber : 63];
}

}  // namespace

// A node budget holds whatever the depth. On every 1024th value of `nodes`
// the host may look at its input, and the clock is read unless a fixed
// depth is set (a fixed-depth search is unlimited in time) or the search is
// pondering.
void ClockCheck(int32_t nodes) {
    if (searchNodeLimit > 0 && (int64_t)nodeCount + quiesceNodeCount >= searchNodeLimit) {
        EngineFlags |= EF_TIMEOUT;
        return;
    }
    if (nodes % 1024 != 0) return;
    PollHostInput();
    const int32_t flags = EngineFlags;
    if (flags & EF_PONDER) {
        if (PollPadButtons()) EngineFlags |= EF_TIMEOUT;
        return;
    }
    // A fixed depth knows no time, except the limit of a move, which holds
    // it too: the handheld must never think for minutes at a deep level.
    if (searchDepth != 0) {
        if (moveTimeLimit > 0.0f && ElapsedSince(searchStart) >= moveTimeLimit) EngineFlags |= EF_TIMEOUT;
        return;
    }
    searchElapsed = ElapsedSince(searchStart);
    if (TimeIsUp(searchElapsed, searchTime, maxSearchTime, rootBestScore, lastRootMoveScore, rootScore,
                 (flags & EF_SOLVE) != 0))
        EngineFlags |= EF_TIMEOUT;
}

int16_t RepetitionCount() {
    const int n = gameCount;
    if (n - 3 < irreversibleAt) return 0;
    int16_t count = 0;
    // A set-up position's clock reaches before the first entry of the history.
    for (int k = n - 3; k >= irreversibleAt && k >= 0; k -= 2)
        if (gameHistory[k].keyBefore == positionKey) count++;
    return count;
}

void MakeNullMove(int side) {
    gameCount++;
    HistoryEntry &h = gameHistory[gameCount];
    h.castleBefore = pos.castleRights;
    h.epBefore = pos.epSquare;
    h.keyBefore = positionKey;
    if (pos.epSquare != NO_SQUARE) positionKey ^= epCode[pos.epSquare];
    positionKey ^= sideCode;
    pos.sideToMove = (int16_t)(side ^ 1);
    h.move = MOVE_NULL;
    pos.epSquare = NO_SQUARE;
}

void UnmakeNullMove(int side) {
    const HistoryEntry &h = gameHistory[gameCount];
    pos.castleRights = h.castleBefore;
    positionKey = h.keyBefore;
    pos.epSquare = h.epBefore;
    gameCount--;
    pos.sideToMove = (int16_t)(side ^ 1);
}

int SearchRoot(int depth, int alpha, int beta) {
    const int side = pos.sideToMove;
    const int givenAlpha = alpha;
    inCheck[1] = SquareAttacked(pos.kingSquare[side], side ^ 1);
    if (inCheck[1]) {
        depth++;
        checkExtCount++;
    }
    int best = -32767;
    MoveEntry *bestEntry = nullptr;
    const int count = PlyMoveCount(1);
    for (MoveEntry *p = plyStart[1]; p < plyStart[2]; p++) {
        PickBest(p, 1);
        const int32_t flags = EngineFlags;
        if (!(flags & EF_XBOARD) && (flags & EF_POST) && (nodeCount >= 500000 || !(flags & EF_SOLVE))) {
            MoveToNotation(p->move, 1);
            printf("\r%2d.         %2d/%2d%10s    ", iterationDepth, (int)(p - plyStart[1]) + 1, count, notationText);
            fflush(stdout);
        }
        rootMoveSearched = p->move;
        rootMoveNumber = (int)(p - plyStart[1]) + 1;
        if (rootMoveWriter) rootMoveWriter(p->move, rootMoveNumber);
        // Iterate leaves room in the history for the root move and the
        // search guards every deeper node, so this cannot fail.
        if (!ApplyMove(side, &p->move)) break;
        nodeCount++;
        const uint32_t nodesBefore = (uint32_t)nodeCount;
        int s;
        if (p == plyStart[1]) {
            s = -Search(2, depth - 1, -beta, -alpha, 0);
            if (beta == 32767 && s <= alpha && !TimedOut()) {
                s = -Search(2, depth - 1, -32767, 32767, 0);
                alpha = -32767;
            }
        } else {
            alpha = Max(alpha, best);
            // A late quiet root move that gives no check is looked at less
            // deep first, as a principal node's late moves are (a ply less
            // than the table gives): it earns the full depth by beating the
            // best so far.
            int reduction = 0;
            if (!inCheck[1] && !(p->move & (MOVE_CAPTURE_MASK | MOVE_PROMO_MASK)) && SparesTheKing(side)) {
                reduction = LateMoveReduction(depth, rootMoveNumber) - 1;
                if (reduction > 0) reductionCount++;
            }
            int v = reduction > 0 ? Search(2, depth - 1 - reduction, -alpha - 1, -alpha, 2) : 0;
            if (reduction <= 0 || (-v > alpha && !TimedOut())) v = Search(2, depth - 1, -alpha - 1, -alpha, 2);
            s = -v;
            if (best < s && alpha < s && s < beta && !TimedOut()) s = -Search(2, depth - 1, -beta, v, 0);
        }
        RetractMove(side ^ 1, &p->move);
        // The score of an interrupted move proves nothing: keep the best move
        // proven so far.
        if (TimedOut()) return rootBestScore;
        // A move that fell short of the best is ordered for the next
        // iteration by the work its refutation took, below every move with
        // a score of its own: the harder a move was to refute, the likelier
        // it is to come back, and the fewer plies it is reduced by.
        p->score = s;
        if (p != plyStart[1] && s <= Max(alpha, best)) {
            // Counted apart from the sign, which a long analysis may wrap.
            const uint32_t work = ((uint32_t)nodeCount - nodesBefore) >> 6;
            p->score = -32766 + (int)(work < 2700 ? work : 2700);
        }
        lastRootMoveScore = s;
        if (s > best) {
            best = s;
            bestEntry = p;
            if (s > alpha) {
                rootMove = p->move;
                rootBestScore = s;
                if (s >= beta) break;
                ShowThinking(rootMove, s, '&');
            }
        }
        ClockCheck(nodeCount);
        if (best == 32767) return best;
    }
    if (best > givenAlpha && bestEntry) {
        historyTable[side][bestEntry->move & 0xFFF] += depth * depth;
    } else if (plyStart[1] < plyStart[2]) {
        plyStart[1]->score = givenAlpha;
    }
    rootBestScore = best;
    return best;
}

int Search(int ply, int depth, int alpha, int beta, int nullOk) {
    const int side = pos.sideToMove, other = side ^ 1;
    TTPrefetch(side, positionKey);
    // A node too deep for the per-ply tables, or without room in the game
    // history for one more move, is scored statically.
    if (ply > selectiveDepth) selectiveDepth = ply;
    if (ply >= LAST_SEARCH_PLY || gameCount + 2 >= HISTORY_SIZE) return Evaluate(alpha, beta);
    // Debug builds recompute the incremental state now and then.
    assert((nodeCount & 255) != 0 || CheckPosition() == nullptr);
    if (IsDrawn()) return 0;
    if (gameCount > irreversibleAt + 2 && RepetitionCount() != 0) {
        repetitionCount++;
        return 0;
    }
    bool extended = false;
    int evasions = 0;
    inCheck[ply] = SquareAttacked(pos.kingSquare[side], other);
    if (inCheck[ply]) {
        plyStart[ply + 1] = plyStart[ply];
        GenerateEvasions(ply);
        evasions = PlyMoveCount(ply);
        if (evasions == 0) return ply - 32769;
        if (evasions == 1) {
            depth++;
            oneReplyExtCount++;
            extended = true;
        }
    }
    if (ply + rootBestScore >= 32767) return MaterialBalance(side);

    const MoveCode last = gameHistory[gameCount].move;
    const int lastTo = MoveTo(last);
    const int prevTo = gameCount >= 1 ? MoveTo(gameHistory[gameCount - 1].move) : 0;
    bool nullAllowed = true;

    // A checking move whose piece is then simply taken, undefended or by a
    // cheaper man, proves nothing a deeper look would change: only the other
    // checks are extended. The node holds its last move's piece, so its
    // square is never empty here.
    bool checkerHangs = false;
    if (inCheck[ply]) {
        const Bitboard takers = AttackersOf(lastTo, side);
        if (takers) {
            const int value = PIECE_VALUE[pieceOn[lastTo]];
            Bitboard cheaper = 0;
            for (int k = PAWN; k < KING; k++)
                if (PIECE_VALUE[k] < value) cheaper |= pos.pieces[side][k];
            checkerHangs = (takers & cheaper) || !SquareAttacked(lastTo, other);
        }
    }
    if (inCheck[ply] && ply <= 2 * iterationDepth && !checkerHangs) {
        depth++;
        checkExtCount++;
        extended = true;
    } else if (last & MOVE_PROMO_MASK) {
        depth++;
        pawnExtCount++;
        extended = true;
    } else if ((last & MOVE_CAPTURE_MASK) && lastTo == prevTo && MaterialBalance(computerSide) == rootMaterialBalance) {
        // A capture of the man that moved just before, which brings the
        // material back to where it stood at the root: the exchange is
        // over, and its outcome deserves the ply it took. A capture
        // elsewhere that happens to even the count settles nothing.
        depth++;
        recaptureExtCount++;
        extended = true;
    }
    // The opponent answered a check by interposing an undefended piece.
    if (ply >= 3 && inCheck[ply - 1] && pieceOn[lastTo] != KING && lastTo != prevTo && !SquareAttacked(lastTo, other)) {
        depth++;
        horizonExtCount++;
        extended = true;
    }

    if (depth <= 0) return Quiesce(ply, alpha, beta);

    hashMove[ply] = 0;
    if (EngineFlags & EF_USE_HASH) {
        int score = 0;
        MoveCode move = 0;
        const int r = TTProbe(side, depth, ply, &score, &move);
        if (r != 0) {
            hashMove[ply] = MoveKey(move);
            switch (r) {
                case 1: return score;
                case 2: alpha = score; break;
                case 3:
                    if (score < beta) beta = score;
                    nullAllowed = false;
                    break;
                case 5: hashMove[ply] = 0; break;
                default: break;
            }
            if (alpha >= beta) return score;
        }
    }

    if (ply >= 5 && inCheck[ply - 2] && inCheck[ply - 4]) nullAllowed = false;

    // A node deep enough that earlier iterations should have left it a best
    // move, yet holds none, is one they never reached: it is searched a ply
    // shallower, and the next iteration brings it its move.
    if ((EngineFlags & EF_USE_HASH) && hashMove[ply] == 0 && depth >= 4 && !inCheck[ply]) depth--;

    // Near the horizon, a node that expects no cut and whose static score
    // stands far enough above beta fails high without a move searched: no
    // quiet reply found in the plies left would take back that much.
    if (nullOk != 0 && !extended && !inCheck[ply] && depth <= 4 && beta > ply - 32000 && beta < 32000 - ply &&
        pos.pieceMaterial[side] >= 351) {
        const int margin = 120 * depth;
        const int eval = Evaluate(beta + margin - 1, beta + margin);
        if (eval - margin >= beta) return eval - margin;
    }

    if ((EngineFlags & EF_USE_NULL) && last != MOVE_NULL && depth != 1 && nullOk != 0 && !inCheck[ply] &&
        pos.material[side] + 99 - pos.material[other] >= beta && beta >= ply - 32766 && nullAllowed &&
        pos.pieceMaterial[side] >= 351) {
        plyStart[ply + 1] = plyStart[ply];
        MakeNullMove(side);
        const int v = Search(ply + 1, depth - 3, -beta, 1 - beta, nullOk);
        UnmakeNullMove(other);
        if (TimedOut()) return InterruptedScore(ply);
        const int s = -v;
        if (s >= beta) {
            nullCutCount++;
            return s;
        }
        // Passing loses to a mate although we stand above beta in material.
        if (depth >= 4 && beta < MaterialBalance(side) && s < -32510) {
            depth++;
            extended = true;
            mateExtCount++;
        }
    }

    // A hash move that stands alone earns a ply more: every other move,
    // searched to half the depth, falls short of its stored score by a
    // margin, so the line hangs on it and a deeper look at it pays.
    bool singular = false;
    if (depth >= 8 && !inCheck[ply] && hashMove[ply] != 0 && (EngineFlags & EF_USE_HASH)) {
        int stored = 0;
        MoveCode storedMove = 0;
        const int r = TTProbe(side, depth - 3, ply, &stored, &storedMove);
        if ((r == 1 || r == 2) && stored > -32000 && stored < 32000) {
            const int bound = stored - 2 * depth;
            bool alone = true, hashSeen = false;
            pickPhase[ply] = 1;
            MoveEntry *e = nullptr;
            while (NextMove(&e, ply)) {
                if (MoveKey(e->move) == hashMove[ply]) {
                    hashSeen = true;
                    continue;
                }
                ApplyMove(side, &e->move);
                nodeCount++;
                if (SquareAttacked(pos.kingSquare[side], other)) {
                    RetractMove(other, &e->move);
                    continue;
                }
                gameHistory[gameCount + 1].move = 0;
                const int v = -Search(ply + 1, depth / 2 - 1, -bound, 1 - bound, 2);
                RetractMove(other, &e->move);
                if (TimedOut()) return InterruptedScore(ply);
                if (v >= bound) {
                    alone = false;
                    break;
                }
            }
            singular = alone && hashSeen;
        }
    }

    if (inCheck[ply] && evasions > 1) ScoreEvasions(ply);
    pickPhase[ply] = 1;
    const bool evading = inCheck[ply] != 0;
    MoveEntry *e = nullptr;
    auto next = [&]() { return evading ? NextEvasion(&e, ply) : NextMove(&e, ply); };

    const int M = maxPositionalScore[side];
    const int balance = MaterialBalance(side);
    int margin = Max(M, 300);
    bool futile = false;
    if (extended) {
        futile = nullOk != 0 && depth == 1 && alpha >= balance + margin;
    } else if (nullOk != 0) {
        if (depth == 3 && alpha >= balance + Max(M, 1100)) depth = 2;
        if (depth == 2) {
            if (alpha >= balance + Max(M, 550)) {
                margin = Max(M, 550);
                futile = true;
            }
        } else if (depth == 1) {
            futile = alpha >= balance + margin;
        }
    }

    // The first legal, non-futile move.
    int skipped = 0;
    bool found = false;
    while (next()) {
        ApplyMove(side, &e->move);
        nodeCount++;
        if (SquareAttacked(pos.kingSquare[side], other)) {
            RetractMove(other, &e->move);
            continue;
        }
        if (futile && FutileAfterMove(side, margin, alpha)) {
            RetractMove(other, &e->move);
            skipped++;
            continue;
        }
        found = true;
        break;
    }
    if (!found) return skipped ? Evaluate(alpha, beta) : 0;

    int childNull = nullOk == 0 ? 0 : nullOk == 2 ? 1 : 2;
    const int firstDepth = singular && MoveKey(e->move) == hashMove[ply] ? depth : depth - 1;
    int s = -Search(ply + 1, firstDepth, -beta, -alpha, childNull);
    RetractMove(other, &e->move);
    if (TimedOut()) return InterruptedScore(ply);
    int best = Max(s, -32767);
    MoveCode bestMove = e->move;
    int movesSearched = 1;

    if (s < beta) {
        for (;;) {
            if (TimedOut()) return InterruptedScore(ply);
            ClockCheck(nodeCount);
            if (best + ply == 32768) break;
            if (!next()) break;
            // Near the horizon of a node that expects no cut, a late quiet
            // move that puts its piece where the exchange loses it is left
            // out, unless it gives check: too few plies remain to show what
            // the sacrifice would buy.
            const bool lateQuiet = pickPhase[ply] == 8 && !(e->move & (MOVE_CAPTURE_MASK | MOVE_PROMO_MASK));
            // The exchange is worked out only once the move has proved legal
            // and not futile, on the position after it.
            const bool mayLosePiece = nullOk != 0 && !extended && !inCheck[ply] && depth <= 3 && lateQuiet;
            ApplyMove(side, &e->move);
            nodeCount++;
            if (SquareAttacked(pos.kingSquare[side], other)) {
                RetractMove(other, &e->move);
                continue;
            }
            if ((futile && FutileAfterMove(side, margin, Max(alpha, best))) ||
                (mayLosePiece && !SquareAttacked(pos.kingSquare[other], side) && QuietMoveLoses(MoveTo(e->move)))) {
                RetractMove(other, &e->move);
                futilityCutCount++;
                nodeCount--;
                continue;
            }
            nodeCount++;
            movesSearched++;
            if (childNull == 0) childNull = 2;
            // In a node not in check, a quiet move the picker found only
            // after the hash move, the captures and the killers, that gives
            // no check and threatens no king, is searched less deep first; it
            // earns the full depth only by beating the best so far. A
            // principal node reduces a ply less: its moves are the likeliest
            // to change the line played. An extended node reduces too: its
            // extension pays for the line that led to it, not for every
            // quiet move in it. Evasions are too few to be sure of.
            int reduction = 0;
            if (!inCheck[ply] && pickPhase[ply] == 8 && !(e->move & (MOVE_CAPTURE_MASK | MOVE_PROMO_MASK)))
                reduction = LateMoveReduction(depth, movesSearched);
            // The king is looked at only for a move the table reduces: near
            // the horizon none is, and the test would be wasted there.
            if (reduction > 0 && !SparesTheKing(side)) reduction = 0;
            if (nullOk == 0 && reduction > 0) reduction--;
            // Further from the horizon a move that puts its piece where the
            // exchange loses it is searched, but a ply shallower than the
            // other late moves: the sacrifice that pays is rare, and it still
            // earns the full depth by beating alpha.
            if (reduction > 0 && depth >= 4 && QuietMoveLoses(MoveTo(e->move))) reduction++;
            if (reduction > 0) reductionCount++;
            // The child's slot in the history tells afterwards whether the
            // child's last act was a null move; it must not hold a stale one
            // from an earlier line.
            gameHistory[gameCount + 1].move = 0;
            const int a = Max(alpha, best);
            int v = Search(ply + 1, depth - 1 - reduction, -a - 1, -a, childNull);
            if (reduction > 0 && -v > a && !TimedOut()) {
                gameHistory[gameCount + 1].move = 0;
                v = Search(ply + 1, depth - 1, -a - 1, -a, childNull);
            }
            s = -v;
            if (s > best && !TimedOut()) {
                if (nullOk == 0) childNull = 0;
                if (a < s && s < beta) s = -Search(ply + 1, depth - 1, -beta, v, childNull);
                // The null-window result came through a null move below: in a
                // principal node, verify it with an open upper bound.
                if (nullOk == 0 && s <= a && gameHistory[gameCount + 1].move == MOVE_NULL && !TimedOut())
                    s = -Search(ply + 1, depth - 1, -a, 32767, 0);
            }
            RetractMove(other, &e->move);
            if (TimedOut()) return InterruptedScore(ply);
            if (s > best) {
                best = s;
                bestMove = e->move;
                if (s >= beta) break;
            }
        }
    }

    if (TimedOut()) return InterruptedScore(ply);
    if (EngineFlags & EF_USE_HASH) TTStore(side, depth, ply, alpha, beta, best, bestMove);
    if (alpha < best) {
        historyTable[side][bestMove & 0xFFF] += depth * depth;
        if (!(bestMove & 0x3F000)) {
            // The newest cut comes first: a killer found in a line long left
            // behind would otherwise hold the first place for the whole move.
            const MoveCode k = MoveKey(bestMove);
            if (killer1[ply] != k) {
                killer2[ply] = killer1[ply];
                killer1[ply] = k;
            }
            if (last != 0 && last != MOVE_NULL) counterMove[side][last & 0xFFF] = k;
        }
    }
    return best;
}
