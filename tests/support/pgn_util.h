// Helpers of the PGN scanner and book tests: PGN text as a stream, a game
// read the way the loader and the builder read one.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// A stream that reads text; close it with fclose.
FILE *TextStream(const std::string &text);
// Points the scanner at the stream and starts it afresh.
void ScanFrom(FILE *stream, int mode);
// A new game, then one ReadPgnGame; its result.
int ReadNextGame();
// The move texts of the game history, first to last.
std::vector<std::string> MoveTexts();
// The text, or "(null)" for a null pointer.
std::string OrNull(const char *text);

#include <cstdint>

#include "engine/types.h"

std::string ReadFileBytes(const std::string &path);
void WriteFileBytes(const std::string &path, const std::string &bytes);

struct BookFixtureRecord {
    unsigned wins, losses, draws;
    HashKey key;
};
// The bytes of a book file: the signature, the count and the records, all big-endian.
std::string BookFileBytes(const std::vector<BookFixtureRecord> &records);
// The key of the position after the move (coordinates) from the current position.
HashKey KeyAfter(const std::string &move);
