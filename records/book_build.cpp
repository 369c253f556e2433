// Compiling a PGN collection into book.dat: the scanner plays each game and
// hands its positions to the book builder.
#include "records/book_build.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "book/book.h"
#include "engine/files.h"
#include "engine/flags.h"
#include "engine/position.h"
#include "engine/search.h"
#include "records/pgn.h"

int BuildBook(const char *path) {
    const TimeStamp start = Now();
    // A FIFO would block at the open and a device could feed the scanner for
    // ever: only a regular file is a collection of games.
    FILE *games = OpenRegularFile(path, "r");
    if (!games) {
        fprintf(stderr, "Cannot open file %s: %s\n", path, strerror(errno));
        return 3;
    }
    pgnInput = games;
    RestartPgnScanner();
    struct stat old;
    const bool hadBook = stat(BOOK_FILE_NAME, &old) == 0;
    const int opened = BookBuilderOpen();
    if (opened) {
        fclose(games);
        pgnInput = nullptr;
        RestartPgnScanner();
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
    const bool readFailed = pgnReadFailed || ferror(games);
    fclose(games);
    // Nothing buffered from the closed file may reach a later reader.
    pgnInput = nullptr;
    RestartPgnScanner();
    bool written = false;
    if (readFailed) {
        // Half a collection would be taken for the whole: the book stays.
        fprintf(stderr, "Cannot read file %s\n", path);
        BookBuilderAbandon();
    } else if (BookBuilderClose() != 0) {
        fprintf(stderr, "Error writing opening book during BookBuilderClose: %s\n", strerror(errno));
    } else {
        written = true;
    }
    // The empty book the open created is no book that was there before.
    if (!written && !hadBook) unlink(BOOK_FILE_NAME);
    NewGame();
    StartHistoryKeepingTables();
    EngineFlags &= ~(EF_MANUAL | EF_THINK);
    myRating = opponentRating = 0;
    printf("\n");
    if (!written) {
        printf("The book was not changed.\n");
        return 3;
    }

    double elapsed = ElapsedSince(start);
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
