// Every text of both shipped skins against what it is drawn on, by the
// WCAG contrast ratio (at least 4.5:1), from the colours as the screen holds
// them: the panel fills, and over images the pixel of the text's area that
// comes closest to the text's colour. And the menu's selected item stands
// apart from every other item colour.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/ui/support/handheld.h"
#include "ui/app_state.h"
#include "ui/screen.h"
#include "ui/skin.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb OfPixel(int pixel) {
    Uint8 r, g, b;
    SDL_GetRGB((Uint32)pixel, Screen->format, &r, &g, &b);
    return {r, g, b};
}

double Luminance(const Rgb &c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(const Rgb &a, const Rgb &b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour of an image's pixel as the drawing code turns it into the
// screen's format (so with the screen's quantisation).
Rgb ImagePixel(SDL_Surface *image, int x, int y) {
    SDL_LockSurface(image);
    const Uint8 *p = (const Uint8 *)image->pixels + y * image->pitch + x * image->format->BytesPerPixel;
    Uint32 value = 0;
    switch (image->format->BytesPerPixel) {
        case 1: value = *p; break;
        case 2: value = *(const Uint16 *)p; break;
        case 3: value = p[0] | p[1] << 8 | p[2] << 16; break;
        default: value = *(const Uint32 *)p; break;
    }
    Uint8 r, g, b;
    SDL_GetRGB(value, image->format, &r, &g, &b);
    SDL_UnlockSurface(image);
    return OfPixel(MapColour(r, g, b));
}

struct Area {
    int x0, y0, x1, y1;  // inclusive
};

// The least contrast of a text colour over an area of an image (black where
// the skin has no image, as the screens draw it then).
double WorstOver(SDL_Surface *image, const Area &a, int text) {
    const Rgb t = OfPixel(text);
    if (!image) return Contrast(t, {0, 0, 0});
    double worst = 1e9;
    for (int y = a.y0; y <= a.y1 && y < image->h; y++)
        for (int x = a.x0; x <= a.x1 && x < image->w; x++)
            worst = std::min(worst, Contrast(t, ImagePixel(image, x, y)));
    return worst;
}

double Distance(int a, int b) {
    const Rgb p = OfPixel(a), q = OfPixel(b);
    return std::sqrt((p.r - q.r) * (p.r - q.r) + (p.g - q.g) * (p.g - q.g) + (p.b - q.b) * (p.b - q.b));
}

class ContrastTest : public ::testing::TestWithParam<const char *> {};

TEST_P(ContrastTest, EveryTextReadsOverItsBackground) {
    StartHandheld();
    SelectSkin(GetParam());
    LoadSkinImages();
    const struct {
        const char *what;
        int text, background;
    } solid[] = {
        {"column texts", skin.panel_text_color, skin.panel_color},
        {"status lines, banner headline, hint", skin.select_color, skin.panel_color},
        {"file letters on their cells", skin.letter_color, skin.panel_color},
    };
    for (const auto &k : solid) {
        const double c = Contrast(OfPixel(k.text), OfPixel(k.background));
        EXPECT_GE(c, 4.5) << GetParam() << ": " << k.what << " " << c;
    }
    const Area digits = {70, 0, 75, 239};
    // The menu's texts stay left of the title in the top right corner;
    // only the messages below it reach further right.
    const Area menuItems = {0, 15, 289, 229}, menuMessages = {140, 160, 399, 179};
    const Area whole = {0, 0, 399, 239};
    const struct {
        const char *what;
        SDL_Surface *image;
        Area area;
        int text;
    } over[] = {
        {"rank digits", skin.board, digits, skin.digit_color},
        {"menu items", skin.background, menuItems, skin.menu_text_color},
        {"selected menu item", skin.background, menuItems, skin.menu_select_color},
        {"Help item", skin.background, menuItems, skin.menu_green_color},
        {"Exit item", skin.background, menuItems, skin.menu_red_color},
        {"menu warnings", skin.background, menuMessages, skin.menu_warning_color},
        {"menu notes", skin.background, menuMessages, skin.menu_note_color},
        {"help text", skin.help, whole, skin.menu_help_color},
        {"browser entries and hints", skin.help, whole, skin.menu_text_color},
        {"selected browser entry", skin.help, whole, skin.menu_select_color},
        {"browser warnings", skin.help, whole, skin.menu_warning_color},
    };
    for (const auto &k : over) {
        const double c = WorstOver(k.image, k.area, k.text);
        EXPECT_GE(c, 4.5) << GetParam() << ": " << k.what << " " << c;
    }
    for (int other : {skin.menu_text_color, skin.menu_green_color, skin.menu_red_color})
        EXPECT_GE(Distance(skin.menu_select_color, other), 100.0) << GetParam() << ": the selection stands apart";
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, ContrastTest, ::testing::Values("default", "marble"));

}  // namespace
