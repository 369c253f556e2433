// The PGN writer: the header from a loaded game's tags or from the engine's
// state, the game comment, the moves with their comments in lines of at
// most 79 characters, and the game's result as tag and termination marker.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "book/temp_file.h"
#include "engine/flags.h"
#include "engine/makemove.h"
#include "engine/position.h"
#include "engine/search.h"
#include "records/epd.h"
#include "records/pgn.h"
#include "records/pgn_file.h"

const char ENGINE_NAME[] = "Quorn Chess";
const char ENGINE_VERSION[] = "5.07";

int pgnPlayers = PGN_ENGINE_AND_OPPONENT;
int pgnResultAt = -2;

namespace {

const char INITIAL_FEN[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

time_t SystemClock() { return time(nullptr); }

// Unknown values are "?", as the PGN standard asks of the roster's tags.
void Tag(FILE *f, const char *name, const char *value) {
    fprintf(f, "[%s \"%s\"]\n", name, value && *value ? value : "?");
}

void EngineTag(FILE *f, const char *name) { fprintf(f, "[%s \"%s %s\"]\n", name, ENGINE_NAME, ENGINE_VERSION); }

bool IsResult(const char *text, size_t n) {
    for (const char *r : {"1-0", "0-1", "1/2-1/2", "*"})
        if (strlen(r) == n && strncmp(text, r, n) == 0) return true;
    return false;
}

// How the game stands: the result, and the words an interface gave with it.
struct GameEnd {
    char result[8];
    const char *comment;  // into resultText, or null
    size_t commentLength;
};

// The caller's result first (the console's result command), then the board
// (mate, stalemate, a draw by rule), then a result recorded at the very
// ply the game stands at (a resignation, or the file the game was loaded
// from when nothing was played since); else the game goes on.
GameEnd EndOfGame(const char *resultText) {
    GameEnd end = {"*", nullptr, 0};
    if (resultText) {
        const size_t word = strcspn(resultText, " {");
        if (IsResult(resultText, word)) {
            snprintf(end.result, sizeof end.result, "%.*s", (int)word, resultText);
            const char *rest = resultText + word;
            while (*rest == ' ') rest++;
            size_t n = strlen(rest);
            while (n > 0 && (rest[n - 1] == ' ' || rest[n - 1] == '\n')) n--;
            if (n > 0) end.comment = rest, end.commentLength = n;
            return end;
        }
    }
    switch (JudgeBoard()) {
        case BOARD_MATE: snprintf(end.result, sizeof end.result, "%s", pos.sideToMove == WHITE ? "0-1" : "1-0"); return end;
        case BOARD_STALEMATE:
        case BOARD_DRAW: snprintf(end.result, sizeof end.result, "1/2-1/2"); return end;
        case BOARD_PLAYS_ON: break;
    }
    const char *recorded = pgnHeader.result;
    if (recorded && pgnResultAt == gameCount && IsResult(recorded, strlen(recorded)))
        snprintf(end.result, sizeof end.result, "%s", recorded);
    return end;
}

// The position the game history starts from, as the first four FEN fields
// and its halfmove clock: the moves are taken back and played again.
void StartPosition(char *fen, size_t size, int *halfmoves) {
    PositionBackup backup;
    BackUpPosition(backup);
    const int count = gameCount, irreversible = irreversibleAt;
    const int captures[2] = {captureCount[WHITE], captureCount[BLACK]};
    while (gameCount >= 0) {
        MoveCode m = gameHistory[gameCount].move;
        RetractMove(pos.sideToMove, &m);
    }
    fen[0] = 0;
    AppendFen(fen, size);
    // A set-up position counts the plies it brought as played before it.
    *halfmoves = irreversibleAt < 0 ? -irreversibleAt : 0;
    RestorePosition(backup);
    gameCount = count;
    irreversibleAt = irreversible;
    captureCount[WHITE] = captures[0];
    captureCount[BLACK] = captures[1];
}

// The move number of the first move: the loaded FEN's, or 1.
int FirstMoveNumber() {
    const char *tags = pgnHeader.otherTags;
    const char *fen = tags ? strstr(tags, "[FEN \"") : nullptr;
    if (!fen) return 1;
    const char *end = strchr(fen + 6, '"');
    if (!end) return 1;
    const char *last = end;
    while (last > fen + 6 && last[-1] != ' ') last--;
    const long number = strtol(last, nullptr, 10);
    return number >= 1 && number <= 9999 ? (int)number : 1;
}

// The loaded tags but the set-up ones, which the writer makes afresh.
void WriteOtherTags(FILE *f) {
    for (const char *line = pgnHeader.otherTags; line && *line;) {
        const char *nl = strchr(line, '\n');
        const size_t n = nl ? (size_t)(nl - line + 1) : strlen(line);
        if (strncmp(line, "[FEN \"", 6) != 0 && strncmp(line, "[SetUp \"", 8) != 0) fwrite(line, 1, n, f);
        line += n;
    }
}

struct Numbering {
    int firstNumber;
    int blackFirst;
};

void WriteHeader(FILE *f, const GameEnd &end, Numbering *numbering) {
    const PgnHeader &h = pgnHeader;
    const bool computerBlack = computerSide == BLACK;
    Tag(f, "Event", h.event);
    Tag(f, "Site", h.site);
    if (h.date) {
        Tag(f, "Date", h.date);
    } else {
        const time_t now = pgnDateClock();
        struct tm local;
        localtime_r(&now, &local);
        fprintf(f, "[Date \"%4d.%02d.%02d\"]\n", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    }
    Tag(f, "Round", h.round);
    // White and Black: the loaded names, else who plays as the game mode says.
    for (int colour : {WHITE, BLACK}) {
        const char *name = colour == WHITE ? "White" : "Black";
        const char *loaded = colour == WHITE ? h.white : h.black;
        if (loaded)
            Tag(f, name, loaded);
        else if (pgnPlayers == PGN_TWO_ENGINES || (pgnPlayers == PGN_ENGINE_AND_OPPONENT && computerSide == colour))
            EngineTag(f, name);
        else if (pgnPlayers == PGN_ENGINE_AND_OPPONENT)
            Tag(f, name, opponentName);
        else
            Tag(f, name, nullptr);
    }
    Tag(f, "Result", end.result);
    // The ratings: the loaded ones, else the engine's and its opponent's as
    // the interface gave them; "-" when there is none.
    const int whiteRating = computerBlack ? opponentRating : myRating;
    const int blackRating = computerBlack ? myRating : opponentRating;
    if (h.whiteElo)
        Tag(f, "WhiteElo", h.whiteElo);
    else if (whiteRating > 0 && pgnPlayers == PGN_ENGINE_AND_OPPONENT)
        fprintf(f, "[WhiteElo \"%d\"]\n", whiteRating);
    else
        Tag(f, "WhiteElo", "-");
    if (h.blackElo)
        Tag(f, "BlackElo", h.blackElo);
    else if (blackRating > 0 && pgnPlayers == PGN_ENGINE_AND_OPPONENT)
        fprintf(f, "[BlackElo \"%d\"]\n", blackRating);
    else
        Tag(f, "BlackElo", "-");
    // A game that does not start from the initial position says where it does.
    char fen[100];
    int halfmoves = 0;
    StartPosition(fen, sizeof fen, &halfmoves);
    numbering->blackFirst = strstr(fen, " b ") != nullptr;
    numbering->firstNumber = 1;
    if (strcmp(fen, INITIAL_FEN) != 0 || halfmoves != 0) {
        numbering->firstNumber = FirstMoveNumber();
        fprintf(f, "[SetUp \"1\"]\n[FEN \"%s %d %d\"]\n", fen, halfmoves, numbering->firstNumber);
    }
    WriteOtherTags(f);
}

void WriteText(FILE *f, const char *text) {
    fputs(text, f);
    const size_t n = strlen(text);
    if (n && text[n - 1] != '\n') fputc('\n', f);
}

void WriteMoves(FILE *f, const Numbering &numbering) {
    // A line is written once it passes 80 characters, so it never holds more
    // than 80 plus one move number and one move.
    char line[128];
    size_t len = 0;
    line[0] = 0;
    bool afterComment = false;
    for (int i = 0; i <= gameCount && i < HISTORY_SIZE; i++) {
        const HistoryEntry &e = gameHistory[i];
        const int ply = i + numbering.blackFirst;
        const int number = numbering.firstNumber + ply / 2;
        // Black's move has its number too where it does not follow White's.
        if (ply % 2 == 0)
            len += snprintf(line + len, sizeof line - len, "%d. ", number);
        else if (i == 0 || afterComment)
            len += snprintf(line + len, sizeof line - len, "%d... ", number);
        afterComment = false;
        len += snprintf(line + len, sizeof line - len, "%.*s ", (int)sizeof e.text, e.text);
        if (len >= sizeof line) len = sizeof line - 1;
        if (len > 80) {
            size_t cut = 79;
            while (cut > 0 && line[cut] != ' ') cut--;
            fwrite(line, 1, cut, f);
            fputc('\n', f);
            len -= cut + 1;
            memmove(line, line + cut + 1, len + 1);
        }
        if (e.comment) {
            fwrite(line, 1, len, f);
            fputc('\n', f);
            WriteText(f, e.comment);
            len = 0;
            line[0] = 0;
            afterComment = true;
        }
    }
    fwrite(line, 1, len, f);
}

// The interface's words on the result go before the marker, as a comment:
// after it they would open the next game.
void WriteEndComment(FILE *f, const GameEnd &end) {
    if (!end.comment) return;
    const char *c = end.comment;
    size_t n = end.commentLength;
    if (c[0] == '{') {
        const char *close = static_cast<const char *>(memchr(c, '}', n));
        if (close) n = (size_t)(close - c + 1);
        fwrite(c, 1, n, f);
        if (!close) fputc('}', f);
    } else {
        fputc('{', f);
        for (size_t i = 0; i < n; i++)
            if (c[i] != '}') fputc(c[i], f);
        fputc('}', f);
    }
    fputc(' ', f);
}

void WriteGame(FILE *f, const char *resultText) {
    const GameEnd end = EndOfGame(resultText);
    Numbering numbering;
    WriteHeader(f, end, &numbering);
    fputc('\n', f);
    if (pgnHeader.gameComment) {
        const char *comment = pgnHeader.gameComment;
        const size_t n = strlen(comment);
        fprintf(f, "\n%s\n", comment);
        if (n && comment[n - 1] != '\n') fputc('\n', f);
    }
    WriteMoves(f, numbering);
    WriteEndComment(f, end);
    fputs(end.result, f);
    fputs("\n\n", f);
}

// The game as one block of text (null without memory).
char *GameText(const char *resultText, size_t *size) {
    char *text = nullptr;
    FILE *f = open_memstream(&text, size);
    if (!f) return nullptr;
    WriteGame(f, resultText);
    if (fclose(f) != 0) {
        free(text);
        return nullptr;
    }
    return text;
}

bool WriteAll(int fd, const char *text, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, text, size);
        if (n <= 0) return false;
        text += n;
        size -= (size_t)n;
    }
    return true;
}

// The new file is written beside the old one and renamed over it only when
// complete, so that a full card keeps the earlier game.
int Replace(const char *path, const char *resultText) {
    size_t size = 0;
    char *text = GameText(resultText, &size);
    if (!text) return -1;
    char temp[4096];
    const int fd = CreateTempBeside(path, temp, sizeof temp);
    if (fd < 0) {
        free(text);
        return -1;
    }
    bool failed = !WriteAll(fd, text, size) || fsync(fd) != 0;
    free(text);
    // Renamed while still open and locked: closed first, it could be swept
    // away as stale by a program starting meanwhile.
    if (failed || rename(temp, path) != 0) {
        unlink(temp);
        close(fd);
        return -1;
    }
    return close(fd) != 0 ? -1 : 0;
}

// The whole game in one write, so that games appended later never land
// inside a half-written one; a write that fails is cut off again.
int Append(const char *path, const char *resultText) {
    size_t size = 0;
    char *text = GameText(resultText, &size);
    if (!text) return -1;
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        free(text);
        return -1;
    }
    struct stat st;
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bool failed = !WriteAll(fd, text, size);
    free(text);
    // Nothing more can be done when even the cut fails.
    if (failed && regular && ftruncate(fd, st.st_size) != 0) failed = true;
    if (!failed && regular && fsync(fd) != 0) failed = true;
    if (close(fd) != 0) failed = true;
    return failed ? -1 : 0;
}

}  // namespace

time_t (*pgnDateClock)() = SystemClock;

int SavePgn(const char *path, const char *resultText, int append) {
    if ((append ? Append(path, resultText) : Replace(path, resultText)) != 0) {
        printf("Cannot write to file %s\n", path);
        return -1;
    }
    return 0;
}

void RecordGameResult(const char *result) {
    char *copy = strdup(result);
    if (!copy) return;
    free(pgnHeader.result);
    pgnHeader.result = copy;
    pgnResultAt = gameCount;
}
