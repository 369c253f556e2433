#include "ui/settings.h"

#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "ui/app_state.h"

namespace {

enum Key { CLOCK, LEVEL, DEPTH, BOOK, MODE, PLAYER, SIDE, COORD, LAST, PAUSE, SKIN, CAP, KEY_COUNT };

// The order in which keys are compared.
const char *const KEY_NAMES[KEY_COUNT] = {
    "psp_cpu_clock",      "chess_level",      "chess_search_depth", "chess_book",      "chess_game_mode",
    "chess_player_color", "chess_side_color", "chess_show_coord",   "chess_last_move", "chess_move_pause",
    "skin_name",          "chess_depth_time_cap"};

void StoreSetting(const char *key, const char *value, void *context) {
    Settings *s = (Settings *)context;
    int *const field[KEY_COUNT] = {&s->clockFrequency, &s->level,           &s->searchDepth,
                                   &s->bookMode,       &s->gameMode,        &s->playerColour,
                                   &s->bottomColour,   &s->showCoordinates, &s->showLastMove,
                                   &s->movePause,      nullptr,             &s->depthTimeCap};
    for (int k = 0; k < KEY_COUNT; k++) {
        if (strcasecmp(key, KEY_NAMES[k]) != 0) continue;
        if (k == SKIN)
            CopyField(s->skinName, sizeof s->skinName, IsSafeSkinName(value) ? value : "default");
        else
            *field[k] = ParseSettingNumber(value, nullptr);
        return;
    }
}

}  // namespace

void SetDefaultSettings(Settings *s) {
    s->playerColour = 0;
    s->bottomColour = 0;
    s->level = 0;
    s->bookMode = 1;
    s->searchDepth = 0;
    s->gameMode = 0;
    s->showCoordinates = 1;
    s->showLastMove = 1;
    s->clockFrequency = 200;
    s->movePause = 1000;
    CopyField(s->skinName, sizeof s->skinName, "default");
    s->depthTimeCap = 60;
}

bool IsSafeSkinName(const char *name) {
    return strchr(name, '/') == nullptr && strcmp(name, ".") != 0 && strcmp(name, "..") != 0;
}

void ReadKeyValueLines(FILE *file, void (*store)(const char *key, const char *value, void *context), void *context) {
    char line[512];
    while (fgets(line, sizeof line, file)) {
        line[strcspn(line, "\n")] = 0;
        line[strcspn(line, "\r")] = 0;
        if (line[0] == '#') continue;
        char *equals = strchr(line, '=');
        if (!equals) continue;
        *equals = 0;
        store(line, equals + 1, context);
    }
}

// Both forms are clamped to the 32-bit range, so a huge number reads the same
// whatever the width of long on the machine.
int ParseSettingNumber(const char *value, bool *hex) {
    if (value[0] == '0' && value[1] == 'x') {
        if (hex) *hex = true;
        unsigned long long n = strtoull(value + 2, nullptr, 16);
        // A leading sign after the prefix is no hexadecimal digit to scanf either.
        if (value[2] == '-' || value[2] == '+' || value[2] == ' ') n = 0;
        if (n > UINT_MAX) n = UINT_MAX;
        return (int)(unsigned)n;
    }
    if (hex) *hex = false;
    long long n = strtoll(value, nullptr, 10);
    if (n > INT_MAX) n = INT_MAX;
    if (n < INT_MIN) n = INT_MIN;
    return (int)n;
}

// A value the menu could not have set (a depth of 40 would think for ever, a
// game mode of 99 plays nothing) falls back to its default; the level is
// kept as read, as nothing but its own menu item reads it.
void ReadSettingsFrom(FILE *file, Settings *s) {
    ReadKeyValueLines(file, StoreSetting, s);
    Settings defaults;
    SetDefaultSettings(&defaults);
    const struct {
        int *field;
        int lowest, highest, fallback;
    } ranges[] = {
        {&s->playerColour, 0, 1, defaults.playerColour},
        {&s->bottomColour, 0, 1, defaults.bottomColour},
        {&s->bookMode, 0, 4, defaults.bookMode},
        {&s->searchDepth, 0, 11, defaults.searchDepth},
        {&s->gameMode, 0, 2, defaults.gameMode},
        {&s->showCoordinates, 0, 1, defaults.showCoordinates},
        {&s->showLastMove, 0, 1, defaults.showLastMove},
        {&s->clockFrequency, 160, 430, defaults.clockFrequency},
    };
    for (const auto &r : ranges)
        if (*r.field < r.lowest || *r.field > r.highest) *r.field = r.fallback;
}

int ReadSettings() {
    FILE *file = fopen("./quornpad.cfg", "r");
    if (!file) return 0;
    ReadSettingsFrom(file, &appState.settings);
    fclose(file);
    return 0;
}

// Written beside the old file and renamed over it, so a full card, a size
// limit or a kill leaves either the old settings or the new ones, never an
// empty file. The temporary name is fixed: a left-over one is overwritten
// by the next save instead of piling up.
int WriteSettings() {
    char path[160], temporary[176];
    snprintf(path, sizeof path, "%s/quornpad.cfg", appState.startDir);
    snprintf(temporary, sizeof temporary, "%s/.quornpad.cfg.new", appState.startDir);
    FILE *file = fopen(temporary, "w");
    if (!file) return 1;
    const Settings &s = appState.settings;
    fprintf(file, "psp_cpu_clock=%d\n", s.clockFrequency);
    fprintf(file, "chess_game_mode=%d\n", s.gameMode);
    fprintf(file, "chess_level=%d\n", s.level);
    fprintf(file, "chess_book=%d\n", s.bookMode);
    fprintf(file, "chess_search_depth=%d\n", s.searchDepth);
    fprintf(file, "chess_player_color=%d\n", s.playerColour);
    fprintf(file, "chess_side_color=%d\n", s.bottomColour);
    fprintf(file, "chess_show_coord=%d\n", s.showCoordinates);
    fprintf(file, "chess_last_move=%d\n", s.showLastMove);
    fprintf(file, "chess_move_pause=%d\n", s.movePause);
    fprintf(file, "skin_name=%s\n", s.skinName);
    fprintf(file, "chess_depth_time_cap=%d\n", s.depthTimeCap);
    bool written = fflush(file) == 0 && !ferror(file) && fsync(fileno(file)) == 0;
    written = fclose(file) == 0 && written;
    if (!written || rename(temporary, path) != 0) {
        remove(temporary);
        return 1;
    }
    return 0;
}
