// The evaluation's numbers the hand-worked tests of its terms assume.
#pragma once

#include "engine/eval_weights.h"

extern const int HAND_WORKED_WEIGHTS[EVAL_WEIGHT_COUNT];

// Puts HAND_WORKED_WEIGHTS in for its lifetime, then the built-in weights back.
struct HandWorkedWeights {
    HandWorkedWeights();
    ~HandWorkedWeights();
    HandWorkedWeights(const HandWorkedWeights &) = delete;
    HandWorkedWeights &operator=(const HandWorkedWeights &) = delete;
};
