// The header of the game in memory, filled by the PGN loader and read by the
// PGN writer. Every field is a heap string or null.
#pragma once

struct PgnHeader {
    char *event;
    char *site;
    char *date;
    char *round;
    char *white;
    char *black;
    char *result;
    char *whiteElo;
    char *blackElo;
    char *gameComment;
    char *otherTags;
};

extern PgnHeader pgnHeader;

// Frees every field and sets it to null.
void ClearPgnHeader();
