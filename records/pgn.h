// The header of the game in memory, filled by the PGN loader and read by the
// PGN writer. Every field is a heap string or null.
#pragma once

struct PgnHeader {
    char *event;
    char *site;
    char *date;
    char *round;
    char *white;
    char *black;
    char *result;
    char *whiteElo;
    char *blackElo;
    char *gameComment;
    char *otherTags;
};

extern PgnHeader pgnHeader;

// Frees every field and sets it to null.
void ClearPgnHeader();

#include <cstdio>

// 1 while loading a game, 2 while building the book; set before ReadPgnGame.
extern int pgnMode;
// The stream ReadPgnGame reads; after pointing it at another file, call
// RestartPgnScanner.
extern FILE *pgnInput;

// The player names whose moves go into the book (substrings, case-sensitive).
constexpr int STRONG_PLAYER_COUNT = 103;
extern const char *const STRONG_PLAYER_NAMES[STRONG_PLAYER_COUNT];
// 1 when one of STRONG_PLAYER_NAMES occurs in name.
int IsStrongPlayer(const char *name);

// Reads and plays one game of pgnInput. 0 the game ended normally; 1 an error
// (reported on standard output) or the input ended inside a game; 2 the input
// ended before anything of a game.
int ReadPgnGame();
// Starts the scanner afresh on pgnInput: no buffered text, no state left
// from the file read before, and a UTF-8 byte-order mark at the start of the
// stream skipped.
void RestartPgnScanner();
// Set when reading pgnInput failed: its text ended there. Cleared by
// RestartPgnScanner.
extern int pgnReadFailed;
// Set when the last ReadPgnGame stopped at an error it reported.
extern int pgnProblem;
// 1 when the last ReadPgnGame read anything of a game (a tag or movetext).
int PgnGameStarted();
