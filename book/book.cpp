// The book file and its table: the probe sequence, adding positions, reading
// records and writing book.dat.
#include "book/book.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/temp_file.h"
#include "engine/files.h"
#include "engine/flags.h"
#include "engine/position.h"
#include "engine/search.h"

const unsigned char BOOK_MAGIC[5] = {0x42, 0x23, 0x08, 0x15, 0x03};
const char BOOK_FILE_NAME[] = "book.dat";

BookEntry *bookTable = nullptr;
int bookBits = 1;
int bookCount = 0;
int bookCollisions = 0;
int bookNewCount = 0;
int bookDupCount = 0;
int bookLoaded = 0;

namespace {

// An array, so that the temporary name beside it is sized from it.
const char BOOK_FILE[] = "book.dat";

// The table stops taking new positions here. The last empty slot is never
// given away either (a tiny table reaches it before 95 %), so every probe
// chain meets an empty slot and ends.
bool TableFull(int stored) {
    const double slots = (double)(1u << bookBits);
    return (double)stored > 0.95 * slots || (double)stored + 1 >= slots;
}

inline uint16_t AddCount(uint16_t count, unsigned more) {
    const unsigned sum = count + more;
    return (uint16_t)(sum > BOOK_COUNT_MAX ? BOOK_COUNT_MAX : sum);
}

int AllocateTable() {
    free(bookTable);
    bookCount = 0;
    bookCollisions = 0;
    bookTable = static_cast<BookEntry *>(calloc((size_t)1 << bookBits, sizeof(BookEntry)));
    return bookTable ? 0 : 7;
}

void FreeTable() {
    free(bookTable);
    bookTable = nullptr;
}

unsigned ReadBig(const unsigned char *p, int n) {
    unsigned v = 0;
    for (int i = 0; i < n; i++) v = (v << 8) | p[i];
    return v;
}

void WriteBig(unsigned char *p, uint64_t v, int n) {
    for (int i = n - 1; i >= 0; i--, v >>= 8) p[i] = (unsigned char)(v & 0xFF);
}

}  // namespace

BookEntry *BookProbe(HashKey key) {
    const uint32_t mask = (uint32_t)((1u << bookBits) - 1);
    uint32_t i = (uint32_t)key & mask;
    const uint32_t step = (uint32_t)(key >> bookBits) | 1;
    while (bookTable[i].key != key && !BookSlotEmpty(bookTable[i])) {
        i = (i + step) & mask;
        bookCollisions++;
    }
    return &bookTable[i];
}

int BookAddPosition(int result, int mover) {
    if (gameCount >= BOOK_PLIES) return 2;
    // Without a table there is no room for anything.
    if (!bookTable) return 4;
    ComputeKeys();
    BookEntry *e = BookProbe(positionKey);
    if (e->key == positionKey) {
        bookDupCount++;
    } else {
        if (TableFull(bookCount)) return 4;
        e->key = positionKey;
        bookCount++;
        bookNewCount++;
    }
    if (result == 3) {
        e->draws = AddCount(e->draws, 1);
    } else if (result == 1 || result == 2) {
        const bool moverWon = (result == 1) == (mover == WHITE);
        if (moverWon)
            e->wins = AddCount(e->wins, 1);
        else
            e->losses = AddCount(e->losses, 1);
    }
    return 0;
}

int BookLoadRecords(FILE *stream) {
    if (AllocateTable()) return 7;
    // A file may hold more records than its count field promised; the table
    // takes no more than it can probe.
    int stored = 0;
    unsigned char r[BOOK_RECORD_SIZE];
    while (fread(r, 1, sizeof r, stream) == sizeof r) {
        HashKey key = 0;
        for (int i = 6; i < BOOK_RECORD_SIZE; i++) key = (key << 8) | r[i];
        BookEntry *e = BookProbe(key);
        if (BookSlotEmpty(*e)) {
            if (TableFull(stored)) break;
            stored++;
        }
        e->key = key;
        e->wins = AddCount(e->wins, ReadBig(r, 2));
        e->losses = AddCount(e->losses, ReadBig(r + 2, 2));
        e->draws = AddCount(e->draws, ReadBig(r + 4, 2));
        bookCount++;
    }
    return 0;
}

int ReadBookCount(FILE *f, const char *name, unsigned *count) {
    struct stat st;
    if (fstat(fileno(f), &st) != 0) return -1;
    *count = 0;
    // The signature alone: an empty book without its count field.
    if (st.st_size == (off_t)sizeof BOOK_MAGIC) return 0;
    unsigned char field[4];
    const bool haveField = fread(field, 1, sizeof field, f) == sizeof field;
    const long long records = ((long long)st.st_size - BOOK_HEADER_SIZE) / BOOK_RECORD_SIZE;
    const bool whole = st.st_size >= BOOK_HEADER_SIZE && ((long long)st.st_size - BOOK_HEADER_SIZE) % BOOK_RECORD_SIZE == 0;
    if (haveField) *count = ReadBig(field, 4);
    if (!haveField || !whole || records != (long long)*count) {
        fprintf(stderr, "File %s holds %lld bytes of records but its count field says %u records.\n"
                        "Consider rebuilding your book.\n",
                name, st.st_size > BOOK_HEADER_SIZE ? (long long)st.st_size - BOOK_HEADER_SIZE : 0LL, *count);
        return -1;
    }
    return 1;
}

int BookBuilderOpen() {
    struct stat st;
    if (stat(BOOK_FILE, &st) == 0) {
        // Something that is no regular file (a FIFO would block the open)
        // can neither be read as a book nor be replaced by one.
        FILE *f = OpenRegularFile(BOOK_FILE, "rb");
        if (!f) {
            fprintf(stderr, "Could not open %s for reading: %s\n", BOOK_FILE, strerror(errno));
            return 3;
        }
        printf("Opened existing book!\n");
        unsigned char signature[sizeof BOOK_MAGIC];
        unsigned count;
        if (fread(signature, 1, sizeof signature, f) < sizeof signature ||
            memcmp(signature, BOOK_MAGIC, sizeof BOOK_MAGIC) != 0) {
            fprintf(stderr, "File %s does not conform to the current format.\nConsider rebuilding your book.\n",
                    BOOK_FILE);
            fclose(f);
            return 1;
        }
        if (ReadBookCount(f, BOOK_FILE, &count) < 0) {
            fclose(f);
            return 1;
        }
        bookBits = BOOK_BUILD_BITS;
        const int loaded = BookLoadRecords(f);
        fclose(f);
        if (loaded) return loaded;
        printf("Read %d book positions\n", bookCount);
        printf("Got %d hash collisions\n", bookCollisions);
        return 0;
    }
    FILE *f = fopen(BOOK_FILE, "w+b");
    if (!f) {
        fprintf(stderr, "Could not create %s file: %s\n", BOOK_FILE, strerror(errno));
        return 3;
    }
    const bool written = fwrite(BOOK_MAGIC, 1, sizeof BOOK_MAGIC, f) == sizeof BOOK_MAGIC;
    if (fclose(f) != 0 || !written) {
        fprintf(stderr, "Could not write to %s: %s\n", BOOK_FILE, strerror(errno));
        return 3;
    }
    printf("Created new book %s!\n", BOOK_FILE);
    f = OpenRegularFile(BOOK_FILE, "rb");
    if (!f) {
        fprintf(stderr, "Could not open %s for reading: %s\n", BOOK_FILE, strerror(errno));
        return 3;
    }
    fclose(f);
    bookBits = BOOK_BUILD_BITS;
    return AllocateTable();
}

int BookBuilderClose() {
    int result = 0;
    // The new book is written beside the old one and renamed over it only
    // when complete, so that a full card keeps the book it had.
    char temp[sizeof BOOK_FILE + 32];
    const int fd = CreateTempBeside(BOOK_FILE, temp, sizeof temp);
    FILE *f = nullptr;
    if (fd >= 0) {
        f = fdopen(fd, "wb");
        if (!f) close(fd), unlink(temp);
    }
    if (!f) {
        result = 3;
    } else {
        unsigned char header[BOOK_HEADER_SIZE];
        memcpy(header, BOOK_MAGIC, sizeof BOOK_MAGIC);
        WriteBig(header + 5, (uint32_t)bookCount, 4);
        if (fwrite(header, 1, sizeof header, f) != sizeof header) result = 3;
        const size_t slots = bookTable ? (size_t)1 << bookBits : 0;
        for (size_t i = 0; i < slots && result == 0; i++) {
            const BookEntry &e = bookTable[i];
            if (BookSlotEmpty(e)) continue;
            unsigned char r[BOOK_RECORD_SIZE];
            WriteBig(r, e.wins, 2);
            WriteBig(r + 2, e.losses, 2);
            WriteBig(r + 4, e.draws, 2);
            WriteBig(r + 6, e.key, 8);
            if (fwrite(r, 1, sizeof r, f) != sizeof r) result = 3;
        }
        printf("Got %d hash collisions\n", bookCollisions);
        if (fflush(f) != 0 || ferror(f) || fsync(fileno(f)) != 0) result = 3;
        // Renamed while still open and locked, so that no program starting
        // meanwhile takes it for a stale one.
        if (result == 0 && rename(temp, BOOK_FILE) != 0) result = 3;
        if (fclose(f) != 0) result = 3;
        if (result != 0) {
            const int error = errno;  // for the caller's message
            unlink(temp);
            errno = error;
        }
    }
    FreeTable();
    bookLoaded = 0;
    return result;
}

void BookBuilderAbandon() {
    FreeTable();
    bookLoaded = 0;
}
