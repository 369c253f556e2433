// The engine's flags word and the settings the commands change. Every engine
// module reads them; the commands, the search driver and the host write them.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>

enum : int32_t {
    EF_QUIT = 0x0001,
    EF_BENCH = 0x0002,
    EF_THINK = 0x0004,
    EF_MANUAL = 0x0008,
    EF_TIMEOUT = 0x0010,
    EF_ENDED = 0x0040,
    EF_USE_HASH = 0x0080,
    EF_SOLVE = 0x0100,
    EF_USE_NULL = 0x0200,
    EF_XBOARD = 0x0400,
    EF_TIME_CONTROL = 0x0800,
    EF_POST = 0x1000,
    EF_PONDER = 0x2000,
    EF_HARD = 0x4000,
    EF_ANALYZE = 0x8000,
};

// Atomic so that the SIGINT handler's single fetch-or never loses a bit that
// the interrupted code is changing at the same moment.
extern std::atomic<int32_t> EngineFlags;
static_assert(std::atomic<int32_t>::is_always_lock_free, "the interrupt handler needs a lock-free flags word");

extern int computerSide;
extern int16_t bookMode;
extern int16_t bookTopMoves;
extern int searchDepth;
// The deepest iteration of a search that keeps its clock (xboard's sd);
// 0 = none. Unlike searchDepth it leaves the time rules in force.
extern int depthLimit;
// Seconds no single search may pass, whatever the allotment says (UCI's
// movetime); 0 = no such limit.
extern float moveTimeLimit;
extern float searchTime;
extern float timeLeft[2];
extern int movesToGo[2];
extern int tcMoves;
extern float tcMinutes;
// Seconds: a control's increment may be fractional.
extern float tcIncrement;
extern int suddenDeath;
// Set once the interface reports the engine's clock (xboard's time): it then
// keeps the clock, and counts a control's moves from the game's first move,
// those entered in force mode included.
extern int clockFromInterface;
extern int myRating, opponentRating;
extern char opponentName[50];
extern FILE *logFile;
extern char logFileName[128];
extern char gameFileName[128];

// Installs the SIGINT handler that sets EF_TIMEOUT.
void InstallInterruptHandler();
