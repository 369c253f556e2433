// Arbitrary bytes as book.dat, read as the engine and quornpad read it: the
// lookup's first call (signature, count field, records) and the builder's
// open of an existing book. A book that loads holds exactly the records its
// count field names.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/book.h"
#include "engine/engine.h"
#include "engine/flags.h"
#include "engine/position.h"
#include "fuzz/scratch_dir.h"

namespace {

void Fail(const char *what) {
    fprintf(stderr, "book file fuzz: %s\n", what);
    abort();
}

// The count field, when the bytes have a whole header.
long long CountField(const uint8_t *data, size_t size) {
    if (size < BOOK_HEADER_SIZE) return -1;
    return (long long)data[5] << 24 | data[6] << 16 | data[7] << 8 | data[8];
}

bool Agrees(const uint8_t *data, size_t size) {
    if (size < 5 || memcmp(data, BOOK_MAGIC, 5) != 0) return false;
    if (size == 5) return true;
    if (size < BOOK_HEADER_SIZE || (size - BOOK_HEADER_SIZE) % BOOK_RECORD_SIZE) return false;
    return (size - BOOK_HEADER_SIZE) / BOOK_RECORD_SIZE == (size_t)CountField(data, size);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    InitEngine();
    if (!freopen("/dev/null", "w", stdout)) return 0;
    scratch::EnterScratchDirectory("book");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The signature is given in half the runs, so that the count and the
    // records are reached; the first byte says which.
    if (size == 0) return 0;
    const bool signed_ = data[0] & 1;
    data++, size--;
    uint8_t *file = static_cast<uint8_t *>(malloc(size + 5));
    size_t n = 0;
    if (signed_) memcpy(file, BOOK_MAGIC, 5), n = 5;
    if (size) memcpy(file + n, data, size);
    n += size;
    FILE *f = fopen("book.dat", "wb");
    if (!f) abort();
    if (n) fwrite(file, 1, n, f);
    fclose(f);
    const bool agrees = Agrees(file, n);
    const long long records = agrees && n > 5 ? CountField(file, n) : 0;

    EngineFlags = EF_XBOARD;
    bookMode = 2;
    NewGame();
    StartHistoryHere();
    bookLoaded = 0;
    free(bookTable);
    bookTable = nullptr;
    BookLookup(1);
    if (!agrees && bookTable) Fail("a book whose count disagrees was loaded");
    if (agrees && !bookTable) Fail("a sound book was refused");
    if (agrees && bookCount != records) Fail("the lookup lost records");

    free(bookTable);
    bookTable = nullptr;
    bookLoaded = 0;
    const int opened = BookBuilderOpen();
    if (opened != 0 && opened != 1) Fail("the builder's open failed otherwise");
    if ((opened == 0) != agrees) Fail("the builder judged the file otherwise than the lookup");
    if (opened == 0 && bookCount != records) Fail("the builder lost records");
    free(bookTable);
    bookTable = nullptr;
    bookLoaded = 0;
    free(file);
    return 0;
}
