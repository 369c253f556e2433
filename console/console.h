// What the parts of quornchess share: the host's input poll and the UCI
// front end.
#pragma once

// Set by the protocol loop in charge: how the search's poll of the host
// looks at standard input.
extern void (*hostInputPoll)();

// Table entries a side that quornchess starts with: 2^20, 20 MB a table.
constexpr long DESKTOP_HASH_ENTRIES = 1L << 20;

// Speaks UCI on standard input and output until quit or the end of input,
// after the line uci has been read; returns the program's exit status.
int UciLoop();
