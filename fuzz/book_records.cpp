// Arbitrary bytes as the records of a book file. The first byte sizes the
// table; every record read must then be found again by its key.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "book/book.h"
#include "commands/engine_hooks.h"
#include "engine/engine.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    InstallEngineHooks();
    InitEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    bookBits = 1 + data[0] % 16;
    FILE *f = fmemopen(const_cast<uint8_t *>(data + 1), size - 1, "r");
    if (!f) return 0;
    if (BookLoadRecords(f) != 0) abort();
    fclose(f);
    const int records = (int)((size - 1) / BOOK_RECORD_SIZE);
    if (bookCount > records) abort();
    for (int i = 0; i < bookCount; i++) {
        const uint8_t *r = data + 1 + (size_t)i * BOOK_RECORD_SIZE;
        HashKey key = 0;
        for (int b = 6; b < BOOK_RECORD_SIZE; b++) key = (key << 8) | r[b];
        if (BookProbe(key)->key != key) abort();
    }
    free(bookTable);
    bookTable = nullptr;
    return 0;
}
