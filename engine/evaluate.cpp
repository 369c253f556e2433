#include "engine/evaluate.h"

int gamePhase = 1;
