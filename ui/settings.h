// The user's settings and the settings file "quornpad.cfg" beside the
// program: read once at start-up, written back only on "Save config".
#pragma once

#include <cstdio>

struct Settings {
    int playerColour;     // chess_player_color: 0 white, 1 black
    int bottomColour;     // chess_side_color: colour shown at the bottom
    int level;            // chess_level: seconds a move, 0 = the search depth's level
    int bookMode;         // chess_book: 0 off, 1 random, 2 best, 3 worst, 4 prefer
    int searchDepth;      // chess_search_depth: 0 = no fixed depth
    int gameMode;         // chess_game_mode: 0 human-CPU, 1 human-human, 2 CPU-CPU
    int showCoordinates;  // chess_show_coord
    int showLastMove;     // chess_last_move
    int clockFrequency;   // psp_cpu_clock, MHz
    char skinName[128];   // skin_name: directory under ./skins/
    int movePause;        // chess_move_pause: ms each move of computer against computer stays shown
    int depthTimeCap;     // chess_depth_time_cap: seconds a fixed depth may think
};

void SetDefaultSettings(Settings *s);
// Reads "./quornpad.cfg" into the application's settings; always 0.
int ReadSettings();
// The line reader behind ReadSettings, for any stream.
void ReadSettingsFrom(FILE *file, Settings *s);
// Writes startDir + "/quornpad.cfg" (through a temporary file beside it and a
// rename); 0 on success, 1 when it cannot be written whole, and then the old
// file is left as it was.
int WriteSettings();

// A name from outside that would point out of ./skins/ ("/", "." or "..") is
// not a skin name.
bool IsSafeSkinName(const char *name);

// Shared by the settings and skin readers: calls `store` for each key=value
// line of the file (512-byte pieces, cut at the first LF and CR, "#" lines
// and lines without "=" skipped, split at the first "=", nothing trimmed).
void ReadKeyValueLines(FILE *file, void (*store)(const char *key, const char *value, void *context), void *context);
// The value as the readers take numbers: "0x..." as hexadecimal, else a
// decimal integer (leading blanks and sign allowed, 0 without digits).
int ParseSettingNumber(const char *value, bool *hex);
