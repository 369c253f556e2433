// The tree search: the think-and-play driver (Iterate) with its time control,
// the alpha-beta and quiescence searches, move ordering, thinking output, and
// the state they share. Used by the command handlers, the handheld's main
// loop, the solve/test commands and quornchess.
#pragma once

#include <cstdint>

#include "engine/evaluate.h"
#include "engine/position.h"
#include "engine/search_state.h"

// ---- Driver state ----------------------------------------------------------

struct TimeStamp {
    int seconds;
    int microseconds;
};

// The move that will be played: set by the book lookup or the root search.
extern MoveCode rootMove;
// Score of the last completed iteration; before the first, the static score.
extern int rootScore;
// Best score proven for a root move in the running iteration; -32768 = none.
extern int rootBestScore;
// Score of the root move searched most recently.
extern int lastRootMoveScore;
extern int iterationDepth;
extern int16_t rootMaterialBalance;
extern float maxSearchTime;
extern TimeStamp searchStart;
extern double searchElapsed;
extern int playedFromBook;
// Consecutive searches that ended without a book move.
extern int outOfBookCount;
// Set by the host during a search that is to end without a move (a command
// such as force or new arrived); Iterate then plays nothing. Cleared at the
// start of every Iterate call.
extern int abandonSearch;
// Seconds of a ponder search that passed before the opponent played the
// expected move: they count towards the search's time rules but not on the
// engine's clock. 0 for a search that was not a ponder hit.
extern double ponderHitElapsed;
// The root move the running iteration searches, and its number in the root
// list counting from 1 (0 before the first), for a status line.
extern MoveCode rootMoveSearched;
extern int rootMoveNumber;
// The deepest ply the search or the quiescence search reached in this call.
extern int selectiveDepth;

// Statistics of one Iterate call (32-bit, as printed with %ld).
extern int32_t nodeCount, quiesceNodeCount;
// A budget of main and quiescence nodes for every search, 0 for none; a
// search that has used it stops as if its time were up.
extern int32_t searchNodeLimit;
extern int32_t repetitionCount, nullCutCount, futilityCutCount;
// Moves searched first with a late-move reduction; kept out of the log,
// whose lines have a fixed form.
extern int32_t reductionCount;
extern int32_t checkExtCount, recaptureExtCount, pawnExtCount, oneReplyExtCount, horizonExtCount, mateExtCount;

// ---- Per-ply tables (index = ply, 1 = root) --------------------------------

extern int16_t inCheck[MAX_PLY];
extern MoveCode hashMove[MAX_PLY];
extern MoveCode killer1[MAX_PLY];
extern MoveCode killer2[MAX_PLY];
extern int16_t pickPhase[MAX_PLY];
extern MoveEntry *pickCursor[MAX_PLY];
extern int historyTable[2][4096];
// Per side, the quiet move that last refuted each opponent's move (indexed by
// that move's from and to squares).
extern MoveCode counterMove[2][4096];

// A node at this ply or deeper is a leaf and returns its static score: a
// node's move list ends in the plyStart slot after its own, and the notation
// of a move uses the slot after that as scratch, all within MAX_PLY slots.
constexpr int LAST_SEARCH_PLY = MAX_PLY - 3;
// Iterations stop here: with extensions and quiescence on top, deeper
// iterations would spend most of their nodes against the ply guard.
constexpr int MAX_ITERATION_DEPTH = 40;

// When set (quornchess does), the thinking line's numbers go to standard output
// in xboard mode as well, so the interface reads each line whole; the handheld
// leaves it clear and shows them in lastComment only.
extern int thinkingNumbersOnStdout;

// Bits 0-14 and 21-22: squares, promotion, castling and en-passant flags.
constexpr MoveCode MOVE_KEY_MASK = 0x607FFF;
inline MoveCode MoveKey(MoveCode m) { return m & MOVE_KEY_MASK; }
inline bool IsMateScore(int s) { return s > 32512 || s < -32512; }

// ---- Driver (think.cpp) ----------------------------------------------------

void Iterate();
// When set, the deepening calls it after each completed iteration, with
// iterationDepth, rootMove and rootScore holding that iteration's result:
// a host that shows the thinking draws there, between iterations, where it
// costs the search no node. Plies above the root are free at that moment.
extern void (*iterationDone)();
double ElapsedSince(const TimeStamp &stamp);
// The time of day as the search reads it: through timeSource.
TimeStamp Now();
// The wall clock with microsecond resolution.
TimeStamp SystemTime();
// Where Now reads the time; SystemTime unless a test puts in a virtual clock.
extern TimeStamp (*timeSource)();
// Moves left in a sudden-death control, for a clock of `left` seconds.
int SuddenDeathMoves(float left);
// The time allotment of a clock-based time control for the side with `left`
// seconds and `toGo` moves, in single precision: its share of the clock less
// a reserve that shrinks with a short clock, with the increments to come
// counted; a toGo of 0 or less counts as the moves left of a sudden-death
// control.
float AllotSearchTime(float left, int toGo, int suddenDeathControl, int outOfBook, float increment);
// The most one move may take of a clock with `left` seconds, so that the
// interface never sees it run out: 5% of it plus 50 ms stay on it.
float ClockCap(float left);
// The clock-check decision: the soft limit ends the search unless the root
// move searched last scores more than 24 below the last iteration (the search
// is in trouble and may go on to the hard limit); solving always stops there.
bool TimeIsUp(double elapsed, float soft, float hard, int bestScore, int lastMoveScore, int iterationScore,
              bool solving);
// Sets searchTime and maxSearchTime for the side to move as the start of
// Iterate does (the allotment under a time control, the hard limit, the cap
// against the clock, which is halved while more moves of the control are to
// come, and moveTimeLimit).
void SetSearchTimes(int side);
// The window of the next iteration around the last score: a found mate is
// only confirmed or improved, anything else gets 75 either way.
void AspirationWindow(int score, int *alpha, int *beta);
// Under a time control: the next iteration would not finish in time, given
// for how many iterations the best move has stood (`stable`) and whether the
// last one changed it.
bool IterationWouldOverrun(float time, double elapsed, int stable, bool changed);
// Charges `elapsed` seconds of thinking to the clock of `side` after its move.
void ChargeClock(int side, double elapsed);
// Thinks on the position without end and plays nothing, with neither book
// nor clock nor depth limit: xboard's analysis and UCI's go infinite. Ends when EF_TIMEOUT is
// set from outside (a host's input poll, Ctrl-C), or by itself at a mate
// found or the deepest iteration; rootMove then holds its best move, and the
// settings, the book count and the game's flags are as they were.
void Analyze();
// Set while Analyze runs.
extern int analyzing;
// Thinks on the opponent's time: Iterate in pondering mode, which plays
// nothing, unless PonderHit turns it into the engine's own search, which then
// plays its move. Returns 1 after a ponder hit, 0 otherwise.
int Ponder();
// The opponent played the expected move: the ponder search in progress goes
// on as the engine's own search under its time control, with the time
// already spent counted.
void PonderHit();
// The move the last search expects in reply to the move it played (the
// second move of its principal variation), or 0 when the table has none
// that is legal in the current position.
MoveCode ExpectedReply();

// How the position stands for the side to move, from the board alone: no
// legal move (mate or stalemate), or a draw by rule (too little material, a
// third repetition). Leaves the side's legal moves in ply 1's list.
enum BoardVerdict { BOARD_PLAYS_ON, BOARD_MATE, BOARD_STALEMATE, BOARD_DRAW };
BoardVerdict JudgeBoard();

// ---- Search (search.cpp) ---------------------------------------------------

int SearchRoot(int depth, int alpha, int beta);
// The stop check both searches ask at their nodes: the node budget, and, on
// every 1024th value of `nodes` (the asking search's own counter), the clock
// and the pad. Sets EF_TIMEOUT when the search must end.
void ClockCheck(int32_t nodes);
int Search(int ply, int depth, int alpha, int beta, int nullOk);
int16_t RepetitionCount();
void MakeNullMove(int side);
void UnmakeNullMove(int side);

// ---- Quiescence (quiesce.cpp) ----------------------------------------------

int Quiesce(int ply, int alpha, int beta);

// ---- Move ordering (ordering.cpp) ------------------------------------------

void ScoreRootMoves();
void ScoreCaptures(int ply);
void ScoreEvasions(int ply);
void PickBest(MoveEntry *entry, int ply);
// Swaps the best-scored entry of [entry, end) on to entry.
void PickBestBefore(MoveEntry *entry, MoveEntry *end);
int NextMove(MoveEntry **out, int ply);
int NextEvasion(MoveEntry **out, int ply);

// ---- Thinking output (think_output.cpp) ------------------------------------

void ShowThinking(MoveCode move, int score, char marker);
// One thinking line as numbers and moves, for a front end that writes its
// own form of it: the principal variation for an iteration's result ('.'),
// the root move alone for a failed window ('+', '-').
struct ThinkingReport {
    int depth;
    char marker;
    int score;
    double seconds;
    long nodes;
    const MoveCode *pv;
    int pvLength;
};
// When set, ShowThinking hands it each line instead of printing one.
extern void (*thinkingWriter)(const ThinkingReport &report);
// When set, the root search tells it each root move it starts on (its
// number counting from 1), for a front end that reports them.
extern void (*rootMoveWriter)(MoveCode move, int number);
// Writes the statistics block of the last Iterate call to logFile.
void WriteSearchStatistics();
