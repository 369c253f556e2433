// Moves as text: the parser of coordinate and algebraic text, the three
// printers, the letter-to-kind function and the stored-move validity test.
#pragma once

#include "engine/position.h"

// The result of MoveToNotation: at most 7 characters and a NUL.
extern char notationText[8];

int PieceKindFromLetter(char c);
// The matching legal move of the side to move, as an entry of the ply-1 list
// (rebuilt by the call), or null.
MoveEntry *ParseMove(const char *text);
// Short algebraic text of m for ply p into notationText.
void MoveToNotation(MoveCode m, int p);
const char *MoveToCoordinates(MoveCode m);
const char *MoveToLongText(MoveCode m);
int IsMoveValid(MoveCode m);
