// players.dat: one line "NAME WINS LOSSES DRAWS" per opponent, in the order of
// the engine's score against them, best first.
#include "records/players.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/temp_file.h"
#include "engine/files.h"
#include "engine/flags.h"
#include "engine/search_state.h"
#include "engine/types.h"

namespace {

const char PLAYERS_FILE[] = "players.dat";

// The rows of the file. The table grows as needed, so that no opponent's
// record is ever dropped to make room.
struct PlayerTable {
    PlayerRecord *rows;
    int count;
    int capacity;
};

bool AddRow(PlayerTable &t, const PlayerRecord &r) {
    if (t.count == t.capacity) {
        const int capacity = t.capacity ? 2 * t.capacity : 500;
        void *grown = realloc(t.rows, sizeof(PlayerRecord) * (size_t)capacity);
        if (!grown) return false;
        t.rows = (PlayerRecord *)grown;
        t.capacity = capacity;
    }
    t.rows[t.count++] = r;
    return true;
}

void FreeTable(PlayerTable &t) {
    free(t.rows);
    t = PlayerTable{};
}

// A count as the file gives it: a decimal number, held within 0 and INT_MAX
// (a count cannot be negative, and one beyond an int stays the largest
// rather than wrapping). False when the word is no number.
bool ReadCount(const char *word, int *count) {
    errno = 0;
    char *end = nullptr;
    const long long n = strtoll(word, &end, 10);
    if (end == word || *end) return false;
    *count = n < 0 ? 0 : (errno == ERANGE || n > INT_MAX) ? INT_MAX : (int)n;
    return true;
}

// One row: a name and three counts. fscanf's %d has no defined result for a
// number beyond an int, so the counts are read as words and converted here.
// The words stop at 63 characters; a longer one is no count.
int ReadRow(FILE *f, PlayerRecord &r) {
    char counts[3][64];
    const int got = fscanf(f, "%49s %63s %63s %63s\n", r.name, counts[0], counts[1], counts[2]);
    if (got == EOF) return EOF;
    if (got != 4) return 0;
    return ReadCount(counts[0], &r.wins) && ReadCount(counts[1], &r.losses) && ReadCount(counts[2], &r.draws) ? 4 : 0;
}

inline void AddOne(int &count) {
    if (count < INT_MAX) count++;
}

// A line that does not give four values is skipped from the word after the
// one where reading began.
void ReadTable(PlayerTable &t) {
    FILE *f = OpenRegularFile(PLAYERS_FILE, "r");
    if (!f) return;
    for (;;) {
        PlayerRecord r{};
        const long start = ftell(f);
        const int got = ReadRow(f, r);
        if (got == EOF) break;
        if (got == 4) {
            if (!AddRow(t, r)) break;
            continue;
        }
        // Resume at the word after the start of the failed read.
        if (fseek(f, start, SEEK_SET) != 0 || fscanf(f, "%*s") == EOF) break;
    }
    fclose(f);
}

// In 64 bits: the counts of a file may be anything an int holds.
long long Games(const PlayerRecord &r) { return (long long)r.wins + r.losses + r.draws; }

double Score(const PlayerRecord &r) {
    const long long games = Games(r);
    return games > 0 ? (r.draws * 0.5 + r.wins) / games : 0.0;
}

long long IntegerPercent(const PlayerRecord &r) {
    const long long games = Games(r);
    return games > 0 ? ((long long)r.wins + r.draws / 2) * 100 / games : 0;
}

// Before(a, b): a is listed ahead of b.
bool BestFirst(const PlayerRecord &a, const PlayerRecord &b) { return Score(a) > Score(b); }
bool PercentFirst(const PlayerRecord &a, const PlayerRecord &b) { return IntegerPercent(a) > IntegerPercent(b); }
bool ByName(const PlayerRecord &a, const PlayerRecord &b) { return strcmp(a.name, b.name) < 0; }

// Stable, so that rows that compare equal keep the order of the file.
void SortTable(PlayerTable &t, bool (*before)(const PlayerRecord &, const PlayerRecord &)) {
    for (int i = 1; i < t.count; i++) {
        const PlayerRecord r = t.rows[i];
        int j = i;
        for (; j > 0 && before(r, t.rows[j - 1]); j--) t.rows[j] = t.rows[j - 1];
        t.rows[j] = r;
    }
}

// Written beside the old file and renamed over it only when complete, as the
// book is: a full card, a size limit or a kill keeps the table as it was.
bool WriteTable(const PlayerTable &t) {
    char temp[sizeof PLAYERS_FILE + 32];
    const int fd = CreateTempBeside(PLAYERS_FILE, temp, sizeof temp);
    if (fd < 0) return false;
    FILE *f = fdopen(fd, "w");
    if (!f) {
        close(fd);
        unlink(temp);
        return false;
    }
    bool ok = true;
    for (int i = 0; i < t.count && ok; i++)
        ok = fprintf(f, "%s %d %d %d\n", t.rows[i].name, t.rows[i].wins, t.rows[i].losses, t.rows[i].draws) > 0;
    if (fflush(f) != 0 || ferror(f) || fsync(fileno(f)) != 0) ok = false;
    // Renamed while still open and locked, so that no program starting
    // meanwhile takes it for a stale one.
    if (ok && rename(temp, PLAYERS_FILE) != 0) ok = false;
    if (fclose(f) != 0) ok = false;
    if (!ok) unlink(temp);
    return ok;
}

}  // namespace

void RecordPlayerResult(const char *name, const char *resultText) {
    // Words of the file are split at any white space, so none may stay in
    // the key; a name without any characters could never be read back.
    char key[50];
    size_t n = 0;
    for (const char *p = name; *p && n < sizeof key - 1; p++)
        if (!isspace((unsigned char)*p)) key[n++] = *p;
    key[n] = 0;
    if (n == 0) return;

    PlayerTable t{};
    ReadTable(t);
    PlayerRecord *row = nullptr;
    for (int i = 0; i < t.count && !row; i++)
        if (strncmp(t.rows[i].name, key, strlen(t.rows[i].name)) == 0) row = &t.rows[i];
    if (!row) {
        PlayerRecord fresh{};
        snprintf(fresh.name, sizeof fresh.name, "%s", key);
        if (!AddRow(t, fresh)) {
            FreeTable(t);
            return;
        }
        row = &t.rows[t.count - 1];
    }

    const int whiteWon = strncmp(resultText, "1-0", 3) == 0;
    const int blackWon = strncmp(resultText, "0-1", 3) == 0;
    const int engineWon = rootSide == WHITE ? whiteWon : blackWon;
    const int engineLost = rootSide == WHITE ? blackWon : whiteWon;
    if (engineWon)
        AddOne(row->wins);
    else if (engineLost)
        AddOne(row->losses);
    else
        AddOne(row->draws);

    SortTable(t, BestFirst);
    if (!WriteTable(t)) printf("Cannot write to file %s\n", PLAYERS_FILE);
    FreeTable(t);
}

void (*playersListPause)();

void ListPlayers(const char *order) {
    PlayerTable t{};
    ReadTable(t);
    if (strncmp(order, "score", 5) == 0)
        SortTable(t, PercentFirst);
    else if (strncmp(order, "name", 4) == 0)
        SortTable(t, ByName);
    else if (strncmp(order, "reverse", 7) == 0)
        // The order the file is kept in, whatever the help line calls it.
        SortTable(t, BestFirst);
    for (int i = 0; i < t.count; i++) {
        const PlayerRecord &r = t.rows[i];
        const long long games = Games(r);
        const double percent = games > 0 ? (r.draws * 0.5 + r.wins) * 100 / games : 0.0;
        printf("%s %2.0f%% %d %d %d\n", r.name, percent, r.wins, r.losses, r.draws);
        // A pause is a prompt, which the xboard interface would answer with
        // its next command; only a host that reads a person's keys has one.
        if ((i + 1) % 10 == 0 && !(EngineFlags & EF_XBOARD) && playersListPause) {
            printf("[Type a character to continue.]\n");
            fflush(stdout);
            playersListPause();
        }
    }
    FreeTable(t);
}
