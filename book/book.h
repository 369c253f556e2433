// Opening book state shared with the search driver and the game set-up.
#pragma once

// Consecutive searches that ended without a book move.
extern int outOfBookCount;

// Looks the position up in the opening book; show is 1 for a listing, 0 when
// the search driver asks for a move. 0 means a move was chosen into rootMove;
// 5 means there is no book.
int BookLookup(int show);
