// The screens that deal with files: the browser with which a saved game is
// picked (or deleted), loading it, and saving the current game under the
// menu's file name. The games themselves are read and written by the PGN
// loader and writer.
#pragma once

#include <cstddef>

// Holds a directory path plus a 255-character name.
constexpr int BROWSE_PATH_SIZE = 1024;

// Where the browser opens: "./save/" at first, then the directory in which a
// file was last picked or deleted. The browser never leaves "./save/" and
// the folders below it.
extern char browseDir[BROWSE_PATH_SIZE];
extern int browseSelected;

// Lists dir (in/out, BROWSE_PATH_SIZE bytes) and lets the user pick a file
// into path (BROWSE_PATH_SIZE bytes). 1 when a file was picked (dir is then
// the directory it lies in), 0 when cancelled.
int BrowseFiles(char *path, char *dir);
// 1 loaded, 0 cancelled, -1 failed.
int ChooseFile();
// Loads the game of path; on success the file's own name becomes fileName.
// 0 on success.
int LoadGameFile(const char *path);
// What went wrong in the last load that failed: the PGN reader's own words,
// or empty.
extern char loadProblem[128];
// 1 when a game was loaded (the menu then applies and leaves), else 0.
int LoadGameFromMenu();
// The PGN writer's result: 0 on success; -1 for a name that is refused.
int SaveGameFromMenu();
// A typed name the save folder can hold: no "/" in it, no "." first.
bool IsSafeGameName(const char *name);
// An empty name becomes "newgame"; ".pgn" is added unless the name ends in
// it (without regard to case), cutting the name where the field is full.
void NameSavedGame(char *name, size_t size);
// Tells the PGN writer who plays, from the game mode.
void SetPlayersForSave();
