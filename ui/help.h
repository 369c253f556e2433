// The help viewer: ./help.txt read once and shown 23 lines at a time, above
// the line of button hints.
#pragma once

constexpr int HELP_LINES_MAX = 4096;
constexpr int HELP_WIDTH = 53;  // characters a line shows
constexpr int HELP_PAGE = 23;   // lines a screen shows

extern char *helpLines[HELP_LINES_MAX];
// -1 before the first load.
extern int helpCount;
// The first line shown; kept between visits.
extern int helpTop;

// Reads the file unless lines are already there; a missing file gives the
// one line "no help file found !".
void LoadHelp();
void DrawHelp();
// Shows the help until PAD_ESC; 1.
int ShowHelp();
