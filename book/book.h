// The opening book: the file book.dat, the one in-memory table that holds it
// while it is built or consulted, building it from PGN and choosing a book
// move. Used by the search driver, the PGN scanner and the book commands.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/types.h"

// The first bytes of book.dat.
extern const unsigned char BOOK_MAGIC[5];
constexpr int BOOK_HEADER_SIZE = 9;  // the signature and the record count
constexpr int BOOK_RECORD_SIZE = 14;
// Slots of the table while building: 2^BOOK_BUILD_BITS.
constexpr int BOOK_BUILD_BITS = 20;
// Counts stop here instead of wrapping to a rarely played move.
constexpr unsigned BOOK_COUNT_MAX = 65535;

// One record of the file, in the order of its fields there (all big-endian on disk).
struct BookRecord {
    uint16_t wins;
    uint16_t losses;
    uint16_t draws;
    HashKey key;
};

// One slot of bookTable; empty when its key and all three counts are 0.
struct BookEntry {
    uint16_t wins;
    uint16_t losses;
    uint16_t draws;
    HashKey key;
};

extern BookEntry *bookTable;
extern int bookBits;
extern int bookCount;
extern int bookCollisions;
extern int bookNewCount;
extern int bookDupCount;
// Set by the lookup's first call; cleared when a build writes a new file.
extern int bookLoaded;

// The lookup's second place to look for book.dat after the current
// directory (empty for none): quornchess names the file beside itself.
extern char bookSecondPath[256];

inline bool BookSlotEmpty(const BookEntry &e) { return e.key == 0 && e.wins == 0 && e.losses == 0 && e.draws == 0; }

// The plies of a game the book keeps: positions after later moves are not
// recorded (a book's reach, and most of its size saved).
constexpr int BOOK_PLIES = 21;

// The slot that holds key, or the empty slot where it would go; counts one
// collision per extra probe. The table must be allocated.
BookEntry *BookProbe(HashKey key);

// 0 ready; 1 the existing file has a wrong signature; 3 the file cannot be
// created, written or reopened; 7 no memory for the table.
int BookBuilderOpen();
// result: 1 White won, 2 Black won, 3 draw, anything else only registers the
// position. 0 done; 2 too late in the game; 4 the table is full.
int BookAddPosition(int result, int mover);
// Reads the count field of a book file standing just after its signature
// into count. 1 read, and the file holds exactly that many records; 0 the
// file is the signature alone (an empty book, count 0); -1 the field and the
// records disagree (reported on standard error, naming the file), so part of
// the book would be lost.
int ReadBookCount(FILE *f, const char *name, unsigned *count);
// A fresh table of 2^bookBits slots filled from the records of the stream,
// which stands just after the header. 0 done; 7 no memory.
int BookLoadRecords(FILE *stream);
// Writes the table to book.dat and releases it. 0 written; 3 a file error.
int BookBuilderClose();
// Releases the table without writing it: book.dat stays as it was.
void BookBuilderAbandon();
// The file the builder reads and writes.
extern const char BOOK_FILE_NAME[];

// Looks the position up in the opening book; show is 1 for a listing, 0 when
// the search driver asks for a move. 0 a move was chosen into rootMove (or
// the book is off); 5 no book; 6 no book move here; 7 no memory.
int BookLookup(int show);
