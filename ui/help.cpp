/*
 * Loads a text file into heap copies of its lines and scrolls through them with the pad. ShowHelp
 * loads the text, then loops: draw from helpTop, wait for a press, move helpTop. The lines and the
 * position are globals, so a second visit opens where the last one ended.
 */
#include "ui/help.h"

#include <cstdio>
#include <cstring>

#include "platform/pad.h"
#include "ui/screen.h"
#include "ui/skin.h"

char *helpLines[HELP_LINES_MAX];
int helpCount = -1;
int helpTop = 0;

namespace {

constexpr uint32_t REPEAT_US = 150001;  // a held button acts again after this

void AddLine(const char *text) {
    if (helpCount < 0) helpCount = 0;
    helpLines[helpCount++] = strdup(text);
}

}  // namespace

void LoadHelp() {
    // An empty file leaves the count at 0, so the next visit tries to read it again.
    if (helpCount > 0) return;
    helpTop = 0;
    helpCount = 0;
    FILE *file = fopen("./help.txt", "r");
    if (!file) {
        AddLine("no help file found !");
        return;
    }
    char line[512];
    // A line of more than 511 characters comes back from fgets in pieces and fills several
    // entries.
    while (helpCount < HELP_LINES_MAX && fgets(line, sizeof line, file)) {
        line[strcspn(line, "\n")] = 0;
        line[strcspn(line, "\r")] = 0;
        AddLine(line);
    }
    fclose(file);
}

void DrawHelp() {
    DrawHelpBackground();
    for (int i = 0; i < HELP_PAGE; i++) {
        char text[HELP_WIDTH + 1] = "";
        const int index = helpTop + i;
        if (index >= 0 && index < helpCount && helpLines[index]) snprintf(text, sizeof text, "%s", helpLines[index]);
        PadText(text, HELP_WIDTH);
        DrawText(0, 10 * i, text, skin.menu_help_color);
    }
    DrawButtonHints("UP/DOWN line  LEFT/RIGHT page  SELECT back");
}

int ShowHelp() {
    WaitPadRelease();
    LoadHelp();
    uint32_t handled = 0, handledAt = 0;
    for (;;) {
        for (int i = 0; i < 2; i++) {
            DrawHelp();
            PresentScreen();
        }
        const PadState pad = WaitPadPress();
        const uint32_t word = pad.buttons;
        // A pad with no more events to give (tests only) leaves as PAD_ESC does.
        if (word == 0) return 1;
        if (word == handled && pad.timeUs - handledAt < REPEAT_US) {
            const uint32_t passed = pad.timeUs - handledAt;
            // Rounded up to whole milliseconds so that the wait does not end short: 50000 us after
            // the press gives 101 ms.
            WaitPadEvent((int)((REPEAT_US - passed + 999) / 1000));
            continue;
        }
        handled = word;
        handledAt = pad.timeUs;
        if (word & PAD_ESC) {
            WaitPadRelease();
            return 1;
        }
        if (word & PAD_UP) {
            if (helpTop > 0) helpTop--;
        } else if (word & PAD_DOWN) {
            if (helpTop + 1 < helpCount) helpTop++;
        } else if (word & PAD_LEFT) {
            helpTop = helpTop < HELP_PAGE + 1 ? 0 : helpTop - HELP_PAGE;
        } else if (word & PAD_RIGHT) {
            // With 50 lines the top goes from 0 to 23 and 46, then stops, because 46 + 24 is past
            // the end.
            if (helpTop + HELP_PAGE + 1 < helpCount) helpTop += HELP_PAGE;
        }
    }
}
