// Handlers of the xboard session's commands. Each reads its arguments from
// inputWords only and prints its reply to standard output.
#include "commands/xboard.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/dispatch.h"
#include "commands/flags.h"
#include "engine/hashtable.h"
#include "engine/position.h"
#include "engine/search.h"
#include "records/epd.h"

namespace {

void Switch(int32_t bit, const char *format) {
    if (word_equals(inputWords[1], "off"))
        EngineFlags &= ~bit;
    else if (word_equals(inputWords[1], "on"))
        EngineFlags |= bit;
    printf(format, (EngineFlags & bit) ? "on" : "off");
}

// Hands the move to `side`. The key follows the side to move and the cleared
// en-passant square, so the new history starts from the position's true key.
void SetSideToMove(int side) {
    if (pos.sideToMove != side) {
        pos.epSquare = NO_SQUARE;
        pos.sideToMove = (int16_t)side;
        ComputeKeys();
    }
    StartHistoryHere();
    EngineFlags &= ~(EF_THINK | EF_MANUAL | EF_TIMEOUT);
}

// What SetupFromEpd writes, to put back when it refuses a text.
struct SavedPosition {
    Position position;
    int pieceOn[64];
    int moveCountOn[64];
    HashKey positionKey, pawnKey;
};

void Save(SavedPosition &s) {
    s.position = pos;
    memcpy(s.pieceOn, pieceOn, sizeof pieceOn);
    memcpy(s.moveCountOn, moveCountOn, sizeof moveCountOn);
    s.positionKey = positionKey;
    s.pawnKey = pawnKey;
}

void Restore(const SavedPosition &s) {
    pos = s.position;
    memcpy(pieceOn, s.pieceOn, sizeof pieceOn);
    memcpy(moveCountOn, s.moveCountOn, sizeof moveCountOn);
    positionKey = s.positionKey;
    pawnKey = s.pawnKey;
}

}  // namespace

void IgnoredCommand() {}

// "white" and "black" name the side to move; the computer takes the other.
void WhiteCommand() {
    SetSideToMove(WHITE);
    HandComputerSide(BLACK);
}

void BlackCommand() {
    SetSideToMove(BLACK);
    HandComputerSide(WHITE);
}

// A fixed depth turns the clock off, so a depth the deepening can never reach
// would think for ever: below 0 means no fixed depth, above the deepest
// iteration means that iteration.
void DepthCommand() {
    const long depth = strtol(inputWords[1], nullptr, 10);
    searchDepth = depth < 0 ? 0 : depth > MAX_ITERATION_DEPTH ? MAX_ITERATION_DEPTH : (int)depth;
    printf("Search to a depth of %d\n", searchDepth);
}

void EasyCommand() { EngineFlags &= ~EF_HARD; }
void HardCommand() { EngineFlags |= EF_HARD; }
void ForceCommand() { EngineFlags |= EF_MANUAL; }
void PostCommand() { EngineFlags |= EF_POST; }
void NoPostCommand() { EngineFlags &= ~EF_POST; }
void QuitCommand() { EngineFlags |= EF_QUIT; }

void HashCommand() { Switch(EF_USE_HASH, "Hashing %s\n"); }
void NullCommand() { Switch(EF_USE_NULL, "Null moves %s\n"); }

void HashSizeCommand() {
    const char *text = inputWords[1];
    if (!*text) {
        printf("Current HashSize is %d slots\n", hashSize);
        return;
    }
    char *end = nullptr;
    errno = 0;
    const long n = strtol(text, &end, 10);
    if (errno == ERANGE || end == text || *end) {
        printf("Hashsize out of Range or Invalid\n");
        return;
    }
    SetHashSize(n);
    AllocateHashTables();
}

void LevelCommand() {
    searchDepth = 0;
    sscanf(inputWords[1], "%d %f %d", &tcMoves, &tcMinutes, &tcIncrement);
    if (tcMoves == 0) {
        tcMoves = 35;
        printf("TCMove = %d\n", 35);
        suddenDeath = 1;
    } else {
        suddenDeath = 0;
    }
    EngineFlags |= EF_TIME_CONTROL;
    if (tcMinutes != 0) {
        movesToGo[WHITE] = movesToGo[BLACK] = tcMoves - (gameCount + 1) / 2;
        // The seconds are shown as computed, before the clocks round them.
        const double seconds = tcMinutes * 60.0;
        timeLeft[WHITE] = timeLeft[BLACK] = (float)seconds;
        if (!(EngineFlags & EF_XBOARD)) {
            printf("Time Control: %d moves in %.2f secs\n", movesToGo[WHITE], seconds);
            printf("Fischer increment of %d seconds\n", tcIncrement);
        }
    } else {
        searchTime = tcIncrement * 0.5f;
        printf("Fischer increment of %d seconds\n", tcIncrement);
    }
}

void PingCommand() {
    printf("pong %s\n", inputWords[1]);
    fflush(stdout);
}

void ProtoverCommand() {
    if (!(EngineFlags & EF_XBOARD)) return;
    printf("feature setboard=1 analyze=1 ping=1 draw=0 sigint=0 variants=\"normal\" myname=\"%s %s\" memory=1 done=1\n",
           "Quorn Chess", "5.07");
    fflush(stdout);
}

// The game's end as the interface sees it. It matters only with a log file
// open, which is then closed with the game's record; without one there is
// nothing to do.
void ResultCommand() {
    if (logFile == stdout) return;
}

void SetboardCommand() {
    // A text that is no position would leave a board the search cannot
    // work on: the game stays as it was.
    SavedPosition saved;
    Save(saved);
    if (SetupFromEpd(inputWords[1]) != 0 || !PositionIsLegal()) {
        Restore(saved);
        if (EngineFlags & EF_XBOARD)
            printf("tellusererror Illegal position\n");
        else
            printf("Board is wrong!\n");
        fflush(stdout);
        return;
    }
    StartHistoryHere();
}

void StCommand() {
    sscanf(inputWords[1], "%d", &tcIncrement);
    suddenDeath = 0;
    searchTime = (float)(tcIncrement * 0.9);
    EngineFlags &= ~EF_TIME_CONTROL;
}

// time is always the engine's own clock and otim the opponent's, whoever is
// to move and whenever they come.
void TimeCommand() { timeLeft[computerSide] = (float)(atoi(inputWords[1]) * 0.01); }
void OtimCommand() { timeLeft[computerSide ^ 1] = (float)(atoi(inputWords[1]) * 0.01); }

// xboard's depth limit: the search stops deepening there but keeps its
// clock, unlike depth. 0 takes the limit away.
void SdCommand() {
    char *end = nullptr;
    errno = 0;
    const long depth = strtol(inputWords[1], &end, 10);
    if (end == inputWords[1] || *end || errno == ERANGE || depth < 0) {
        if (EngineFlags & EF_XBOARD) printf("Error (bad number): sd %s\n", inputWords[1]);
        return;
    }
    depthLimit = depth > MAX_ITERATION_DEPTH ? MAX_ITERATION_DEPTH : (int)depth;
}

// The megabytes the interface allows for all tables: the largest table pair
// that fits (the pawn tables are a few kilobytes).
void MemoryCommand() {
    char *end = nullptr;
    errno = 0;
    const long megabytes = strtol(inputWords[1], &end, 10);
    if (end == inputWords[1] || *end || errno == ERANGE || megabytes < 1) {
        if (EngineFlags & EF_XBOARD) printf("Error (bad number): memory %s\n", inputWords[1]);
        return;
    }
    SetHashSize(HashEntriesForMegabytes(megabytes));
    AllocateHashTables();
}
