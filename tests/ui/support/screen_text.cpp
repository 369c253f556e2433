/*
 * Rebuilds the row bits of each character cell from the screen's pixels and looks for the
 * printable glyph with the same rows.
 */
#include "tests/ui/support/screen_text.h"

#include "ui/font.h"
#include "ui/screen.h"

std::string ScreenText(int x, int y, int n, int foreground) {
    std::string text;
    for (int k = 0; k < n; k++) {
        uint8_t rows[FONT_HEIGHT];
        for (int i = 0; i < FONT_HEIGHT; i++) {
            rows[i] = 0;
            // The leftmost column is bit 5, as in the font: ink in column 0 alone gives 0x20.
            for (int j = 0; j < FONT_WIDTH; j++)
                if (ScreenPixel(x + 6 * k + j, y + i) == foreground) rows[i] |= (uint8_t)(1 << (5 - j));
        }
        char found = '?';
        for (int code = 32; code < 127 && found == '?'; code++) {
            bool same = true;
            for (int i = 0; i < FONT_HEIGHT && same; i++) same = FONT_6X10[code * FONT_HEIGHT + i] == rows[i];
            if (same) found = (char)code;
        }
        text += found;
    }
    return text;
}
