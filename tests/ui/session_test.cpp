// quornpad as a whole, headless: a scripted session plays 1. e4 against the
// computer and its screens are compared pixel for pixel with the golden
// pictures in tests/ui/golden. After a change of look made on purpose:
//   QUORN_UPDATE_GOLDEN=1 build/release/quornpad_tests --gtest_filter='Session*'
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/pgn_extract.h"
#include "tests/ui/support/handheld.h"
#include "tests/ui/support/menu_support.h"
#include "tests/ui/support/session.h"

namespace {

// The cursor walks from a1 to e2, picks the pawn, goes up two rows and puts
// it there. Taps are 230 ms apart: the same button again within 200 ms
// would be taken for a held one.
const char SESSION[] =
    "# leave the splash screen, then the menu the program opens on\n"
    "press ALT\nrelease ALT\nwait 100\n"
    "press ESC\nwait 30\nrelease ESC\nwait 100\n"
    "shot start.png\n"
    "press RIGHT\nwait 30\nrelease RIGHT\nwait 200\n"
    "press RIGHT\nwait 30\nrelease RIGHT\nwait 200\n"
    "press RIGHT\nwait 30\nrelease RIGHT\nwait 200\n"
    "press RIGHT\nwait 30\nrelease RIGHT\nwait 200\n"
    "press UP\nwait 30\nrelease UP\nwait 200\n"
    "press ALT\nwait 30\nrelease ALT\nwait 200\n"
    "shot chosen.png\n"
    "press UP\nwait 30\nrelease UP\nwait 200\n"
    "press UP\nwait 30\nrelease UP\nwait 200\n"
    "press ALT   # e2e4, and the computer answers\n"
    "wait 30\nrelease ALT\nwait 500\n"
    "shot reply.png\n"
    "press TAB\nwait 30\nrelease TAB\nwait 100\n"
    "shot panel.png\n"
    "quit\n";

TEST(SessionTest, PlaysE4AgainstTheComputerAndMatchesTheGoldenScreens) {
    ASSERT_NE(EnterRunDirectory(), "");
    WriteFile("quornpad.cfg", "chess_search_depth=2\n");
    WriteFile("session.txt", SESSION);
    std::string output;
    ASSERT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt", &output), 0) << output;
    for (const char *shot : {"start.png", "chosen.png", "reply.png", "panel.png"})
        EXPECT_EQ(CompareWithGolden(shot), "") << shot;
}

// The virtual clock moves only with the program's reads of the pad, so the
// same session gives the same pictures again, however busy the machine.
TEST(SessionTest, ScriptsPlayTheSameEveryTime) {
    ASSERT_NE(EnterRunDirectory(), "");
    WriteFile("quornpad.cfg", "chess_search_depth=2\n");
    WriteFile("session.txt", SESSION);
    ASSERT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt"), 0);
    // The second run starts as the first did, not from the game it kept.
    ASSERT_EQ(system("mv reply.png first.png && rm save/.resume.pgn"), 0);
    ASSERT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt"), 0);
    EXPECT_EQ(ComparePictures("reply.png", "first.png"), "");
}

// A game in progress survives leaving: the next start goes on with the same
// position and history, and says so.
TEST(SessionTest, GameInProgressIsResumedAtTheNextStart) {
    ASSERT_NE(EnterRunDirectory(), "");
    WriteFile("quornpad.cfg", "chess_search_depth=2\n");
    WriteFile("session.txt", SESSION);
    ASSERT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt"), 0);
    const Extracted kept = ExtractGames("save/.resume.pgn");
    EXPECT_EQ(kept.complaints, "");
    ASSERT_EQ(kept.games.size(), 1u);
    ASSERT_EQ(kept.games[0].moves.size(), 2u);
    EXPECT_EQ(kept.games[0].moves[0], "e2e4");
    EXPECT_EQ(kept.games[0].marker, "*");
    // The second start: past the splash and the menu, the cursor to e4 as
    // the first session left it, the board as it was.
    WriteFile("again.txt",
              "press ALT\nrelease ALT\nwait 100\npress ESC\nwait 30\nrelease ESC\nwait 100\n"
              "press RIGHT\nwait 30\nrelease RIGHT\nwait 200\npress RIGHT\nwait 30\nrelease RIGHT\nwait 200\n"
              "press RIGHT\nwait 30\nrelease RIGHT\nwait 200\npress RIGHT\nwait 30\nrelease RIGHT\nwait 200\n"
              "press UP\nwait 30\nrelease UP\nwait 200\npress UP\nwait 30\nrelease UP\nwait 200\n"
              "press UP\nwait 30\nrelease UP\nwait 200\nshot resumed.png\nquit\n");
    ASSERT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=again.txt"), 0);
    EXPECT_EQ(ComparePictures("resumed.png", "reply.png"), "");
    const Extracted again = ExtractGames("save/.resume.pgn");
    ASSERT_EQ(again.games.size(), 1u);
    EXPECT_EQ(again.games[0].moves, kept.games[0].moves);
}

TEST(SessionTest, BadScriptLineEndsTheProgramNamingIt) {
    ASSERT_NE(EnterRunDirectory(), "");
    for (const char *line : {"press JUMP", "wait soon", "wait -5", "shot", "dance", "release", "quit now"}) {
        WriteFile("session.txt", std::string("# first\n\nwait 10\n") + line + "\n");
        std::string output;
        EXPECT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt", &output), 1) << line;
        EXPECT_NE(output.find("session.txt:4"), std::string::npos) << output;
        EXPECT_NE(output.find(line), std::string::npos) << output;
    }
}

TEST(SessionTest, ScriptEndingWithoutQuitEndsNormally) {
    ASSERT_NE(EnterRunDirectory(), "");
    WriteFile("session.txt", "press ALT\nrelease ALT\nwait 10\nshot end.png\n");
    EXPECT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt"), 0);
    std::ifstream shot("end.png");
    EXPECT_TRUE(shot.good());
}

TEST(SessionTest, MissingPieceImageEndsWithStatusOneNamingIt) {
    ASSERT_NE(EnterRunDirectory(), "");
    ASSERT_EQ(system("rm skins/default/nll29.png"), 0);
    WriteFile("session.txt", "quit\n");
    std::string output;
    EXPECT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt", &output), 1);
    EXPECT_NE(output.find("skins/default/nll29.png"), std::string::npos) << output;
}

// What a program killed while writing a game or a book left behind is gone
// after the next start; the games stay.
TEST(SessionTest, StartUpRemovesStaleTemporaryFiles) {
    ASSERT_NE(EnterRunDirectory(), "");
    ASSERT_EQ(system("touch save/.game.pgn-a1B2c3.tmp .book.dat-x9Y8z7.tmp save/game.pgn"), 0);
    WriteFile("session.txt", "quit\n");
    ASSERT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt"), 0);
    EXPECT_FALSE(FileExists("save/.game.pgn-a1B2c3.tmp"));
    EXPECT_FALSE(FileExists(".book.dat-x9Y8z7.tmp"));
    EXPECT_TRUE(FileExists("save/game.pgn"));
}

TEST(SessionTest, WithoutADisplayItSaysHowToRunHeadless) {
    ASSERT_NE(EnterRunDirectory(), "");
    std::string output;
    EXPECT_EQ(RunQuornpad("env -u DISPLAY SDL_VIDEODRIVER=x11", &output), 1);
    EXPECT_NE(output.find("SDL_VIDEODRIVER=dummy"), std::string::npos) << output;
}

}  // namespace
