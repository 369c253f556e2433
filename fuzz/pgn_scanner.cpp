// Arbitrary bytes into the PGN scanner, in the loader's mode or the book
// builder's (chosen by the first byte). Every game it reads must leave a
// consistent position, and the scanner must always come to the end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/book.h"
#include "commands/engine_hooks.h"
#include "engine/engine.h"
#include "engine/position.h"
#include "records/pgn.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    InstallEngineHooks();
    InitEngine();
    // The scanner's messages would only slow the run down.
    if (!freopen("/dev/null", "w", stdout)) return 0;
    bookBits = 10;
    bookTable = static_cast<BookEntry *>(calloc((size_t)1 << bookBits, sizeof(BookEntry)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    pgnMode = (data[0] & 1) ? 2 : 1;
    // A small table that fills up, so the book-full path is reached as well.
    memset(bookTable, 0, sizeof(BookEntry) << bookBits);
    bookCount = 0;
    FILE *f = fmemopen(const_cast<uint8_t *>(data + 1), size - 1 ? size - 1 : 1, "r");
    if (!f) return 0;
    pgnInput = f;
    RestartPgnScanner();
    // Every call consumes input, so there are never more games than bytes.
    for (size_t games = 0; games <= size; games++) {
        NewGame();
        StartHistoryHere();
        const int result = ReadPgnGame();
        if (const char *problem = CheckPosition()) {
            fprintf(stderr, "inconsistent position: %s\n", problem);
            abort();
        }
        if (result != 0) break;
        if (games == size) {
            fprintf(stderr, "the scanner did not come to the end\n");
            abort();
        }
    }
    fclose(f);
    NewGame();
    return 0;
}
