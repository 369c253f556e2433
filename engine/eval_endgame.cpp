// The special endings that replace the general evaluation: king and pawn
// against king, and a bare king against a side without pawns.
#include "engine/evaluate.h"
#include "engine/position.h"

// Symmetric in ranks and files, so one table serves both colours without mirroring.
const int CENTRE_WEIGHT[64] = {
    0,  6,  12, 18, 18, 12, 6,  0,   //
    6,  12, 18, 24, 24, 18, 12, 6,   //
    12, 18, 24, 32, 32, 24, 18, 12,  //
    18, 24, 32, 48, 48, 32, 24, 18,  //
    18, 24, 32, 48, 48, 32, 24, 18,  //
    12, 18, 24, 32, 32, 24, 18, 12,  //
    6,  12, 18, 24, 24, 18, 12, 6,   //
    0,  6,  12, 18, 18, 12, 6,  0,
};

// Indexed by colour and board rank. The second row is the first one reversed, because black pawns
// advance towards rank index 0.
const int PASSED_BY_RANK[2][8] = {
    {0, 48, 48, 120, 144, 192, 240, 0},
    {0, 240, 192, 144, 120, 48, 48, 0},
};

// Zero in the a1 and h8 corners, the ones a dark-squared bishop can mate in.
const int KBNK_CORNER[64] = {
    0,  10, 20, 30, 40, 50, 60, 70,  //
    10, 20, 30, 40, 50, 60, 70, 60,  //
    20, 30, 40, 50, 60, 70, 60, 50,  //
    30, 40, 50, 60, 70, 60, 50, 40,  //
    40, 50, 60, 70, 60, 50, 40, 30,  //
    50, 60, 70, 60, 50, 40, 30, 20,  //
    60, 70, 60, 50, 40, 30, 20, 10,  //
    70, 60, 50, 40, 30, 20, 10, 0,
};

// Expects a single pawn on the board. The score is seen from side: 0 for a draw, otherwise plus or
// minus v.
int EvalKingPawnKing(int side) {
    const int c = pos.pieces[WHITE][PAWN] ? WHITE : BLACK;
    const int d = c ^ 1;
    const int p = FirstSquare(pos.pieces[c][PAWN]);
    const int pf = FileOf(p), pr = RankOf(p);
    const int ak = pos.kingSquare[c], dk = pos.kingSquare[d];
    const int akr = RankOf(ak);
    const int rel = c == WHITE ? akr : 7 - akr;
    // A white king on the sixth rank (5) with its pawn on the fifth (4) gives 4 * 5 + 2 * (144 +
    // 50) = 408.
    const int v = 4 * rel + 2 * (PASSED_BY_RANK[c][pr] + 50);
    const int win = side == c ? v : -v;
    const bool whiteToMove = side == WHITE, blackToMove = side == BLACK;

    const Bitboard square = pawnSquareMask[c][p];
    if (!(square & bitMask[dk])) {
        // The defending king is outside the pawn's square. If one step cannot bring it inside, the
        // pawn wins whoever moves; if it can, the pawn wins only with its own side to move.
        if (!(stepTargets[KING][dk] & square)) return win;
        if (side == c) return win;
    }
    if (pf == 0 || pf == 7) return 0;
    if (!((fileMask[pf] | isolatedPawnMask[pf]) & bitMask[ak])) return 0;

    if (c == WHITE) {
        if (akr == pr + 2) return win;
        if (akr == pr + 1) {
            if (akr == 5) return win;
            if (ak < 40) {
                // The kings face each other two ranks apart, as on e4 (28) and e6 (44), and the
                // side to move must give way: a draw with White to move, lost for Black otherwise.
                if (dk == ak + 16) return whiteToMove ? 0 : -v;
                return win;
            }
        }
        if (akr == pr) {
            const int t = RankOf(dk) - pr;
            if ((t < 2 || t > 4) && whiteToMove) return v;
            if ((t < 1 || t > 5) && blackToMove) return -v;
            if (pr == 5) return dk == ak + 16 ? 0 : (whiteToMove ? v : 0);
        }
        if (pr == 6 && akr == 5 && !(dk == p + 8 && dk != ak + 16) && whiteToMove) return v;
        return 0;
    }
    // Black's pawn takes the same tests mirrored by rank: index 5 becomes 2, ak < 40 becomes ak >
    // 23 and + 16 becomes - 16. A change to either half has to be repeated in the other.
    if (akr == pr - 2) return win;
    if (akr == pr - 1) {
        if (akr == 2) return win;
        if (ak > 23) {
            if (dk == ak - 16) return blackToMove ? 0 : -v;
            return win;
        }
    }
    if (akr == pr) {
        const int t = pr - RankOf(dk);
        if ((t < 2 || t > 4) && blackToMove) return v;
        if ((t < 1 || t > 5) && whiteToMove) return -v;
        if (pr == 2) return dk == ak - 16 ? 0 : (blackToMove ? v : 0);
    }
    if (pr == 1 && akr == 2 && !(dk == p - 8 && dk != ak - 16) && blackToMove) return v;
    return 0;
}

int EvalMating(int side, int bare) {
    const int w = bare ^ 1;
    const int balance = pos.material[side] - pos.material[side ^ 1];
    const int kb = pos.kingSquare[bare];
    const int wk = pos.kingSquare[w];
    const Bitboard *wp = pos.pieces[w];
    int bonus;
    if (pos.material[w] == 700 && PopCount(wp[BISHOP]) == 1 && PopCount(wp[KNIGHT]) == 1) {
        const int b = FirstSquare(wp[BISHOP]), n = FirstSquare(wp[KNIGHT]);
        // A light-squared bishop mates in the a8 and h1 corners: mirror the
        // board so that the one corner table serves both.
        const int corner = (LIGHT_SQUARES & bitMask[b]) ? (kb ^ 7) : kb;
        // The bonus grows as the bare king is driven outwards and the attackers close in, the
        // king's distance weighing six times a minor's. Against a dark-squared bishop, a bare king
        // on h1 costs the attacker 70 compared with a1.
        bonus = 300 - CENTRE_WEIGHT[kb] - 6 * taxiDistance[wk][kb] - taxiDistance[b][kb] - taxiDistance[n][kb] -
                KBNK_CORNER[corner];
        if (centreBox[0] & bitMask[wk]) bonus += 20;
    } else {
        // A bare king on e4 at distance 2 gives 150 - 48 - 12 = 90; in a corner at distance 4 it
        // gives 150 - 0 - 24 = 126.
        bonus = 150 - CENTRE_WEIGHT[kb] - 6 * taxiDistance[wk][kb];
    }
    // balance is already seen from side, but the bonus belongs to the mating side and so changes
    // sign for the bare king.
    return side == w ? balance + bonus : balance - bonus;
}
