// The game screen: the board on the right 240x240 pixels, the status panel
// on the left, and the square cursor with which a move is picked.
#pragma once

// The square (a1 = 0) under screen column c and row r for the bottom colour.
int SquareAtCursor(int column, int row);
// The screen column and row of a square for the bottom colour.
void ScreenOfSquare(int square, int *column, int *row);

void DrawBoard();
void DrawStatusPanel();
void DrawGameScreen();
// One press of a selection button on the board.
void SelectSquare();
// The piece chosen (cursor pair 0) is a pawn and the destination row is 0 or 7.
int IsPromotionMove();
