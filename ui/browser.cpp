#include "ui/browser.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/host.h"
#include "engine/position.h"
#include "engine/search.h"
#include "platform/pad.h"
#include "records/pgn_file.h"
#include "ui/app_state.h"
#include "ui/operations.h"
#include "ui/dirlist.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/skin.h"

char browseDir[BROWSE_PATH_SIZE];
int browseSelected = 0;
char loadProblem[128];

namespace {

constexpr int VISIBLE_LINES = 20;
constexpr int NAME_WIDTH = 30;
constexpr int NAME_ROOM = 256;  // a 255-character name and its terminator

bool Exists(const char *path) {
    struct stat st;
    return stat(path, &st) == 0;
}

void DrawListing(int top) {
    DrawHelpBackground();
    FillFromBackground(0, 15, 190, 200);
    if (listingTruncated) {
        DrawText(190, 195, "More files than", skin.menu_warning_color);
        DrawText(190, 205, "shown here", skin.menu_warning_color);
    }
    for (int i = 0; i < VISIBLE_LINES && top + i < listingCount; i++) {
        char line[NAME_WIDTH + 1];
        snprintf(line, sizeof line, "%.30s", listing[top + i]->name);
        PadText(line, NAME_WIDTH);
        const int colour = top + i == browseSelected ? skin.menu_select_color : skin.menu_text_color;
        DrawText(0, 15 + 10 * i, line, colour);
    }
    DrawButtonHints("UP/DOWN file  B/A open  R delete  Y back");
}

// The browser's whole world: the saved games and the folders below them.
// The program's own files lie above it, out of reach of a delete.
const char SAVE_ROOT[] = "./save/";

bool IsSaveRoot(const char *dir) { return strcmp(dir, SAVE_ROOT) == 0; }

// A directory the browser may show: the save folder or one below it, by a
// path of the browser's own making (no "." or ".." steps, since listed
// names never start with a dot).
bool InsideSaveFolder(const char *dir) {
    if (strncmp(dir, SAVE_ROOT, strlen(SAVE_ROOT)) != 0) return false;
    for (const char *p = dir + strlen(SAVE_ROOT); *p; p++)
        if (*p == '.' && (p[-1] == '/')) return false;
    return dir[strlen(dir) - 1] == '/';
}

// The directory above dir ("./save/sub/" gives "./save/"), never above the
// save folder.
void GoUp(char *dir) {
    if (IsSaveRoot(dir)) return;
    size_t n = strlen(dir);
    if (n > 0 && dir[n - 1] == '/') n--;
    while (n > 0 && dir[n - 1] != '/') n--;
    dir[n] = 0;
}

// The listing of dir; the save folder has no way further up.
void List(const char *dir) { ScanDirectory(dir, 1, !IsSaveRoot(dir)); }

// Asks before deleting the selected file; true when it was deleted.
bool DeleteSelected(const char *path, int top) {
    DrawListing(top);
    DrawText(190, 70, "Delete a file", skin.menu_warning_color);
    DrawText(190, 80, "press B to confirm !", skin.menu_warning_color);
    PresentScreen();
    WaitPadRelease();
    const PadState pad = WaitPadPress();
    WaitPadRelease();
    if (!(pad.buttons & PAD_ALT)) return false;
    for (int i = browseSelected; i + 1 < listingCount; i++) listing[i] = listing[i + 1];
    listingCount--;
    unlink(path);
    return true;
}

// The PGN reader tells what it could not read on standard output, which the
// handheld's user never sees; the first line of it is kept for the menu,
// and the whole report still goes on to standard output.
// The last load replaced the game in progress, in whole or in part.
bool loadReplacedGame;

int LoadKeepingReport(const char *path) {
    fflush(stdout);
    FILE *report = tmpfile();
    const int saved = report ? dup(STDOUT_FILENO) : -1;
    if (saved < 0 || dup2(fileno(report), STDOUT_FILENO) < 0) {
        if (saved >= 0) close(saved);
        if (report) fclose(report);
        return LoadPgnGame(path);
    }
    const int result = LoadPgnGame(path);
    fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    rewind(report);
    char text[512];
    bool first = true;
    while (fgets(text, sizeof text, report)) {
        if (first) {
            snprintf(loadProblem, sizeof loadProblem, "%.127s", text);
            loadProblem[strcspn(loadProblem, "\r\n")] = 0;
            first = false;
        }
        fputs(text, stdout);
    }
    fclose(report);
    return result;
}

// The file's path, when it fits: a cut path could name another file.
bool JoinPath(char *path, const char *dir, const char *name) {
    const int n = snprintf(path, BROWSE_PATH_SIZE, "%s%s", dir, name);
    return n >= 0 && n < BROWSE_PATH_SIZE;
}

}  // namespace

int BrowseFiles(char *path, char *dir) {
    char current[BROWSE_PATH_SIZE];
    snprintf(current, sizeof current, "%s", InsideSaveFolder(dir) ? dir : SAVE_ROOT);
    List(current);
    if (browseSelected >= listingCount) browseSelected = 0;
    int top = 0;
    RepeatState repeat = {0, 0};
    for (;;) {
        DrawListing(top);
        PresentScreen();
        uint32_t word;
        const int got = ReadRepeatedWord(&repeat, &word);
        if (got < 0) return 0;
        if (got == 0) continue;
        const ListingEntry *entry =
            browseSelected >= 0 && browseSelected < listingCount ? listing[browseSelected] : nullptr;
        const bool isDirectory = entry && entry->type == DT_DIR;
        if (word & (PAD_ALT | PAD_CTRL)) {
            if (entry && !isDirectory) {
                if (JoinPath(path, current, entry->name)) {
                    snprintf(dir, BROWSE_PATH_SIZE, "%s", current);
                    return 1;
                }
            } else if (entry) {
                if (strcmp(entry->name, "..") == 0)
                    GoUp(current);
                else if (strlen(current) + strlen(entry->name) + NAME_ROOM < sizeof current)
                    strncat(current, entry->name, sizeof current - strlen(current) - 1);
                List(current);
                browseSelected = 0;
                top = 0;
            }
        } else if (word & (PAD_SHIFT | PAD_ESC)) {
            return 0;
        } else if (word & PAD_UP) {
            browseSelected -= 1;
        } else if (word & PAD_DOWN) {
            browseSelected += 1;
        } else if (word & PAD_LEFT) {
            browseSelected -= 10;
        } else if (word & PAD_RIGHT) {
            browseSelected += 10;
        } else if ((word & PAD_BACKSPACE) && entry && !isDirectory && JoinPath(path, current, entry->name)) {
            snprintf(dir, BROWSE_PATH_SIZE, "%s", current);
            DeleteSelected(path, top);
            repeat.word = 0;
        }
        if (top > listingCount - VISIBLE_LINES) top = listingCount - VISIBLE_LINES;
        if (top < 0) top = 0;
        if (browseSelected > listingCount - 1) browseSelected = listingCount - 1;
        if (browseSelected < 0) browseSelected = 0;
        if (browseSelected >= top + VISIBLE_LINES) top = browseSelected - (VISIBLE_LINES - 1);
        if (browseSelected < top) top = browseSelected;
    }
}

int ChooseFile() {
    if (!browseDir[0]) snprintf(browseDir, sizeof browseDir, "%s", SAVE_ROOT);
    WaitPadRelease();
    char path[BROWSE_PATH_SIZE];
    int result = 0;
    loadReplacedGame = false;
    if (BrowseFiles(path, browseDir)) result = Exists(path) && LoadGameFile(path) == 0 ? 1 : -1;
    WaitPadRelease();
    return result;
}

int LoadGameFile(const char *path) {
    loadProblem[0] = 0;
    loadReplacedGame = false;
    const char *slash = strrchr(path, '/');
    const char *name = slash ? slash + 1 : path;
    // The game is saved again under its name: one cut to fit would be
    // another file, written without the overwrite question.
    if (strlen(name) >= sizeof appState.fileName) {
        snprintf(loadProblem, sizeof loadProblem, "File name too long");
        return -1;
    }
    const int result = LoadKeepingReport(path);
    // A reader that stopped early leaves what it read as the game; a file
    // that gave no game leaves the game in progress.
    loadReplacedGame = result >= 0;
    if (result != 0 || loadProblem[0]) return -1;
    CopyField(appState.fileName, sizeof appState.fileName, name);
    return 0;
}

int LoadGameFromMenu() {
    const int chosen = ChooseFile();
    if (chosen == 1 || (chosen == -1 && loadReplacedGame)) HandOverLoadedGame();
    if (chosen == 1) {
        SetComment("Game loaded");
        ShowMenuNote("File loaded !", skin.menu_note_color);
        return 1;
    }
    if (chosen == -1) ShowMenuNote("Can't load file !", skin.menu_warning_color, loadProblem);
    return 0;
}

bool IsSafeGameName(const char *name) { return name[0] != '.' && !strchr(name, '/'); }

void NameSavedGame(char *name, size_t size) {
    if (!name[0]) CopyField(name, size, "newgame");
    const size_t n = strlen(name);
    if (n >= 4 && strcasecmp(name + n - 4, ".pgn") == 0) return;
    // A name as long as the field is cut so that the extension still fits.
    const size_t room = size - 1 - strlen(".pgn");
    if (n > room) name[room] = 0;
    strncat(name, ".pgn", size - strlen(name) - 1);
}

void SetPlayersForSave() {
    const int mode = appState.settings.gameMode;
    pgnPlayers = mode == 1 ? PGN_TWO_PEOPLE : mode == 2 ? PGN_TWO_ENGINES : PGN_ENGINE_AND_OPPONENT;
}

int SaveGameFromMenu() {
    char *name = appState.fileName;
    // Games stay in the save folder: no other folder, no hidden file.
    if (!IsSafeGameName(name)) {
        ShowMenuNote("Can't save file !", skin.menu_warning_color, "no \"/\", no \".\" first");
        return -1;
    }
    NameSavedGame(name, sizeof appState.fileName);
    // Games are saved below the start directory, whatever the browser shows.
    char path[sizeof appState.startDir + sizeof "/save/" + sizeof appState.fileName];
    snprintf(path, sizeof path, "%s/save/%s", appState.startDir, name);
    int append = 0;
    if (Exists(path)) {
        ShowMenuPrompt("B overwrite X append, else cancel", skin.menu_warning_color);
        WaitPadRelease();
        const uint32_t buttons = WaitPadPress().buttons;
        // B confirms here as in every other prompt; appending is a choice of
        // its own; anything else, or more than one button, cancels.
        if (buttons == PAD_ALT) {
            append = 0;
        } else if (buttons == PAD_SPACE) {
            append = 1;
        } else {
            WaitPadRelease();
            return 0;
        }
    }
    SetPlayersForSave();
    const int result = SavePgn(path, nullptr, append);
    if (result != 0)
        ShowMenuNote("Can't save file !", skin.menu_warning_color);
    else
        ShowMenuNote("File saved !", skin.menu_note_color);
    return result;
}
