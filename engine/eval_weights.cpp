// The evaluation's numbers. The list below is what tools/tune writes: paste
// its output over it.
#include "engine/eval_weights.h"

#include <cstdio>

// clang-format off
#define EVAL_WEIGHT_VALUES \
    /* pawn square, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
    -16, -24, -39,  -3,  -5,  49,  51, -25, \
    -21, -32, -43, -20,  -5,  -3,   8, -29, \
    -18, -24, -11, -10,   1,  -1, -43, -39, \
    -20, -12, -34,  -6,  -4, -11, -36, -37, \
     25,  17,  39,  51,  33,   6,  18,  15, \
      3,  29,  52,  63,  39,  21,   7, -39, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* passed rank */ \
      0,  22,  49,  50,  75,  88, 145,   0, \
    /* king square, a1..h8 */ \
     32,  51,  48,  -1,  -7,  12,  58,  49, \
     46,  24,  21,  13,  11,  24,  55,  54, \
     18,  13,  -1,  -3, -19, -19,   9,   2, \
     12,   1,   8,  -5, -10,  -6,  -3,   2, \
     12,   8,   5,   0,   0,   3,   8,  10, \
     18,  12,   8,   4,   4,   8,  12,  16, \
     24,  20,  16,  12,  12,  16,  20,  24, \
     24,  24,  24,  16,  16,   0,  32,  32, \
    /* king shelter */ \
     -4,   2,   2,   3, \
    /* king scale */ \
      7,  12,  16,  29,  28,  16,   4,   2,   0, \
    /* knight square, a1..h8 */ \
    -16,  13,  -9,  -5,   9,  10,   1,  -4, \
    -17, -26, -33, -13,  -9,   2,   1,   8, \
    -20, -24, -22,  10,  18, -13,  16,   4, \
     21,   0,  -6, -11,  11,  21,  34,   9, \
     -6, -16,   0,  15,  -3,  30,   3,  54, \
     -7,   6,   0,  -2,  15,  19,  24,   9, \
     -3, -26,  -5,   6,  -9,   8,  -4,  -6, \
    -34,  -2,  -5,  -5,   8,  -1,   1,   1, \
    /* bishop square, a1..h8 */ \
      7,   4,  19,  -5,   6,   0,   6,  -4, \
     10,  12,   8,  -7,   6,   8,  38, -11, \
     -7,  22,   9,   2,   8,  12,  12,   8, \
    -16,   6,   7,   4,   6,  -5, -10,   6, \
    -18, -12,  -9,  27,   7,   6, -16,  -4, \
     -3,  16, -12, -12,   5,  26,   8,  20, \
    -13,  -2, -15, -14, -24,   0,  -1, -23, \
     -7,  -4,  -4, -10,   4,   3,  -3,  -9, \
    /* rook square, a1..h8 */ \
    -17,  -9, -17,  -4,   0,  -5, -23, -24, \
    -23, -18, -13,   7,   4,   1,  -5, -37, \
    -24,  -8, -11, -10,   0,   1,  23, -20, \
      1,  -3,   0,   9,   4,   3,   9, -15, \
      6,   1,  16,  25,   2,  14,  23,  10, \
      1,  23,   8,  23,  26,  24,  15,   9, \
     -5,   0,  14,  13,   1,   9,   1,  -4, \
     17,  14,   6,  18,   6,  13,  16,   8, \
    /* queen square, a1..h8 */ \
    -10, -16,  -2,   6, -12, -19, -23, -21, \
     -4,  -5,  13,   4,  12,   3,  -8, -19, \
      5,   4,   7,   8,  14,   8,  20, -14, \
     -6,   2,   3,  -3,   1,  -2,  16,  -9, \
     -3,  -3,  13,   5,  -1,  -1,   5, -10, \
      0,   8,   0,  11,  -2,  26,  -4,  11, \
    -15, -18,   8,   6,  -9,  -1,   3,  11, \
      4,   3,   1,   3,  11,   2,   2,  13, \
    /* knight mobility, 0..8 */ \
    -46, -17,  -9,  -2,   5,   9,  14,  13,  11, \
    /* bishop mobility, 0..13 */ \
    -20,  -7,  -4,  -1,   7,  10,  12,  14,  15,  18,  17,  10,   7, -11, \
    /* rook mobility, 0..14 */ \
    -11,  -2,   1,  -3,   4,   4,   4,   7,  10,  14,  15,  13,  11,  13,   6, \
    /* queen mobility, 0..27 */ \
      0,  -3, -12,  18,  12,  19,  12,  10, \
      8,   8,   7,   5,   4,   4,   4,   5, \
      3,   0,  -2,  -2,  -6, -13, -11, -15, \
    -16, -14,  -4,  -5, \
    /* connected pawn, by rank */ \
      0,  -3,   9,  13,  25,  42,  28,   0, \
    /* safe check: knight, bishop, rook, queen */ \
     15,  10,  17,  13, \
    /* pawn by phase, 0..8 */ \
      0,  -4,   6,  -1,   0,  -5, -14,  14, -12, \
    /* knight by phase, 0..8 */ \
      0, -12,   2,  19,   5,   4, -19, -12,  11, \
    /* bishop by phase, 0..8 */ \
      0, -28,   0,  26,  14,  11, -15,   9,  30, \
    /* rook by phase, 0..8 */ \
      0,   0, -27,   1,  13,  19,   9,  89, -64, \
    /* queen by phase, 0..8 */ \
      0,   0,   0,   0,  15,  53,  -4, -59,   0, \
    /* backward, per phase, lever, eight pawns, stonewall, blocked centre */ \
    -12,   1, -17,   0,   0,   0, \
    /* wedge, far passers, locked centre pawn, unstoppable, storm */ \
     22,  59, -11,   2,   9, \
    /* activity, centre, own king, enemy king */ \
      3,   1,   0,   5, \
    /* knight pinned, rim, outpost, guarded outpost, weak pawn */ \
    -33, -17,  15,  32,   5, \
    /* bishop pinned, outpost, guarded outpost, fianchetto, weak pawn, pair */ \
    -43,  17,  34,  -5,  20,  31, \
    /* rook pinned, f-file, half open, open, behind passer, before passer, weak pawn, seventh */ \
    -54,  -1,   3,  13,  41,  -1,  17,  18, \
    /* no queen, queen pinned, near king, weak pawn */ \
      0, -62,  21,   5, \
    /* hanging, trapped bishop, seventh pair, trade pawn, trade piece */ \
     36, -218,  21,   8,   4, \
    /* back rank, engine f-pawn, file no own, file no enemy, broken wall */ \
     -8,   0,  -9,  -5,   3, \
    /* engine open h-file, engine rook trapped, pawn hook, zone attacker */ \
      0,   0,   1,   7, \
    /* endgame king: white pawn, distance, black pawn, distance, weak pawn */ \
      5,  -2,   5,  -1,  48, \
    /* home minor, king moved, king unmoved, rook moved, queen moved, minor twice, pawn moved */ \
     -8,  39,  91, -16, -20,  -6,  -2, \
    /* passer: free path, kings */ \
      4,  21, \
    /* tempo */ \
      6, \
    /* isolated, doubled */ \
     -8, -10, \
    /* pawn square, endgame, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
      2,   8,   5, -15,   5,   4,   3, -21, \
     -9,  -6, -10,  -2,  -9, -15, -20, -18, \
      4,  -2, -25, -35, -21, -15,  -6,  -9, \
     11,  11,  -3, -22, -25, -21, -15, -14, \
     20,  26,  21,  29,  21,   0,   9,  -3, \
    -20,  30,  40,  58,  35,  12,   2, -56, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* knight square, endgame, a1..h8 */ \
    -14, -16, -10,  -2,  11,   1,   1,   1, \
    -20, -28, -27,  -2, -10,   1,   4,  11, \
    -16, -17,   1,  12,   5,   9,  -1,   8, \
     12,   2,   2,   5,   6,  15,  25,  24, \
     -9, -13,  -5,  12,  16,  13,  21,  48, \
     -5,  -1, -12,   0,   4,  12,  21,  11, \
     -4, -22,  -6,   5,  -9,   2,  -4,  -4, \
    -32,  -2,  -3,  -5,   9,  -1,   3,   1, \
    /* bishop square, endgame, a1..h8 */ \
      3,  -2,  -8,  -3,  -1,   8,   8,  -4, \
      5,  -1,  -1,   0,   7,  14,  13, -12, \
     -9,  16,  22,  16,  20,  13,  14,   2, \
    -10,   5,   3,   8,  -1,  -6,  -3,   3, \
     -9, -14,  -6,   7,   5,  -1, -14,   2, \
     -2,  21,  -7, -15,  -1,  23,  11,  21, \
     -9,   6,  -4, -16, -21,   4,   1, -17, \
     -4,  -2,  -3,  -8,   3,   1,  -2, -10, \
    /* rook square, endgame, a1..h8 */ \
     -7,  -6,  -5,  -2, -25,   4, -26, -30, \
     -8,  -8,   2,  -5,  -6,  -2,  -4, -32, \
    -22,  -8,  -4,  -4, -10,   3,   8, -22, \
      2,   6,  13,   9,   4,  14,   8,  -9, \
      9,   3,  12,  11,  -1,  10,  19,   9, \
     12,  15,   8,  14,  20,  19,  12,  12, \
      7,  11,   4,   1,   1,  10,   1,  -3, \
     10,  17,   3,  12,   5,  12,  13,   7, \
    /* queen square, endgame, a1..h8 */ \
    -20, -22, -22, -21, -20, -24, -23, -21, \
     -6,  -7,  -6,  -4,  -7,  -5, -11, -17, \
     -3,   5,  12,  -3,  -1,   1,  12, -11, \
      0,   7,  14,  21,   5,  10,  11,   0, \
     -3,   1,  15,  15,   6,  -1,  13,   4, \
     -2,   9,   5,  12,   0,  27,  -8,   8, \
      1,   0,  12,   5,  -3,  -4,   2,  11, \
      8,   2,   5,   4,   7,   2,   3,  15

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
