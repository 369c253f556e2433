// Pawn structure: the part that depends only on the pawns and the phase is
// cached per colour in the pawn table; the terms that look at pieces and
// kings are added at every call.
#include "engine/flags.h"
#include "engine/eval_weights.h"
#include "engine/evaluate.h"
#include "engine/hashtable.h"
#include "engine/position.h"
#include "engine/search_state.h"

Bitboard passedPawns[2];
Bitboard weakPawns[2];

namespace {

// True when no own pawn on a neighbouring file can come level to support
// square t, and the enemy pawns attacking t outnumber the own pawns guarding it.
bool Unsupported(int c, int q, int t, Bitboard own, Bitboard enemy) {
    const int o = c ^ 1;
    if (own & ~fileMask[FileOf(q)] & passedPawnMask[o][t]) return false;
    const int defenders = PopCount(own & stepTargets[PAWN_KIND_BY_COLOUR[o]][t]);
    const int attackers = PopCount(enemy & stepTargets[PAWN_KIND_BY_COLOUR[c]][t]);
    return defenders < attackers;
}

// The cached part: square values, passed, backward and connected pawns, pawns
// that attack an enemy pawn while guarding an own one, and the rootSide rules.
int PawnStructure(int c) {
    const int o = c ^ 1;
    const Bitboard own = pos.pieces[c][PAWN], enemy = pos.pieces[o][PAWN];
    const Bitboard allPawns = own | enemy;
    const int fwd = c == WHITE ? 8 : -8;
    const int ahead = c == WHITE ? 7 : 4;
    const int secondRank = c == WHITE ? 1 : 6;
    int s = 0;
    for (Bitboard b = own; b;) {
        const int q = PopFirst(b);
        s += TaperedSquare(W_PAWN_SQUARE, W_PAWN_SQUARE_END, WhiteSquare(c, q));
        if (!(enemy & passedPawnMask[c][q]) && !(own & rayFrom[q][ahead])) {
            passedPawns[c] |= bitMask[q];
            s += gamePhase * evalWeights[W_PASSED_RANK + RankOf(WhiteSquare(c, q))] / 12;
        }
        // A set-up position may hold a pawn on its last rank, which has no
        // square ahead and so cannot be held back.
        const int n = q + fwd;
        const bool onBoard = n >= 0 && n < 64;
        bool backward = onBoard && !(allPawns & bitMask[n]) && Unsupported(c, q, n, own, enemy);
        if (!backward && RankOf(q) == secondRank) backward = Unsupported(c, q, n + fwd, own, enemy);
        if (backward) {
            weakPawns[c] |= bitMask[q];
            s += EW(W_BACKWARD) + EW(W_BACKWARD_PHASE) * gamePhase;
        }
        const Bitboard targets = stepTargets[PAWN_KIND_BY_COLOUR[c]][q];
        if ((targets & enemy) && (targets & own)) s += EW(W_PAWN_LEVER);
        if (!(own & isolatedPawnMask[FileOf(q)])) s += EW(W_ISOLATED);
        const Bitboard beside = own & rankMask[RankOf(q)] & isolatedPawnMask[FileOf(q)];
        const Bitboard guards = own & stepTargets[PAWN_KIND_BY_COLOUR[o]][q];
        if (beside | guards) s += evalWeights[W_CONNECTED + RankOf(WhiteSquare(c, q))];
        // Only the rear pawn of a pair pays: the front one is counted as
        // any other.
        if (own & rayFrom[q][ahead]) s += EW(W_DOUBLED);
    }
    if (c == rootSide) {
        if (PopCount(own) == 8) s += EW(W_ALL_EIGHT_PAWNS);
        if ((enemy & stonewallSquares[o]) == stonewallSquares[o]) s += EW(W_STONEWALL);
        // Own pawns in the wide centre that an enemy pawn blocks head-on.
        const Bitboard blocked = centreBox[1] & own & (c == WHITE ? enemy << 8 : enemy >> 8);
        const int count = PopCount(blocked);
        if (count > 1) s += EW(W_BLOCKED_CENTRE) * count;
    }
    return s;
}

}  // namespace

int EvalPawns(int c) {
    const int o = c ^ 1;
    const Bitboard own = pos.pieces[c][PAWN];
    // A colour without pawns has no passed or backward pawns; the piece and
    // king terms must not read sets left from another position.
    passedPawns[c] = weakPawns[c] = 0;
    if (!own) return 0;

    PawnEntry &entry = pawnTable[c][PawnSlot(pawnKey, gamePhase)];
    const uint32_t check = (uint32_t)(pawnKey >> 32);
    pawnProbeCount++;
    int s;
    if (entry.phase == gamePhase && entry.check == check) {
        pawnHitCount++;
        passedPawns[c] = entry.passed;
        weakPawns[c] = entry.weak;
        s = entry.score;
    } else {
        s = PawnStructure(c);
        entry.check = check;
        entry.passed = passedPawns[c];
        entry.weak = weakPawns[c];
        entry.score = s;
        entry.phase = gamePhase;
    }

    const int ek = pos.kingSquare[o];

    // A pawn wedged in front of a castled king, with a queen to use it.
    if (pos.pieces[c][QUEEN]) {
        const int kingRankLow = c == WHITE ? 6 : 0;
        if (RankOf(ek) == kingRankLow || RankOf(ek) == kingRankLow + 1) {
            const int f = c == WHITE ? F6 : F3, g = c == WHITE ? G7 : G2;
            const int cc = c == WHITE ? C6 : C3, bb = c == WHITE ? B7 : B2;
            if ((own & bitMask[f]) && kingDistance[ek][g] == 1) s += EW(W_WEDGE);
            if ((own & bitMask[cc]) && kingDistance[ek][bb] == 1) s += EW(W_WEDGE);
        }
    }

    // Connected passers on the sixth and seventh ranks outrun a lone rook or knight.
    const Bitboard far = passedPawns[c] & (c == WHITE ? rankMask[5] | rankMask[6] : rankMask[2] | rankMask[1]);
    const int opponentPieces = pos.pieceMaterial[o];
    if (far && (opponentPieces == 550 || (opponentPieces == 350 && pos.pieces[o][KNIGHT]))) {
        const int ekf = FileOf(ek);
        const bool kingBehind = c == WHITE ? RankOf(ek) <= 3 : RankOf(ek) >= 4;
        for (int f = 0; f < 7; f++) {
            if (!(far & fileMask[f]) || !(far & fileMask[f + 1])) continue;
            if (ekf >= f - 1 && ekf <= f + 1 && !kingBehind) continue;
            s += EW(W_FAR_PASSERS);
        }
    }

    // A d- or e-pawn on its home square that cannot move locks in the bishop.
    {
        const int d = c == WHITE ? D2 : D7, e = c == WHITE ? E2 : E7;
        if (((own & bitMask[d]) && (pos.allPieces & bitMask[d + (c == WHITE ? 8 : -8)])) ||
            ((own & bitMask[e]) && (pos.allPieces & bitMask[e + (c == WHITE ? 8 : -8)])))
            s += EW(W_LOCKED_CENTRE_PAWN);
    }

    // Pawn endings: a passer the defending king cannot catch.
    if (opponentPieces == 0 && passedPawns[c]) {
        for (Bitboard b = passedPawns[c]; b;) {
            const int q = PopFirst(b);
            const Bitboard square = pawnSquareMask[c][q];
            const bool unstoppable = pos.sideToMove == c ? !(square & bitMask[ek]) : !(square & stepTargets[KING][ek]);
            if (unstoppable) s += EW(W_UNSTOPPABLE) * evalWeights[W_PASSED_RANK + RankOf(WhiteSquare(c, q))];
        }
    }

    const int k = pos.kingSquare[c];
    // A passer grows with its rank's step: nothing on the third rank, most
    // on the seventh; and more as pieces leave the board, where the kings
    // decide whether it runs. Its next square is where it is stopped.
    const int ahead = c == WHITE ? 7 : 4, fwd = c == WHITE ? 8 : -8;
    // Promoted queens can take the phase below zero.
    const int phase = gamePhase < 0 ? 0 : gamePhase;
    for (Bitboard b = passedPawns[c]; b;) {
        const int q = PopFirst(b);
        const int r = RankOf(WhiteSquare(c, q)) - 1, step = r * (r - 1);
        if (step <= 0 || r > 5) continue;
        const int next = q + fwd;
        if (!(rayFrom[q][ahead] & pos.allPieces)) s += EW(W_PASSER_FREE) * step * phase / 8;
        const int kings = kingDistance[ek][next] * 5 - kingDistance[k][next] * 2;
        s += EW(W_PASSER_KINGS) * kings * step * phase / 256;
    }

    // Pawn storm against a king castled on the other wing.
    const int fileGap = FileOf(k) > FileOf(ek) ? FileOf(k) - FileOf(ek) : FileOf(ek) - FileOf(k);
    if (fileGap > 3 && pos.material[WHITE] + pos.material[BLACK] > 3449) {
        const Bitboard files = fileMask[FileOf(ek)] | isolatedPawnMask[FileOf(ek)];
        for (Bitboard b = own & files; b;) s += (5 - kingDistance[PopFirst(b)][ek]) * EW(W_PAWN_STORM);
    }
    return s;
}
