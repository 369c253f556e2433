// The PGN loader: a new game, then the first game of the file replayed by the
// scanner with its tags and comments.
#include <sys/stat.h>

#include <cstdio>

#include "engine/hashtable.h"
#include "engine/position.h"
#include "records/pgn.h"
#include "records/pgn_file.h"

int LoadPgn(const char *path) {
    FILE *f = fopen(path, "r");
    // A directory opens but cannot be read, and a read error of the scanner
    // ends the program: only a file is a game.
    struct stat st;
    if (f && (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode))) {
        fclose(f);
        f = nullptr;
    }
    if (!f) {
        printf("Cannot open file %s\n", path);
        return -1;
    }
    pgnInput = f;
    RestartPgnScanner();
    NewGame();
    // The loaded game starts afresh as a new one does: an earlier game's end
    // and its capture counts do not carry over.
    StartHistoryHere();
    pgnMode = 1;
    // What the scanner read is kept whether or not it reached the game's end.
    ReadPgnGame();
    // The file's result holds for its game until a move is played or taken back.
    pgnResultAt = gameCount;
    pgnInput = nullptr;
    fclose(f);
    ClearTransTables();
    return 0;
}
