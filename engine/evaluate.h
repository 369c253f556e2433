// Static evaluation state shared with the search and the set-up code.
#pragma once

// 8 - (material of both colours) / 1150: 1 in the initial position, 8 with bare kings.
extern int gamePhase;

// Score of the current position for the side to move, in hundredths of a pawn.
// The window only decides which positional terms are computed.
int Evaluate(int alpha, int beta);
// Fifty-move rule or insufficient material.
bool IsDrawn();
