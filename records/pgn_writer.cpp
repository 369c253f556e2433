// The PGN writer: the header from a loaded game's tags or from the engine's
// state, the game comment, and the moves with their comments in lines of at
// most 79 characters.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/flags.h"
#include "engine/position.h"
#include "records/pgn.h"
#include "records/pgn_file.h"

const char ENGINE_NAME[] = "Quorn Chess";
const char ENGINE_VERSION[] = "5.07";

namespace {

time_t SystemClock() { return time(nullptr); }

void Tag(FILE *f, const char *name, const char *value) { fprintf(f, "[%s \"%s\"]\n", name, value ? value : ""); }

void WriteHeader(FILE *f, const char *resultText) {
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
    if (h.white)
        Tag(f, "White", h.white);
    else if (computerBlack)
        Tag(f, "White", opponentName);
    else
        fprintf(f, "[White \"%s %s\"]\n", ENGINE_NAME, ENGINE_VERSION);
    if (h.black)
        Tag(f, "Black", h.black);
    else if (computerBlack)
        fprintf(f, "[Black \"%s %s\"]\n", ENGINE_NAME, ENGINE_VERSION);
    else
        Tag(f, "Black", opponentName);
    if (h.whiteElo)
        Tag(f, "WhiteELO", h.whiteElo);
    else
        fprintf(f, "[WhiteELO \"%d\"]\n", computerBlack ? opponentRating : myRating);
    if (h.blackElo)
        Tag(f, "BlackELO", h.blackElo);
    else
        fprintf(f, "[BlackELO \"%d\"]\n", computerBlack ? myRating : opponentRating);
    if (h.result)
        Tag(f, "Result", h.result);
    else if (resultText)
        fprintf(f, "[Result \"%.*s\"]\n", (int)strcspn(resultText, " {"), resultText);
    else
        Tag(f, "Result", nullptr);
    if (h.otherTags) fputs(h.otherTags, f);
}

void WriteText(FILE *f, const char *text) {
    fputs(text, f);
    const size_t n = strlen(text);
    if (n && text[n - 1] != '\n') fputc('\n', f);
}

void WriteMoves(FILE *f) {
    // A line is written once it passes 80 characters, so it never holds more
    // than 80 plus one move number and one move.
    char line[128];
    size_t len = 0;
    line[0] = 0;
    for (int i = 0; i <= gameCount && i < HISTORY_SIZE; i++) {
        const HistoryEntry &e = gameHistory[i];
        if (i % 2 == 0) len += snprintf(line + len, sizeof line - len, "%d. ", i / 2 + 1);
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
        }
    }
    fwrite(line, 1, len, f);
}

void WriteGame(FILE *f, const char *resultText) {
    WriteHeader(f, resultText);
    fputc('\n', f);
    if (pgnHeader.gameComment) {
        const char *comment = pgnHeader.gameComment;
        const size_t n = strlen(comment);
        fprintf(f, "\n%s\n", comment);
        if (n && comment[n - 1] != '\n') fputc('\n', f);
    }
    WriteMoves(f);
    if (resultText) fputs(resultText, f);
    fputs("\n\n", f);
}

// The new file is written beside the old one and renamed over it only when
// complete, so that a full card keeps the earlier game.
int Replace(const char *path, const char *resultText) {
    char temp[4096];
    if (snprintf(temp, sizeof temp, "%s.XXXXXX", path) >= (int)sizeof temp) return -1;
    const int fd = mkstemp(temp);
    if (fd < 0) return -1;
    // The file keeps the permissions it had, or gets those a new one would.
    struct stat old;
    mode_t mode;
    if (stat(path, &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    FILE *f = fdopen(fd, "w");
    if (!f) {
        close(fd);
        unlink(temp);
        return -1;
    }
    WriteGame(f, resultText);
    bool failed = fflush(f) != 0 || ferror(f) || fsync(fd) != 0;
    if (fclose(f) != 0) failed = true;
    if (failed || rename(temp, path) != 0) {
        unlink(temp);
        return -1;
    }
    return 0;
}

int Append(const char *path, const char *resultText) {
    FILE *f = fopen(path, "a");
    if (!f) return -1;
    WriteGame(f, resultText);
    bool failed = ferror(f) != 0;
    if (fclose(f) != 0) failed = true;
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
