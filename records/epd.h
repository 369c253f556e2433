// EPD and FEN positions: set-up from text and the playability check.
#pragma once

extern char epdBestMove[64];
extern char epdId[32];

// 0 when the position was set up, 1 when the text was rejected (the position
// may then be partly written; check it with PositionIsLegal before use).
int SetupFromEpd(const char *text);
// 1 when the current position can be played, else 0.
int PositionIsLegal();
