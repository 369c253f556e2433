// The evaluation driver: special endings first, then two lazy stages that
// skip the positional and the piece terms when the material alone already
// lies far outside the search window, then the material-sensitive corrections.
#include "engine/evaluate.h"

#include "engine/attacks.h"
#include "engine/eval_weights.h"
#include "engine/position.h"
#include "engine/search_state.h"
#include "engine/see.h"

int gamePhase = 1;
int maxPositionalScore[2] = {LAZY_MARGIN_START, LAZY_MARGIN_START};
int lazyMargin[2] = {LAZY_MARGIN_START, LAZY_MARGIN_START};
int32_t evalCount, fullEvalCount;
Bitboard minorMajor[2];

namespace {

constexpr int MATE_BOUND = 32512;

// A side without pawns cannot win with less than a rook, nor with knights alone.
bool CannotWin(int c) {
    if (pos.pieces[c][PAWN]) return false;
    if (pos.material[c] < 550) return true;
    const Bitboard *p = pos.pieces[c];
    return (p[BISHOP] | p[ROOK] | p[QUEEN]) == 0;
}

bool Trapped(int bishopSquare, int pawnSquare) { return StaticExchange(MakeMoveCode(bishopSquare, pawnSquare)) < 0; }

}  // namespace

int TrappedBishops(int c) {
    const Bitboard bishops = pos.pieces[c][BISHOP];
    const Bitboard pawns = pos.pieces[c ^ 1][PAWN];
    int s = 0;
    if (c == WHITE) {
        if ((bishops & bitMask[A7]) && (pawns & bitMask[B6]) && Trapped(A7, B6)) s += EW(W_TRAPPED_BISHOP);
        if ((bishops & bitMask[H7]) && (pawns & bitMask[G6]) && Trapped(H7, G6)) s += EW(W_TRAPPED_BISHOP);
    } else {
        if ((bishops & bitMask[A2]) && (pawns & bitMask[B3]) && Trapped(A2, B3)) s += EW(W_TRAPPED_BISHOP);
        if ((bishops & bitMask[H2]) && (pawns & bitMask[G3]) && Trapped(H2, G3)) s += EW(W_TRAPPED_BISHOP);
    }
    return s;
}

int SeventhRankBonus(int c) {
    const int o = c ^ 1;
    const Bitboard seventh = rankMask[c == WHITE ? 6 : 1];
    if (PopCount((pos.pieces[c][ROOK] | pos.pieces[c][QUEEN]) & seventh) < 2) return 0;
    const bool kingCut = RankOf(pos.kingSquare[o]) == (c == WHITE ? 7 : 0);
    return (kingCut || (pos.pieces[o][PAWN] & seventh)) ? EW(W_SEVENTH_PAIR) : 0;
}

int SafeChecks(int c) {
    const int o = c ^ 1, ek = pos.kingSquare[o];
    // A check from a square the king's side guards costs the checker, and
    // one from under the own men cannot be given.
    const Bitboard safe = ~(attackMap[o][0] | pos.sidePieces[c]);
    const Bitboard *a = attackMap[c];
    const Bitboard diagonal = BishopAttacks(ek) & safe, straight = RookAttacks(ek) & safe;
    return EW(W_SAFE_CHECK) * PopCount(stepTargets[KNIGHT][ek] & a[KNIGHT] & safe) +
           evalWeights[W_SAFE_CHECK + 1] * PopCount(diagonal & a[BISHOP]) +
           evalWeights[W_SAFE_CHECK + 2] * PopCount(straight & a[ROOK]) +
           evalWeights[W_SAFE_CHECK + 3] * PopCount((diagonal | straight) & a[QUEEN]);
}

int KingAttack(int c) {
    // Without the queen an attack on the king rarely comes through. With it,
    // attackers together may be worth more or less than each alone: a table
    // by their sum can say so, a weight per attacker cannot.
    if (!pos.pieces[c][QUEEN]) return 0;
    const Bitboard ring = stepTargets[KING][pos.kingSquare[c ^ 1]];
    const Bitboard *a = attackMap[c];
    const int units = PopCount(a[KNIGHT] & ring) + PopCount(a[BISHOP] & ring) + 2 * PopCount(a[ROOK] & ring) +
                      2 * PopCount(a[QUEEN] & ring);
    return evalWeights[W_KING_ATTACK + (units < 15 ? units : 15)];
}

int MaterialByPhase(int c) {
    const int ph = PhaseRow();
    const Bitboard *mine = pos.pieces[c], *theirs = pos.pieces[c ^ 1];
    int s = 0;
    for (int k = PAWN; k <= QUEEN; k++)
        s += (PopCount(mine[k]) - PopCount(theirs[k])) * evalWeights[W_MATERIAL_PHASE + 9 * (k - PAWN) + ph];
    return s;
}

int ScaleForOppositeBishops(int score) {
    if (gamePhase <= 5) return score;
    const Bitboard *w = pos.pieces[WHITE], *b = pos.pieces[BLACK];
    if ((w[KNIGHT] | w[ROOK] | w[QUEEN] | b[KNIGHT] | b[ROOK] | b[QUEEN]) != 0) return score;
    const Bitboard wb = w[BISHOP], bb = b[BISHOP];
    if (((wb & LIGHT_SQUARES) && (bb & DARK_SQUARES)) || ((wb & DARK_SQUARES) && (bb & LIGHT_SQUARES)))
        return score / 2;  // C++ division rounds towards zero: 7 gives 3, -7 gives -3
    return score;
}

int Evaluate(int alpha, int beta) {
    const int side = pos.sideToMove, other = side ^ 1;
    const int balance = pos.material[side] - pos.material[other];

    if (alpha > MATE_BOUND || beta < -MATE_BOUND) return balance;
    if (pos.material[WHITE] + pos.material[BLACK] == 100) return EvalKingPawnKing(side);
    // Against a bare king, only a side that can force mate is driven to do so;
    // without mating material the position is a draw whatever the kings do.
    if (pos.material[other] == 0 && !pos.pieces[side][PAWN]) return CannotWin(side) ? 0 : EvalMating(side, other);
    if (pos.material[side] == 0 && !pos.pieces[other][PAWN]) return CannotWin(other) ? 0 : EvalMating(side, side);

    evalCount++;
    for (int c = 0; c < 2; c++) {
        const Bitboard *p = pos.pieces[c];
        minorMajor[c] = p[KNIGHT] | p[BISHOP] | p[ROOK] | p[QUEEN];
    }
    gamePhase = 8 - (pos.material[WHITE] + pos.material[BLACK]) / 1150;

    int score = balance;
    if (gamePhase >= 7 ||
        (balance + maxPositionalScore[side] >= alpha && balance - maxPositionalScore[other] <= beta)) {
        // Both pawn terms first: the king terms read the other colour's backward pawns.
        const int pawns = EvalPawns(side) - EvalPawns(other);
        const int positional = pawns + MaterialByPhase(side) + EvalDevelopment(side) - EvalDevelopment(other) +
                               EvalKing(side) - EvalKing(other) + TrappedBishops(side) - TrappedBishops(other) +
                               SeventhRankBonus(side) - SeventhRankBonus(other);
        score = positional + balance;

        if (alpha <= score + lazyMargin[side] && score - lazyMargin[side] <= beta) {
            fullEvalCount++;
            BuildAttackMaps();
            const int h = CountHangingPieces(other) - CountHangingPieces(side);
            const int checks = SafeChecks(side) - SafeChecks(other) + KingAttack(side) - KingAttack(other);
            FindPinnedPieces(pinnedPieces);
            const int pieces = EvalQueens(side) + EvalKnights(side) + EvalBishops(side) + EvalRooks(side) -
                               (EvalQueens(other) + EvalKnights(other) + EvalBishops(other) + EvalRooks(other)) +
                               EW(W_HANGING) * h + checks;
            if (pieces > lazyMargin[side]) lazyMargin[side] = pieces;
            if (positional + pieces > maxPositionalScore[side]) maxPositionalScore[side] = positional + pieces;
            score = positional + pieces + balance;
        }
    }

    // The move in hand is worth something: without it, scores of odd and
    // even depths would swing against each other.
    score += EW(W_TEMPO);

    // The side ahead in material likes pawns on the board and pieces off it.
    const int pawnsNow = PopCount(pos.pieces[WHITE][PAWN] | pos.pieces[BLACK][PAWN]);
    const int piecesNow = PopCount(minorMajor[WHITE] | minorMajor[BLACK]);
    if (balance >= 200)
        score += EW(W_TRADE_PAWN) * (pawnsNow - pawnCount) + EW(W_TRADE_PIECE) * (pieceCount - piecesNow);
    else if (balance <= -200)
        score += EW(W_TRADE_PAWN) * (pawnCount - pawnsNow) + EW(W_TRADE_PIECE) * (piecesNow - pieceCount);

    score = ScaleForOppositeBishops(score);

    if (score == 0) return 0;
    const int leader = score > 0 ? side : other;
    return CannotWin(leader) ? 0 : score;
}

bool IsDrawn() {
    const int d = gameCount - irreversibleAt;
    if (d < 5) return false;
    if (d > 100) return true;
    if (pos.pieces[WHITE][PAWN] | pos.pieces[BLACK][PAWN]) return false;
    bool weak[2], twoKnights[2];
    for (int c = 0; c < 2; c++) {
        twoKnights[c] = pos.material[c] == 700 && PopCount(pos.pieces[c][KNIGHT]) == 2;
        weak[c] = pos.material[c] < 550 || twoKnights[c];
    }
    if (weak[WHITE] && weak[BLACK]) return true;
    for (int c = 0; c < 2; c++) {
        if (pos.material[c] < 550 && pos.material[c ^ 1] == 700 && !twoKnights[c ^ 1]) {
            const Bitboard b = pos.pieces[c ^ 1][BISHOP];
            return PopCount(b) == 2 && ((b & LIGHT_SQUARES) == b || (b & DARK_SQUARES) == b);
        }
    }
    return false;
}
