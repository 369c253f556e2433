// Static exchange: the material outcome of a capture sequence on one square,
// worked out on the bitboards alone so that the quiescence search, the move
// ordering and the evaluation can ask it without making moves.
#include "engine/see.h"

#include "engine/attacks.h"

namespace {

// Each side has at most 16 pieces, so an exchange has at most 32 steps
// after the first capture.
constexpr int SWAP_SIZE = 40;

inline bool RunsUpwards(int d) { return d == 2 || d == 3 || d == 6 || d == 7; }

// The slider standing right behind the piece on 'from' as seen from 'to',
// when it bears on 'to' along that line once 'from' has gone; it joins the
// attackers of its colour.
void RevealBehind(int to, int from, Bitboard attackers[2]) {
    const int d = directionTo[to][from];
    if (d < 0) return;
    // The sliders that move along the line (directions 0 to 3 are the
    // diagonals): mostly none stands on it, and the nearest man beyond
    // need not be looked for.
    const Bitboard *w = pos.pieces[WHITE], *b = pos.pieces[BLACK];
    const Bitboard sliders = w[QUEEN] | b[QUEEN] | (d < 4 ? w[BISHOP] | b[BISHOP] : w[ROOK] | b[ROOK]);
    const Bitboard ray = rayFrom[from][d];
    if (!(ray & sliders)) return;
    const Bitboard beyond = ray & pos.allPieces;
    const int s = RunsUpwards(d) ? FirstSquare(beyond) : LastSquare(beyond);
    if (sliders & bitMask[s]) attackers[ColourOn(s)] |= bitMask[s];
}

// Takes the least valuable attacker out of 'set' (lowest square within a
// kind) and returns its square, or -1 when the set is empty.
int TakeLeastValuable(Bitboard &set, int colour) {
    for (int kind = PAWN; kind <= KING; kind++) {
        const Bitboard b = set & pos.pieces[colour][kind];
        if (b) {
            const int s = FirstSquare(b);
            set &= bitClear[s];
            return s;
        }
    }
    return -1;
}

// The men of `colour` that attack `square`, given what a bishop and a rook
// standing there would attack: the exchange asks for both colours, and the
// slider lookups are made once for the two.
inline Bitboard AttackersGiven(int square, int colour, Bitboard diagonal, Bitboard straight) {
    const Bitboard *p = pos.pieces[colour];
    return (p[KNIGHT] & stepTargets[KNIGHT][square]) | (p[KING] & stepTargets[KING][square]) |
           (p[PAWN] & stepTargets[PAWN_KIND_BY_COLOUR[colour ^ 1]][square]) | ((p[BISHOP] | p[QUEEN]) & diagonal) |
           ((p[ROOK] | p[QUEEN]) & straight);
}

// Lets the two sides take in turn on `to`, each with its least valuable man
// of `attackers`, colour c's opponent first, and returns the best colour c
// can keep: `gain` is what c's first move took, `onTarget` the value of the
// man it put on `to`.
inline int Exchange(int to, int c, Bitboard attackers[2], int gain, int onTarget) {
    const int o = c ^ 1;
    int swap[SWAP_SIZE];
    swap[0] = gain;
    int n = 1;

    for (;;) {
        int s = TakeLeastValuable(attackers[o], o);
        if (s < 0 || n >= SWAP_SIZE) break;
        if (pieceOn[s] == PAWN || IS_SLIDER[pieceOn[s]]) RevealBehind(to, s, attackers);
        swap[n] = swap[n - 1] - onTarget;
        onTarget = PIECE_VALUE[pieceOn[s]];
        n++;

        s = TakeLeastValuable(attackers[c], c);
        if (s < 0 || n >= SWAP_SIZE) break;
        if (pieceOn[s] == PAWN || IS_SLIDER[pieceOn[s]]) RevealBehind(to, s, attackers);
        swap[n] = swap[n - 1] + onTarget;
        onTarget = PIECE_VALUE[pieceOn[s]];
        n++;
    }

    // Either side may stop recapturing when going on would cost it.
    for (int i = n - 2; i >= 0; i--) {
        if (i & 1) {
            if (swap[i + 1] > swap[i]) swap[i] = swap[i + 1];
        } else {
            if (swap[i + 1] < swap[i]) swap[i] = swap[i + 1];
        }
    }
    return swap[0];
}

// What a bishop and a rook standing on `to` would attack; a line no slider
// stands on is left empty, since no attacker is found along it anyway.
inline void SliderLines(int to, Bitboard &diagonal, Bitboard &straight) {
    const Bitboard *w = pos.pieces[WHITE], *b = pos.pieces[BLACK];
    const Bitboard diagonalSliders = w[BISHOP] | w[QUEEN] | b[BISHOP] | b[QUEEN];
    const Bitboard straightSliders = w[ROOK] | w[QUEEN] | b[ROOK] | b[QUEEN];
    diagonal = (diagonalSliders & stepTargets[BISHOP][to]) ? BishopAttacks(to) : 0;
    straight = (straightSliders & stepTargets[ROOK][to]) ? RookAttacks(to) : 0;
}

}  // namespace

int StaticExchange(MoveCode move) {
    const int from = MoveFrom(move), to = MoveTo(move);
    const int c = (pos.sidePieces[WHITE] & bitMask[from]) ? WHITE : BLACK;
    const int o = c ^ 1;
    int gain, onTarget;
    const int mover = pieceOn[from];
    const int promotion = MovePromotion(move);
    if (promotion) {
        gain = PIECE_VALUE[promotion] - PIECE_VALUE[PAWN];
        onTarget = PIECE_VALUE[promotion];
    } else {
        gain = (move & MOVE_EP) ? PIECE_VALUE[PAWN] : PIECE_VALUE[pieceOn[to]];
        onTarget = PIECE_VALUE[mover];
    }

    // A move to a square no enemy piece can answer keeps what it takes,
    // whatever else of its own side bears on the square: the quiet moves the
    // search asks about mostly end here, before those are looked at.
    Bitboard diagonal, straight;
    SliderLines(to, diagonal, straight);
    Bitboard attackers[2] = {0, 0};
    attackers[o] = AttackersGiven(to, o, diagonal, straight);
    // A pawn or a slider that leaves may uncover a slider behind it.
    if (mover == PAWN || IS_SLIDER[mover]) RevealBehind(to, from, attackers);
    if (!attackers[o]) return gain;
    attackers[c] |= AttackersGiven(to, c, diagonal, straight) & bitClear[from];
    return Exchange(to, c, attackers, gain, onTarget);
}

bool QuietMoveLoses(int to) {
    // The square left is empty now, so the lookups see through it what
    // StaticExchange uncovers behind a pawn or a slider. A knight's square
    // lies on no line through `to`; a king that stands legally on `to` has no
    // enemy to answer, whatever its leaving uncovered.
    const int c = (pos.sidePieces[WHITE] & bitMask[to]) ? WHITE : BLACK;
    const int o = c ^ 1;
    Bitboard diagonal, straight;
    SliderLines(to, diagonal, straight);
    Bitboard attackers[2];
    attackers[o] = AttackersGiven(to, o, diagonal, straight);
    if (!attackers[o]) return false;
    // Taken by a cheaper man, the mover is lost whatever follows: each
    // recapture at most wins back the taker.
    const int onTarget = PIECE_VALUE[pieceOn[to]];
    for (int kind = PAWN; kind <= KING; kind++) {
        if (!(attackers[o] & pos.pieces[o][kind])) continue;
        if (PIECE_VALUE[kind] < onTarget) return true;
        break;
    }
    attackers[c] = AttackersGiven(to, c, diagonal, straight);
    return Exchange(to, c, attackers, 0, onTarget) < 0;
}
