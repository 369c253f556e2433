/*
 * Fills the colour and switch fields of the one global skin, first with built-in values and then
 * from key=value lines that a table maps to fields. Reading overwrites just the fields whose keys
 * appear, so the others keep what they held before. Choosing another skin changes the name in the
 * settings and reads its colours at once; the images follow when LoadSkinImages next finds that
 * name different from loadedName.
 */
#include <strings.h>

#include <cstring>

#include "ui/app_state.h"
#include "ui/colour.h"
#include "ui/skin.h"

Skin skin;

namespace {

struct SkinKey {
    const char *name;
    // A pointer to member, so one loop can set any of the int fields; a new key needs just a row
    // in the table.
    int Skin::*field;
};

const SkinKey SKIN_KEYS[] = {
    {"black_color", &Skin::black_color},
    {"white_color", &Skin::white_color},
    {"grid_color", &Skin::grid_color},
    {"select_color", &Skin::select_color},
    {"valid_color", &Skin::valid_color},
    {"digit_color", &Skin::digit_color},
    {"letter_color", &Skin::letter_color},
    {"last_color", &Skin::last_color},
    {"draw_board", &Skin::draw_board},
    {"draw_grid", &Skin::draw_grid},
    {"menu_warning_color", &Skin::menu_warning_color},
    {"menu_select_color", &Skin::menu_select_color},
    {"menu_text_color", &Skin::menu_text_color},
    {"menu_black_color", &Skin::menu_black_color},
    {"menu_white_color", &Skin::menu_white_color},
    {"menu_red_color", &Skin::menu_red_color},
    {"menu_green_color", &Skin::menu_green_color},
    {"menu_note_color", &Skin::menu_note_color},
    {"menu_help_color", &Skin::menu_help_color},
    {"panel_color", &Skin::panel_color},
    {"panel_text_color", &Skin::panel_text_color},
    {"check_color", &Skin::check_color},
};

// Called once for each key=value line, so a key given twice ends with its later value. Key case is
// ignored, and an unknown key changes nothing. For example, 0xFF8000 is split into 255, 128 and 0
// for MapColour, while a plain 1 is stored as 1.
void StoreSkinValue(const char *key, const char *value, void *) {
    bool hex = false;
    const int number = ParseSettingNumber(value, &hex);
    // Hexadecimal values are colours 0xRRGGBB; decimal ones are stored as
    // they are (the switches, a raw pixel, or -1 for "leave unpainted").
    const int stored = hex ? MapColour((number >> 16) & 0xFF, (number >> 8) & 0xFF, number & 0xFF) : number;
    for (const SkinKey &k : SKIN_KEYS)
        if (strcasecmp(key, k.name) == 0) {
            skin.*k.field = stored;
            return;
        }
}

}  // namespace

void SetDefaultSkinColours() {
    skin.black_color = MapColour(144, 144, 144);
    skin.white_color = MapColour(224, 224, 224);
    skin.grid_color = MapColour(0, 0, 0);
    skin.select_color = MapColour(255, 255, 0);
    skin.valid_color = MapColour(208, 208, 0);
    skin.digit_color = MapColour(208, 208, 0);
    skin.letter_color = MapColour(208, 208, 0);
    skin.last_color = MapColour(80, 160, 208);
    skin.draw_board = 1;
    skin.draw_grid = 1;
    skin.menu_warning_color = MapColour(255, 0, 0);
    skin.menu_select_color = MapColour(0, 255, 255);
    skin.menu_text_color = MapColour(144, 144, 144);
    skin.menu_black_color = MapColour(0, 0, 0);
    skin.menu_white_color = MapColour(255, 255, 255);
    skin.menu_red_color = MapColour(255, 0, 0);
    skin.menu_green_color = MapColour(0, 255, 0);
    skin.menu_note_color = MapColour(255, 255, 0);
    skin.menu_help_color = MapColour(0, 255, 255);
    skin.panel_color = MapColour(32, 32, 32);
    skin.panel_text_color = MapColour(240, 240, 240);
    skin.check_color = MapColour(224, 64, 64);
}

void ReadSkinFrom(FILE *file) { ReadKeyValueLines(file, StoreSkinValue, nullptr); }

// Returns 0 even when neither file opens, and the colours then stay as they were.
int ReadSkinFile() {
    char path[192];
    // The longest name, 127 characters, makes a path of 144, which fits.
    snprintf(path, sizeof path, "./skins/%s/skin.cfg", appState.settings.skinName);
    FILE *file = fopen(path, "r");
    if (!file) file = fopen("./skins/default/skin.cfg", "r");
    if (!file) return 0;
    ReadSkinFrom(file);
    fclose(file);
    return 0;
}

int SelectSkin(const char *name) {
    if (strcasecmp(name, appState.settings.skinName) == 0) return 0;
    // The name must be stored before the read, because ReadSkinFile builds its path from the
    // settings.
    CopyField(appState.settings.skinName, sizeof appState.settings.skinName, name);
    ReadSkinFile();
    return 1;
}
