// Move generation. The order in which moves are written is fixed: origins of a
// kind in ascending order, each origin's destinations in ascending order,
// pawns by destination, promotions as queen, knight, rook, bishop.
#include "engine/movegen.h"

#include <cassert>

#include "engine/attacks.h"
#include "engine/makemove.h"

namespace {

MoveEntry *const STACK_END = moveStack + MOVESTACK_SIZE;

// Appends to the list being built; a full stack drops the move rather than
// writing past the end.
struct ListWriter {
    MoveEntry *out;
    inline void Add(MoveCode m) {
        if (out < STACK_END) (out++)->move = m;
    }
    inline void AddPromotions(MoveCode m) {
        Add(m | (QUEEN << 12));
        Add(m | (KNIGHT << 12));
        Add(m | (ROOK << 12));
        Add(m | (BISHOP << 12));
    }
    inline void AddPawnMove(int from, int to) {
        // One test serves both colours: White promotes on 56 and up, Black on 7 and below, and no
        // pawn reaches its own first rank.
        if (to >= A8 || to <= H1) AddPromotions(MakeMoveCode(from, to));
        else Add(MakeMoveCode(from, to));
    }
};

// Square 0, a1, is the highest bit and h8 the lowest, so rank 1 is the top byte and White advances
// by shifting right.
constexpr Bitboard RANK_1 = 0xFF00000000000000ULL;
constexpr Bitboard RANK_2 = RANK_1 >> 8;
constexpr Bitboard RANK_7 = 0xFF00ULL;
constexpr Bitboard RANK_8 = 0xFFULL;
constexpr Bitboard FILE_A = 0x8080808080808080ULL;
constexpr Bitboard FILE_H = 0x0101010101010101ULL;

// One rank towards the far side for colour c.
template <int c>
inline Bitboard Forward(Bitboard b, int n) {
    // n counts bits: 8 is straight ahead, 7 and 9 are the diagonals. A diagonal shift can wrap
    // round the board's edge, so the caller has to mask out the edge file first.
    return c == WHITE ? b >> n : b << n;
}

// The targets mask picks the class of move: enemy pieces for captures, empty squares for quiet
// moves, everything but own pieces for both. Pins and attacked king squares are not looked at
// here.
template <int c>
void PieceMoves(ListWriter &w, int kind, Bitboard targets) {
    for (Bitboard from = pos.pieces[c][kind]; from;) {
        const int f = PopFirst(from);
        Bitboard to;
        switch (kind) {
            case KNIGHT:
            case KING: to = stepTargets[kind][f]; break;
            case BISHOP: to = BishopAttacks(f); break;
            case ROOK: to = RookAttacks(f); break;
            default: to = QueenAttacks(f); break;
        }
        for (to &= targets; to;) w.Add(MakeMoveCode(f, PopFirst(to)));
    }
}

template <int c>
void AllPieceMoves(ListWriter &w, Bitboard targets) {
    PieceMoves<c>(w, KNIGHT, targets);
    PieceMoves<c>(w, KING, targets);
    PieceMoves<c>(w, BISHOP, targets);
    PieceMoves<c>(w, ROOK, targets);
    PieceMoves<c>(w, QUEEN, targets);
}

// Pawn steps onto `allowed` empty squares, then double steps when asked.
template <int c>
void PawnSteps(ListWriter &w, Bitboard pawns, Bitboard allowed, bool doubles) {
    const int step = c == WHITE ? 8 : -8;
    const Bitboard empty = ~pos.allPieces;
    for (Bitboard to = Forward<c>(pawns, 8) & empty & allowed; to;) {
        const int t = PopFirst(to);
        w.AddPawnMove(t - step, t);
    }
    if (!doubles) return;
    const Bitboard home = c == WHITE ? RANK_2 : RANK_7;
    // Both squares must be empty, hence the mask after each step. From e2 (12) the pawn passes 20
    // and lands on 28, and 28 - 16 gives the origin back.
    for (Bitboard to = Forward<c>(Forward<c>(pawns & home, 8) & empty, 8) & empty; to;) {
        const int t = PopFirst(to);
        w.Add(MakeMoveCode(t - 2 * step, t));
    }
}

template <int c>
void PawnCaptures(ListWriter &w, Bitboard pawns) {
    Bitboard targets = pos.sidePieces[c ^ 1];
    if (pos.epSquare != NO_SQUARE) targets |= bitMask[pos.epSquare];
    // White first towards the a-side (+7), black first towards the h-side (-7).
    const int first = c == WHITE ? 7 : -7, second = c == WHITE ? 9 : -9;
    // Without the mask a white pawn on a2 (8) would capture on 8 + 7 = 15, which is h2 at the
    // other edge.
    const Bitboard firstFrom = c == WHITE ? ~FILE_A : ~FILE_H;
    const Bitboard secondFrom = c == WHITE ? ~FILE_H : ~FILE_A;
    for (int pass = 0; pass < 2; pass++) {
        const int delta = pass == 0 ? first : second;
        const Bitboard from = pawns & (pass == 0 ? firstFrom : secondFrom);
        for (Bitboard to = Forward<c>(from, pass == 0 ? 7 : 9) & targets; to;) {
            const int t = PopFirst(to);
            // The flag tells ApplyMove that the captured pawn is not on t.
            if (t == pos.epSquare) w.Add(MakeMoveCode(t - delta, t) | MOVE_EP);
            else w.AddPawnMove(t - delta, t);
        }
    }
}

template <int c>
void Castling(ListWriter &w) {
    const int rights = pos.castleRights;
    const int o = c ^ 1;
    const int home = c == WHITE ? E1 : E8;
    if (rights & (c == WHITE ? CASTLE_WK : CASTLE_BK)) {
        if ((pos.pieces[c][ROOK] & bitMask[home + 3]) && !(lineBetween[home][home + 2] & pos.allPieces) &&
            !SquareAttacked(home, o) && !SquareAttacked(home + 1, o) && !SquareAttacked(home + 2, o))
            w.Add(MakeMoveCode(home, home + 2) | MOVE_CASTLE);
    }
    if (rights & (c == WHITE ? CASTLE_WQ : CASTLE_BQ)) {
        // The line tested for pieces runs to home - 3, as the rook crosses the b-file, but only
        // the king's own three squares must be free from attack: an attack on b1 does not prevent
        // White's castling.
        if ((pos.pieces[c][ROOK] & bitMask[home - 4]) && !(lineBetween[home][home - 3] & pos.allPieces) &&
            !SquareAttacked(home, o) && !SquareAttacked(home - 1, o) && !SquareAttacked(home - 2, o))
            w.Add(MakeMoveCode(home, home - 2) | MOVE_CASTLE);
    }
}

template <int c>
void AllMoves(ListWriter &w) {
    AllPieceMoves<c>(w, ~pos.sidePieces[c]);
    PawnSteps<c>(w, pos.pieces[c][PAWN], ~(Bitboard)0, true);
    PawnCaptures<c>(w, pos.pieces[c][PAWN]);
    Castling<c>(w);
}

// Promotions by a plain push are included, hence the extra step for pawns one rank from the end.
// QuietMoves leaves out the last ranks, so the two together give the moves of AllMoves without
// duplicates.
template <int c>
void Captures(ListWriter &w) {
    AllPieceMoves<c>(w, pos.sidePieces[c ^ 1]);
    PawnSteps<c>(w, pos.pieces[c][PAWN] & (c == WHITE ? RANK_7 : RANK_2), c == WHITE ? RANK_8 : RANK_1, false);
    PawnCaptures<c>(w, pos.pieces[c][PAWN]);
}

template <int c>
void QuietMoves(ListWriter &w) {
    AllPieceMoves<c>(w, ~pos.allPieces);
    PawnSteps<c>(w, pos.pieces[c][PAWN], ~(RANK_1 | RANK_8), true);
    Castling<c>(w);
}

// A list of ply p ends at plyStart[p + 1], which must exist.
inline void CheckPly(int p) { assert(p >= 0 && p + 1 < MAX_PLY && plyStart[p + 1] >= plyStart[p]); (void)p; }

inline void Finish(int p, ListWriter &w) {
    plyStart[p + 1] = w.out;
    generatedCount += (int32_t)(plyStart[p + 1] - plyStart[p]);
}

}  // namespace

// Like the other generators, this appends at plyStart[p + 1], the current end of the list. For a
// fresh list that must first be set equal to plyStart[p], as GenerateLegalMoves does.
void GenerateAllMoves(int p) {
    CheckPly(p);
    ListWriter w{plyStart[p + 1]};
    if (pos.sideToMove == WHITE) AllMoves<WHITE>(w);
    else AllMoves<BLACK>(w);
    Finish(p, w);
}

void GenerateCaptures(int p) {
    CheckPly(p);
    ListWriter w{plyStart[p + 1]};
    if (pos.sideToMove == WHITE) Captures<WHITE>(w);
    else Captures<BLACK>(w);
    Finish(p, w);
}

void GenerateQuietMoves(int p) {
    CheckPly(p);
    ListWriter w{plyStart[p + 1]};
    if (pos.sideToMove == WHITE) QuietMoves<WHITE>(w);
    else QuietMoves<BLACK>(w);
    Finish(p, w);
}

// Adds nothing when the king is not in check. A single checker can be captured, blocked or evaded;
// against two, only king moves are generated. Pins and attacked squares are tested directly,
// without playing the moves.
void GenerateEvasions(int p) {
    CheckPly(p);
    ListWriter w{plyStart[p + 1]};
    const int s = pos.sideToMove, o = s ^ 1;
    const int k = pos.kingSquare[s];
    const Bitboard checkers = AttackersOf(k, o);
    // checkers & (checkers - 1) clears the lowest set bit, so a zero result means there was just
    // one.
    const bool single = checkers && !(checkers & (checkers - 1));
    if (single) {
        const int c = FirstSquare(checkers);
        // Capture the checker.
        for (Bitboard from = AttackersOf(c, s) & ~pos.pieces[s][KING]; from;) {
            const int f = PopFirst(from);
            if (PinnedOnKing(s, f)) continue;
            if (pieceOn[f] == PAWN) w.AddPawnMove(f, c);
            else w.Add(MakeMoveCode(f, c));
        }
        // En passant, when the checker is the pawn that has just stepped twice.
        if (pos.epSquare != NO_SQUARE && c == (s == WHITE ? pos.epSquare - 8 : pos.epSquare + 8)) {
            // Looks backwards from the target: the white pawns that can capture on d6 stand where
            // a black pawn on d6 would attack, on c5 and e5.
            for (Bitboard from = stepTargets[s == WHITE ? BLACK_PAWN : PAWN][pos.epSquare] & pos.pieces[s][PAWN];
                 from;) {
                const int f = PopFirst(from);
                if (!PinnedOnKing(s, f)) w.Add(MakeMoveCode(f, pos.epSquare) | MOVE_EP);
            }
        }
        // Interpose against a slider.
        if (IS_SLIDER[pieceOn[c]]) {
            for (Bitboard between = lineBetween[k][c] & bitClear[c]; between;) {
                const int b = PopFirst(between);
                // AttackersOf finds pawns by their diagonal captures, which cannot reach an empty
                // square, so pawns are taken out and added again below by their forward steps.
                Bitboard candidates = AttackersOf(b, s) & ~pos.pieces[s][PAWN] & ~pos.pieces[s][KING];
                if (s == WHITE) {
                    // To block on e4 (28) a pawn steps from e3 (20) or, when e3 is empty, from e2
                    // (12). Ranks count from zero, so 3 is the fourth rank.
                    if (b >= 8 && (pos.pieces[s][PAWN] & bitMask[b - 8])) candidates |= bitMask[b - 8];
                    else if (RankOf(b) == 3 && !(pos.allPieces & bitMask[b - 8]) &&
                             (pos.pieces[s][PAWN] & bitMask[b - 16]))
                        candidates |= bitMask[b - 16];
                } else {
                    if (b < 56 && (pos.pieces[s][PAWN] & bitMask[b + 8])) candidates |= bitMask[b + 8];
                    else if (RankOf(b) == 4 && !(pos.allPieces & bitMask[b + 8]) &&
                             (pos.pieces[s][PAWN] & bitMask[b + 16]))
                        candidates |= bitMask[b + 16];
                }
                for (; candidates;) {
                    const int f = PopFirst(candidates);
                    if (PinnedOnKing(s, f)) continue;
                    if (pieceOn[f] == PAWN) w.AddPawnMove(f, b);
                    else w.Add(MakeMoveCode(f, b));
                }
            }
        }
    }
    if (checkers) {
        Bitboard to = stepTargets[KING][k] & ~pos.sidePieces[s];
        for (Bitboard h = checkers; h;) {
            const int sq = PopFirst(h);
            // The king still stands on the board and would hide the square behind it: with a rook
            // on a1 and the king on e1, f1 would look unattacked to SquareAttacked. Removing the
            // slider's ray through the king covers that square.
            if (IS_SLIDER[pieceOn[sq]]) to &= ~rayFrom[sq][directionTo[sq][k]];
        }
        while (to) {
            const int t = PopFirst(to);
            if (!SquareAttacked(t, o)) w.Add(MakeMoveCode(k, t));
        }
    }
    Finish(p, w);
}

// Filters the list in place, using a cheap test where one is enough. The order of the moves is not
// kept, since the last move fills each gap.
void RemoveIllegalMoves(int p) {
    const int s = pos.sideToMove, o = s ^ 1;
    const int k = pos.kingSquare[s];
    const bool inCheck = SquareAttacked(k, o);
    // Own pieces standing alone between the king and an enemy slider: only
    // these, king moves, en-passant captures and every move in check need the
    // full test by playing the move.
    Bitboard pinned = 0;
    const Bitboard *e = pos.pieces[o];
    // These are the sliders lined up with the king, however many pieces stand between; the loop
    // then keeps the lines with a single blocker.
    Bitboard snipers = ((e[BISHOP] | e[QUEEN]) & stepTargets[BISHOP][k]) | ((e[ROOK] | e[QUEEN]) & stepTargets[ROOK][k]);
    while (snipers) {
        const int sq = PopFirst(snipers);
        const Bitboard between = lineBetween[k][sq] & bitClear[sq] & pos.allPieces;
        if (between && !(between & (between - 1)) && (between & pos.sidePieces[s])) pinned |= between;
    }
    MoveEntry *m = plyStart[p];
    while (m < plyStart[p + 1]) {
        const MoveCode code = m->move;
        const int f = MoveFrom(code), t = MoveTo(code);
        bool legal;
        if (pieceOn[f] == KING && !(code & MOVE_CASTLE) && !inCheck) {
            // The king leaves its square: sliders may then see through it.
            const Bitboard kb = bitMask[k];
            // All four occupancy boards must agree for the attack test, and the same XORs below
            // put the king back before the next move is looked at.
            pos.allPieces ^= kb;
            pos.allPieces90 ^= bitMask[map90[k]];
            pos.allPieces45 ^= bitMask[map45[k]];
            pos.allPieces315 ^= bitMask[map315[k]];
            legal = !SquareAttacked(t, o);
            pos.allPieces ^= kb;
            pos.allPieces90 ^= bitMask[map90[k]];
            pos.allPieces45 ^= bitMask[map45[k]];
            pos.allPieces315 ^= bitMask[map315[k]];
        } else if (!inCheck && !(code & MOVE_EP) && pieceOn[f] != KING) {
            // A pinned piece may still move along the pin: with the king on e1, its rook on e4 and
            // an enemy rook on e8, e4-e5 keeps the direction from the king, while e4-d4 changes
            // it.
            legal = !(pinned & bitMask[f]) || directionTo[k][t] == directionTo[k][f];
        } else {
            // A copy, because ApplyMove writes the captured kind into the code for RetractMove,
            // while the list entry stays as generated.
            MoveCode played = code;
            if (!ApplyMove(s, &played)) {
                legal = false;  // no history entry left to try it in
            } else {
                legal = !SquareAttacked(pieceOn[t] == KING ? t : k, o);
                RetractMove(o, &played);
            }
        }
        if (legal) {
            m++;
        } else {
            // m stays where it is, so the move brought in from the end is tested next.
            plyStart[p + 1]--;
            *m = *plyStart[p + 1];
            generatedCount--;
        }
    }
}

void GenerateLegalMoves(int p) {
    plyStart[p + 1] = plyStart[p];
    GenerateAllMoves(p);
    RemoveIllegalMoves(p);
}
