// Static exchange evaluation.
#pragma once

#include "engine/types.h"

// The material balance, for the side making the move, of the exchange started
// by that capture on its destination; positive is a gain.
int StaticExchange(MoveCode move);
// Whether StaticExchange of a quiet move (no capture, no promotion) is below
// 0, asked after the move was made, with its man standing on `to`; for a king
// move, once the move is known to be legal.
bool QuietMoveLoses(int to);
