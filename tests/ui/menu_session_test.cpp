// quornpad as a whole through its menu, headless: settings, the file name
// typed on the keyboard, a new game against the computer, a move and the
// reply, saving, the browser and loading, resigning, a screenshot, the help
// and the confirmed exit. The screens on the way are golden pictures
// (QUORN_UPDATE_GOLDEN=1 ... --gtest_filter='Session*' remakes them).
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/support/menu_support.h"
#include "tests/ui/support/session.h"

namespace {

// One press of the buttons named, then their release; `times` over. Taps
// come 230 ms apart, so the same button again is never taken for a held one.
std::string Tap(const std::string &names, int times = 1) {
    std::string text;
    for (int i = 0; i < times; i++) text += "press " + names + "\nwait 30\nrelease " + names + "\nwait 200\n";
    return text;
}

// The menu opens on "Back to game" (item 16).
std::string Session() {
    return "# the splash, then the menu the program opens on\n" + Tap("ALT") +
           "# search depth 1 and no book, so the computer's reply is always the same\n" + Tap("UP", 10) + Tap("RIGHT") +
           Tap("DOWN") + Tap("LEFT") + "shot menu.png\n" +
           "# the file name on the keyboard: emptied among the digits, then 'ab'\n" + Tap("UP", 7) + Tap("ENTER") +
           Tap("TAB") + "press LEFT\npress ALT\nwait 30\nrelease ALT LEFT\nwait 200\n" + Tap("TAB") +
           "press UP LEFT\npress SHIFT\nwait 30\nrelease SHIFT\nwait 200\n"
           "press ALT\nwait 30\nrelease ALT LEFT UP\nwait 200\n" +
           "shot keyboard.png\n" + Tap("ESC") + "# New game (item 12), then e2e4 from the cursor's a1\n" +
           Tap("DOWN", 12) + Tap("ALT") + Tap("RIGHT", 4) + Tap("UP") + Tap("ALT") + Tap("UP", 2) + Tap("ALT") +
           "wait 500\nshot board.png\n" + "# Save game (item 15)\n" + Tap("ESC") + Tap("DOWN", 3) + Tap("ALT") +
           "wait 1200\n" + "# Load game (item 14): the browser, the saved file\n" + Tap("ESC") + Tap("UP") +
           Tap("ALT") + Tap("DOWN") + "shot browser.png\n" + Tap("ALT") + "wait 1200\n" +
           "# Resign game (item 13), confirmed with B, then Save Screenshot (item 10)\n" + Tap("ESC") + Tap("UP") +
           Tap("ALT") + Tap("ALT") + Tap("ESC") + Tap("UP", 3) + Tap("ALT") + "wait 300\n" + "# Help (item 11), a page on\n" + Tap("ESC") +
           Tap("DOWN") + Tap("ALT") + Tap("RIGHT") + "shot help.png\n" + Tap("ESC") +
           "# Exit (item 19), confirmed with B\n" + Tap("DOWN", 8) + Tap("ALT") + Tap("ALT") +
           "# not reached: the program has ended\nshot after.png\n";
}

TEST(SessionThroughTheMenu, PlaysSavesLoadsResignsAndLeaves) {
    ASSERT_NE(EnterRunDirectory(), "");
    WriteFile("session.txt", Session());
    std::string output;
    ASSERT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt", &output), 0) << output;
    EXPECT_FALSE(FileExists("after.png")) << "the confirmed exit ended the program";
    EXPECT_FALSE(FileExists("save/.resume.pgn")) << "a resigned game is not kept to go on with";
    const std::string saved = ReadTextFile("save/ab.pgn");
    // The move the computer answers with is its own: the game holds e4, one
    // reply and no result.
    const size_t e4 = saved.find("\n1. e4 ");
    ASSERT_NE(e4, std::string::npos) << saved;
    const size_t reply = e4 + 7, end = saved.find(' ', reply);
    ASSERT_NE(end, std::string::npos) << saved;
    EXPECT_GE(end - reply, 2u) << saved;
    EXPECT_NE(std::string("KQRBNabcdefgh").find(saved[reply]), std::string::npos) << saved;
    EXPECT_EQ(saved.compare(end, 3, " *\n"), 0) << saved;
    EXPECT_TRUE(FileExists("scr/screenshot_0.png"));
    EXPECT_FALSE(FileExists("scr/screenshot_1.png"));
    for (const char *shot : {"menu.png", "keyboard.png", "board.png", "browser.png", "help.png"})
        EXPECT_EQ(CompareWithGolden(shot), "") << shot;
    // The screenshot is of the resigned game's board, with the loaded moves.
    ASSERT_EQ(system("cp scr/screenshot_0.png resigned.png"), 0);
    EXPECT_EQ(CompareWithGolden("resigned.png"), "");
}

}  // namespace
