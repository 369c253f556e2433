// King safety, king placement and opening development. Some rules apply
// only to the engine's own colour, which judges its own king more strictly.
#include "engine/flags.h"
#include "engine/eval_weights.h"
#include "engine/evaluate.h"
#include "engine/position.h"

namespace {

// The file whose pawns also guard a king on file f.
const int NEIGHBOUR_FILE[8] = {1, 0, 1, 2, 5, 6, 7, 6};

// Squares given for white, mirrored by rank for black.
inline int Relative(int c, int sq) { return c == WHITE ? sq : sq ^ 56; }

inline Bitboard RelativeSet(int c, int a, int b, int d) {
    return bitMask[Relative(c, a)] | bitMask[Relative(c, b)] | bitMask[Relative(c, d)];
}

// A king on its first rank walled in by its own pawns can be mated there.
int BackRank(int c) {
    if (gamePhase < 4) return 0;
    const int k = pos.kingSquare[c];
    if (RankOf(k) != (c == WHITE ? 0 : 7)) return 0;
    const Bitboard front = stepTargets[KING][k] & rankMask[c == WHITE ? 1 : 6];
    return (front & pos.pieces[c][PAWN]) == front ? EW(W_BACK_RANK) : 0;
}

int KingMiddlegame(int c) {
    const int o = c ^ 1;
    const int k = pos.kingSquare[c], ek = pos.kingSquare[o];
    const int kf = FileOf(k), ekf = FileOf(ek);
    const int ph = gamePhase;
    const Bitboard own = pos.pieces[c][PAWN], enemy = pos.pieces[o][PAWN];
    const Bitboard *mine = pos.pieces[c];
    const bool engineSide = c == computerSide;

    // Shelter: own pawns next to the king on the rank ahead. A king on its
    // last rank has no rank ahead and so no shelter.
    const int aheadRank = RankOf(k) + (c == WHITE ? 1 : -1);
    int shelter = 0;
    if (aheadRank >= 0 && aheadRank <= 7) shelter = PopCount(own & stepTargets[KING][k] & rankMask[aheadRank]);
    int s = (evalWeights[W_KING_SQUARE + WhiteSquare(c, k)] * (6 - ph) + CENTRE_WEIGHT[k] * ph) / 6 +
            evalWeights[W_KING_SHELTER + shelter];

    // Castling prospects of an unmoved king: the pawns it would hide behind.
    if (pos.castled[c] == 0 && k == Relative(c, E1) && moveCountOn[k] == 0) {
        int prospect = -1;
        const int h = Relative(c, H1), a = Relative(c, A1);
        if ((mine[ROOK] & bitMask[h]) && moveCountOn[h] == 0) prospect = PopCount(own & RelativeSet(c, F2, G2, H2));
        if ((mine[ROOK] & bitMask[a]) && moveCountOn[a] == 0) prospect = PopCount(own & RelativeSet(c, B2, C2, D2));
        if (prospect != -1) s += evalWeights[W_KING_SHELTER + prospect];
    }

    if (engineSide && kf >= 5 && !(own & fileMask[6]) &&
        ((pos.pieces[WHITE][PAWN] | pos.pieces[BLACK][PAWN]) & bitMask[Relative(c, F2)]))
        s += EW(W_ENGINE_F_PAWN);

    const int files[2] = {kf, NEIGHBOUR_FILE[kf]};
    for (int f : files) {
        if (!(own & fileMask[f])) s += EW(W_KING_FILE_NO_OWN);
        if (!(enemy & fileMask[f])) s += EW(W_KING_FILE_NO_ENEMY);
    }

    if (pos.castled[c] != 0) {
        if (kf >= 5) {
            const Bitboard wall = RelativeSet(c, F2, G2, H2);
            if ((own & wall) != wall) s += EW(W_BROKEN_WALL);
        } else if (kf <= 3) {
            const Bitboard wall = RelativeSet(c, A2, B2, C2);
            if ((own & wall) != wall) s += EW(W_BROKEN_WALL);
        }
    }

    if (engineSide) {
        const Bitboard *theirs = pos.pieces[o];
        if (kf >= 4 && theirs[QUEEN] && theirs[ROOK] &&
            !((pos.pieces[WHITE][PAWN] | pos.pieces[BLACK][PAWN]) & fileMask[7]))
            s += EW(W_ENGINE_OPEN_H_FILE);
        if (kf >= 5 && (mine[ROOK] & rookTrapKingSide[c][7 - kf])) s += EW(W_ENGINE_ROOK_TRAPPED);
        if (kf <= 2 && (mine[ROOK] & rookTrapQueenSide[c][kf])) s += EW(W_ENGINE_ROOK_TRAPPED);
    }

    // Pawn hooks: an advanced b- or g-pawn the enemy's pawns can lever open.
    if (kf <= 3 && ekf >= 5 && (own & bitMask[Relative(c, B3)]) &&
        (enemy & (bitMask[A4] | bitMask[C4] | bitMask[A5] | bitMask[C5])))
        s += EW(W_PAWN_HOOK);
    if (kf >= 5 && ekf <= 2 && (own & bitMask[Relative(c, G3)]) &&
        (enemy & (bitMask[F4] | bitMask[H4] | bitMask[F5] | bitMask[H5])))
        s += EW(W_PAWN_HOOK);

    // Enemy men in the king's quarter of the board outnumbering its defenders.
    const Bitboard zone = boardWing[kf <= 3 ? 1 : 0] & boardHalf[c];
    const int attackers = PopCount(pos.sidePieces[o] & zone);
    if (attackers > 0) {
        const int defenders = PopCount((mine[KNIGHT] | mine[BISHOP] | mine[ROOK] | mine[QUEEN]) & zone);
        if (defenders < attackers) s += EW(W_KING_ZONE_ATTACKER) * (defenders - attackers);
    }

    const int scale = evalWeights[W_KING_SCALE + PhaseRow()];
    s = s * scale / 8;
    return s + BackRank(c);
}

int KingEndgame(int c) {
    const int k = pos.kingSquare[c];
    int s = CENTRE_WEIGHT[k] + PieceActivity(k, c);
    for (Bitboard b = pos.pieces[WHITE][PAWN] | pos.pieces[BLACK][PAWN]; b;) {
        const int p = PopFirst(b);
        if (pos.pieces[WHITE][PAWN] & bitMask[p]) {
            // A set-up position may hold a white pawn on rank 8, with no square in front to measure to.
            if (p < 56) s += EW(W_KING_END_WHITE_PAWN) + EW(W_KING_END_WHITE_DIST) * kingDistance[k][p + 8];
        } else {
            s += EW(W_KING_END_BLACK_PAWN) + EW(W_KING_END_BLACK_DIST) * kingDistance[k][p];
        }
    }
    if (stepTargets[KING][k] & weakPawns[c ^ 1]) s += EW(W_KING_END_WEAK_PAWN);
    return s + BackRank(c);
}

}  // namespace

int EvalKing(int c) { return gamePhase < 6 ? KingMiddlegame(c) : KingEndgame(c); }

int EvalDevelopment(int c) {
    const Bitboard *mine = pos.pieces[c];
    const Bitboard homeMinors = (mine[KNIGHT] & (bitMask[Relative(c, B1)] | bitMask[Relative(c, G1)])) |
                                (mine[BISHOP] & (bitMask[Relative(c, C1)] | bitMask[Relative(c, F1)]));
    int s = EW(W_HOME_MINOR) * PopCount(homeMinors);
    if (pos.castled[c] != 0 || gameCount >= 38) return s;

    s += moveCountOn[pos.kingSquare[c]] > 0 ? EW(W_KING_MOVED) : EW(W_KING_UNMOVED);
    // The men are counted, not scored one by one: whether a man has moved
    // is a branch the processor would often guess wrong.
    int rooksMoved = 0, minorsMovedTwice = 0;
    for (Bitboard b = mine[ROOK]; b;) rooksMoved += moveCountOn[PopFirst(b)] > 0;
    s += EW(W_ROOK_MOVED) * rooksMoved;
    if (mine[QUEEN] && moveCountOn[FirstSquare(mine[QUEEN])] > 0) s += EW(W_QUEEN_MOVED);
    for (Bitboard b = mine[KNIGHT] | mine[BISHOP]; b;) minorsMovedTwice += moveCountOn[PopFirst(b)] > 1;
    s += EW(W_MINOR_MOVED_TWICE) * minorsMovedTwice;
    // A wing pawn counts once it has moved, a centre pawn from its second
    // move. No pawn comes back to its home rank, and one on its third has
    // made exactly its first move, so only a centre pawn beyond its third
    // rank needs its count read, and a wing pawn on its seventh, where a
    // set-up position may have put it with a count of 0.
    const Bitboard wingFiles = fileMask[0] | fileMask[1] | fileMask[6] | fileMask[7];
    const Bitboard home = rankMask[c == WHITE ? 1 : 6], third = rankMask[c == WHITE ? 2 : 5],
                   seventh = rankMask[c == WHITE ? 6 : 1];
    const Bitboard wing = mine[PAWN] & wingFiles, centre = mine[PAWN] & ~wingFiles;
    int pawnsMoved = PopCount(wing & ~(home | seventh));
    for (Bitboard b = wing & seventh; b;) pawnsMoved += moveCountOn[PopFirst(b)] > 0;
    for (Bitboard b = centre & ~(home | third); b;) pawnsMoved += moveCountOn[PopFirst(b)] > 1;
    return s + EW(W_PAWN_MOVED) * pawnsMoved;
}
