// The numbers of the static evaluation, gathered in one table so that a tuner
// can change them at run time; every term reads its weights from here. The
// material values are not among them: the exchange evaluator, the move
// ordering and the futility margins read those too.
#pragma once

// Tables are given from white's side (index a1 = 0 ... h8 = 63, or by rank);
// black's entry is the one of the square mirrored by rank.
enum EvalWeight {
    W_PAWN_SQUARE = 0,                    // 64: a pawn on each square
    W_PASSED_RANK = W_PAWN_SQUARE + 64,   // 8: a passed pawn by rank, times phase / 12
    W_KING_SQUARE = W_PASSED_RANK + 8,    // 64: the king in the middlegame, faded out by phase
    W_KING_SHELTER = W_KING_SQUARE + 64,  // 4: by the own pawns in front of the king
    W_KING_SCALE = W_KING_SHELTER + 4,    // 9: eighths of the king's middlegame score by phase
    W_KNIGHT_SQUARE = W_KING_SCALE + 9,   // 64: a knight on each square
    W_BISHOP_SQUARE = W_KNIGHT_SQUARE + 64,  // 64: a bishop on each square
    W_ROOK_SQUARE = W_BISHOP_SQUARE + 64,    // 64: a rook on each square
    W_QUEEN_SQUARE = W_ROOK_SQUARE + 64,     // 64: a queen on each square
    // By the count of squares of a piece's plain mobility, from none to the most it can reach.
    W_KNIGHT_MOBILITY = W_QUEEN_SQUARE + 64,    // 9
    W_BISHOP_MOBILITY = W_KNIGHT_MOBILITY + 9,  // 14
    W_ROOK_MOBILITY = W_BISHOP_MOBILITY + 14,   // 15
    W_QUEEN_MOBILITY = W_ROOK_MOBILITY + 15,    // 28
    W_CONNECTED = W_QUEEN_MOBILITY + 28,  // 8: a pawn beside or guarded by an own pawn, by rank
    W_SAFE_CHECK = W_CONNECTED + 8,       // 4: per square a knight, bishop, rook or queen could check from unharmed
    // 45: per pawn, knight, bishop, rook and queen more than the other side has, by phase 0..8
    W_MATERIAL_PHASE = W_SAFE_CHECK + 4,
    W_BACKWARD = W_MATERIAL_PHASE + 45,   // a backward pawn
    W_BACKWARD_PHASE,                     // ... and per phase
    W_PAWN_LEVER,                         // a pawn attacking an enemy pawn while guarding an own
    W_ALL_EIGHT_PAWNS,                    // the engine's colour at the root: all eight pawns
    W_STONEWALL,                          // ... facing the opponent's stonewall
    W_BLOCKED_CENTRE,                     // ... per blocked centre pawn, two or more
    W_WEDGE,                              // a pawn wedged on f6/c6 in front of the king
    W_FAR_PASSERS,                        // connected passers on the sixth and seventh
    W_LOCKED_CENTRE_PAWN,                 // a blocked d- or e-pawn on its home square
    W_UNSTOPPABLE,                        // times the passer's rank value, in pawn endings
    W_PAWN_STORM,                         // per step of a storming pawn nearer the king
    W_ACTIVITY,                           // a piece's attacked square
    W_ACTIVITY_CENTRE,                    // ... in the centre
    W_ACTIVITY_OWN_KING,                  // ... near the own king
    W_ACTIVITY_ENEMY_KING,                // ... near the enemy king
    W_KNIGHT_PINNED,
    W_KNIGHT_RIM,
    W_KNIGHT_OUTPOST,
    W_KNIGHT_GUARDED_OUTPOST,
    W_KNIGHT_WEAK_PAWN,
    W_BISHOP_PINNED,
    W_BISHOP_OUTPOST,
    W_BISHOP_GUARDED_OUTPOST,
    W_FIANCHETTO,
    W_BISHOP_WEAK_PAWN,
    W_BISHOP_PAIR,
    W_ROOK_PINNED,
    W_ROOK_F_FILE,          // an open f-file towards the king's wing
    W_ROOK_HALF_OPEN,
    W_ROOK_OPEN,
    W_ROOK_BEHIND_PASSER,
    W_ROOK_BEFORE_PASSER,
    W_ROOK_WEAK_PAWN,
    W_ROOK_SEVENTH,
    W_NO_QUEEN,  // the engine's colour without a queen
    W_QUEEN_PINNED,
    W_QUEEN_NEAR_KING,
    W_QUEEN_WEAK_PAWN,
    W_HANGING,  // per piece en prise
    W_TRAPPED_BISHOP,
    W_SEVENTH_PAIR,         // two rooks or queens on the seventh
    W_TRADE_PAWN,           // per pawn gone since the root, for the side behind
    W_TRADE_PIECE,          // per piece gone since the root, for the side ahead
    W_BACK_RANK,            // a king walled in on its first rank
    W_ENGINE_F_PAWN,        // the engine's king on the king's wing without a g-pawn
    W_KING_FILE_NO_OWN,     // per king or neighbour file without an own pawn
    W_KING_FILE_NO_ENEMY,   // ... without an enemy pawn
    W_BROKEN_WALL,          // a castled king with a pawn gone from before it
    W_ENGINE_OPEN_H_FILE,   // the engine's king facing queen and rook on an open h-file
    W_ENGINE_ROOK_TRAPPED,  // the engine's rook shut in by its king
    W_PAWN_HOOK,
    W_KING_ZONE_ATTACKER,   // per attacker more than defenders in the king's quarter
    W_KING_END_WHITE_PAWN,  // the endgame king: per white pawn
    W_KING_END_WHITE_DIST,  // ... per step to the square in front of it
    W_KING_END_BLACK_PAWN,  // ... per black pawn
    W_KING_END_BLACK_DIST,  // ... per step to it
    W_KING_END_WEAK_PAWN,   // ... next to an enemy backward pawn
    W_HOME_MINOR,           // a knight or bishop on its home square
    W_KING_MOVED,           // before castling: the king moved
    W_KING_UNMOVED,         // ... or not
    W_ROOK_MOVED,
    W_QUEEN_MOVED,
    W_MINOR_MOVED_TWICE,
    W_PAWN_MOVED,  // a centre pawn moved twice, a wing pawn at all
    W_PASSER_FREE,          // a passer with no man ahead on its file, times its rank's step and phase / 8
    W_PASSER_KINGS,         // the kings' distances to a passer's next square, times its step and phase / 256
    W_TEMPO,                // the side to move
    W_ISOLATED,             // a pawn with no own pawn on the neighbouring files
    W_DOUBLED,              // a pawn with an own pawn ahead of it on its file
    // 64 each: the square tables of the pieces but the king for the bare
    // endgame; the tables above hold the opening's, and the phase blends them.
    W_PAWN_SQUARE_END,
    W_KNIGHT_SQUARE_END = W_PAWN_SQUARE_END + 64,
    W_BISHOP_SQUARE_END = W_KNIGHT_SQUARE_END + 64,
    W_ROOK_SQUARE_END = W_BISHOP_SQUARE_END + 64,
    W_QUEEN_SQUARE_END = W_ROOK_SQUARE_END + 64,
    // The mobility tables of the bare endgame, blended with those above as
    // the square tables are: a piece's reach is not worth the same once the
    // board empties.
    W_KNIGHT_MOBILITY_END = W_QUEEN_SQUARE_END + 64,    // 9
    W_BISHOP_MOBILITY_END = W_KNIGHT_MOBILITY_END + 9,  // 14
    W_ROOK_MOBILITY_END = W_BISHOP_MOBILITY_END + 14,   // 15
    W_QUEEN_MOBILITY_END = W_ROOK_MOBILITY_END + 15,    // 28
    // 16: the enemy king's neighbourhood under fire, by units of attack 0..15
    W_KING_ATTACK = W_QUEEN_MOBILITY_END + 28,
    EVAL_WEIGHT_COUNT = W_KING_ATTACK + 16
};

extern int evalWeights[EVAL_WEIGHT_COUNT];
// The weights as built in, for a tuner to start from and the tests to compare with.
extern const int DEFAULT_EVAL_WEIGHTS[EVAL_WEIGHT_COUNT];
// The name of each weight, "pawn square e4" style for the table entries
// written into buf (at least 32 bytes); returns buf.
const char *EvalWeightName(int index, char *buf);

inline int EW(EvalWeight w) { return evalWeights[w]; }
// Black's table entry is white's of the square mirrored by rank.
inline int WhiteSquare(int c, int sq) { return c == 0 ? sq : sq ^ 56; }
