// The search's shared records: root state, per-ply tables, statistics.
#include "engine/search.h"

// These globals let the deepening loop, the time allotment and the thinking output share one
// search's state.
MoveCode rootMove;
int rootScore;
// -32768 lies below any window bound and means no root score yet, so ShowThinking prints nothing.
int rootBestScore = -32768;
int lastRootMoveScore;
int iterationDepth;
int16_t rootMaterialBalance;
float maxSearchTime;
TimeStamp searchStart;
double searchElapsed;
int playedFromBook;
// Below 4, Iterate may still try the book and AllotSearchTime multiplies the time by 1.5.
int outOfBookCount = 0;
int abandonSearch;
double ponderHitElapsed;
int selectiveDepth;
MoveCode rootMoveSearched;
int rootMoveNumber;

int32_t nodeCount, quiesceNodeCount;
int32_t searchNodeLimit;
int32_t repetitionCount, nullCutCount, futilityCutCount;
int32_t reductionCount;
int32_t checkExtCount, recaptureExtCount, pawnExtCount, oneReplyExtCount, horizonExtCount, mateExtCount;

int16_t inCheck[MAX_PLY];
MoveCode hashMove[MAX_PLY];
MoveCode killer1[MAX_PLY];
MoveCode killer2[MAX_PLY];
int16_t pickPhase[MAX_PLY];
MoveEntry *pickCursor[MAX_PLY];
int historyTable[2][4096];
MoveCode counterMove[2][4096];

// Zero keeps only the xboard head off standard output; the variation is still printed there.
int thinkingNumbersOnStdout;
