// Plain-text renderings for the commands and the engine's reports: the board
// diagram, the game's move list, a Bitboard grid and a ply's moves with their
// exchange values. None of them is shown on the handheld's screen.
#pragma once

#include "engine/types.h"

// The current position to logFile.
void WriteBoard();
// The moves of the game history on standard output.
void ShowGame();
// A set of squares as an 8 x 8 grid on standard output.
void ShowBitboard(Bitboard set);
// The moves of one ply's list with their exchange values on standard output.
void ShowMoveList(int ply);
