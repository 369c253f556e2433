// Saving the game as PGN and loading the first game of a PGN file. The
// handheld's file menu and the pgnsave, pgnload, remove and result commands
// use them.
#pragma once

#include <ctime>

// The engine's name and version as the header and the xboard features give them.
extern const char ENGINE_NAME[];
extern const char ENGINE_VERSION[];

// Where the date of a game without a Date tag comes from: the system clock,
// or a fixed one in tests.
extern time_t (*pgnDateClock)();

// Who played the game, for the names the loaded tags do not give: the
// engine against its opponent (by computerSide and opponentName), two
// people, or the engine against itself. Set by the interface before a save.
enum { PGN_ENGINE_AND_OPPONENT, PGN_TWO_PEOPLE, PGN_TWO_ENGINES };
extern int pgnPlayers;

// Writes the game to path: appended (append non-zero, in one write) or in
// place of the file. The Result tag and the termination marker agree: the
// result that starts resultText (the words after it become a comment before
// the marker), else the board's (mate, stalemate, a draw by rule), else one
// recorded for the ply the game stands at, else "*". A game that does not
// start from the initial position gets its FEN, and its moves are numbered
// from it. 0, or -1 when the file could not be written (the earlier file,
// or the earlier games of an append, then stay as they were).
int SavePgn(const char *path, const char *resultText, int append);
// Records how the game ended where the board does not show it (a
// resignation): valid for the game as it stands now.
void RecordGameResult(const char *result);
// The gameCount the header's Result belongs to: the loader sets it to the
// end of the loaded game, RecordGameResult to the ply it records.
extern int pgnResultAt;
// Starts a new game and replays the first game of the file. 0 the game was
// read whole; 1 the reader stopped at an error it reported, and what it read
// before is the game; -1 nothing was loaded (no regular file, a read error,
// no game in it): the game in progress stays as it was, and the report on
// standard output says why.
int LoadPgnGame(const char *path);
// LoadPgnGame as the commands use it: 0 a game was loaded, -1 none.
int LoadPgn(const char *path);
