// Choosing a book move: every legal move is played, the position it leads to
// looked up, the moves found rated and listed, and one picked by bookMode.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "book/book.h"
#include "engine/files.h"
#include "engine/flags.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/position.h"
#include "engine/search.h"

// The first lookup reads a book file into the shared bookTable, and later lookups reuse that
// table. The moves of the current position are made and taken back one at a time to collect the
// hash keys of the positions they lead to, and those keys are then probed. Each match is copied
// out with its counts and a score, and bookMode decides whether chance, the score or both turn the
// matches into rootMove. Progress goes to logFile, and xboard mode silences it unless a listing
// was asked for.
char bookSecondPath[256];

namespace {

constexpr int MAX_FOUND = 100;
// More than any position has legal moves.
constexpr int MAX_MOVES = 256;
// A file cannot ask for a table beyond this, whatever its count field says.
constexpr int MAX_LOOKUP_BITS = 26;

struct Found {
    MoveCode move;
    unsigned wins, losses, draws;
    unsigned score;
};

bool XboardMode() { return (EngineFlags & EF_XBOARD) != 0; }

// The table holds more than 2 x 1.06 x n slots, so it stays below half full.
int BitsForCount(unsigned n) {
    const unsigned x = (unsigned)(n * 1.06);
    if (x == 0) return 1;
    int bits = 0;
    for (unsigned v = x; v; v >>= 1) bits++;
    return std::min(1 + bits, MAX_LOOKUP_BITS);
}

// 0 when a book was loaded, else the lookup's result.
int LoadBook(int show) {
    const char *names[2] = {"./book.dat", bookSecondPath};
    for (const char *name : names) {
        if (!name[0]) continue;
        if (!XboardMode()) fprintf(logFile, "Looking for opening book in %s...\n", name);
        // A FIFO named book.dat would block the search at its first move.
        FILE *f = OpenRegularFile(name, "rb");
        if (!f) continue;
        if (!XboardMode()) fprintf(logFile, "Read opening book (%s)...\n", name);
        unsigned char signature[sizeof BOOK_MAGIC];
        if (fread(signature, 1, sizeof signature, f) < sizeof signature ||
            memcmp(signature, BOOK_MAGIC, sizeof BOOK_MAGIC) != 0) {
            fprintf(stderr, " File %s does not conform to the current format.\n Consider rebuilding it.\n\n", name);
            fclose(f);
            continue;
        }
        if (!XboardMode()) fprintf(logFile, "Loading book from %s.\n", name);
        unsigned n;
        const int counted = ReadBookCount(f, name, &n);
        if (counted < 0) {
            fclose(f);
            continue;
        }
        // bookBits must be set before the records are loaded, since both the allocation and the
        // probe mask come from it. A signature-only file gets two slots that stay empty, so later
        // probes still end.
        bookBits = counted == 0 ? 1 : BitsForCount(n);
        const int loaded = BookLoadRecords(f);
        fclose(f);
        if (loaded) return loaded;
        if (!XboardMode()) fprintf(logFile, "%d hash collisions... ", bookCollisions);
        return 0;
    }
    if (!XboardMode() || show == 1) fprintf(logFile, " No book found.\n\n");
    return 5;
}

// Percentage of points, a draw counting half, plus half the wins so that often-won moves rank
// higher. With 10 wins, 5 losses and 5 draws this is (2 + 10) * 100 / 20 + 5 = 65. Without any
// results the score is 0.
unsigned Score(unsigned wins, unsigned losses, unsigned draws) {
    unsigned total = wins + losses + draws;
    if (total == 0) total = 1;
    return ((draws / 2 + wins) * 100) / total + wins / 2;
}

// A position registered only from games without a result has no percentage.
double Percentage(double part, const Found &f) {
    const double total = (double)f.wins + f.losses + f.draws;
    return total > 0 ? part * 100.0 / total : 0.0;
}

void ListFound(const Found *found, int n) {
    fprintf(logFile, " Opening database: %d book positions.\n", bookCount);
    if (n == 0) {
        fprintf(logFile, " In this position, there is no book move.\n\n");
        return;
    }
    if (n == 1)
        fprintf(logFile, " In this position, there is one book move:\n");
    else
        fprintf(logFile, " In this position, there are %d book moves:\n", n);
    for (int i = 0; i < n; i++) {
        const Found &f = found[i];
        MoveToNotation(f.move, 1);
        fprintf(logFile, " %s(%2.0f/%d/%d/%d) ", notationText, Percentage(f.draws * 0.5 + f.wins, f), (int)f.wins,
                (int)f.losses, (int)f.draws);
        if ((i + 1) % 4 == 0) fputc('\n', logFile);
    }
    if (n % 4 != 0) fprintf(logFile, " \n \n");
}

}  // namespace

int BookLookup(int show) {
    if (!bookLoaded) {
        // Set before loading, so a failed load isn't repeated on every search; later calls find no
        // table and return 5.
        bookLoaded = 1;
        const int loaded = LoadBook(show);
        if (loaded) return loaded;
    } else if (!bookTable) {
        return 5;
    }
    const bool shown = !XboardMode() || show == 1;

    plyStart[2] = plyStart[1];
    GenerateAllMoves(1);
    RemoveIllegalMoves(1);
    const int side = pos.sideToMove;
    const int moves = std::min(PlyMoveCount(1), MAX_MOVES);
    MoveCode played[MAX_MOVES];
    HashKey keys[MAX_MOVES];
    bool valid[MAX_MOVES];
    for (int j = 0; j < moves; j++) {
        // Works on a copy because ApplyMove gets the move's address. The key has to be read before
        // RetractMove restores the position, and a move that ApplyMove refuses isn't retracted.
        MoveCode m = plyStart[1][j].move;
        valid[j] = ApplyMove(side, &m) != 0;
        if (!valid[j]) continue;
        played[j] = m;
        keys[j] = positionKey;
        RetractMove(side ^ 1, &m);
    }

    Found found[MAX_FOUND];
    int n = 0;
    for (int j = 0; j < moves; j++) {
        if (!valid[j]) continue;
        const BookEntry *e = BookProbe(keys[j]);
        // BookProbe returns an empty slot for an unknown key. The emptiness test matters when the
        // key itself is 0, since an empty slot would then match it.
        if (e->key != keys[j] || BookSlotEmpty(*e)) continue;
        if (n == MAX_FOUND) {
            if (shown) fprintf(logFile, " Too many matches in book.\n\n");
            break;
        }
        found[n] = Found{played[j], e->wins, e->losses, e->draws, Score(e->wins, e->losses, e->draws)};
        n++;
    }

    if (shown) ListFound(found, n);
    if (n == 0) return 6;

    Found rating[MAX_FOUND];
    // Sorting is done on a copy, so found keeps the order in which the moves were listed.
    std::copy(found, found + n, rating);
    const auto byScore = [](const Found &a, const Found &b) { return a.score > b.score; };
    switch (bookMode) {
        case 1: {
            // Every match is equally likely here, whatever its score; r counts from 0 in the
            // listed order.
            const int r = rand() % n;
            const Found &f = found[r];
            rootMove = f.move;
            if (!XboardMode()) {
                printf("\n(Random picked move #%d %s%s from above list)\n", r, squareName[MoveFrom(f.move)],
                       squareName[MoveTo(f.move)]);
                if (f.wins == 0 && f.losses == 0 && f.draws == 0)
                    printf("p=NO EXPERIENCES\n");
                else
                    printf("B p=%2.0f\n", Percentage((double)f.wins + f.draws, f));
            }
            return 0;
        }
        case 2:
            // The stable sort leaves equal scores in generation order, so the first of the tied
            // best moves is taken.
            std::stable_sort(rating, rating + n, byScore);
            rootMove = rating[0].move;
            return 0;
        case 3:
            std::stable_sort(rating, rating + n, byScore);
            rootMove = rating[n - 1].move;
            return 0;
        case 4: {
            std::stable_sort(rating, rating + n, byScore);
            if (shown) {
                for (int i = 0; i < n; i++) {
                    MoveToNotation(rating[i].move, 1);
                    fprintf(logFile, " %s(%d) ", notationText, (int)rating[i].score);
                    if ((i + 1) % 8 == 0) fputc('\n', logFile);
                }
                if (n % 8 != 0) fprintf(logFile, " \n \n");
            }
            const int k = std::min(n, (int)bookTopMoves);
            if (k < 1) return 6;
            unsigned sum = 0;
            for (int i = 0; i < k; i++) sum += rating[i].score;
            // Guards the modulo below: the sum is 0 when none of the top moves has a score.
            if (sum == 0) return 6;
            const unsigned r = (unsigned)rand() % sum;
            unsigned running = 0;
            // Picks in proportion to score. With scores 60, 30 and 10, r from 0 to 59 takes the
            // first move, 60 to 89 the second and 90 to 99 the third; a move scored 0 can't be
            // picked.
            for (int i = 0; i < k; i++) {
                running += rating[i].score;
                if (running > r) {
                    rootMove = rating[i].move;
                    break;
                }
            }
            return 0;
        }
        // Any other mode returns 0 with rootMove untouched, though the matches have already been
        // listed.
        default: return 0;
    }
}
