// A copy of everything ApplyMove and RetractMove must restore, for the tests
// and the fuzz targets (no test framework needed).
#pragma once

#include "engine/position.h"

struct Snapshot {
    Position position;
    int pieceOn[64];
    int moveCountOn[64];
    HashKey positionKey, pawnKey;
    int gameCount, irreversibleAt, captureCount[2];
};

Snapshot TakeSnapshot();
// Null when equal, else the name of the first differing field.
const char *SnapshotDifference(const Snapshot &a, const Snapshot &b);
