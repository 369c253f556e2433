// Standard input as lines, for quornchess. Lines end at a newline or a
// carriage return; what arrives during a search can be looked at without
// blocking and is kept, in order, for the command loop unless the search
// takes it. Nothing else reads standard input.
#pragma once

#include <cstddef>

// Copies the next line into `line` (at most size - 1 bytes, the rest of a
// longer line is dropped) and returns 1; waits for it if need be. 0 at the
// end of input. A NUL byte read ends the text there, as C strings do, and
// never the line.
int ReadInputLine(char *line, size_t size);

// What a look at a line during a search decides.
enum LineVerdict {
    LINE_TAKEN,  // handled: it is gone
    LINE_KEPT,   // left for ReadInputLine, in its place
    LINE_LAST,   // left as well, and the lines after it are not looked at
};

// Reads what has arrived without blocking, then hands every complete line
// still kept to `look`, in order, with `earlierKept` set when a line before
// it was kept. Returns 1 when the input has ended and no line is left.
int LookAtInput(LineVerdict (*look)(const char *line, bool earlierKept));

// 1 when a complete line (or the end of input) is waiting.
int InputPending();

// Forgets what was read and that the input ended, for a new stream put on
// standard input (the fuzz targets feed one per run).
void ForgetInput();
