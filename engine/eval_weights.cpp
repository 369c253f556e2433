// The evaluation's numbers. The list below is what tools/tune writes: paste
// its output over it.
#include "engine/eval_weights.h"

#include <cstdio>

// clang-format off
#define EVAL_WEIGHT_VALUES \
    /* pawn square, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
    -12, -19, -36,  -4,  -6,  42,  42, -21, \
    -20, -28, -40, -16,  -6,  -8,   1, -26, \
    -14, -18,  -9, -13,  -1,  -3, -36, -31, \
    -15,  -5, -31, -11,  -8, -13, -27, -28, \
     26,  22,  35,  48,  29,   4,  16,  14, \
     -4,  24,  46,  60,  35,  20,   6, -39, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* passed rank */ \
      0,  20,  49,  50,  77,  87, 153,   0, \
    /* king square, a1..h8 */ \
     27,  52,  47,   1,  -4,  13,  56,  46, \
     43,  25,  20,  13,   8,  23,  51,  47, \
     17,  12,  -1,  -3, -20, -14,   5,   3, \
     11,   2,   8,  -4,  -8,  -5,   0,   4, \
     12,   8,   5,   0,   0,   3,   8,  10, \
     18,  12,   8,   4,   4,   8,  12,  16, \
     24,  20,  16,  12,  12,  16,  20,  24, \
     24,  24,  24,  16,  16,   0,  32,  32, \
    /* king shelter */ \
     -6,   1,   1,   4, \
    /* king scale */ \
      7,  12,  17,  29,  27,  15,   4,   2,   0, \
    /* knight square, a1..h8 */ \
    -14,   9,  -8,  -4,   7,   8,  -1,  -1, \
    -18, -28, -31,  -9,  -8,   2,   5,   8, \
    -20, -22, -18,  10,  16,  -9,  14,   8, \
     21,   1,  -2,  -6,   9,  19,  34,  12, \
     -8, -15,  -2,  16,   1,  26,   6,  48, \
     -5,  -1,   0,  -1,  13,  15,  21,   8, \
     -1, -23,  -6,   4,  -8,   4,  -3,  -6, \
    -33,  -2,  -5,  -5,   7,  -2,   1,   1, \
    /* bishop square, a1..h8 */ \
      3,   1,  15,  -4,   5,  -1,   9,  -2, \
      7,  10,   5,  -7,   5,   8,  34, -10, \
     -8,  17,  10,   0,  11,  14,  14,   5, \
    -16,   6,   4,   7,   6,  -5,  -6,   7, \
    -16, -13,  -6,  22,   6,   4, -15,   0, \
     -7,  13, -10, -11,   3,  26,   9,  20, \
    -11,   0, -10, -12, -23,   1,   1, -17, \
     -8,  -4,  -3, -10,   5,   3,  -3,  -9, \
    /* rook square, a1..h8 */ \
    -15,  -8, -16,  -2,  -2,  -3, -22, -20, \
    -20, -14,  -8,   4,   4,   0,  -5, -34, \
    -23,  -7,  -9,  -8,  -1,   4,  18, -19, \
     -1,   2,   4,   8,   5,   5,   8, -12, \
      4,   3,  15,  20,   2,  12,  22,   9, \
      3,  24,   6,  22,  21,  21,  13,   8, \
     -3,   3,  12,  10,  -1,   7,   1,  -5, \
     12,  13,   4,  17,   5,  11,  16,   7, \
    /* queen square, a1..h8 */ \
    -13, -16,  -6,   3, -14, -19, -19, -19, \
      2,  -6,  13,   3,   6,   0,  -8, -15, \
      4,   3,   5,   7,  10,   6,  19, -14, \
     -6,   1,   6,   2,   1,   1,  14,  -6, \
     -4,  -4,  12,   8,  -1,   0,   6,  -7, \
      1,   9,   1,  10,  -3,  26,  -4,  10, \
    -11, -14,   9,   5,  -8,  -2,   1,  10, \
      2,   2,   1,   2,   9,   0,   1,  12, \
    /* knight mobility, 0..8 */ \
    -37, -18,  -9,  -3,   5,   9,  14,  13,  10, \
    /* bishop mobility, 0..13 */ \
    -18,  -6,  -3,   0,   8,  11,  13,  14,  15,  18,  16,   7,   5, -13, \
    /* rook mobility, 0..14 */ \
     -9,   1,   1,  -4,   5,   5,   4,   6,  10,  13,  14,  14,  11,  12,   6, \
    /* queen mobility, 0..27 */ \
      0,  -2, -10,  16,   9,  20,  12,  10, \
      9,   8,   7,   5,   4,   3,   3,   4, \
      3,  -1,  -2,  -3,  -7, -13, -13, -15, \
    -15, -14,  -2,  -4, \
    /* connected pawn, by rank */ \
      0,  -3,   9,  13,  26,  42,  22,   0, \
    /* safe check: knight, bishop, rook, queen */ \
     17,   9,  16,  13, \
    /* pawn by phase, 0..8 */ \
      0,  -5,   5,  -2,   0,  -5, -13,  13, -12, \
    /* knight by phase, 0..8 */ \
      0,  -8,   3,  18,   4,   1, -17, -10,  13, \
    /* bishop by phase, 0..8 */ \
      0, -23,   1,  23,  11,   8, -16,   8,  33, \
    /* rook by phase, 0..8 */ \
      0,   0, -22,   0,  12,  15,  12,  85, -59, \
    /* queen by phase, 0..8 */ \
      0,   0,   0,  -1,  11,  42,  -2, -50,   0, \
    /* backward, per phase, lever, eight pawns, stonewall, blocked centre */ \
    -13,   1, -16, -10, -10, -10, \
    /* wedge, far passers, locked centre pawn, unstoppable, storm */ \
     21,  58, -13,   2,   9, \
    /* activity, centre, own king, enemy king */ \
      3,   1,  -1,   5, \
    /* knight pinned, rim, outpost, guarded outpost, weak pawn */ \
    -33, -16,  14,  33,   4, \
    /* bishop pinned, outpost, guarded outpost, fianchetto, weak pawn, pair */ \
    -44,  18,  35,  -3,  21,  31, \
    /* rook pinned, f-file, half open, open, behind passer, before passer, weak pawn, seventh */ \
    -55,  -3,   3,  13,  44,   1,  17,  18, \
    /* no queen, queen pinned, near king, weak pawn */ \
    -25, -64,  21,   6, \
    /* hanging, trapped bishop, seventh pair, trade pawn, trade piece */ \
     36, -218,  20,   8,   4, \
    /* back rank, engine f-pawn, file no own, file no enemy, broken wall */ \
    -11, -30,  -9,  -5,   4, \
    /* engine open h-file, engine rook trapped, pawn hook, zone attacker */ \
    -600, -10,   0,   7, \
    /* endgame king: white pawn, distance, black pawn, distance, weak pawn */ \
      5,  -2,   5,  -1,  48, \
    /* home minor, king moved, king unmoved, rook moved, queen moved, minor twice, pawn moved */ \
     -7,  37,  94, -14, -22,  -7,  -1, \
    /* passer: free path, kings */ \
      4,  21, \
    /* tempo */ \
      6, \
    /* isolated, doubled */ \
     -8, -10, \
    /* pawn square, endgame, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
     -3,   1,  -6, -11,   0,   9,   8, -21, \
    -13,  -8, -17,  -3,  -9, -15, -15, -20, \
     -3,  -4, -20, -31, -17, -14,  -9, -12, \
      5,   5,  -9, -18, -22, -19, -16, -15, \
     21,  25,  25,  34,  23,   1,  11,   4, \
    -15,  25,  40,  57,  34,  15,   3, -48, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* knight square, endgame, a1..h8 */ \
    -13,  -7,  -9,  -2,   9,   3,   0,   2, \
    -19, -30, -28,  -3,  -8,   1,   7,  10, \
    -18, -18,  -4,  11,   9,   4,   5,   8, \
     15,   2,   1,   2,   6,  17,  28,  21, \
    -10, -14,  -4,  14,  11,  17,  18,  45, \
     -4,  -5,  -8,   1,   7,  11,  19,   9, \
     -2, -21,  -6,   3,  -8,   1,  -3,  -5, \
    -32,  -2,  -4,  -5,   8,  -2,   2,   1, \
    /* bishop square, endgame, a1..h8 */ \
      1,  -2,  -1,  -3,   1,   6,  10,  -2, \
      4,   4,   1,  -3,   7,  12,  19, -11, \
    -10,  17,  19,  12,  17,  13,  15,   1, \
    -12,   4,   2,   9,   2,  -8,  -4,   5, \
    -11, -16,  -5,  10,   7,   0, -15,   2, \
     -6,  16,  -8, -12,  -1,  24,  10,  20, \
     -9,   4,  -4, -14, -21,   3,   2, -14, \
     -6,  -3,  -3,  -9,   4,   2,  -2, -10, \
    /* rook square, endgame, a1..h8 */ \
     -9,  -7,  -9,  -2, -18,   2, -24, -25, \
    -12,  -8,   1,  -2,  -2,  -1,  -5, -31, \
    -21,  -7,  -6,  -5,  -7,   4,  10, -20, \
     -1,   6,  11,   8,   4,  12,   7,  -9, \
      6,   4,  13,  13,   0,  10,  20,   8, \
     10,  19,   6,  17,  18,  19,  11,  10, \
      4,   9,   7,   4,  -1,   8,   1,  -4, \
      8,  15,   3,  14,   4,  11,  14,   6, \
    /* queen square, endgame, a1..h8 */ \
    -18, -19, -17, -12, -18, -22, -19, -19, \
     -1,  -7,   0,  -1,  -2,  -4,  -9, -14, \
     -2,   4,  10,  -3,   3,   2,  15, -11, \
     -2,   3,  11,  16,   4,   7,  12,  -2, \
     -4,  -1,  13,  13,   3,  -1,  10,   0, \
      0,   9,   3,  11,  -2,  27,  -6,   8, \
     -2,  -4,  11,   4,  -5,  -4,   1,  10, \
      5,   2,   3,   2,   7,   0,   1,  13

// clang-format on

int evalWeights[EVAL_WEIGHT_COUNT] = {EVAL_WEIGHT_VALUES};
const int DEFAULT_EVAL_WEIGHTS[EVAL_WEIGHT_COUNT] = {EVAL_WEIGHT_VALUES};

namespace {

struct WeightGroup {
    int first, count;
    const char *name;
};

const WeightGroup TABLES[] = {
    {W_PAWN_SQUARE, 64, "pawn square"}, {W_PASSED_RANK, 8, "passed rank"}, {W_KING_SQUARE, 64, "king square"},
    {W_KING_SHELTER, 4, "king shelter"}, {W_KING_SCALE, 9, "king scale"},
    {W_KNIGHT_SQUARE, 64, "knight square"}, {W_BISHOP_SQUARE, 64, "bishop square"},
    {W_ROOK_SQUARE, 64, "rook square"}, {W_QUEEN_SQUARE, 64, "queen square"},
    {W_KNIGHT_MOBILITY, 9, "knight mobility"}, {W_BISHOP_MOBILITY, 14, "bishop mobility"},
    {W_ROOK_MOBILITY, 15, "rook mobility"}, {W_QUEEN_MOBILITY, 28, "queen mobility"},
    {W_CONNECTED, 8, "connected pawn"}, {W_SAFE_CHECK, 4, "safe check"},
    {W_MATERIAL_PHASE, 45, "material by phase"},
    {W_PAWN_SQUARE_END, 64, "pawn square end"}, {W_KNIGHT_SQUARE_END, 64, "knight square end"},
    {W_BISHOP_SQUARE_END, 64, "bishop square end"}, {W_ROOK_SQUARE_END, 64, "rook square end"},
    {W_QUEEN_SQUARE_END, 64, "queen square end"},
};

const char *const SCALAR_NAMES[W_PAWN_SQUARE_END - W_BACKWARD] = {
    "backward", "backward per phase", "pawn lever", "all eight pawns", "stonewall", "blocked centre",
    "wedge", "far passers", "locked centre pawn", "unstoppable", "pawn storm",
    "activity", "activity centre", "activity own king", "activity enemy king",
    "knight pinned", "knight rim", "knight outpost", "knight guarded outpost", "knight weak pawn",
    "bishop pinned", "bishop outpost", "bishop guarded outpost", "fianchetto", "bishop weak pawn", "bishop pair",
    "rook pinned", "rook f-file", "rook half open", "rook open", "rook behind passer", "rook before passer",
    "rook weak pawn", "rook seventh",
    "no queen", "queen pinned", "queen near king", "queen weak pawn",
    "hanging", "trapped bishop", "seventh pair", "trade pawn", "trade piece",
    "back rank", "engine f-pawn", "king file no own", "king file no enemy", "broken wall",
    "engine open h-file", "engine rook trapped", "pawn hook", "king zone attacker",
    "end king white pawn", "end king white distance", "end king black pawn", "end king black distance",
    "end king weak pawn",
    "home minor", "king moved", "king unmoved", "rook moved", "queen moved", "minor moved twice", "pawn moved",
    "passer free", "passer kings",
    "tempo",
    "isolated", "doubled",
};

}  // namespace

const char *EvalWeightName(int index, char *buf) {
    for (const WeightGroup &g : TABLES) {
        if (index < g.first || index >= g.first + g.count) continue;
        const int i = index - g.first;
        if (g.count == 64)
            snprintf(buf, 32, "%s %c%d", g.name, 'a' + i % 8, i / 8 + 1);
        else
            snprintf(buf, 32, "%s %d", g.name, i);
        return buf;
    }
    snprintf(buf, 32, "%s", index >= W_BACKWARD && index < W_PAWN_SQUARE_END ? SCALAR_NAMES[index - W_BACKWARD] : "?");
    return buf;
}
