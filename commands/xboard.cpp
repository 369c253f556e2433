// Handlers of the xboard session's commands. Each reads its arguments from
// inputWords only and prints its reply to standard output.
#include "commands/xboard.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/arguments.h"
#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/hashtable.h"
#include "engine/position.h"
#include "engine/search.h"
#include "records/epd.h"
#include "records/pgn_file.h"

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
// A flip that leaves the other king in check would let the king be taken:
// refused, and the game stays as it was.
bool SetSideToMove(int side) {
    if (pos.sideToMove != side) {
        const int16_t ep = pos.epSquare;
        pos.epSquare = NO_SQUARE;
        pos.sideToMove = (int16_t)side;
        if (!PositionIsLegal()) {
            pos.epSquare = ep;
            pos.sideToMove = (int16_t)(side ^ 1);
            RefuseIllegalPosition();
            return false;
        }
        ComputeKeys();
    }
    StartHistoryHere();
    EngineFlags &= ~(EF_THINK | EF_MANUAL | EF_TIMEOUT);
    return true;
}

// The longest a clock or control may run: beyond it a number is a typing
// error, and a float clock would lose its hundredths.
constexpr long WEEK_SECONDS = 7L * 24 * 3600;
constexpr long MAX_CONTROL_MOVES = 10000;

// The minutes of a control: a decimal number of minutes, or the protocol's
// M:SS. Gives the seconds; *minutes as the float setting holds it.
bool ReadControlTime(const char *text, double *seconds, float *minutes, const char **rest) {
    const char *end = text;
    while (*end && !strchr(" \t\n\v\f\r", *end)) end++;
    const char *colon = (const char *)memchr(text, ':', (size_t)(end - text));
    if (!colon) {
        double m;
        if (!ReadDecimalWord(text, 0.0, WEEK_SECONDS / 60.0, &m, rest)) return false;
        *minutes = (float)m;
        // As the control always read it: the float setting times 60.
        *seconds = *minutes * 60.0;
        return true;
    }
    char word[24];
    if (end - text >= (long)sizeof word) return false;
    snprintf(word, sizeof word, "%.*s", (int)(end - text), text);
    word[colon - text] = 0;
    long m, sec;
    if (!ReadIntegerWord(word, 0, WEEK_SECONDS / 60, &m) || !ReadIntegerWord(word + (colon - text) + 1, 0, 59, &sec))
        return false;
    if (m * 60 + sec > WEEK_SECONDS) return false;
    *seconds = (double)(m * 60 + sec);
    *minutes = (float)(*seconds / 60.0);
    *rest = end;
    return true;
}

}  // namespace

void RefuseIllegalPosition() {
    if (EngineFlags & EF_XBOARD)
        printf("tellusererror Illegal position\n");
    else
        printf("Board is wrong!\n");
    fflush(stdout);
}

void IgnoredCommand() {}

// "white" and "black" name the side to move; the computer takes the other.
void WhiteCommand() {
    if (SetSideToMove(WHITE)) HandComputerSide(BLACK);
}

void BlackCommand() {
    if (SetSideToMove(BLACK)) HandComputerSide(WHITE);
}

// A fixed depth turns the clock off, so a depth the deepening can never reach
// would think for ever: below 0 means no fixed depth, above the deepest
// iteration means that iteration.
void DepthCommand() {
    long depth;
    if (!ReadIntegerArgument(inputWords[1], INT_MIN, INT_MAX, 0, &depth)) return;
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

// A refused control keeps the previous one whole, so every field is read
// before anything changes. Fields left out keep their previous values.
void LevelCommand() {
    if (MissingArgument("MOVES MINUTES INCREMENT")) return;
    long moves = tcMoves;
    float minutes = tcMinutes;
    double seconds = tcMinutes * 60.0;
    double increment = tcIncrement;
    const char *p = SkipBlanks(inputWords[1]);
    bool ok = true;
    if (*p) ok = ReadIntegerWord(p, 0, MAX_CONTROL_MOVES, &moves, &p);
    if (ok && *(p = SkipBlanks(p))) ok = ReadControlTime(p, &seconds, &minutes, &p);
    if (ok && *(p = SkipBlanks(p))) ok = ReadDecimalWord(p, 0.0, WEEK_SECONDS, &increment, &p);
    if (!ok) {
        ReportBadNumber();
        return;
    }
    searchDepth = 0;
    moveTimeLimit = 0;
    tcMoves = (int)moves;
    tcMinutes = minutes;
    tcIncrement = (float)increment;
    if (tcMoves == 0) {
        tcMoves = 35;
        printf("TCMove = %d\n", 35);
        suddenDeath = 1;
    } else {
        suddenDeath = 0;
    }
    EngineFlags |= EF_TIME_CONTROL;
    if (seconds != 0) {
        movesToGo[WHITE] = movesToGo[BLACK] = tcMoves - (gameCount + 1) / 2;
        // The seconds are shown as computed, before the clocks round them.
        timeLeft[WHITE] = timeLeft[BLACK] = (float)seconds;
        if (!(EngineFlags & EF_XBOARD)) {
            printf("Time Control: %d moves in %.2f secs\n", movesToGo[WHITE], seconds);
            printf("Fischer increment of %g seconds\n", tcIncrement);
        }
    } else {
        searchTime = tcIncrement * 0.5f;
        printf("Fischer increment of %g seconds\n", tcIncrement);
    }
}

void PingCommand() {
    printf("pong %s\n", inputWords[1]);
    fflush(stdout);
}

void ProtoverCommand() {
    if (!(EngineFlags & EF_XBOARD)) return;
    printf("feature setboard=1 analyze=1 ping=1 draw=0 sigint=0 variants=\"normal\" myname=\"%s %s\" memory=1 done=1\n",
           ENGINE_NAME, ENGINE_VERSION);
    fflush(stdout);
}

void SetboardCommand() {
    if (MissingArgument("a FEN")) return;
    // A text that is no position would leave a board the search cannot
    // work on: the game stays as it was.
    PositionBackup saved;
    BackUpPosition(saved);
    if (SetupFromEpd(inputWords[1]) != 0 || !PositionIsLegal()) {
        RestorePosition(saved);
        RefuseIllegalPosition();
        return;
    }
    StartHistoryHere();
}

// Left out, the seconds stay as they were.
void StCommand() {
    if (MissingArgument("the seconds a move")) return;
    long seconds;
    if (!ReadIntegerArgument(inputWords[1], 0, WEEK_SECONDS, (long)tcIncrement, &seconds)) return;
    tcIncrement = (float)seconds;
    suddenDeath = 0;
    searchTime = (float)(tcIncrement * 0.9);
    EngineFlags &= ~EF_TIME_CONTROL;
    // An interface gives exactly these seconds a move and forfeits a move
    // that takes longer: a search going on past its soft limit stops short
    // of them, with the same reserve as a clock.
    moveTimeLimit = ClockCap((float)seconds);
}

// time is always the engine's own clock and otim the opponent's, whoever is
// to move and whenever they come. An overdrawn clock may be reported as a
// negative time.
void TimeCommand() {
    long hundredths;
    if (!ReadIntegerArgument(inputWords[1], -100 * WEEK_SECONDS, 100 * WEEK_SECONDS, 0, &hundredths)) return;
    timeLeft[computerSide] = (float)(hundredths * 0.01);
    clockFromInterface = 1;
}

void OtimCommand() {
    long hundredths;
    if (!ReadIntegerArgument(inputWords[1], -100 * WEEK_SECONDS, 100 * WEEK_SECONDS, 0, &hundredths)) return;
    timeLeft[computerSide ^ 1] = (float)(hundredths * 0.01);
}

// xboard's depth limit: the search stops deepening there but keeps its
// clock, unlike depth. 0 (or nothing) takes the limit away; a limit beyond
// the deepest iteration is that iteration.
void SdCommand() {
    if (MissingArgument("a depth in plies")) return;
    long depth;
    if (!ReadIntegerArgument(inputWords[1], 0, 10000, 0, &depth)) return;
    depthLimit = depth > MAX_ITERATION_DEPTH ? MAX_ITERATION_DEPTH : (int)depth;
}

// The megabytes the interface allows for all tables: the largest table pair
// that fits. The pawn tables (half a megabyte) are left out of the count:
// counting them would halve the pair of a budget that just holds it (40 MB
// for 2^20 entries a side).
void MemoryCommand() {
    long megabytes;
    if (!ReadIntegerArgument(inputWords[1], 1, 1L << 20, -1, &megabytes) || megabytes < 0) return;
    SetHashSize(HashEntriesForMegabytes(megabytes));
    AllocateHashTables();
}
