// Position set-up, the rebuild operations, the hash keys and the self-check.
#include "engine/position.h"

#include <cstring>

#include "engine/flags.h"
#include "engine/evaluate.h"
#include "engine/hashtable.h"
#include "engine/hooks.h"
#include "engine/search.h"

// This is the one shared state that the functions below fill. The piece sets in pos, with the
// side, castling and en passant fields, are the source; the occupancies, pieceOn and the two keys
// are derived from them and must be rebuilt after a direct change.
Position pos;
int pieceOn[64];
int moveCountOn[64];
HashKey positionKey;
HashKey pawnKey;

// Index of the last move in gameHistory, so -1 means that no move has been played.
int gameCount = -1;
int irreversibleAt = 0;
int setupHalfmoveClock = 0;
int captureCount[2];

MoveEntry moveStack[MOVESTACK_SIZE];
// The list of ply p runs from plyStart[p] up to, not including, plyStart[p + 1], so neighbouring
// lists share a boundary within moveStack.
MoveEntry *plyStart[MAX_PLY];
int32_t generatedCount;

HistoryEntry gameHistory[HISTORY_SIZE];

HashKey pieceCode[2][7][64];
HashKey epCode[64];
HashKey castleCode[4];
HashKey sideCode;

// The books on disk are keyed by these codes: the seed and the generator must
// never change.
const uint32_t KEY_SEED[55] = {
    0x5414D5F4, 0xB3935330, 0xD0773E27, 0xAC62A182, 0x5DB20C92, 0xC1E618AC, 0xD003926A, 0x171FA3B3,
    0x9AD12101, 0x762172C1, 0xBC5D9DC3, 0x07B72A70, 0x6E5AC890, 0xF7BE54D1, 0x0D6332FA, 0x56BA8FBE,
    0xEBA585EC, 0x571421C5, 0x96B3C079, 0x12EB9B92, 0xC07C0978, 0x0700C5BD, 0x31A43513, 0x74EBA4AA,
    0x4EC55DB5, 0x2C91C2E9, 0x208771F6, 0x304EE204, 0x1E004673, 0xF3AC22F9, 0xA8561FEB, 0xDED13435,
    0xD03E7513, 0xDAE66BC2, 0x01C20BE1, 0x46638997, 0xFB26CE62, 0x01F87FC3, 0xC0016099, 0x44429270,
    0xB04F4481, 0xF31B8AD7, 0x86DD7A46, 0x03E72091, 0x96A22589, 0x74DCB7D4, 0x12D0FC03, 0x474A16E8,
    0x2FF5717C, 0x54BDED92, 0x783A9487, 0xE767978C, 0x3052D5CD, 0x16ECA191, 0x8EAF6D15};

namespace {

// State of an additive generator over a ring of 55 words. Both indexes step down together and wrap
// from 0 to 54, so their distance round the ring stays constant.
struct KeyGenerator {
    uint32_t x[55];
    int j, k;
    bool seeded;
};
KeyGenerator keyGen;

uint32_t NextKeyWord() {
    if (!keyGen.seeded) {
        memcpy(keyGen.x, KEY_SEED, sizeof keyGen.x);
        keyGen.j = 23;
        keyGen.k = 54;
        keyGen.seeded = true;
    }
    // The sum wraps at 32 bits and is stored back, feeding later draws: the first call adds x[23]
    // to x[54], and the 25th adds that changed x[54] to x[30].
    uint32_t r = keyGen.x[keyGen.k] += keyGen.x[keyGen.j];
    if (--keyGen.j < 0) keyGen.j = 54;
    if (--keyGen.k < 0) keyGen.k = 54;
    return r;
}

// Only sets bits, so the three rotated boards must be empty before the first piece is placed.
void PlaceRotated(int s) {
    pos.allPieces90 |= bitMask[map90[s]];
    pos.allPieces45 |= bitMask[map45[s]];
    pos.allPieces315 |= bitMask[map315[s]];
}

}  // namespace

// The two draws are separate statements because C++ leaves the operand order of a single
// expression open, and swapped halves would change every code.
HashKey NextKeyCode() {
    HashKey high = NextKeyWord();
    HashKey low = NextKeyWord();
    return (high << 32) | low;
}

void GenerateKeyCodes() {
    // An engine started again in the same process must draw the first codes
    // again, not the generator's next ones: the book would miss every
    // position, and the same search would probe other table slots.
    keyGen.seeded = false;
    // The loop order decides which draw each code gets: 768 piece codes, then 64 en passant codes,
    // 4 castling codes and the side code. Reordering or inserting a draw shifts all that follow.
    for (int c = 0; c < 2; c++)
        for (int k = PAWN; k <= KING; k++)
            for (int s = 0; s < 64; s++) pieceCode[c][k][s] = NextKeyCode();
    for (int s = 0; s < 64; s++) epCode[s] = NextKeyCode();
    for (int i = 0; i < 4; i++) castleCode[i] = NextKeyCode();
    sideCode = NextKeyCode();
}

// Works from pos alone, so it can run before the occupancies and pieceOn are rebuilt, but the key
// codes must already have been generated.
void ComputeKeys() {
    positionKey = 0;
    pawnKey = 0;
    for (int c = 0; c < 2; c++) {
        for (int k = PAWN; k <= KING; k++) {
            for (Bitboard b = pos.pieces[c][k]; b;) {
                int s = PopFirst(b);
                positionKey ^= pieceCode[c][k][s];
                if (k == PAWN) pawnKey ^= pieceCode[c][k][s];
            }
        }
    }
    if (pos.epSquare != NO_SQUARE) positionKey ^= epCode[pos.epSquare];
    for (int i = 0; i < 4; i++)
        if (pos.castleRights & (1 << i)) positionKey ^= castleCode[i];
    // Only Black to move adds the side code, so MakeNullMove can switch sides with a single XOR.
    if (pos.sideToMove == BLACK) positionKey ^= sideCode;
}

// The rotated boards are not rebuilt here; a caller that moves pieces must refill them itself.
void RebuildOccupancy() {
    for (int c = 0; c < 2; c++) {
        pos.sidePieces[c] = pos.pieces[c][PAWN] | pos.pieces[c][KNIGHT] | pos.pieces[c][BISHOP] |
                            pos.pieces[c][ROOK] | pos.pieces[c][QUEEN] | pos.pieces[c][KING];
    }
    pos.allPieces = pos.sidePieces[WHITE] | pos.sidePieces[BLACK];
}

// Reads the piece sets, not the occupancies, so it does not depend on RebuildOccupancy.
void RebuildPieceOn() {
    for (int s = 0; s < 64; s++) pieceOn[s] = EMPTY;
    for (int k = PAWN; k <= KING; k++) {
        for (Bitboard b = pos.pieces[WHITE][k] | pos.pieces[BLACK][k]; b;) pieceOn[PopFirst(b)] = k;
    }
}

void RebuildMoveCounts() {
    // Needs an up-to-date pieceOn. Only the kind is compared, not the colour: a black rook on a1
    // still counts as unmoved.
    for (int s = 0; s < 64; s++) moveCountOn[s] = (pieceOn[s] != EMPTY && pieceOn[s] != INITIAL_LAYOUT[s]) ? 1 : 0;
}

void NewGame() {
    memset(&pos, 0, sizeof pos);
    for (int s = 0; s < 64; s++) {
        if (INITIAL_LAYOUT[s] == EMPTY) continue;
        pos.pieces[s < 32 ? WHITE : BLACK][INITIAL_LAYOUT[s]] |= bitMask[s];
    }
    WriteRegionMasks();
    pos.epSquare = NO_SQUARE;
    pos.kingSquare[WHITE] = E1;
    pos.kingSquare[BLACK] = E8;
    pos.castleRights = CASTLE_WK | CASTLE_WQ | CASTLE_BK | CASTLE_BQ;
    pos.sideToMove = WHITE;
    computerSide = BLACK;
    gameCount = -1;
    irreversibleAt = 0;
    setupHalfmoveClock = 0;
    // The en passant square, castling rights and side must be set by now, since all three enter
    // the key that history entry 0 receives next.
    ComputeKeys();
    gameHistory[0].keyBefore = positionKey;
    // The header strings are the loader's heap copies: free them rather than
    // dropping the pointers.
    if (clearPgnHeaderHook) clearPgnHeaderHook();
    for (int c = 0; c < 2; c++) {
        // The difference of 800 is the eight pawns. CheckPosition recounts both totals from
        // PIECE_VALUE, so a change to those values must be carried over here.
        pos.material[c] = 4400;
        pos.pieceMaterial[c] = 3600;
    }
    RebuildOccupancy();
    RebuildPieceOn();
    // Must follow RebuildPieceOn, as must the rotated-board loop below, because both read pieceOn.
    RebuildMoveCounts();
    for (int s = 0; s < 64; s++)
        if (pieceOn[s] != EMPTY) PlaceRotated(s);
    EngineFlags |= EF_USE_HASH;
    plyStart[0] = plyStart[1] = &moveStack[0];
    EngineFlags |= EF_USE_NULL;
    searchTime = 5.0f;
    moveTimeLimit = 0;
    // Integer division truncates towards zero: the full 8800 gives 8 - 7 = 1, and the phase climbs
    // to 8 as material disappears.
    gamePhase = 8 + (pos.material[WHITE] + pos.material[BLACK]) / -1150;
    searchDepth = 0;
    pos.castled[WHITE] = pos.castled[BLACK] = 0;
    if (hashSize == 0) SetHashSize(0);
    InstallInterruptHandler();
    outOfBookCount = 0;
}

void StartHistoryHere() {
    StartHistoryKeepingTables();
    ClearTransTables();
    ClearPawnTables();
}

// Expects positionKey to match the new position already. A clock of 12 puts irreversibleAt at -12,
// which is why RepetitionCount also stops at index 0.
void StartHistoryKeepingTables() {
    EngineFlags &= ~EF_ENDED;
    gameHistory[0].keyBefore = positionKey;
    // Counted as a new game counts its start: no earlier plies unless the
    // set-up position brought its own clock.
    irreversibleAt = -setupHalfmoveClock;
    setupHalfmoveClock = 0;
    gameCount = -1;
    captureCount[WHITE] = captureCount[BLACK] = 0;
    outOfBookCount = 0;
}

// The checks run in order and the first failure ends them, so later ones may rely on earlier ones.
// The result is a string literal that the caller must not free.
const char *CheckPosition() {
    Bitboard seen = 0;
    for (int c = 0; c < 2; c++) {
        Bitboard side = 0;
        if (pos.pieces[c][EMPTY]) return "pieces of kind 0";
        for (int k = PAWN; k <= KING; k++) {
            // The set of squares seen spans both colours, so this catches two kinds, or two sides,
            // on one square.
            if (pos.pieces[c][k] & seen) return "piece sets overlap";
            seen |= pos.pieces[c][k];
            side |= pos.pieces[c][k];
        }
        if (side != pos.sidePieces[c]) return "sidePieces";
        if (PopCount(pos.pieces[c][KING]) != 1) return "not exactly one king";
        if (FirstSquare(pos.pieces[c][KING]) != pos.kingSquare[c]) return "kingSquare";
        int material = 0, pieceMaterial = 0;
        // The king is left out of both totals.
        for (int k = PAWN; k <= QUEEN; k++) {
            material += PopCount(pos.pieces[c][k]) * PIECE_VALUE[k];
            if (k != PAWN) pieceMaterial += PopCount(pos.pieces[c][k]) * PIECE_VALUE[k];
        }
        // Compared in the record's own width: a set-up position may hold more
        // material than 16 bits count.
        if ((int16_t)material != pos.material[c]) return "material";
        if ((int16_t)pieceMaterial != pos.pieceMaterial[c]) return "pieceMaterial";
    }
    if (seen != pos.allPieces) return "allPieces";
    Bitboard r90 = 0, r45 = 0, r315 = 0;
    for (int s = 0; s < 64; s++) {
        int kind = EMPTY;
        for (int k = PAWN; k <= KING; k++)
            if ((pos.pieces[WHITE][k] | pos.pieces[BLACK][k]) & bitMask[s]) kind = k;
        if (pieceOn[s] != kind) return "pieceOn";
        if (kind != EMPTY) {
            r90 |= bitMask[map90[s]];
            r45 |= bitMask[map45[s]];
            r315 |= bitMask[map315[s]];
        }
    }
    if (r90 != pos.allPieces90) return "allPieces90";
    if (r45 != pos.allPieces45) return "allPieces45";
    if (r315 != pos.allPieces315) return "allPieces315";
    if (pos.sideToMove != WHITE && pos.sideToMove != BLACK) return "sideToMove";
    // Ranks count from 0: with White to move the square lies behind a black pawn that has just
    // advanced two squares, as e6 does after e7-e5, which is rank 5.
    if (pos.epSquare != NO_SQUARE && RankOf(pos.epSquare) != (pos.sideToMove == WHITE ? 5 : 2)) return "epSquare";
    // ComputeKeys overwrites the global keys, so the carried ones are saved and put back even on a
    // mismatch, leaving the state as the check found it.
    HashKey key = positionKey, pkey = pawnKey;
    ComputeKeys();
    bool keysOk = key == positionKey && pkey == pawnKey;
    positionKey = key;
    pawnKey = pkey;
    if (!keysOk) return "hash keys";
    return nullptr;
}
