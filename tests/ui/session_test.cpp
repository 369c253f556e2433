// quornpad as a whole, headless: a scripted session plays 1. e4 against the
// computer and its screens are compared pixel for pixel with the golden
// pictures in tests/ui/golden. After a change of look made on purpose:
//   QUORN_UPDATE_GOLDEN=1 build/release/quornpad_tests --gtest_filter='Session*'
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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
    // the first session left it, the board as it was (the message line and
    // the move list hidden, as the first session's last picture has them).
    WriteFile("again.txt",
              "press ALT\nrelease ALT\nwait 100\npress ESC\nwait 30\nrelease ESC\nwait 100\n"
              "press RIGHT\nwait 30\nrelease RIGHT\nwait 200\npress RIGHT\nwait 30\nrelease RIGHT\nwait 200\n"
              "press RIGHT\nwait 30\nrelease RIGHT\nwait 200\npress RIGHT\nwait 30\nrelease RIGHT\nwait 200\n"
              "press UP\nwait 30\nrelease UP\nwait 200\npress UP\nwait 30\nrelease UP\nwait 200\n"
              "press UP\nwait 30\nrelease UP\nwait 200\npress TAB\nwait 30\nrelease TAB\nwait 100\n"
              "shot resumed.png\nquit\n");
    ASSERT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=again.txt"), 0);
    EXPECT_EQ(ComparePictures("resumed.png", "panel.png"), "");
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

// A line longer than the reader takes is refused, not read as two lines; one
// just within the limit is read whole.
TEST(SessionTest, OverlongScriptLinesAreRefusedNamingFileAndLine) {
    ASSERT_NE(EnterRunDirectory(), "");
    const struct {
        std::string line;
        int status;
    } cases[] = {
        {"wait 10" + std::string(1016, ' '), 0},         // 1023 characters
        {"wait 10" + std::string(1017, ' '), 1},         // 1024
        {"# " + std::string(5000, 'x'), 1},              // a comment too
        {"shot " + std::string(1100, 'a') + ".png", 1},  // its end would have been a second line
    };
    for (const auto &k : cases) {
        WriteFile("session.txt", "wait 10\n" + k.line + "\nquit\n");
        std::string output;
        EXPECT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt", &output), k.status)
            << k.line.size() << ": " << output;
        if (k.status) {
            EXPECT_NE(output.find("session.txt:2"), std::string::npos) << output;
        }
    }
}

// A session is run for its pictures: a shot that cannot be written ends it
// with status 1 and a message, and the shots before it are there.
TEST(SessionTest, FailedShotEndsTheSessionWithStatusOne) {
    for (const char *target : {"no/such/folder/a.png", "/dev/full"}) {
        ASSERT_NE(EnterRunDirectory(), "");
        WriteFile("session.txt", std::string("shot first.png\nwait 10\nshot ") + target + "\nshot last.png\n");
        std::string output;
        EXPECT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt", &output), 1) << target;
        EXPECT_NE(output.find("session.txt:3"), std::string::npos) << output;
        EXPECT_NE(output.find(target), std::string::npos) << output;
        EXPECT_EQ(access("first.png", F_OK), 0);
        EXPECT_NE(access("last.png", F_OK), 0) << "nothing runs after the failed shot";
    }
}

TEST(SessionTest, ScriptEndingWithoutQuitEndsNormally) {
    ASSERT_NE(EnterRunDirectory(), "");
    WriteFile("session.txt", "press ALT\nrelease ALT\nwait 10\nshot end.png\n");
    EXPECT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt"), 0);
    std::ifstream shot("end.png");
    EXPECT_TRUE(shot.good());
}

// The search looks at the pad and at the quit signals at its clock checks,
// so a signal that comes while the computer thinks deeply ends the session
// at once, as the menu's exit does: the picture taken after the search is
// never made. The shot inside the search is taken at its first look at the
// pad, which shows that it is thinking.
TEST(SessionTest, QuitSignalsEndTheSessionWhileTheComputerThinks) {
    const std::string script = std::string(SESSION).substr(0, std::string(SESSION).find("wait 30\nrelease ALT\nwait 500")) +
                               "wait 30\nrelease ALT\nshot thinking.png\nwait 100\nshot after.png\nquit\n";
    for (int signal : {SIGTERM, SIGINT}) {
        ASSERT_NE(EnterRunDirectory(), "");
        WriteFile("quornpad.cfg", "chess_search_depth=11\nchess_book=0\n");
        WriteFile("session.txt", script);
        const int pid = StartQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt");
        ASSERT_GT(pid, 0);
        bool thinking = false;
        for (int i = 0; i < 6000 && !thinking; i++) {
            thinking = access("thinking.png", F_OK) == 0;
            if (!thinking) usleep(10000);
        }
        EXPECT_TRUE(thinking) << "the search never looked at the pad";
        kill(pid, signal);
        EXPECT_EQ(WaitForQuornpad(pid, 60), 0) << "signal " << signal;
        EXPECT_NE(access("after.png", F_OK), 0) << "the search ran on after signal " << signal;
    }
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

// A piece image cut short in the chosen skin: the start names it and goes
// on with the default skin's piece instead of ending without a word.
TEST(SessionTest, UndecodablePieceImageAtStartUpIsNamedAndReplaced) {
    ASSERT_NE(EnterRunDirectory(), "");
    ASSERT_EQ(system("mkdir -p skins/cut && head -c 200 skins/default/kdl29.png > skins/cut/kdl29.png"), 0);
    WriteFile("quornpad.cfg", "skin_name=cut\n");
    WriteFile("session.txt", "press ALT\nrelease ALT\nwait 100\nquit\n");
    std::string output;
    EXPECT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt", &output), 0) << output;
    EXPECT_NE(output.find("skins/cut/kdl29.png"), std::string::npos) << output;
}

TEST(SessionTest, WithoutADisplayItSaysHowToRunHeadless) {
    ASSERT_NE(EnterRunDirectory(), "");
    std::string output;
    EXPECT_EQ(RunQuornpad("env -u DISPLAY SDL_VIDEODRIVER=x11", &output), 1);
    EXPECT_NE(output.find("SDL_VIDEODRIVER=dummy"), std::string::npos) << output;
}

}  // namespace
