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
