// EPD files: stepping through a file of positions, appending the current
// position, and the load command's choice of a position by number.
#include <cstdio>
#include <cstring>

#include "engine/display.h"
#include "engine/evaluate.h"
#include "engine/position.h"
#include "records/epd.h"

FILE *epdFile;

namespace {

// One line of at most 126 characters; the rest of a longer line is dropped.
// 0 at the end of the file: a last line without its newline is not read.
int ReadEpdLine(FILE *f, char *line) {
    size_t n = 0;
    int c;
    while ((c = getc(f)) != EOF && c != '\n')
        if (n < 126) line[n++] = (char)c;
    line[n] = 0;
    return c == '\n';
}

void CloseEpdFile() {
    if (epdFile) fclose(epdFile);
    epdFile = nullptr;
}

}  // namespace

void BackUpPosition(PositionBackup &b) {
    b.position = pos;
    memcpy(b.pieceOn, pieceOn, sizeof pieceOn);
    memcpy(b.moveCountOn, moveCountOn, sizeof moveCountOn);
    b.positionKey = positionKey;
    b.pawnKey = pawnKey;
    b.gamePhase = gamePhase;
    b.setupHalfmoveClock = setupHalfmoveClock;
}

void RestorePosition(const PositionBackup &b) {
    pos = b.position;
    memcpy(pieceOn, b.pieceOn, sizeof pieceOn);
    memcpy(moveCountOn, b.moveCountOn, sizeof moveCountOn);
    positionKey = b.positionKey;
    pawnKey = b.pawnKey;
    gamePhase = b.gamePhase;
    setupHalfmoveClock = b.setupHalfmoveClock;
}

int ReadEpdPosition(const char *path, int mode) {
    if (mode == 1) {
        // Only a rewind: a file that is not open needs no opening to be closed.
        CloseEpdFile();
        return 0;
    }
    if (!epdFile) {
        epdFile = fopen(path, "r");
        if (!epdFile) {
            printf("Error opening file %s\n", path);
            return 0;
        }
    }
    // A rejected line leaves a half-written board; when no line of the rest
    // of the file is accepted, the position is the one before the call.
    PositionBackup before;
    BackUpPosition(before);
    char line[128];
    while (ReadEpdLine(epdFile, line)) {
        if (SetupFromEpd(line) != 0) continue;
        if (mode == 0) printf("\n%s : Best move = %s\n", epdId, epdBestMove);
        return 1;
    }
    RestorePosition(before);
    CloseEpdFile();
    return 0;
}

void SaveEpd(const char *argument) {
    char name[128];
    if (sscanf(argument, "%127s", name) != 1) return;
    FILE *f = fopen(name, "a");
    if (!f) return;
    for (int rank = 7; rank >= 0; rank--) {
        int empty = 0;
        for (int file = 0; file < 8; file++) {
            const int sq = 8 * rank + file;
            if (pieceOn[sq] == EMPTY) {
                empty++;
                continue;
            }
            if (empty) fprintf(f, "%1d", empty);
            empty = 0;
            fputc(ColourOn(sq) == WHITE ? PIECE_LETTERS[pieceOn[sq]] : PIECE_LETTERS_LOWER[pieceOn[sq]], f);
        }
        if (empty) fprintf(f, "%1d", empty);
        if (rank) fputc('/', f);
    }
    fputs(pos.sideToMove == WHITE ? " w " : " b ", f);
    if (pos.castleRights & CASTLE_WK) fputc('K', f);
    if (pos.castleRights & CASTLE_WQ) fputc('Q', f);
    if (pos.castleRights & CASTLE_BK) fputc('k', f);
    if (pos.castleRights & CASTLE_BQ) fputc('q', f);
    if (!(pos.castleRights & (CASTLE_WK | CASTLE_WQ | CASTLE_BK | CASTLE_BQ))) fputc('-', f);
    fprintf(f, " %s", pos.epSquare >= 0 && pos.epSquare < 64 ? squareName[pos.epSquare] : "-");
    fputs(" bm 1; id 1;\n", f);
    fclose(f);
}

void LoadEpdCommand(const char *argument) {
    char name[32] = "";
    int n = 1;
    sscanf(argument, "%31s %d ", name, &n);
    // A file that ends before the wanted position leaves the game as it was,
    // history included.
    PositionBackup before;
    BackUpPosition(before);
    if (strcmp(name, "next") == 0) {
        if (!ReadEpdPosition(name, 0)) return;
    } else {
        ReadEpdPosition(name, 1);
        for (int i = 1; i < n; i++) {
            if (!ReadEpdPosition(name, 2)) {
                printf("File position exceeded\n");
                RestorePosition(before);
                return;
            }
        }
        if (!ReadEpdPosition(name, 0)) {
            // The positions before it were there: the file ended at the wanted one.
            if (n > 1) printf("File position exceeded\n");
            RestorePosition(before);
            return;
        }
    }
    // Moves, and go (which clears a game's end), would put the search on a
    // board it cannot work on: such a position is refused like a bad setboard.
    if (!PositionIsLegal()) {
        RestorePosition(before);
        printf("Board is wrong!\n");
        return;
    }
    WriteBoard();
    StartHistoryHere();
}
