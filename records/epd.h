// EPD and FEN positions: set-up from text and the playability check.
#pragma once

#include <cstddef>

extern char epdBestMove[64];
extern char epdId[32];

// 0 when the position was set up, 1 when the text was rejected (the position
// may then be partly written; check it with PositionIsLegal before use).
int SetupFromEpd(const char *text);
// 1 when the current position can be played, else 0.
int PositionIsLegal();
// Appends the first four FEN fields of the current position (board, side,
// castling, en passant) to out, never past size.
void AppendFen(char *out, size_t size);

#include <cstdio>

#include "engine/position.h"

// The open file of ReadEpdPosition, or null; successive reads step through it.
extern FILE *epdFile;

// Steps through an EPD file (opened from path when none is open). Mode 1
// closes it and returns 0; modes 0 and 2 set up the next accepted position and
// return 1 (mode 0 also prints its id and best move), or close the file at its
// end and return 0.
int ReadEpdPosition(const char *path, int mode);
// Appends the current position as one EPD line to the file named by the first
// word of argument.
void SaveEpd(const char *argument);
// The body of load/epdload: "NAME [N]" or "next". A file without that
// position, or a position that cannot be played, leaves the game as it was.
void LoadEpdCommand(const char *argument);

// The position and its companions, to put back when a text or a file yields no
// position that can be played.
struct PositionBackup {
    Position position;
    int pieceOn[64];
    int moveCountOn[64];
    HashKey positionKey, pawnKey;
    int gamePhase;
    int setupHalfmoveClock;
};
void BackUpPosition(PositionBackup &b);
void RestorePosition(const PositionBackup &b);
