#include "engine/flags.h"

#include <csignal>

std::atomic<int32_t> EngineFlags{EF_XBOARD};

int computerSide = 1;
int16_t bookMode = 0;
int16_t bookTopMoves = 0;
int searchDepth = 0;
int depthLimit = 0;
float moveTimeLimit = 0;
float searchTime = 5.0f;
float timeLeft[2];
int movesToGo[2];
int clockFromInterface;
int tcMoves;
float tcMinutes;
float tcIncrement;
int suddenDeath;
int myRating, opponentRating;
char opponentName[50];
FILE *logFile;
char logFileName[128];
char gameFileName[128];

static void InterruptHandler(int) {
    EngineFlags.fetch_or(EF_TIMEOUT);
    signal(SIGINT, InterruptHandler);
}

// A host that catches SIGINT itself (the handheld ends on it) keeps its own
// handler: a new game must not turn Ctrl-C into a mere stop of the search.
void InstallInterruptHandler() {
    struct sigaction current;
    if (sigaction(SIGINT, nullptr, &current) == 0 && current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN &&
        current.sa_handler != InterruptHandler)
        return;
    signal(SIGINT, InterruptHandler);
}
