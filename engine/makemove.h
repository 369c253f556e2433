// Playing and taking back moves on the global position. Both run at every node
// of the search, so every field is updated incrementally.
#pragma once

#include "engine/types.h"

// Plays a pseudo-legal move of colour s (the side to move) and records it in the
// next game-history entry; writes the captured kind into *m. Returns 1, or 0
// without touching anything when the game history has no entry left.
int ApplyMove(int s, MoveCode *m);
// Takes back the last applied move; a is the colour now to move. Does nothing
// when no move is recorded.
void RetractMove(int a, MoveCode *m);
