// What the engine needs from the program that hosts it: the message line and
// the "stop thinking" poll. The handheld program, quornchess and the tests each
// supply their own definitions.
#pragma once

// printf-style; formats into lastComment (at most 127 characters).
void SetComment(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Non-zero when the user holds a button that should end the thinking.
int PollPadButtons();
// Asked at the search's clock checks (every 1024 nodes): a host that reads
// commands looks for them here without blocking, and may end the search
// (EF_TIMEOUT, and abandonSearch when no move is to be played) or turn a
// ponder search into the real one (PonderHit). A host without such input
// does nothing.
void PollHostInput();

extern char lastComment[128];
