// The four move generators and the legality filter. They append to the list of
// ply p in the move stack (entries plyStart[p] .. plyStart[p + 1]) and never
// write the score field. When the stack is full they stop appending.
#pragma once

#include "engine/position.h"

void GenerateAllMoves(int p);
void GenerateCaptures(int p);
void GenerateQuietMoves(int p);
void GenerateEvasions(int p);
void RemoveIllegalMoves(int p);

// Fresh legal list of ply p: GenerateAllMoves then RemoveIllegalMoves.
void GenerateLegalMoves(int p);
inline int PlyMoveCount(int p) { return (int)(plyStart[p + 1] - plyStart[p]); }
