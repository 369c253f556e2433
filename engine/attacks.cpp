// Attack queries over the current position.
#include "engine/attacks.h"

// Answers which squares pieces attack and which pieces attack a square, reading the occupancy and
// piece sets in pos. Plain queries stop at the first piece in the way, while the X-ray ones look
// on through friendly sliders that move along the same line. BuildAttackMaps stores both sides'
// attacks in the shared tables below, and FindPinnedPieces reads the unions it leaves there, so
// the maps must be built for the current position first. The other queries work directly from pos
// and need no such preparation.
Bitboard attackMap[2][7];
Bitboard pinnedPieces;
// Written only for squares that hold a slider when the maps are built; other entries keep old
// values, so read them only for such a square.
Bitboard diagonalAttacks[64], straightAttacks[64];

namespace {

// Directions 2, 3, 6 and 7 step towards higher square numbers.
inline bool RunsUpwards(int d) { return d == 2 || d == 3 || d == 6 || d == 7; }

// The set must not be empty; both callers test that first. With blockers on 20 and 30, an upward
// ray meets 20 first, while a downward ray from above them meets 30 first.
inline int NearestOnRay(Bitboard set, int d) { return RunsUpwards(d) ? FirstSquare(set) : LastSquare(set); }

// What a slider on `square` sees along the four directions from `first` on,
// given its plain `attacks` there, when the friendly sliders `mates` of its
// kind let it see through them. Only a mate it attacks can: without one the
// plain attacks are the answer, and the lookups are cheaper than the rays.
Bitboard SeenThroughMates(int square, Bitboard attacks, Bitboard mates, int first) {
    if (!(attacks & mates)) return attacks;
    Bitboard a = 0;
    for (int d = first; d < first + 4; d++) {
        // lineBetween leaves out the start but includes the far end, so the blocker's own square
        // counts as attacked. A ray without a blocker counts whole.
        const Bitboard block = rayFrom[square][d] & pos.allPieces & ~mates;
        a |= block ? lineBetween[square][NearestOnRay(block, d)] : rayFrom[square][d];
    }
    return a;
}

}  // namespace

// Squares held by the piece's own side are not removed, so the result shows what it defends as
// well as what it could capture.
Bitboard AttacksFrom(int kind, int square, int colour) {
    switch (kind) {
        case PAWN: return stepTargets[PAWN_KIND_BY_COLOUR[colour]][square];
        case KNIGHT:
        case KING: return stepTargets[kind][square];
        case BISHOP: return BishopAttacks(square);
        case ROOK: return RookAttacks(square);
        case QUEEN: return QueenAttacks(square);
        default: return 0;
    }
}

// Pawn attacks are looked up backwards: a pawn of this colour attacks the square exactly when a
// pawn of the other colour standing there would attack it. For sliders, the empty-board targets
// are tested first, which saves the occupancy lookup when none is aligned.
Bitboard AttackersOf(int square, int colour) {
    const Bitboard *p = pos.pieces[colour];
    Bitboard a = (p[KNIGHT] & stepTargets[KNIGHT][square]) | (p[KING] & stepTargets[KING][square]) |
                 (p[PAWN] & stepTargets[PAWN_KIND_BY_COLOUR[colour ^ 1]][square]);
    if ((p[BISHOP] | p[QUEEN]) & stepTargets[BISHOP][square]) a |= (p[BISHOP] | p[QUEEN]) & BishopAttacks(square);
    if ((p[ROOK] | p[QUEEN]) & stepTargets[ROOK][square]) a |= (p[ROOK] | p[QUEEN]) & RookAttacks(square);
    return a;
}

bool SquareAttacked(int square, int colour) {
    const Bitboard *p = pos.pieces[colour];
    if (p[KNIGHT] & stepTargets[KNIGHT][square]) return true;
    if (p[KING] & stepTargets[KING][square]) return true;
    if (p[PAWN] & stepTargets[PAWN_KIND_BY_COLOUR[colour ^ 1]][square]) return true;
    const Bitboard diagonal = p[BISHOP] | p[QUEEN];
    if ((diagonal & stepTargets[BISHOP][square]) && (diagonal & BishopAttacks(square))) return true;
    const Bitboard straight = p[ROOK] | p[QUEEN];
    if ((straight & stepTargets[ROOK][square]) && (straight & RookAttacks(square))) return true;
    return false;
}

Bitboard XrayAttackersOf(int square, int colour) {
    const Bitboard *p = pos.pieces[colour];
    const Bitboard ownPawns = p[PAWN] & stepTargets[PAWN_KIND_BY_COLOUR[colour ^ 1]][square];
    Bitboard a = (p[KNIGHT] & stepTargets[KNIGHT][square]) | (p[KING] & stepTargets[KING][square]) | ownPawns;
    const Bitboard diagonalSliders =
        pos.pieces[WHITE][BISHOP] | pos.pieces[WHITE][QUEEN] | pos.pieces[BLACK][BISHOP] | pos.pieces[BLACK][QUEEN];
    const Bitboard straightSliders =
        pos.pieces[WHITE][ROOK] | pos.pieces[WHITE][QUEEN] | pos.pieces[BLACK][ROOK] | pos.pieces[BLACK][QUEEN];
    for (Bitboard b = (p[BISHOP] | p[QUEEN]) & stepTargets[BISHOP][square]; b;) {
        int s = PopFirst(b);
        Bitboard path = lineBetween[square][s] & bitClear[s] & pos.allPieces;
        // Diagonal sliders of either colour may stand in the way, and so may this side's pawns
        // that already capture on the square, since a bishop or queen behind them can join the
        // exchange.
        if (!(path & ~(diagonalSliders | ownPawns))) a |= bitMask[s];
    }
    for (Bitboard b = (p[ROOK] | p[QUEEN]) & stepTargets[ROOK][square]; b;) {
        int s = PopFirst(b);
        Bitboard path = lineBetween[square][s] & bitClear[s] & pos.allPieces;
        if (!(path & ~straightSliders)) a |= bitMask[s];
    }
    return a;
}

Bitboard XrayAttacksFrom(int square, int colour) {
    const int kind = pieceOn[square];
    switch (kind) {
        case EMPTY: return 0;
        case PAWN: return stepTargets[PAWN_KIND_BY_COLOUR[colour]][square];
        case KNIGHT:
        case KING: return stepTargets[kind][square];
        default: break;
    }
    // A zero set makes SeenThroughMates return at once, so a rook gets no diagonals and a bishop
    // no straight lines; a queen gets both.
    return XraySliderAttacks(square, colour, kind == ROOK ? 0 : BishopAttacks(square),
                             kind == BISHOP ? 0 : RookAttacks(square));
}

Bitboard XraySliderAttacks(int square, int colour, Bitboard diagonal, Bitboard straight) {
    const Bitboard *p = pos.pieces[colour];
    return SeenThroughMates(square, diagonal, p[BISHOP] | p[QUEEN], 0) |
           SeenThroughMates(square, straight, p[ROOK] | p[QUEEN], 4);
}

// True when the square is the first stop on a line from the king and the next piece beyond it is
// an enemy slider of the matching kind. What stands on the square itself is not tested.
bool PinnedOnKing(int colour, int square) {
    const int k = pos.kingSquare[colour];
    const int d = directionTo[k][square];
    if (d < 0) return false;
    if (lineBetween[k][square] & bitClear[square] & pos.allPieces) return false;
    Bitboard beyond = rayFrom[k][d] & ~lineBetween[k][square] & pos.allPieces;
    if (!beyond) return false;
    const int s = NearestOnRay(beyond, d);
    const Bitboard *e = pos.pieces[colour ^ 1];
    // Directions 0 to 3 are diagonals, 4 to 7 ranks and files.
    if (d < 4) return ((e[BISHOP] | e[QUEEN]) & bitMask[s]) != 0;
    return ((e[ROOK] | e[QUEEN]) & bitMask[s]) != 0;
}

// Looks for a square beside the king that the enemy queen can reach, that only the king defends,
// and where the queen has support.
bool KingThreat(int colour) {
    const int e = colour ^ 1;
    if (!pos.pieces[e][QUEEN]) return false;
    const int q = FirstSquare(pos.pieces[e][QUEEN]);
    for (Bitboard b = QueenAttacks(q) & stepTargets[KING][pos.kingSquare[colour]]; b;) {
        int s = PopFirst(b);
        // The king always attacks s, so equality means no other defender. The X-ray query also
        // counts a bishop or rook lined up behind the queen as support.
        if (AttackersOf(s, colour) == pos.pieces[colour][KING] && XrayAttackersOf(s, e) != pos.pieces[e][QUEEN])
            return true;
    }
    return false;
}

void BuildAttackMaps() {
    for (int c = 0; c < 2; c++) {
        // The piece loops below OR into these entries, so the last position's attacks must go
        // first.
        for (int k = 0; k < 7; k++) attackMap[c][k] = 0;
        const Bitboard *p = pos.pieces[c];
        for (Bitboard b = p[KNIGHT]; b;) attackMap[c][KNIGHT] |= stepTargets[KNIGHT][PopFirst(b)];
        for (Bitboard b = p[KING]; b;) attackMap[c][KING] |= stepTargets[KING][PopFirst(b)];
        // Kept per square: the piece terms read each slider's attacks again.
        for (Bitboard b = p[BISHOP]; b;) {
            const int s = PopFirst(b);
            attackMap[c][BISHOP] |= diagonalAttacks[s] = BishopAttacks(s);
        }
        for (Bitboard b = p[ROOK]; b;) {
            const int s = PopFirst(b);
            attackMap[c][ROOK] |= straightAttacks[s] = RookAttacks(s);
        }
        for (Bitboard b = p[QUEEN]; b;) {
            const int s = PopFirst(b);
            diagonalAttacks[s] = BishopAttacks(s);
            straightAttacks[s] = RookAttacks(s);
            attackMap[c][QUEEN] |= diagonalAttacks[s] | straightAttacks[s];
        }
        const Bitboard pawns = pos.pieces[c][PAWN];
        // Each shift leaves out the edge file whose pawns have no capture on that side; otherwise
        // they would wrap round to the opposite edge.
        if (c == WHITE) attackMap[c][PAWN] = ((pawns & ~fileMask[0]) >> 7) | ((pawns & ~fileMask[7]) >> 9);
        else attackMap[c][PAWN] = ((pawns & ~fileMask[7]) << 7) | ((pawns & ~fileMask[0]) << 9);
        // Slot 0 holds the union of all six kinds, which FindPinnedPieces uses to tell defended
        // pieces from undefended ones.
        for (int k = PAWN; k <= KING; k++) attackMap[c][0] |= attackMap[c][k];
    }
}

// Collects, for both colours together, the pieces that alone shield a worthwhile target of their
// own side from an enemy slider.
void FindPinnedPieces(Bitboard &out) {
    out = 0;
    for (int c = 0; c < 2; c++) {
        const int o = c ^ 1;
        const Bitboard *op = pos.pieces[o];
        // Needs the maps of the current position.
        const Bitboard undefended = ~attackMap[o][0];
        struct {
            int kind;
            Bitboard targets;
        } sliders[3] = {
            {BISHOP, op[QUEEN] | op[ROOK] | op[KING] | ((op[KNIGHT] | op[BISHOP]) & undefended)},
            {ROOK, op[QUEEN] | op[KING] | ((op[BISHOP] | op[ROOK] | op[KNIGHT]) & undefended)},
            {QUEEN, op[KING] | ((op[KNIGHT] | op[BISHOP] | op[ROOK] | op[QUEEN]) & undefended)},
        };
        for (const auto &sl : sliders) {
            for (Bitboard b = pos.pieces[c][sl.kind]; b;) {
                int s = PopFirst(b);
                for (Bitboard t = sl.targets & stepTargets[sl.kind][s]; t;) {
                    int target = PopFirst(t);
                    Bitboard between = lineBetween[s][target] & bitClear[target] & pos.allPieces;
                    // Two pieces in between pin neither, and a lone piece of the slider's own side
                    // is not a pin.
                    if (between && PopCount(between) == 1 && (between & pos.sidePieces[o])) out |= between;
                }
            }
        }
    }
}
