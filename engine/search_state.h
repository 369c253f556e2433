// What the search driver records about the root position at the start of
// every Iterate call and the evaluation reads during that search.
#pragma once

#include <cstdint>

// The side to move at the start of the search: the colour the engine thinks for.
extern int16_t rootSide;
// Pawns of both colours, and every other piece of both colours (kings
// included), on the board when the search started.
extern int16_t pawnCount;
extern int16_t pieceCount;

// Sets the three from the current position, as Iterate does before it searches.
void RecordRootState();
