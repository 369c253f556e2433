/*
 * Constant lookup tables whose entry order must match the enum values and square numbers used to
 * index them.
 */
#include "engine/types.h"

// Index 7, BLACK_PAWN, yields 0 rather than a pawn's 100.
const int PIECE_VALUE[8] = {0, 100, 350, 350, 550, 1100, 2000, 0};
// The leading space fills EMPTY, so KNIGHT (2) gives 'N'.
const char PIECE_LETTERS[] = " PNBRQK";
const char PIECE_LETTERS_LOWER[] = " pnbrqk";
const int PAWN_KIND_BY_COLOUR[2] = {PAWN, BLACK_PAWN};
const int IS_SLIDER[8] = {0, 0, 0, 1, 1, 1, 0, 0};
const char FILE_LETTERS[] = "abcdefgh";
const char RANK_DIGITS[] = "12345678";

// Index is rank * 8 + file: e4 is 3 * 8 + 4 = 28.
const char squareName[64][3] = {
    "a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1", "a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2",
    "a3", "b3", "c3", "d3", "e3", "f3", "g3", "h3", "a4", "b4", "c4", "d4", "e4", "f4", "g4", "h4",
    "a5", "b5", "c5", "d5", "e5", "f5", "g5", "h5", "a6", "b6", "c6", "d6", "e6", "f6", "g6", "h6",
    "a7", "b7", "c7", "d7", "e7", "f7", "g7", "h7", "a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8"};
