// ApplyMove and RetractMove: incremental upkeep of every position field.
#include "engine/makemove.h"

#include <cassert>
#include <cstdlib>

#include "engine/position.h"

namespace {

// Expects from occupied and to empty in the rotated boards. XOR flips both squares, so the same
// call with the squares swapped undoes it.
inline void MoveRotated(int from, int to) {
    pos.allPieces90 ^= bitMask[map90[from]] | bitMask[map90[to]];
    pos.allPieces45 ^= bitMask[map45[from]] | bitMask[map45[to]];
    pos.allPieces315 ^= bitMask[map315[from]] | bitMask[map315[to]];
}

// Flips a single square, for the cases where only one square changes occupancy: the origin of a
// capture and the victim of an en passant capture.
inline void ToggleRotated(int s) {
    pos.allPieces90 ^= bitMask[map90[s]];
    pos.allPieces45 ^= bitMask[map45[s]];
    pos.allPieces315 ^= bitMask[map315[s]];
}

// The corner squares whose rook carries a castling right, and the right.
inline void DropRookRight(int corner, int kingSideCorner, int queenSideCorner, int kingSideRight,
                          int queenSideRight) {
    if (corner == kingSideCorner) {
        // The key may lose the right's code only while the right is held. A rook leaving h1 for a
        // second time would otherwise XOR the code back in.
        if (pos.castleRights & kingSideRight) {
            positionKey ^= castleCode[kingSideRight == CASTLE_WK ? 0 : 2];
            pos.castleRights &= ~kingSideRight;
        }
    } else if (corner == queenSideCorner) {
        if (pos.castleRights & queenSideRight) {
            positionKey ^= castleCode[queenSideRight == CASTLE_WQ ? 1 : 3];
            pos.castleRights &= ~queenSideRight;
        }
    }
}

}  // namespace

int ApplyMove(int s, MoveCode *m) {
    // gameCount is the index of the last recorded move and is negative when there is none, so this
    // move takes entry gameCount + 1. The test comes before the first write, so a refused move
    // needs no undoing.
    if (gameCount + 1 >= HISTORY_SIZE) return 0;
    const int f = MoveFrom(*m), t = MoveTo(*m);
    const int k = pieceOn[f], x = pieceOn[t], o = s ^ 1;
    assert(s == pos.sideToMove && k != EMPTY && (pos.sidePieces[s] & bitMask[f]));
    assert(!(pos.sidePieces[s] & bitMask[t]));
    HistoryEntry &h = gameHistory[gameCount + 1];

    pos.pieces[s][k] ^= bitMask[f] | bitMask[t];
    pos.sidePieces[s] ^= bitMask[f] | bitMask[t];
    if (x == EMPTY) MoveRotated(f, t);
    else ToggleRotated(f);  // t stays occupied

    // Saved before anything below overwrites them. The move code alone cannot give these values
    // back, so RetractMove copies them from the entry.
    h.epBefore = pos.epSquare;
    h.castleBefore = pos.castleRights;
    h.irreversibleBefore = (int16_t)irreversibleAt;
    h.destCountBefore = (int16_t)moveCountOn[t];
    h.keyBefore = positionKey;
    h.pawnKeyBefore = pawnKey;
    // A comment of a move taken back dies with the entry's reuse.
    if (h.comment) {
        free(h.comment);
        h.comment = nullptr;
    }

    // The count travels with the piece. A victim's count on t is overwritten here and survives
    // only in destCountBefore.
    moveCountOn[t] = moveCountOn[f] + 1;
    moveCountOn[f] = 0;
    pieceOn[f] = EMPTY;
    pieceOn[t] = k;
    gameCount++;

    // The old en passant code must leave the key while epSquare still holds the old square.
    if (pos.epSquare != NO_SQUARE) positionKey ^= epCode[pos.epSquare];
    positionKey ^= pieceCode[s][k][f] ^ pieceCode[s][k][t];
    if (k == KING) pos.kingSquare[s] = (int16_t)t;
    else if (k == PAWN) pawnKey ^= pieceCode[s][PAWN][f] ^ pieceCode[s][PAWN][t];

    if (x != EMPTY) {
        captureCount[s]++;
        pos.pieces[o][x] &= bitClear[t];
        pos.sidePieces[o] &= bitClear[t];
        positionKey ^= pieceCode[o][x][t];
        *m = (*m & ~MOVE_CAPTURE_MASK) | (x << 15);
        // Pawns count in material but not in pieceMaterial, and only pawns enter pawnKey.
        if (x == PAWN) {
            pos.material[o] -= 100;
            pawnKey ^= pieceCode[o][PAWN][t];
        } else {
            pos.material[o] -= (int16_t)PIECE_VALUE[x];
            pos.pieceMaterial[o] -= (int16_t)PIECE_VALUE[x];
        }
    }

    // Up to here the mover was treated as a pawn arriving on t, in the bitboards and in both keys.
    // This swaps it for the new piece. The second XOR on t cancels the first, so pawnKey ends up
    // without the pawn.
    if (const int p = MovePromotion(*m)) {
        pos.pieces[s][p] |= bitMask[t];
        pos.pieces[s][PAWN] &= bitClear[t];
        pieceOn[t] = p;
        positionKey ^= pieceCode[s][PAWN][t] ^ pieceCode[s][p][t];
        pawnKey ^= pieceCode[s][PAWN][t];
        pos.material[s] += (int16_t)(PIECE_VALUE[p] - 100);
        pos.pieceMaterial[s] += (int16_t)PIECE_VALUE[p];
    }

    if (*m & MOVE_EP) {
        // The victim stands one rank behind the target: white taking on d6 (43) removes the pawn
        // on d5 (35). epSquare is still the one from before this move.
        const int e = s == WHITE ? pos.epSquare - 8 : pos.epSquare + 8;
        captureCount[s]++;
        pos.pieces[o][PAWN] &= bitClear[e];
        pos.sidePieces[o] &= bitClear[e];
        ToggleRotated(e);
        pieceOn[e] = EMPTY;
        positionKey ^= pieceCode[o][PAWN][e];
        pawnKey ^= pieceCode[o][PAWN][e];
        pos.material[o] -= 100;
    }

    // gameCount is already advanced, so this is the move's own index. The capture bits were filled
    // in above. An en passant capture has none but counts as a pawn move.
    if ((*m & (MOVE_CAPTURE_MASK | MOVE_CASTLE)) || k == PAWN) irreversibleAt = gameCount;

    if (*m & MOVE_CASTLE) {
        int rf, rt;
        // Bit 4 of the square tells the wings apart: g1 is 6, so the rook goes from 7 to 5; c1 is
        // 2, so it goes from 0 to 3. The same holds on rank 8.
        if (t & 4) rf = t + 1, rt = t - 1;
        else rf = t - 2, rt = t + 1;
        pos.pieces[s][ROOK] ^= bitMask[rf] | bitMask[rt];
        pos.sidePieces[s] ^= bitMask[rf] | bitMask[rt];
        MoveRotated(rf, rt);
        pieceOn[rf] = EMPTY;
        pieceOn[rt] = ROOK;
        moveCountOn[rf] = 0;
        moveCountOn[rt] = 1;
        pos.castled[s] = 1;
        positionKey ^= pieceCode[s][ROOK][rf] ^ pieceCode[s][ROOK][rt];
    }

    if (pos.castleRights) {
        const int own = s == WHITE ? (CASTLE_WK | CASTLE_WQ) : (CASTLE_BK | CASTLE_BQ);
        if (k == KING) {
            if (pos.castleRights & own) {
                const int kingRight = s == WHITE ? CASTLE_WK : CASTLE_BK;
                const int queenRight = s == WHITE ? CASTLE_WQ : CASTLE_BQ;
                if (pos.castleRights & kingRight) positionKey ^= castleCode[s == WHITE ? 0 : 2];
                if (pos.castleRights & queenRight) positionKey ^= castleCode[s == WHITE ? 1 : 3];
                pos.castleRights &= ~own;
            }
        } else if (k == ROOK) {
            if (s == WHITE) DropRookRight(f, H1, A1, CASTLE_WK, CASTLE_WQ);
            else DropRookRight(f, H8, A8, CASTLE_BK, CASTLE_BQ);
        }
        // Not an else of the test above: a rook on h1 taking the rook on h8 ends a right on both
        // sides.
        if (x == ROOK) {
            if (s == WHITE) DropRookRight(t, H8, A8, CASTLE_BK, CASTLE_BQ);
            else DropRookRight(t, H1, A1, CASTLE_WK, CASTLE_WQ);
        }
    }

    // A double step from e2 (12) to e4 (28) gives e3 (20). The square is set and hashed whether or
    // not an enemy pawn could take there.
    if (k == PAWN && (t - f == 16 || f - t == 16)) {
        pos.epSquare = (int16_t)((f + t) / 2);
        positionKey ^= epCode[pos.epSquare];
    } else {
        pos.epSquare = NO_SQUARE;
    }

    positionKey ^= sideCode;
    pos.sideToMove = (int16_t)o;
    pos.allPieces = pos.sidePieces[WHITE] | pos.sidePieces[BLACK];
    h.move = *m;
    return 1;
}

// *m must be the code as ApplyMove left it, because the captured kind is read from it. Boards,
// counts and material are undone step by step; the keys, rights and en passant square come from
// the history entry.
void RetractMove(int a, MoveCode *m) {
    if (gameCount < 0) return;
    const int w = a ^ 1;
    const HistoryEntry &h = gameHistory[gameCount];
    const int f = MoveFrom(*m), t = MoveTo(*m);
    // After a promotion this is the new piece. It is first moved back to f as such and turned into
    // a pawn further down.
    const int k = pieceOn[t];
    const int x = MoveCaptured(*m);
    assert(a == pos.sideToMove && k != EMPTY && (pos.sidePieces[w] & bitMask[t]));

    pos.pieces[w][k] ^= bitMask[t] | bitMask[f];
    pos.sidePieces[w] ^= bitMask[t] | bitMask[f];
    if (x == EMPTY) MoveRotated(t, f);
    else ToggleRotated(f);

    moveCountOn[f] = moveCountOn[t] - 1;
    pieceOn[f] = k;
    moveCountOn[t] = h.destCountBefore;
    pieceOn[t] = EMPTY;
    if (k == KING) pos.kingSquare[w] = (int16_t)f;

    if (x != EMPTY) {
        captureCount[w]--;
        pos.pieces[a][x] |= bitMask[t];
        pos.sidePieces[a] |= bitMask[t];
        pieceOn[t] = x;
        // ApplyMove subtracts a literal 100 for a pawn, so the two balance only while
        // PIECE_VALUE[PAWN] is 100.
        pos.material[a] += (int16_t)PIECE_VALUE[x];
        if (x != PAWN) pos.pieceMaterial[a] += (int16_t)PIECE_VALUE[x];
    }

    if (const int p = MovePromotion(*m)) {
        pieceOn[f] = PAWN;
        pos.pieces[w][p] &= bitClear[f];
        pos.pieces[w][PAWN] |= bitMask[f];
        pos.material[w] = (int16_t)(pos.material[w] - PIECE_VALUE[p] + 100);
        pos.pieceMaterial[w] -= (int16_t)PIECE_VALUE[p];
    }

    if (*m & MOVE_EP) {
        captureCount[w]--;
        // pos.epSquare is not restored yet and was cleared by the capture, so the square comes
        // from the entry.
        const int e = w == BLACK ? h.epBefore + 8 : h.epBefore - 8;
        pos.pieces[a][PAWN] |= bitMask[e];
        pos.sidePieces[a] |= bitMask[e];
        ToggleRotated(e);
        pieceOn[e] = PAWN;
        pos.material[a] += 100;
    }

    if (*m & MOVE_CASTLE) {
        int rf, rt;  // the rook's home square and where castling put it
        if (t & 4) rf = t + 1, rt = t - 1;
        else rf = t - 2, rt = t + 1;
        pos.pieces[w][ROOK] ^= bitMask[rt] | bitMask[rf];
        pos.sidePieces[w] ^= bitMask[rt] | bitMask[rf];
        MoveRotated(rt, rf);
        pieceOn[rf] = ROOK;
        pieceOn[rt] = EMPTY;
        // Zero is right for both squares, since a rook that castles has not moved before and its
        // destination was empty.
        moveCountOn[rf] = moveCountOn[rt] = 0;
        pos.castled[w] = 0;
    }

    pos.allPieces = pos.sidePieces[WHITE] | pos.sidePieces[BLACK];
    pos.epSquare = h.epBefore;
    pos.castleRights = h.castleBefore;
    // Copying the saved keys undoes every XOR of ApplyMove at once, which is why no step above
    // touches them.
    positionKey = h.keyBefore;
    pawnKey = h.pawnKeyBefore;
    irreversibleAt = h.irreversibleBefore;
    pos.sideToMove = (int16_t)w;
    gameCount--;
}
