// The game screen as a player sees it, from scripted sessions of quornpad
// itself: the first move marked, check, the ends of a game with their
// banners, a resignation, the promotion picker, a hint, the thinking sign,
// both skins and both orientations. Every screen is a golden picture
// (QUORN_UPDATE_GOLDEN=1 ... --gtest_filter='Session*' remakes them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/support/menu_support.h"
#include "tests/ui/support/session.h"

namespace {

// One press of the buttons named, then their release; `times` over, 230 ms
// apart so that the same button again is never taken for a held one.
std::string Tap(const std::string &names, int times = 1) {
    std::string text;
    for (int i = 0; i < times; i++) text += "press " + names + "\nwait 30\nrelease " + names + "\nwait 200\n";
    return text;
}

// The splash, then the menu the program opens on ("Back to game").
const std::string OPEN = Tap("ALT");
// From the menu: "Load game" two items up, the browser's one file, the note.
// The menu opens on "Load game" afterwards: the selection stays.
const std::string LOAD = Tap("UP", 2) + Tap("ALT") + Tap("DOWN") + Tap("ALT") + "wait 1200\n";
const std::string LEAVE_MENU = Tap("ESC");
// The cursor from a1 to a square of the board, white at the bottom.
std::string CursorTo(int column, int rowsUp) { return Tap("RIGHT", column) + Tap("UP", rowsUp); }

// Events that change nothing: the search works off one at each of its looks
// at the pad (every 1024 nodes), and the script's clock stands still while
// it thinks, so these let the search get some way before a picture.
std::string Releases(int n) {
    std::string text;
    for (int i = 0; i < n; i++) text += "release UP\n";
    return text;
}

struct GameSession {
    const char *name;
    const char *settings;  // quornpad.cfg
    const char *game;      // save/game.pgn, or null
    std::string script;
    std::vector<const char *> shots;
};

std::vector<GameSession> Sessions() {
    const char *twoPlayers = "chess_game_mode=1\nchess_book=0\n";
    return {
        {"the computer's first move, playing Black with Black at the bottom",
         "chess_player_color=1\nchess_side_color=1\nchess_search_depth=2\nchess_book=0\n",
         nullptr,
         OPEN + LEAVE_MENU + "wait 300\nshot first_move_black.png\n",
         {"first_move_black.png"}},
        {"check", twoPlayers, "1. e4 e5 2. Qh5 Nc6 3. Qxf7+ *\n", OPEN + LOAD + "shot check.png\n", {"check.png"}},
        {"mate, then a selection on the finished board",
         twoPlayers,
         "1. f3 e5 2. g4 Qh4# *\n",
         OPEN + LOAD + Tap("ALT") + "shot mate.png\n",
         {"mate.png"}},
        {"stalemate",
         twoPlayers,
         "1. e3 a5 2. Qh5 Ra6 3. Qxa5 h5 4. h4 Rah6 5. Qxc7 f6 6. Qxd7+ Kf7 7. Qxb7 Qd3 8. Qxb8 Qh7 9. Qxc8 Kg6 "
         "10. Qe6 *\n",
         OPEN + LOAD + "shot stalemate.png\n",
         {"stalemate.png"}},
        {"repetition",
         twoPlayers,
         "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 *\n",
         OPEN + LOAD + "shot repetition.png\n",
         {"repetition.png"}},
        {"resignation from the menu",
         "chess_search_depth=1\nchess_book=0\n",
         "1. e4 e5 2. Nf3 Nc6 *\n",
         OPEN + LOAD + Tap("ESC") + Tap("UP") + Tap("ALT", 2) + "shot resign_banner.png\n",
         {"resign_banner.png"}},
        {"the promotion picker, a knight chosen, and the computer's reply",
         "chess_search_depth=1\nchess_book=0\n",
         "1. e4 f5 2. exf5 e6 3. fxe6 Qh4 4. e7 Kf7 *\n",
         OPEN + LOAD + CursorTo(4, 6) + Tap("ALT") + Tap("UP") + Tap("ALT") + "shot promotion_picker.png\n" +
             Tap("DOWN", 3) + "shot promotion_knight.png\n" + Tap("ALT") + "wait 300\nshot promotion_played.png\n" +
             "# Save game, one item below Load game, appended to the loaded file (B)\n" + Tap("ESC") + Tap("DOWN") +
             Tap("ALT") + Tap("ALT") + "wait 1200\n",
         {"promotion_picker.png", "promotion_knight.png", "promotion_played.png"}},
        {"a hint",
         "chess_search_depth=2\nchess_book=0\n",
         nullptr,
         OPEN + LEAVE_MENU + Tap("ENTER") + "wait 3000\nshot hint.png\n",
         {"hint.png"}},
        {"the thinking sign, shot while the computer thinks",
         "chess_search_depth=9\nchess_book=0\n",
         nullptr,
         OPEN + LEAVE_MENU + CursorTo(4, 1) + Tap("ALT") + Tap("UP", 2) +
             "press ALT\nwait 30\nrelease ALT\n" + Releases(40) + "shot thinking.png\n",
         {"thinking.png"}},
        {"marble: check, and the menu's skin preview",
         "chess_game_mode=1\nchess_book=0\nskin_name=marble\n",
         "1. e4 e5 2. Qh5 Nc6 3. Qxf7+ *\n",
         OPEN + LOAD + "shot marble_check.png\n" + Tap("ESC") + Tap("UP", 6) + "shot marble_menu.png\n",
         {"marble_check.png", "marble_menu.png"}},
    };
}

TEST(SessionOfTheGameScreen, MatchesTheGoldenScreens) {
    for (const GameSession &k : Sessions()) {
        ASSERT_NE(EnterRunDirectory(), "");
        WriteFile("quornpad.cfg", k.settings);
        if (k.game) WriteFile("save/game.pgn", std::string("[Event \"test\"]\n\n") + k.game);
        WriteFile("session.txt", k.script + "quit\n");
        std::string output;
        ASSERT_EQ(RunQuornpad("SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT=session.txt", &output), 0) << k.name << output;
        for (const char *shot : k.shots) EXPECT_EQ(CompareWithGolden(shot), "") << k.name << ": " << shot;
        if (std::string(k.name).find("promotion") != std::string::npos) {
            // The engine took the knight: the record says so.
            const std::string saved = ReadTextFile("save/game.pgn");
            EXPECT_NE(saved.find("5. e8=N"), std::string::npos) << saved;
        }
    }
}

}  // namespace
