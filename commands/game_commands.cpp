// Handlers of the game-record and session commands. Each reads its arguments
// from inputWords only.
#include "commands/game_commands.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/arguments.h"
#include "commands/dispatch.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/flags.h"
#include "commands/xboard.h"
#include "engine/host.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/position.h"
#include "engine/search.h"
#include "records/epd.h"
#include "records/pgn_file.h"
#include "records/players.h"

int32_t savedFlags;

namespace {

// A decimal number at the start of text, 0 when there is none; values beyond
// an int are held at its limits.
int LeadingNumber(const char *text) {
    const long n = strtol(text, nullptr, 10);
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : (int)n;
}

// The last name command could not open its log file, so the result that
// ends the game has nowhere to go.
bool nameWithoutLog;

bool FileExists(const char *path) {
    struct stat st;
    return stat(path, &st) == 0;
}

void TakeBack() {
    MoveCode move = gameHistory[gameCount].move;
    RetractMove(pos.sideToMove, &move);
}

}  // namespace

void ActivateCommand() { EngineFlags &= ~(EF_TIMEOUT | EF_ENDED); }

void AnalyzeCommand() {
    if (EngineFlags & EF_ANALYZE) return;
    savedFlags = EngineFlags;
    EngineFlags |= EF_ANALYZE | EF_POST | EF_MANUAL | EF_HARD;
}

void ExitCommand() {
    if (EngineFlags & EF_ANALYZE)
        EngineFlags = savedFlags;
    else
        EngineFlags |= EF_QUIT;
}

void EditCommand() {
    if (!(EngineFlags & EF_XBOARD)) return;
    printf("tellusererror command 'edit' not implemented\n");
    fflush(stdout);
}

// A text that is no position, or a position that cannot be played, leaves
// the game as it was: moves and go would put the search on a broken board.
void EpdCommand() {
    if (MissingArgument("an EPD line")) return;
    PositionBackup before;
    BackUpPosition(before);
    if (SetupFromEpd(inputWords[1]) != 0 || !PositionIsLegal()) {
        RestorePosition(before);
        printf("Board is wrong!\n");
        return;
    }
    StartHistoryHere();
    WriteBoard();
    printf("\n%s : Best move = %s\n", epdId, epdBestMove);
}

// The position is checked by the loader, which keeps the game when the file
// gives none that can be played.
void EpdLoadCommand() { LoadEpdCommand(inputWords[1]); }

void EpdSaveCommand() {
    if (!*inputWords[1]) {
        printf("Invalid filename.\n");
        return;
    }
    SaveEpd(inputWords[1]);
}

void HintCommand() {
    if (EngineFlags & EF_ENDED) {
        printf("The game is over.\n");
    } else {
        // The root list of the last search; its first entry is the move that
        // search put first, if it still fits the position. In analysis, the
        // best move the analysis of this position has found.
        const MoveCode move = (EngineFlags & EF_ANALYZE) ? rootMove : plyStart[1]->move;
        if (IsMoveValid(move)) {
            plyStart[2] = plyStart[1];
            GenerateAllMoves(1);
            MoveToNotation(move, 1);
            printf("Hint: %s\n", notationText);
        } else {
            printf("No hint available at this time\n");
        }
    }
    fflush(stdout);
}

void ListCommand() {
    const char *word = inputWords[1];
    if (*word == '?') {
        printf("name    - list known players alphabetically\n");
        printf("score   - list by Quorn best result first \n");
        printf("reverse - list by Quorn worst result first\n");
    } else {
        ListPlayers(*word ? word : "rscore");
    }
}

void NameCommand() {
    if (MissingArgument("the opponent's name")) return;
    snprintf(opponentName, sizeof opponentName, "%s", inputWords[1]);
    int n = 0;
    for (; n < 1000; n++) {
        snprintf(logFileName, sizeof logFileName, "log.%03d", n);
        snprintf(gameFileName, sizeof gameFileName, "game.%03d", n);
        if (!FileExists(logFileName)) break;
    }
    if (n == 1000) {
        fprintf(stderr, "Could not create logfile, all slots occupied.\n");
        fprintf(stderr, "You may consider deleting or renaming your existing logfiles.\n");
        nameWithoutLog = logFile == stdout || !logFile;
        return;
    }
    // A second name before the result would otherwise drop the first log
    // with whatever it still holds unwritten.
    if (logFile && logFile != stdout) fclose(logFile);
    logFile = fopen(logFileName, "w");
    nameWithoutLog = logFile == nullptr;
    if (!logFile) {
        const int error = errno;
        logFile = stdout;
        fprintf(stderr, "Failed to open %s for writing: %s\n", logFileName, strerror(error));
    }
}

void PgnLoadCommand() { LoadPgn(inputWords[1]); }

void PgnSaveCommand() {
    if (!*inputWords[1]) {
        printf("Invalid filename.\n");
        return;
    }
    SavePgn(inputWords[1], "", 1);
}

void RatingCommand() {
    myRating = LeadingNumber(inputWords[1]);
    opponentRating = LeadingNumber(inputWords[2]);
    fprintf(logFile, "my rating = %d, opponent rating = %d\n", myRating, opponentRating);
    bookTopMoves = 2;
}

void RemoveCommand() {
    if (gameCount < 0) {
        printf("No moves to undo! \n");
        return;
    }
    EngineFlags &= ~(EF_ENDED | EF_TIMEOUT);
    TakeBack();
    if (gameCount >= 0) {
        TakeBack();
        if (!(EngineFlags & EF_XBOARD)) WriteBoard();
    }
    SavePgn("game.log", "", 1);
}

// The game's end as the interface reports it. Only a game with a log file
// (opened by name) is recorded: the log closes, the game is saved under the
// matching game file and the opponent's line in players.dat is updated.
void ResultCommand() {
    if (logFile == stdout || !logFile) {
        // The opponent was named, so a record was wanted: the user must
        // learn that there is none.
        if (nameWithoutLog) printf("Result not recorded: name could not open a log file\n");
        nameWithoutLog = false;
        return;
    }
    fprintf(logFile, "result: %s\n", inputWords[1]);
    fclose(logFile);
    logFile = stdout;
    printf("Save to %s\n", gameFileName);
    SavePgn(gameFileName, inputWords[1], 1);
    RecordPlayerResult(opponentName, inputWords[1]);
}

// The moves played so far were made by the other side, so they cannot be
// taken back after the turn passed: the game starts again from here.
// A flip that leaves the other king in check would let it be taken: refused
// like a bad setboard, and the game stays as it was.
void SwitchCommand() {
    const int16_t ep = pos.epSquare;
    pos.epSquare = NO_SQUARE;
    pos.sideToMove ^= 1;
    if (!PositionIsLegal()) {
        pos.epSquare = ep;
        pos.sideToMove ^= 1;
        RefuseIllegalPosition();
        return;
    }
    ComputeKeys();
    StartHistoryHere();
    printf("%s to move\n", pos.sideToMove == WHITE ? "White" : "Black");
}

void VersionCommand() {
    SetComment("%s %s", ENGINE_NAME, ENGINE_VERSION);
    // The console prints the message line itself; an interface hears it too.
    if (EngineFlags & EF_XBOARD) {
        printf("%s\n", lastComment);
        fflush(stdout);
    }
}

void UsageCommand() {
    printf("Usage: quornchess [perft DEPTH [FEN] | bench [DEPTH]]\n");
    printf("Then one move (e2e4, Nf3, O-O) or command a line; help lists the commands.\n");
}
