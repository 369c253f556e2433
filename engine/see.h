// Static exchange evaluation.
#pragma once

#include "engine/types.h"

// The material balance, for the side making the move, of the exchange started
// by that capture on its destination; positive is a gain.
int StaticExchange(MoveCode move);
