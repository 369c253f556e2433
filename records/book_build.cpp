// Compiling a PGN collection into book.dat: the scanner plays each game and
// hands its positions to the book builder.
#include "records/book_build.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "book/book.h"
#include "engine/flags.h"
#include "engine/position.h"
#include "engine/search.h"
#include "records/pgn.h"

int BuildBook(const char *path) {
    const TimeStamp start = Now();
    FILE *games = fopen(path, "r");
    // A directory opens but cannot be read, and a read error of the scanner
    // ends the program: it is refused as a file that cannot be opened.
    struct stat st;
    if (games && fstat(fileno(games), &st) == 0 && S_ISDIR(st.st_mode)) {
        fclose(games);
        games = nullptr;
        errno = EISDIR;
    }
    if (!games) {
        fprintf(stderr, "Cannot open file %s: %s\n", path, strerror(errno));
        return 3;
    }
    pgnInput = games;
    RestartPgnScanner();
    const int opened = BookBuilderOpen();
    if (opened) {
        fclose(games);
        return opened;
    }
    pgnMode = 2;
    bookDupCount = bookNewCount = 0;
    int count = 0;
    for (;;) {
        NewGame();
        StartHistoryKeepingTables();
        EngineFlags &= ~(EF_MANUAL | EF_THINK);
        myRating = opponentRating = 0;
        if (ReadPgnGame() != 0) break;
        count++;
        if (count % 10 == 0) printf("Games processed: %d\r", count);
        fflush(stdout);
    }
    fclose(games);
    // Nothing buffered from the closed file may reach a later reader.
    pgnInput = nullptr;
    RestartPgnScanner();
    if (BookBuilderClose() != 0)
        fprintf(stderr, "Error writing opening book during BookBuilderClose: %s\n", strerror(errno));
    NewGame();
    StartHistoryKeepingTables();
    EngineFlags &= ~(EF_MANUAL | EF_THINK);
    myRating = opponentRating = 0;

    double elapsed = ElapsedSince(start);
    printf("\n");
    if (elapsed < 0.5) elapsed = 1.0;
    const int scanned = bookNewCount + bookDupCount;
    printf("Time = %.0f seconds\n", elapsed);
    printf("Games compiled: %d\n", count);
    printf("Games per second: %f\n", count / elapsed);
    printf("Positions scanned: %d\n", scanned);
    printf("Positions per second: %f\n", scanned / elapsed);
    printf("New & unique added: %d positions\n", bookNewCount);
    printf("Duplicates not added: %d positions\n", bookDupCount);
    return 0;
}
