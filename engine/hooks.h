// The engine's calls into the layers above it. The engine is built first and
// knows neither the opening book nor the game records; the programs and tests
// that link those layers fill these in at start-up (InstallEngineHooks), and a
// hook left empty does nothing.
#pragma once

// Asked by Iterate before it searches, with BookLookup's meaning: 0 when a
// book move was put into rootMove (or the book is off). Empty: no book move.
extern int (*bookLookupHook)(int show);
// Called by NewGame: frees the header of the game loaded before.
extern void (*clearPgnHeaderHook)();
