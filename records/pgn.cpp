/*
 * Defines the one header that loader and writer share, and empties it in place.
 */
#include "records/pgn.h"

#include <cstdlib>

PgnHeader pgnHeader;

void ClearPgnHeader() {
    // A string field added to PgnHeader must be listed here too, or its old text survives the
    // clear.
    char **fields[] = {&pgnHeader.event, &pgnHeader.site,     &pgnHeader.date,        &pgnHeader.round,
                       &pgnHeader.white, &pgnHeader.black,    &pgnHeader.result,      &pgnHeader.whiteElo,
                       &pgnHeader.blackElo, &pgnHeader.gameComment, &pgnHeader.otherTags};
    for (char **f : fields) {
        free(*f);
        *f = nullptr;
    }
}
