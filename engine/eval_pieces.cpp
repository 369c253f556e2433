// Piece terms: the square values, mobility and aim of knights, bishops, rooks
// and queens, outposts, open files, the seventh rank, pins against them, and
// the count of pieces standing en prise. They run only in the second lazy
// stage.
#include "engine/flags.h"
#include "engine/attacks.h"
#include "engine/eval_weights.h"
#include "engine/evaluate.h"
#include "engine/position.h"

// Each argument is the name of a row macro, which expands to eight numbers only after the
// arguments have been separated. Eight names therefore fill all 64 entries.
#define OUTPOST_ROWS(r1, r2, r3, r4, r5, r6, r7, r8) r1, r2, r3, r4, r5, r6, r7, r8
#define NONE 0, 0, 0, 0, 0, 0, 0, 0
#define MIDDLE_FOUR 0, 0, 1, 1, 1, 1, 0, 0
#define MIDDLE_SIX 0, 1, 1, 1, 1, 1, 1, 0
#define CENTRE_TWO 0, 0, 0, 1, 1, 0, 0, 0

// Rows run from rank 1 to rank 8. White's outposts lie on ranks 4 to 7, and Black's are the same
// pattern mirrored onto ranks 5 to 2.
const int OUTPOST[2][64] = {
    {OUTPOST_ROWS(NONE, NONE, NONE, MIDDLE_FOUR, MIDDLE_SIX, MIDDLE_FOUR, CENTRE_TWO, NONE)},
    {OUTPOST_ROWS(NONE, CENTRE_TWO, MIDDLE_FOUR, MIDDLE_SIX, MIDDLE_FOUR, NONE, NONE, NONE)},
};

#undef OUTPOST_ROWS
#undef NONE
#undef MIDDLE_FOUR
#undef MIDDLE_SIX
#undef CENTRE_TWO

// Written by CountHangingPieces, one entry per colour, and only as fresh as the last call for that
// colour.
int hangingCount[2];

namespace {

// 0 when the knight or bishop on q stands on no outpost, 1 on an outpost
// that no own pawn guards, 2 on a guarded one. Only enemy pawns on the
// neighbouring files ahead can ever drive it away.
int OutpostKind(int c, int q) {
    const int o = c ^ 1;
    if (!OUTPOST[c][q]) return 0;
    if (pos.pieces[o][PAWN] & passedPawnMask[c][q] & isolatedPawnMask[FileOf(q)]) return 0;
    // The other colour's pawn targets give the squares from which an own pawn guards q: for a
    // white knight on e5 they are d4 and f4.
    return (pos.pieces[c][PAWN] & stepTargets[PAWN_KIND_BY_COLOUR[o]][q]) ? 2 : 1;
}

}  // namespace

// A square an enemy pawn guards gives a piece no room to go, and one its own
// pawn stands on is a square it only guards.
Bitboard MobilityArea(int c) { return ~(attackMap[c ^ 1][PAWN] | pos.pieces[c][PAWN]); }

namespace {

// PieceActivity for a piece of colour c that attacks `a` through its own batteries.
int ActivityOf(Bitboard a, int c, Bitboard area, int mobilityTable, int endTable) {
    const int mobility = PopCount(a & area);
    // The tables are sized for the most a piece reaches on an empty board,
    // which its batteries cannot add to.
    return EW(W_ACTIVITY) * mobility + (mobilityTable >= 0 ? TaperedSquare(mobilityTable, endTable, mobility) : 0) +
           EW(W_ACTIVITY_CENTRE) * PopCount(a & centreBox[0]) +
           EW(W_ACTIVITY_OWN_KING) * PopCount(a & withinDistance[pos.kingSquare[c]][2]) +
           EW(W_ACTIVITY_ENEMY_KING) * PopCount(a & withinDistance[pos.kingSquare[c ^ 1]][2]);
}

}  // namespace

int PieceActivity(int q, int c, Bitboard area, int mobilityTable, int endTable) {
    return ActivityOf(XrayAttacksFrom(q, c), c, area, mobilityTable, endTable);
}

int EvalKnights(int c) {
    const Bitboard knights = pos.pieces[c][KNIGHT];
    if (!knights) return 0;
    const Bitboard area = MobilityArea(c);
    int s = EW(W_KNIGHT_PINNED) * PopCount(knights & pinnedPieces);
    for (Bitboard b = knights; b;) {
        const int q = PopFirst(b);
        int t = PieceActivity(q, c, area, W_KNIGHT_MOBILITY, W_KNIGHT_MOBILITY_END);
        t += TaperedSquare(W_KNIGHT_SQUARE, W_KNIGHT_SQUARE_END, WhiteSquare(c, q));
        if (centreRing[3] & bitMask[q]) t += EW(W_KNIGHT_RIM);
        const int outpost = OutpostKind(c, q);
        if (outpost == 2)
            t += EW(W_KNIGHT_GUARDED_OUTPOST);
        else if (outpost == 1)
            t += EW(W_KNIGHT_OUTPOST);
        if (stepTargets[KNIGHT][q] & weakPawns[c ^ 1]) t += EW(W_KNIGHT_WEAK_PAWN);
        s += t;
    }
    return s;
}

int EvalBishops(int c) {
    const Bitboard bishops = pos.pieces[c][BISHOP];
    if (!bishops) return 0;
    const Bitboard area = MobilityArea(c);
    const int k = pos.kingSquare[c];
    int s = EW(W_BISHOP_PINNED) * PopCount(bishops & pinnedPieces);
    for (Bitboard b = bishops; b;) {
        const int q = PopFirst(b);
        const Bitboard plain = diagonalAttacks[q];
        int t = ActivityOf(XraySliderAttacks(q, c, plain, 0), c, area, W_BISHOP_MOBILITY, W_BISHOP_MOBILITY_END);
        t += TaperedSquare(W_BISHOP_SQUARE, W_BISHOP_SQUARE_END, WhiteSquare(c, q));
        const int outpost = OutpostKind(c, q);
        if (outpost == 2)
            t += EW(W_BISHOP_GUARDED_OUTPOST);
        else if (outpost == 1)
            t += EW(W_BISHOP_OUTPOST);
        const int home = c == WHITE ? 0 : 7;
        if (RankOf(k) == home) {
            const int kf = FileOf(k);
            if ((q == (c == WHITE ? G2 : G7) && kf >= 5) || (q == (c == WHITE ? B2 : B7) && kf <= 2)) t += EW(W_FIANCHETTO);
        }
        if (plain & weakPawns[c ^ 1]) t += EW(W_BISHOP_WEAK_PAWN);
        s += t;
    }
    if (PopCount(bishops) != 1) s += EW(W_BISHOP_PAIR);
    return s;
}

int EvalRooks(int c) {
    const Bitboard rooks = pos.pieces[c][ROOK];
    if (!rooks) return 0;
    const Bitboard area = MobilityArea(c);
    const int o = c ^ 1;
    const int ek = pos.kingSquare[o];
    const Bitboard ownPawns = pos.pieces[c][PAWN], enemyPawns = pos.pieces[o][PAWN];
    const bool middlegame = pos.material[WHITE] + pos.material[BLACK] >= 2300;
    const int seventh = c == WHITE ? 6 : 1, eighth = c == WHITE ? 7 : 0;
    const Bitboard whiteHigh = rankMask[4] | rankMask[5] | rankMask[6] | rankMask[7];
    const Bitboard blackLow = rankMask[0] | rankMask[1] | rankMask[2] | rankMask[3];
    int s = EW(W_ROOK_PINNED) * PopCount(rooks & pinnedPieces);
    for (Bitboard b = rooks; b;) {
        const int q = PopFirst(b);
        const int f = FileOf(q);
        const Bitboard plain = straightAttacks[q];
        int t = ActivityOf(XraySliderAttacks(q, c, 0, plain), c, area, W_ROOK_MOBILITY, W_ROOK_MOBILITY_END);
        t += TaperedSquare(W_ROOK_SQUARE, W_ROOK_SQUARE_END, WhiteSquare(c, q));
        if (middlegame && !(ownPawns & fileMask[f])) {
            if (f == 5 && FileOf(ek) >= 4) t += EW(W_ROOK_F_FILE);
            t += (enemyPawns & fileMask[f]) ? EW(W_ROOK_HALF_OPEN) : EW(W_ROOK_OPEN);
        }
        // Behind a passed pawn, whichever colour the rook has.
        if (gamePhase > 6 && (passedPawns[WHITE] & fileMask[f] & whiteHigh)) {
            if (PopCount(passedPawns[WHITE] & rayFrom[q][7]) == 1)
                t += EW(W_ROOK_BEHIND_PASSER);
            else if (passedPawns[WHITE] & rayFrom[q][4])
                t += EW(W_ROOK_BEFORE_PASSER);
        }
        if (passedPawns[BLACK] & fileMask[f] & blackLow) {
            if (PopCount(passedPawns[BLACK] & rayFrom[q][4]) == 1)
                t += EW(W_ROOK_BEHIND_PASSER);
            else if (passedPawns[BLACK] & rayFrom[q][7])
                t += EW(W_ROOK_BEFORE_PASSER);
        }
        if (plain & weakPawns[o]) t += EW(W_ROOK_WEAK_PAWN);
        if (RankOf(q) == seventh && (RankOf(ek) == eighth || (enemyPawns & rankMask[seventh]))) t += EW(W_ROOK_SEVENTH);
        s += t;
    }
    return s;
}

int EvalQueens(int c) {
    const Bitboard queens = pos.pieces[c][QUEEN];
    if (!queens) return c == computerSide ? EW(W_NO_QUEEN) : 0;
    const Bitboard area = MobilityArea(c);
    const int ek = pos.kingSquare[c ^ 1];
    int s = EW(W_QUEEN_PINNED) * PopCount(queens & pinnedPieces);
    for (Bitboard b = queens; b;) {
        const int q = PopFirst(b);
        const Bitboard diagonal = diagonalAttacks[q], straight = straightAttacks[q];
        int t =
            ActivityOf(XraySliderAttacks(q, c, diagonal, straight), c, area, W_QUEEN_MOBILITY, W_QUEEN_MOBILITY_END);
        t += TaperedSquare(W_QUEEN_SQUARE, W_QUEEN_SQUARE_END, WhiteSquare(c, q));
        if (kingDistance[q][ek] <= 2) t += EW(W_QUEEN_NEAR_KING);
        if ((diagonal | straight) & weakPawns[c ^ 1]) t += EW(W_QUEEN_WEAK_PAWN);
        s += t;
    }
    return s;
}

// Needs current attack maps for both colours. Pawns are never counted, and a king under attack
// adds one.
int CountHangingPieces(int c) {
    const int o = c ^ 1;
    const Bitboard *p = pos.pieces[c];
    const Bitboard *enemy = attackMap[o];
    const Bitboard minors = p[KNIGHT] | p[BISHOP];
    // A piece hangs if a cheaper kind attacks it, guarded or not, or if anything attacks it while
    // it is unguarded. A guarded queen hit by a rook counts, but a guarded knight hit by a rook
    // does not. Since this is a union of sets, a piece that meets several conditions still counts
    // once.
    const Bitboard hanging = (minors & enemy[PAWN]) | ((minors | p[ROOK] | p[QUEEN]) & enemy[0] & ~attackMap[c][0]) |
                             (p[ROOK] & (enemy[PAWN] | enemy[KNIGHT] | enemy[BISHOP])) |
                             (p[QUEEN] & (enemy[PAWN] | enemy[KNIGHT] | enemy[BISHOP] | enemy[ROOK]));
    hangingCount[c] = PopCount(hanging) + ((p[KING] & enemy[0]) ? 1 : 0);
    return hangingCount[c];
}
