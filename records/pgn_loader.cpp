// The PGN loader: a new game, then the first game of the file replayed by the
// scanner with its tags and comments. A file that yields no game leaves the
// game in progress as it was.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/book.h"
#include "engine/files.h"
#include "engine/flags.h"
#include "engine/hashtable.h"
#include "engine/position.h"
#include "engine/search.h"
#include "records/epd.h"
#include "records/pgn.h"
#include "records/pgn_file.h"

namespace {

// Everything a load replaces. The heap texts (the header and the moves'
// comments) are taken over, not copied: the new game starts without them,
// and whichever game survives keeps its own.
struct GameBackup {
    PositionBackup position;
    HistoryEntry *history;  // all HISTORY_SIZE entries
    int gameCount, irreversibleAt, captureCount[2];
    PgnHeader header;
    int32_t flags;
    int computerSide, searchDepth, outOfBookCount, pgnResultAt;
    float searchTime, moveTimeLimit;
};

bool BackUpGame(GameBackup &b) {
    b.history = static_cast<HistoryEntry *>(malloc(sizeof gameHistory));
    if (!b.history) return false;
    BackUpPosition(b.position);
    memcpy(b.history, gameHistory, sizeof gameHistory);
    for (HistoryEntry &e : gameHistory) e.comment = nullptr;
    b.gameCount = gameCount;
    b.irreversibleAt = irreversibleAt;
    b.captureCount[0] = captureCount[0];
    b.captureCount[1] = captureCount[1];
    b.header = pgnHeader;
    pgnHeader = PgnHeader{};
    b.flags = EngineFlags;
    b.computerSide = computerSide;
    b.searchDepth = searchDepth;
    b.outOfBookCount = outOfBookCount;
    b.pgnResultAt = pgnResultAt;
    b.searchTime = searchTime;
    b.moveTimeLimit = moveTimeLimit;
    return true;
}

void FreeComments(HistoryEntry *history) {
    for (int i = 0; i < HISTORY_SIZE; i++) {
        free(history[i].comment);
        history[i].comment = nullptr;
    }
}

void RestoreGame(GameBackup &b) {
    FreeComments(gameHistory);
    memcpy(gameHistory, b.history, sizeof gameHistory);
    free(b.history);
    b.history = nullptr;
    RestorePosition(b.position);
    gameCount = b.gameCount;
    irreversibleAt = b.irreversibleAt;
    captureCount[0] = b.captureCount[0];
    captureCount[1] = b.captureCount[1];
    ClearPgnHeader();
    pgnHeader = b.header;
    EngineFlags = b.flags;
    computerSide = b.computerSide;
    searchDepth = b.searchDepth;
    outOfBookCount = b.outOfBookCount;
    pgnResultAt = b.pgnResultAt;
    searchTime = b.searchTime;
    moveTimeLimit = b.moveTimeLimit;
}

void DropBackup(GameBackup &b) {
    FreeComments(b.history);
    free(b.history);
    b.history = nullptr;
    PgnHeader &h = b.header;
    char *fields[] = {h.event,  h.site,     h.date,     h.round,       h.white,    h.black,
                      h.result, h.whiteElo, h.blackElo, h.gameComment, h.otherTags};
    for (char *f : fields) free(f);
    h = PgnHeader{};
}

}  // namespace

int LoadPgnGame(const char *path) {
    FILE *f = OpenRegularFile(path, "r");
    if (!f) {
        printf("Cannot open file %s\n", path);
        return -1;
    }
    GameBackup backup;
    if (!BackUpGame(backup)) {
        fclose(f);
        printf("No memory to load %s\n", path);
        return -1;
    }
    pgnInput = f;
    RestartPgnScanner();
    NewGame();
    // The loaded game starts afresh as a new one does: an earlier game's end
    // and its capture counts do not carry over.
    StartHistoryHere();
    pgnMode = 1;
    ReadPgnGame();
    const int readFailed = pgnReadFailed || ferror(f);
    const int started = PgnGameStarted();
    const int problem = pgnProblem;
    // The file's result holds for its game until a move is played or taken back.
    pgnResultAt = gameCount;
    pgnInput = nullptr;
    fclose(f);
    // Nothing buffered from the closed file may reach a later reader.
    RestartPgnScanner();
    ClearTransTables();
    int result = problem ? 1 : 0;
    if (readFailed) {
        printf("Cannot read file %s\n", path);
        result = -1;
    } else if (!started) {
        printf("No game in file %s\n", path);
        result = -1;
    }
    if (result < 0)
        RestoreGame(backup);
    else
        DropBackup(backup);
    return result;
}

int LoadPgn(const char *path) { return LoadPgnGame(path) < 0 ? -1 : 0; }
