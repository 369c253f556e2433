// The engine's start-up entry.
#pragma once

// Seeds the standard random generator, sets the flags to xboard mode, the log
// stream to standard output, then builds every table and sets up the first game.
void InitEngine();
