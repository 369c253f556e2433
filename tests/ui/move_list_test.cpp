// The move list of the game screen and of its own page against the engine's
// own notation: a long game with castling, en passant, promotions, checks
// and a mate, replayed move by move to learn what the engine calls each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands/dispatch.h"
#include "commands/game_commands.h"
#include "engine/host.h"
#include "engine/makemove.h"
#include "engine/notation.h"
#include "engine/position.h"
#include "engine/search.h"
#include "tests/ui/support/handheld.h"
#include "tests/ui/support/screen_text.h"
#include "ui/app_state.h"
#include "ui/game_screen.h"
#include "ui/screen.h"
#include "ui/skin.h"

namespace {

void Play(const char *move) {
    snprintf(inputstr, sizeof inputstr, "%s", move);
    ASSERT_EQ(parse_input(), 0) << move;
    ASSERT_STRNE(lastComment, "") << move;
    ASSERT_EQ(std::string(lastComment).find("Illegal"), std::string::npos) << move;
}

// The list as a reader writes it: "12. Nxe5+ Qe7", and where that is wider
// than the column, the black move on a line of its own under the white one.
std::vector<std::string> ExpectedLines(const std::vector<std::string> &san) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < san.size(); i += 2) {
        const std::string number = std::to_string(i / 2 + 1) + ". ";
        const std::string white = number + san[i];
        if (i + 1 >= san.size()) {
            lines.push_back(white);
        } else if (white.size() + 1 + san[i + 1].size() <= 13) {
            lines.push_back(white + " " + san[i + 1]);
        } else {
            lines.push_back(white);
            lines.push_back(std::string(number.size(), ' ') + san[i + 1]);
        }
    }
    return lines;
}

std::string Padded(std::string text, size_t n) {
    text.resize(n, ' ');
    return text;
}

// A game the engine once played against itself after an opening set by
// hand: castling on both wings, an en-passant capture, two promotions (one
// to a rook), checks, and mate at move 66. Kept as moves, not played afresh,
// so that the list is tested on the same long game whatever the search now
// chooses.
const char *const GAME[] = {
    "e2e4", "g8f6", "e4e5", "d7d5", "e5d6", "e7d6", "d2d4", "f8e7", "b1c3", "e8g8",
    "c1f4", "b8c6", "d1d2", "c8e6", "e1c1", "a7a6", "d4d5", "e6g4", "f2f3", "c6e5",
    "f3g4", "f6g4", "h2h3", "g4f6", "d2e3", "f6h5", "g2g3", "f8e8", "c1b1", "e7f6",
    "c3e4", "e5g6", "g1e2", "h5f4", "g3f4", "c7c5", "f4f5", "g6h4", "e3f4", "b7b5",
    "h1g1", "f6e5", "f4f2", "e5d4", "d1d4", "c5d4", "g1g4", "e8e5", "g4h4", "e5f5",
    "f2f5", "d8h4", "e4d6", "h4e1", "e2c1", "e1e7", "d6e4", "g7g6", "f5f4", "f7f5",
    "e4g5", "e7e3", "f4h4", "h7h5", "g5e6", "e3e5", "c1d3", "e5h8", "d5d6", "h8h7",
    "d3c5", "h7h8", "d6d7", "g8h7", "d7d8r", "a8d8", "h4e7", "h7h6", "e7g5", "h6h7",
    "g5d8", "h8d8", "e6d8", "h7g7", "c5a6", "d4d3", "c2d3", "g7f6", "d3d4", "f5f4",
    "f1b5", "f6e7", "d8c6", "e7d6", "h3h4", "f4f3", "a6c5", "d6d5", "b1c2", "f3f2",
    "c2c3", "d5d6", "c5e4", "d6c7", "c6e5", "c7b6", "a2a4", "b6b7", "e5g6", "b7b8",
    "e4f2", "b8b7", "g6f4", "b7c7", "f4h5", "c7d6", "h5f4", "d6c7", "h4h5", "c7d6",
    "h5h6", "d6c7", "h6h7", "c7c8", "h7h8q", "c8b7", "h8d8", "b7a7", "d8c7", "a7a8",
    "b5c6",
};

TEST(MoveListTest, LongGameInTheEnginesOwnNotation) {
    StartHandheld();
    appState.settings.gameMode = 1;
    for (const char *m : GAME) Play(m);
    ASSERT_GE(gameCount + 1, 120) << "a game of 60 moves and more";
    ASSERT_EQ(JudgeBoard(), BOARD_MATE);
    std::vector<std::string> coordinates;
    for (int k = 0; k <= gameCount; k++) coordinates.push_back(MoveToCoordinates(gameHistory[k].move));

    // The engine's notation for each move, met afresh in a replay.
    NewCommand();
    std::vector<std::string> san;
    bool enPassant = false, castledLong = false, promoted = false;
    for (const std::string &c : coordinates) {
        const MoveEntry *entry = ParseMove(c.c_str());
        ASSERT_NE(entry, nullptr) << c;
        MoveCode m = entry->move;
        MoveToNotation(m, 1);
        san.push_back(notationText);
        enPassant |= (m & MOVE_EP) != 0;
        castledLong |= san.back() == "O-O-O";
        promoted |= MovePromotion(m) != 0;
        ApplyMove(pos.sideToMove, &m);
    }
    EXPECT_TRUE(enPassant && castledLong && promoted);
    int checks = 0;
    for (const std::string &s : san) checks += s.back() == '+';
    EXPECT_GT(checks, 3);
    EXPECT_EQ(san.back().back(), '#') << "the game ends in mate";

    const std::vector<std::string> expected = ExpectedLines(san);
    static MoveListLine lines[HISTORY_SIZE];
    const int n = BuildMoveList(lines, HISTORY_SIZE);
    ASSERT_EQ(n, (int)expected.size());
    for (int i = 0; i < n; i++) EXPECT_EQ(lines[i].text, expected[i]) << i;

    // The column beside the board: the latest lines, as the screen shows them.
    showStatusPanel = 1;
    DrawGameScreen();
    const int shown = n < MOVE_LINES_SHOWN ? n : MOVE_LINES_SHOWN;
    for (int i = 0; i < shown; i++)
        EXPECT_EQ(ScreenText(322, 15 + 10 * i, 13, skin.panel_text_color), Padded(expected[n - shown + i], 13)) << i;

    // The page of its own opens on the latest moves; LEFT goes a page back,
    // up to the first one, which holds the first 66 lines, 22 a column.
    const int pages = (n + 65) / 66;
    ASSERT_GE(pages, 2);
    for (int back = 0; back < pages + 1; back++) {
        std::vector<TimedKey> keys;
        for (int k = 0; k < back; k++)
            for (const TimedKey &t : Tap(PAD_LEFT, 10 + 230 * k)) keys.push_back(t);
        UseTestPad(keys);
        ShowMoveList();
        const int page = back < pages ? pages - 1 - back : 0;
        char title[64];
        snprintf(title, sizeof title, "Moves of the game, page %d of %d", page + 1, pages);
        EXPECT_EQ(ScreenText(0, 0, (int)strlen(title), skin.menu_help_color), title);
        for (int k = 0; k < 66 && page * 66 + k < n; k++)
            EXPECT_EQ(ScreenText(6 + 132 * (k / 22), 10 + 10 * (k % 22), 13, skin.menu_help_color),
                      Padded(expected[page * 66 + k], 13))
                << "page " << page << " line " << k;
    }
}

// A record that begins with Black's move (a set-up position) numbers it as
// the first move's second half.
TEST(MoveListTest, BlackToMoveFirst) {
    StartHandheld();
    appState.settings.gameMode = 1;
    snprintf(inputstr, sizeof inputstr, "setboard 4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    ASSERT_EQ(parse_input(), 0);
    Play("e8d7");
    Play("e2e4");
    Play("d7e6");
    static MoveListLine lines[8];
    ASSERT_EQ(BuildMoveList(lines, 8), 2);
    EXPECT_STREQ(lines[0].text, "1. ... Kd7");
    EXPECT_STREQ(lines[1].text, "2. e4 Ke6");
}

}  // namespace
