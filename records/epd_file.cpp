// EPD files: stepping through a file of positions, appending the current
// position, and the load command's choice of a position by number.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/display.h"
#include "engine/evaluate.h"
#include "engine/files.h"
#include "engine/position.h"
#include "records/epd.h"

FILE *epdFile;

// Room for any path the system takes.
constexpr size_t EPD_NAME_SIZE = PATH_MAX;

namespace {

// No position line comes near this: a file whose line runs on past it is no
// EPD file, and reading it to its end could take as long as the file is big.
constexpr long EPD_LINE_LIMIT = 1L << 16;

// One line of at most 126 characters; the rest of a longer line is dropped.
// 0 at the end of the file: a last line without its newline is not read,
// and a line beyond EPD_LINE_LIMIT ends the file.
int ReadEpdLine(FILE *f, char *line) {
    long n = 0;
    int c;
    while ((c = getc(f)) != EOF && c != '\n') {
        if (n < 126) line[n] = (char)c;
        if (++n > EPD_LINE_LIMIT) break;
    }
    line[n < 126 ? n : 126] = 0;
    return c == '\n';
}

// The name of the open file, and of the file whose end the last read
// reached, until another is opened.
char openEpdFile[EPD_NAME_SIZE];
char endedEpdFile[EPD_NAME_SIZE];

// Copies the first word of text into name, whole: a file name may be as long
// as the system allows, and a longer one is refused rather than cut, which
// could name another file. Returns the rest of the text after it, or null
// (with the refusal printed) when the word is too long.
const char *FirstWord(const char *text, char *name, size_t size) {
    while (*text && isspace((unsigned char)*text)) text++;
    size_t n = 0;
    while (text[n] && !isspace((unsigned char)text[n])) n++;
    if (n == 0) {
        name[0] = 0;
        return text;
    }
    if (n >= size) {
        printf("File name too long: %.40s...\n", text);
        return nullptr;
    }
    memcpy(name, text, n);
    name[n] = 0;
    return text + n;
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
        endedEpdFile[0] = 0;
        // A FIFO would block the open, a device feed the reader for ever.
        epdFile = OpenRegularFile(path, "r");
        snprintf(openEpdFile, sizeof openEpdFile, "%s", path);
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
    snprintf(endedEpdFile, sizeof endedEpdFile, "%s", openEpdFile);
    return 0;
}

void SaveEpd(const char *argument) {
    char name[EPD_NAME_SIZE];
    if (!FirstWord(argument, name, sizeof name) || !name[0]) return;
    struct stat st;
    const bool existed = stat(name, &st) == 0;
    FILE *f = fopen(name, "a");
    if (!f) {
        printf("Cannot write to file %s\n", name);
        return;
    }
    char fen[100] = "";
    AppendFen(fen, sizeof fen);
    fputs(fen, f);
    fputs(" bm 1; id 1;\n", f);
    const bool failed = fflush(f) != 0 || ferror(f);
    if (fclose(f) != 0 || failed) {
        printf("Cannot write to file %s\n", name);
        // A file this call created holds at most part of the line.
        if (!existed && stat(name, &st) == 0 && S_ISREG(st.st_mode)) unlink(name);
    }
}

void LoadEpdCommand(const char *argument) {
    char name[EPD_NAME_SIZE];
    const char *rest = FirstWord(argument, name, sizeof name);
    if (!rest) return;
    int n = 1;
    sscanf(rest, "%d ", &n);
    // A file that ends before the wanted position leaves the game as it was,
    // history included.
    PositionBackup before;
    BackUpPosition(before);
    if (strcmp(name, "next") == 0) {
        // After the last position the file is closed, and "next" would be
        // taken for a file of that name.
        if (!epdFile && endedEpdFile[0]) {
            printf("No more positions in file %s\n", endedEpdFile);
            return;
        }
        const bool open = epdFile != nullptr;
        if (!ReadEpdPosition(name, 0)) {
            if (open) printf("No more positions in file %s\n", endedEpdFile);
            return;
        }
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
