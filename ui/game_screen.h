// The game screen: the board on the middle 240x240 pixels, the state of the
// game in the column left of it, the move list and the message in the
// column right of it, and the square cursor with which a move is picked.
#pragma once

#include <cstdint>

#include "engine/types.h"

// The square (a1 = 0) under screen column c and row r for the bottom colour.
int SquareAtCursor(int column, int row);
// The screen column and row of a square for the bottom colour.
void ScreenOfSquare(int square, int *column, int *row);

void DrawBoard();
// The extra information that Tab and Backspace show and hide: the move
// list, the message line and the end-of-game banner's columns.
void DrawStatusPanel();
// The board, the status column beside it (always), and the extra
// information while showStatusPanel is set.
void DrawGameScreen();
// One press of a selection button on the board.
void SelectSquare();
// The piece chosen (cursor pair 0) is a pawn and the destination row is 0 or 7.
int IsPromotionMove();

// The promotion picker: queen, rook, bishop, knight, driven by the pad; the
// queen is preselected. The letter chosen ('q', 'r', 'b', 'n'), or 0 when
// the player backs out (or a test's pad runs dry).
char PickPromotion();
void DrawPromotionPicker(int choice);

// How a finished game ended, as the board and the banner say it.
struct GameEnd {
    bool over;
    bool takeBackAllowed;  // ended on the board, not by resignation
    char reason[40];       // "Checkmate - Black wins", "White resigns", ...
    char shortReason[16];  // the same in the status column's width
    char shortResult[16];
};
// Judges the game for the screen; not during a search (it rebuilds ply 1's list).
GameEnd JudgeGameEnd();

// The move list: full-move numbers and standard algebraic notation, a line
// for each move pair, or two when the pair does not fit the column.
constexpr int MOVE_LINE_WIDTH = 13;
constexpr int MOVE_LINES_SHOWN = 22;
struct MoveListLine {
    char text[24];
};
// Every line of the game from its first move; returns how many.
int BuildMoveList(MoveListLine *lines, int capacity);
// The whole move list on a screen of its own, paged, the latest page first;
// left with SELECT, Y, A or B. Always 1.
int ShowMoveList();

// The thinking sign: what the running search has found so far, drawn after
// each completed iteration.
struct ThinkingSign {
    int active;
    int hint;  // the search is a hint for the player, not the computer's move
    int depth;
    int score;     // as White sees it
    char move[8];  // best move so far, in algebraic notation
};
extern ThinkingSign thinkingSign;
void BeginThinking(int forHint);
void EndThinking();
// The engine's iteration hook: notes the iteration and repaints.
void ShowIteration();

// The hint: a short search for the player to move, bounded by nodes so it
// takes the same on any machine (about 2 s on the handheld); it plays
// nothing. Shown (both squares marked) until the position changes.
constexpr int32_t HINT_NODES = 300000;
struct HintState {
    MoveCode move;
    int gameCount;
    uint64_t key;
    char text[8];
};
extern HintState hint;
void ShowHint();
