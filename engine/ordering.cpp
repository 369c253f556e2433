// Move ordering: scorers for the root, capture and evasion lists, the
// one-at-a-time selection, and the staged picker of ordinary nodes (hash move,
// captures, killers, then quiet moves generated only when still needed).
#include <cassert>

#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/search.h"
#include "engine/see.h"

namespace {

// Moves from the rim towards the centre score higher.
inline int CentreTerm(MoveCode m) { return taxiDistance[MoveFrom(m)][D5] - taxiDistance[MoveTo(m)][E4]; }

// A pawn move to a square with no enemy pawn ahead on its own or the
// neighbouring files: the pawn is, or stays, passed.
inline bool PassedPawnAdvance(int side, MoveCode m) {
    return pieceOn[MoveFrom(m)] == PAWN && !(passedPawnMask[side][MoveTo(m)] & pos.pieces[side ^ 1][PAWN]);
}

// Where the losing captures of each ply lie, between the winning ones and
// the quiet moves.
MoveEntry *badCaptures[MAX_PLY], *badCapturesEnd[MAX_PLY];

inline bool HasRoom(MoveEntry *end) { return end < moveStack + MOVESTACK_SIZE; }

// Appends a move to the list of the ply; null when the stack is full.
MoveEntry *Append(int ply, MoveCode m) {
    MoveEntry *e = plyStart[ply + 1];
    if (!HasRoom(e)) return nullptr;
    e->move = m;
    e->score = 0;
    plyStart[ply + 1] = e + 1;
    return e;
}

// The counter move each ply tried before its quiet moves.
MoveCode counterTried[MAX_PLY];

// The counter move of the node's last move, unless it is already tried as
// the hash move or a killer.
MoveCode CounterMoveOf(int ply) {
    // A history just started (a set-up position) holds no last move.
    if (gameCount < 0) return 0;
    const MoveCode last = gameHistory[gameCount].move;
    if (last == 0 || last == MOVE_NULL) return 0;
    const MoveCode c = counterMove[pos.sideToMove][last & 0xFFF];
    return (c == hashMove[ply] || c == killer1[ply] || c == killer2[ply]) ? 0 : c;
}

// Brings the best entry from the cursor on to the cursor and advances it.
MoveEntry *TakeAtCursor(int ply) {
    MoveEntry *e = pickCursor[ply];
    PickBest(e, ply);
    pickCursor[ply] = e + 1;
    return e;
}

}  // namespace

void ScoreRootMoves() {
    const int side = pos.sideToMove;
    for (MoveEntry *e = plyStart[1]; e < plyStart[2]; e++) {
        const MoveCode m = e->move;
        const int to = MoveTo(m);
        const int a = PIECE_VALUE[pieceOn[MoveFrom(m)]];
        int score;
        if (pieceOn[to] == EMPTY && !MovePromotion(m)) {
            score = StaticExchange(m) - 3000;
        } else {
            const int v = PIECE_VALUE[pieceOn[to]];
            score = a < v ? v - 1000 - a : StaticExchange(m) - 1000;
        }
        score += CentreTerm(m);
        if (PassedPawnAdvance(side, m)) score += 50;
        e->score = score;
    }
}

void ScoreCaptures(int ply) {
    for (MoveEntry *e = plyStart[ply]; e < plyStart[ply + 1]; e++) {
        const MoveCode m = e->move;
        const int a = PIECE_VALUE[pieceOn[MoveFrom(m)]];
        const int v = PIECE_VALUE[pieceOn[MoveTo(m)]];
        if (a < v) {
            e->score = v - a;
        } else {
            const int s = StaticExchange(m);
            e->score = s < 0 ? -32767 : s;
        }
    }
}

void ScoreEvasions(int ply) {
    const int side = pos.sideToMove;
    for (MoveEntry *e = plyStart[ply]; e < plyStart[ply + 1]; e++) {
        const MoveCode m = e->move;
        const MoveCode k = MoveKey(m);
        const int to = MoveTo(m);
        int score = -32767;
        if (k == hashMove[ply]) {
            score = 0;
        } else if (pieceOn[to] == EMPTY && !MovePromotion(m)) {
            if (k == killer1[ply] || k == killer2[ply] || (ply > 2 && (k == killer1[ply - 2] || k == killer2[ply - 2])))
                score = -31767;
        } else {
            score =
                PIECE_VALUE[pieceOn[to]] + PIECE_VALUE[MovePromotion(m)] - 30767 - PIECE_VALUE[pieceOn[MoveFrom(m)]];
        }
        score += CentreTerm(m) + historyTable[side][m & 0xFFF];
        if (PassedPawnAdvance(side, m)) score += 50;
        e->score = score;
    }
}

void PickBest(MoveEntry *entry, int ply) { PickBestBefore(entry, plyStart[ply + 1]); }

void PickBestBefore(MoveEntry *entry, MoveEntry *end) {
    // Whether a score beats the best so far is a coin toss the processor
    // would mispredict at every move: the scan keeps to conditional moves.
    MoveEntry *best = entry;
    int bestScore = entry->score;
    for (MoveEntry *e = entry + 1; e < end; e++) {
        const int s = e->score;
        const bool better = s > bestScore;
        best = better ? e : best;
        bestScore = better ? s : bestScore;
    }
    if (best != entry) {
        const MoveEntry t = *entry;
        *entry = *best;
        *best = t;
    }
}

int NextMove(MoveEntry **out, int ply) {
    assert(ply >= 0 && ply + 1 < MAX_PLY);
    const int side = pos.sideToMove;
    switch (pickPhase[ply]) {
        case 1:
            plyStart[ply + 1] = plyStart[ply];
            pickPhase[ply] = 2;
            if (hashMove[ply] && IsMoveValid(hashMove[ply])) {
                if (MoveEntry *e = Append(ply, hashMove[ply])) {
                    *out = e;
                    return 1;
                }
            }
            [[fallthrough]];
        case 2: {
            MoveEntry *first = plyStart[ply + 1];
            pickCursor[ply] = first;
            pickPhase[ply] = 3;
            GenerateCaptures(ply);
            for (MoveEntry *e = first; e < plyStart[ply + 1]; e++)
                e->score = 12 * StaticExchange(e->move) + PIECE_VALUE[pieceOn[MoveTo(e->move)]];
        }
            [[fallthrough]];
        case 3:
            while (pickCursor[ply] < plyStart[ply + 1]) {
                MoveEntry *e = TakeAtCursor(ply);
                // A capture that loses material by exchange waits until the
                // killers and the quiet moves have been tried.
                if (e->score < 0) {
                    pickCursor[ply] = e;
                    break;
                }
                if (MoveKey(e->move) != hashMove[ply]) {
                    *out = e;
                    return 1;
                }
            }
            badCaptures[ply] = pickCursor[ply];
            badCapturesEnd[ply] = plyStart[ply + 1];
            [[fallthrough]];
        case 4:
            pickPhase[ply] = 5;
            if (killer1[ply] && killer1[ply] != hashMove[ply] && IsMoveValid(killer1[ply])) {
                if (MoveEntry *e = Append(ply, killer1[ply])) {
                    *out = e;
                    return 1;
                }
            }
            [[fallthrough]];
        case 5:
            pickPhase[ply] = 6;
            if (killer2[ply] && killer2[ply] != hashMove[ply] && IsMoveValid(killer2[ply])) {
                if (MoveEntry *e = Append(ply, killer2[ply])) {
                    *out = e;
                    return 1;
                }
            }
            [[fallthrough]];
        case 6: {
            // The quiet move that refuted the opponent's last move elsewhere.
            pickPhase[ply] = 7;
            // Kept for the quiet phase: the table may change below.
            const MoveCode c = counterTried[ply] = CounterMoveOf(ply);
            if (c && IsMoveValid(c)) {
                if (MoveEntry *e = Append(ply, c)) {
                    *out = e;
                    return 1;
                }
            }
        }
            [[fallthrough]];
        case 7: {
            MoveEntry *first = plyStart[ply + 1];
            pickCursor[ply] = first;
            pickPhase[ply] = 8;
            GenerateQuietMoves(ply);
            for (MoveEntry *e = first; e < plyStart[ply + 1]; e++) {
                const MoveCode m = e->move;
                e->score = historyTable[side][m & 0xFFF] + CentreTerm(m) + ((m & MOVE_CASTLE) ? 500 : 0);
            }
        }
            [[fallthrough]];
        case 8:
            while (pickCursor[ply] < plyStart[ply + 1]) {
                MoveEntry *e = TakeAtCursor(ply);
                const MoveCode k = MoveKey(e->move);
                if (k != hashMove[ply] && k != killer1[ply] && k != killer2[ply] && k != counterTried[ply]) {
                    *out = e;
                    return 1;
                }
            }
            pickPhase[ply] = 9;
            [[fallthrough]];
        case 9:
            // The losing captures, the least losing first.
            while (badCaptures[ply] < badCapturesEnd[ply]) {
                MoveEntry *e = badCaptures[ply]++;
                PickBestBefore(e, badCapturesEnd[ply]);
                if (MoveKey(e->move) != hashMove[ply]) {
                    *out = e;
                    return 1;
                }
            }
            return 0;
        default: return 0;
    }
}

int NextEvasion(MoveEntry **out, int ply) {
    if (pickPhase[ply] == 1) {
        pickCursor[ply] = plyStart[ply];
        pickPhase[ply] = 8;
    }
    if (pickPhase[ply] != 8 || pickCursor[ply] >= plyStart[ply + 1]) return 0;
    *out = TakeAtCursor(ply);
    return 1;
}
