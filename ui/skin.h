// Skins: the colours of "skin.cfg" and the images of a directory under
// ./skins/, with ./skins/default/ behind every file a skin leaves out.
#pragma once

#include <cstddef>
#include <cstdio>

struct SDL_Surface;

struct Skin {
    int black_color;
    int white_color;
    int grid_color;
    int select_color;
    int valid_color;
    int digit_color;
    int letter_color;
    int last_color;
    int draw_board;
    int draw_grid;
    int menu_warning_color;
    int menu_select_color;
    int menu_text_color;
    int menu_black_color;
    int menu_white_color;
    int menu_red_color;
    int menu_green_color;
    int menu_note_color;
    int menu_help_color;
    // Beyond the original look: the information columns beside the board,
    // their texts, and the square of a king in check.
    int panel_color;
    int panel_text_color;
    int check_color;

    SDL_Surface *board;
    SDL_Surface *splash;
    SDL_Surface *background;
    SDL_Surface *help;
    SDL_Surface *preview;       // "skin.png", never taken from the default skin
    SDL_Surface *pieces[2][7];  // [colour][kind], kinds PAWN..KING
    char loadedName[128];       // the skin the images were loaded for
};

extern Skin skin;

void SetDefaultSkinColours();
// Reads the current skin's skin.cfg (else the default skin's) into the colours.
int ReadSkinFile();
// The colour reader behind ReadSkinFile, for any stream.
void ReadSkinFrom(FILE *file);
// 1 when the name differs from the current skin (which it then becomes), else 0.
int SelectSkin(const char *name);
// Loads every image when the skin name changed since the last load. An image
// of the skin's own that cannot be used is named on standard error and the
// default skin's stands in; a piece image usable in neither ends the program
// (status 1).
void LoadSkinImages();
// 0 when every image the named skin holds itself is a PNG that decodes and
// fits its place on the screen; else 1, with the file and the reason in `why`.
int CheckSkinImages(const char *name, char *why, size_t whySize);
// Fills appState.skinList from the subdirectories of ./skins/.
void BuildSkinList();
