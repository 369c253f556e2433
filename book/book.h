// Opening book state shared with the search driver and the game set-up.
#pragma once

// Consecutive searches that ended without a book move.
extern int outOfBookCount;
