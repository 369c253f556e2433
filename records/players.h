// The engine's results against named opponents, kept in "players.dat" in the
// working directory. The result command records a game, list prints the table.
#pragma once

struct PlayerRecord {
    char name[50];
    int wins;  // the engine's results against this player
    int losses;
    int draws;
};

// Adds one game with the result text (1-0, 0-1, 1/2-1/2 or anything else,
// which counts as a draw) against the player name, judged for the colour the
// engine played in its last search, and rewrites players.dat.
void RecordPlayerResult(const char *name, const char *resultText);
// Prints the table in the order named by order's beginning: "score", "name",
// "reverse", or anything else for the order of the file.
void ListPlayers(const char *order);
// Waits for the person reading the listing after each ten rows, through the
// host's own input; null (the default) lists without pausing.
extern void (*playersListPause)();
