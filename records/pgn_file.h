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

// Writes the game to path: appended (append non-zero) or in place of the file.
// resultText, when given, ends the movetext and gives the Result tag a value.
// 0, or -1 when the file could not be written (the earlier file then stays).
int SavePgn(const char *path, const char *resultText, int append);
// Starts a new game and replays the first game of the file. 0 the game was
// read whole; 1 the reader stopped at an error it reported, and what it read
// before is the game; -1 nothing was loaded (no regular file, a read error,
// no game in it): the game in progress stays as it was, and the report on
// standard output says why.
int LoadPgnGame(const char *path);
// LoadPgnGame as the commands use it: 0 a game was loaded, -1 none.
int LoadPgn(const char *path);
