// Basic vocabulary of the engine: squares, colours, piece kinds, move codes,
// the named array bounds. Everything else in engine/ builds on this header.
#pragma once

#include <cstdint>

typedef uint64_t Bitboard;  // square s is bit (63 - s): a1 is the most significant bit
typedef uint64_t HashKey;
typedef int32_t MoveCode;

enum { WHITE = 0, BLACK = 1 };

enum { EMPTY = 0, PAWN = 1, KNIGHT = 2, BISHOP = 3, ROOK = 4, QUEEN = 5, KING = 6, BLACK_PAWN = 7 };

constexpr int NO_SQUARE = -1;

enum { CASTLE_WK = 1, CASTLE_WQ = 2, CASTLE_BK = 4, CASTLE_BQ = 8 };

constexpr MoveCode MOVE_PROMO_MASK = 0x7000;
constexpr MoveCode MOVE_CAPTURE_MASK = 0x38000;
constexpr MoveCode MOVE_NULL = 0x100000;
constexpr MoveCode MOVE_CASTLE = 0x200000;
constexpr MoveCode MOVE_EP = 0x400000;

constexpr int MOVESTACK_SIZE = 2000;
// Plies a game record holds: many times the longest games played over the
// board (under 600 moves), at some 390 KB on the handheld. A game that
// reaches it is told so ("Game too long"), not refused as illegal.
constexpr int HISTORY_SIZE = 8192;
constexpr int MAX_PLY = 65;

enum {
    A1 = 0, B1, C1, D1, E1, F1, G1, H1,
    A2, B2, C2, D2, E2, F2, G2, H2,
    A3, B3, C3, D3, E3, F3, G3, H3,
    A4, B4, C4, D4, E4, F4, G4, H4,
    A5, B5, C5, D5, E5, F5, G5, H5,
    A6, B6, C6, D6, E6, F6, G6, H6,
    A7, B7, C7, D7, E7, F7, G7, H7,
    A8, B8, C8, D8, E8, F8, G8, H8
};

extern const int PIECE_VALUE[8];
extern const char PIECE_LETTERS[];        // " PNBRQK"
extern const char PIECE_LETTERS_LOWER[];  // " pnbrqk"
extern const int PAWN_KIND_BY_COLOUR[2];  // row of stepTargets holding a pawn's captures
extern const int IS_SLIDER[8];
extern const char squareName[64][3];
extern const char FILE_LETTERS[];  // "abcdefgh"
extern const char RANK_DIGITS[];   // "12345678"

inline int FileOf(int sq) { return sq & 7; }
inline int RankOf(int sq) { return sq >> 3; }
inline int MoveTo(MoveCode m) { return m & 0x3F; }
inline int MoveFrom(MoveCode m) { return (m >> 6) & 0x3F; }
inline int MovePromotion(MoveCode m) { return (m >> 12) & 7; }
inline int MoveCaptured(MoveCode m) { return (m >> 15) & 7; }
inline MoveCode MakeMoveCode(int from, int to) { return (from << 6) | to; }
