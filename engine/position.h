// The one current position of the engine and everything that travels with it:
// the square-indexed companions, the hash keys and key codes, the per-ply move
// stack and the game history. Written only by the set-up operations here, by
// ApplyMove/RetractMove, by the search's null move and by the EPD reader.
#pragma once

#include "engine/tables.h"
#include "engine/types.h"

struct Position {
    Bitboard pieces[2][7];
    Bitboard sidePieces[2];
    Bitboard allPieces;
    Bitboard allPieces90;
    Bitboard allPieces45;
    Bitboard allPieces315;
    int16_t epSquare;
    int16_t castleRights;
    int16_t sideToMove;
    int16_t material[2];
    int16_t pieceMaterial[2];
    int16_t castled[2];
    int16_t kingSquare[2];
};

struct MoveEntry {
    MoveCode move;
    int score;
};

struct HistoryEntry {
    MoveCode move;
    int16_t epBefore;
    int16_t castleBefore;
    int16_t irreversibleBefore;
    int16_t destCountBefore;
    float thinkTime;
    HashKey keyBefore;
    HashKey pawnKeyBefore;
    char text[8];
    char *comment;
};

extern Position pos;
extern int pieceOn[64];
extern int moveCountOn[64];
extern HashKey positionKey;
extern HashKey pawnKey;

extern int gameCount;
extern int irreversibleAt;
// The halfmove clock of a position just set up from FEN: the reversible plies
// played before it. StartHistoryHere counts them into the fifty-move rule and
// clears them, so they belong to the one history that starts there.
extern int setupHalfmoveClock;
extern int captureCount[2];

extern MoveEntry moveStack[MOVESTACK_SIZE];
extern MoveEntry *plyStart[MAX_PLY];
extern int32_t generatedCount;

extern HistoryEntry gameHistory[HISTORY_SIZE];
// gameHistory has no room left for the next `plies` moves.
inline bool GameHistoryFull(int plies = 1) { return gameCount + plies >= HISTORY_SIZE; }

extern HashKey pieceCode[2][7][64];
extern HashKey epCode[64];
extern HashKey castleCode[4];
extern HashKey sideCode;
extern const uint32_t KEY_SEED[55];

void NewGame();
void StartHistoryHere();
// The same without clearing the search's tables: for the book builder, which
// starts a history for every game and searches none (clearing tables of
// millions of entries per game would be nearly all of its time).
void StartHistoryKeepingTables();
void RebuildOccupancy();
void RebuildPieceOn();
void RebuildMoveCounts();
void ComputeKeys();
void GenerateKeyCodes();
HashKey NextKeyCode();

// Recomputes from scratch everything ApplyMove and RetractMove keep
// incrementally and compares. Returns null when the position is consistent,
// else a short description of the first difference found.
const char *CheckPosition();

// The colour of the piece on an occupied square.
inline int ColourOn(int sq) { return (pos.sidePieces[BLACK] & bitMask[sq]) ? BLACK : WHITE; }
