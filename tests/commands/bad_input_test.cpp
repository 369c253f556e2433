// Input a user or an interface can send that must never crash, hang or
// corrupt the game: each line gets its clear answer, leaves the position and
// the clocks as they were, and the next command works.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/evaluate.h"
#include "engine/hashtable.h"
#include "engine/host.h"
#include "engine/perft.h"
#include "engine/position.h"
#include "engine/search.h"
#include "records/epd.h"
#include "tests/support/engine_settings.h"
#include "tests/support/test_util.h"

namespace {

// Everything the commands may change besides the position.
struct Settings {
    float timeLeft[2];
    int movesToGo[2];
    int tcMoves;
    float tcMinutes;
    float tcIncrement;
    int suddenDeath;
    float searchTime;
    int searchDepth;
    int32_t flags;
    int computerSide;
    int hashSize;
    int setupHalfmoveClock;
};

Settings TakeSettings() {
    Settings s;
    memset(&s, 0, sizeof s);
    memcpy(s.timeLeft, timeLeft, sizeof s.timeLeft);
    memcpy(s.movesToGo, movesToGo, sizeof s.movesToGo);
    s.tcMoves = tcMoves;
    s.tcMinutes = tcMinutes;
    s.tcIncrement = tcIncrement;
    s.suddenDeath = suddenDeath;
    s.searchTime = searchTime;
    s.searchDepth = searchDepth;
    s.flags = EngineFlags;
    s.computerSide = computerSide;
    s.hashSize = hashSize;
    s.setupHalfmoveClock = setupHalfmoveClock;
    return s;
}

bool operator==(const Settings &a, const Settings &b) { return memcmp(&a, &b, sizeof a) == 0; }

class BadInput : public EngineSettingsTest {
  protected:
    void TearDown() override {
        tcMoves = suddenDeath = 0;
        tcMinutes = tcIncrement = 0;
        timeLeft[0] = timeLeft[1] = 0;
        movesToGo[0] = movesToGo[1] = 0;
        NewGame();
        StartHistoryHere();
        EngineSettingsTest::TearDown();
    }
};

// Runs one line through the dispatcher; what it printed.
std::string Line(const std::string &line, int *result = nullptr) {
    snprintf(inputstr, sizeof inputstr, "%s", line.c_str());
    testing::internal::CaptureStdout();
    const int r = parse_input();
    if (result) *result = r;
    return testing::internal::GetCapturedStdout();
}

const char *const ILLEGAL = "tellusererror Illegal position\n";
const char *const PROMOTIONS = "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";

struct BadCase {
    std::vector<std::string> before;  // lines that lead to the position
    std::string line;
    std::string answer;  // "" for the bad-number reply to the line itself
};

const BadCase CASES[] = {
    // The side to move flips only when the other king is not left in check.
    {{"force", "e2e4", "f7f6", "d1h5"}, "white", ILLEGAL},
    {{std::string("setboard ") + PROMOTIONS}, "black", ILLEGAL},
    // Move counts beyond 0..10000 would wrap the clock's counters.
    {{"force", "e2e4", "e7e5"}, "level -2147483648 5 0", ""},
    {{}, "level 2147483647 5 0", ""},
    {{}, "level -2147483648 0.01 0", ""},
    {{}, "level 10001 5 0", ""},
    {{}, "level x 5 0", ""},
    // Times that are no times, or absurd ones.
    {{}, "level 40 nan 0", ""},
    {{}, "level 40 inf 0", ""},
    {{}, "level 40 1e39 0", ""},
    {{}, "level 40 -5 0", ""},
    {{}, "level 40 10081 0", ""},
    {{}, "level 40 5:60 0", ""},
    {{}, "level 40 10080:30 0", ""},
    {{}, "level 40 00000000000000000000000001:00 0", ""},
    {{}, "level 40 5:x 0", ""},
    {{}, "level 40 :30 0", ""},
    {{}, "level 40 5 nan", ""},
    {{}, "level 40 5 -1", ""},
    {{}, "level 0 0 99999999999", ""},
    {{}, "level 40 5 0x", ""},
    {{}, "st 99999999999999999999", ""},
    {{}, "st abc", ""},
    {{}, "st -1", ""},
    {{}, "st 1.5", ""},
    {{}, "time 99999999999999999999", ""},
    {{}, "time 12x", ""},
    {{}, "depth abc", ""},
    {{}, "depth 99999999999", ""},
    {{}, "hashsize 99999999999999999999", "Hashsize out of Range or Invalid\n"},
    // Boards that are not FEN.
    {{}, "setboard rnbqkbnr/ppppXppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", ILLEGAL},
    {{}, "setboard rnbqkbnr/pppppppp/0/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", ILLEGAL},
    {{}, "setboard k/8/8/8/8/8/8/K w - - 0 1", ILLEGAL},
    {{}, "setboard 4k3/8/4K3 w - - 0 1", ILLEGAL},
    {{}, "setboard 4k3/8/8/8/8/8/8/4K3/ w - - 0 1", ILLEGAL},
    {{}, "setboard 4k3/8/8/8/8/8/8/4K3 w - - 0 x", ILLEGAL},
    {{}, "setboard 4k3/8/8/8/8/8/8/4K3 w - - 5", ILLEGAL},
    {{}, "setboard 4k3/8/8/8/8/8/8/4K3 w - - -1 1", ILLEGAL},
    {{}, "setboard 4k3/8/8/8/8/8/8/4K3 w - -x", ILLEGAL},
    // Positions no game can reach.
    {{}, "setboard qqqqkqqq/qqqqqqqq/8/8/8/8/QQQQQQQQ/QQQQKQQQ w - - 0 1", ILLEGAL},
    {{}, "setboard 4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1", ILLEGAL},
    {{}, "setboard 4k3/8/8/8/8/8/PPPPPPPP/QQ2K3 w - - 0 1", ILLEGAL},
    {{}, "setboard 4k3/8/8/8/8/8/PPPPPPPP/NNNBBBK1 w - - 0 1", ILLEGAL},
    {{}, "setboard 4k3/8/3N4/1B6/8/8/8/4RK2 b - - 0 1", ILLEGAL},
};

TEST_F(BadInput, EachLineIsRefusedAndChangesNothing) {
    for (const BadCase &c : CASES) {
        NewGame();
        StartHistoryHere();
        EngineFlags = EF_XBOARD | EF_USE_HASH | EF_USE_NULL;
        Line("level 40 5 0");
        for (const std::string &line : c.before) Line(line);
        const Snapshot position = TakeSnapshot();
        const Settings settings = TakeSettings();
        const std::string expected = c.answer.empty() ? "Error (bad number): " + c.line + "\n" : c.answer;
        EXPECT_EQ(Line(c.line), expected) << c.line;
        EXPECT_EQ(Difference(position, TakeSnapshot()), "") << c.line;
        EXPECT_TRUE(settings == TakeSettings()) << c.line;
        EXPECT_EQ(CheckPosition(), nullptr) << c.line;
        EXPECT_EQ(Line("ping 7"), "pong 7\n") << "after " << c.line;
    }
}

TEST_F(BadInput, ConsoleModeShowsTheRefusalOnTheMessageLine) {
    EngineFlags = EF_USE_HASH | EF_USE_NULL;
    EXPECT_EQ(Line("st abc"), "");
    EXPECT_STREQ(lastComment, "Error (bad number): st abc");
    EXPECT_EQ(Line("white"), "");
    Play({"f2f3", "e7e6", "g2g4", "d8h4"});
    EXPECT_EQ(Line("black"), "Board is wrong!\n");
}

// The refused flips leave a position whose whole tree is the one before.
TEST_F(BadInput, RefusedFlipsKeepThePositionsTree) {
    struct {
        std::vector<std::string> before;
        const char *flip;
    } const cases[] = {{{"force", "e2e4", "f7f6", "d1h5"}, "white"},
                       {{std::string("setboard ") + PROMOTIONS}, "black"}};
    for (const auto &c : cases) {
        NewGame();
        StartHistoryHere();
        for (const std::string &line : c.before) Line(line);
        const int depth = SANITIZED ? 2 : 3;
        const uint64_t before = Perft(depth, 1);
        EXPECT_EQ(Line(c.flip), ILLEGAL);
        EXPECT_EQ(Perft(depth, 1), before) << c.flip;
        int refused = 0;
        // The capture of the king the flip would have allowed.
        Line(c.flip[0] == 'w' ? "Qxe8" : "Bxg1", &refused);
        EXPECT_EQ(refused, 1);
    }
}

TEST_F(BadInput, TheLevelForms) {
    struct {
        const char *line;
        int moves;
        float seconds;
        float increment;
    } const cases[] = {
        {"level 40 5 0", 40, 300.0f, 0.0f},       {"level 40 0:20 0", 40, 20.0f, 0.0f},
        {"level 0 2:30 0", 35, 150.0f, 0.0f},     {"level 0 2 12", 35, 120.0f, 12.0f},
        {"level 0 1 0.5", 35, 60.0f, 0.5f},       {"level 40 1:05 2", 40, 65.0f, 2.0f},
        {"level 0 10080 0", 35, 604800.0f, 0.0f},
    };
    for (const auto &c : cases) {
        Line(c.line);
        EXPECT_EQ(tcMoves, c.moves) << c.line;
        EXPECT_EQ(movesToGo[WHITE], c.moves) << c.line;
        EXPECT_EQ(timeLeft[WHITE], c.seconds) << c.line;
        EXPECT_EQ(timeLeft[BLACK], c.seconds) << c.line;
        EXPECT_EQ(tcIncrement, c.increment) << c.line;
        EXPECT_TRUE(EngineFlags & EF_TIME_CONTROL) << c.line;
    }
    EngineFlags &= ~EF_XBOARD;
    EXPECT_EQ(Line("level 40 0:20 0.5"), "Time Control: 40 moves in 20.00 secs\nFischer increment of 0.5 seconds\n");
    // A field left out keeps its value.
    EXPECT_EQ(Line("level 30"), "Time Control: 30 moves in 20.00 secs\nFischer increment of 0.5 seconds\n");
}

TEST_F(BadInput, TheHalfmoveClockOfASetUpPosition) {
    // A queen and a king against a king: not drawn by material, only by the count.
    EXPECT_EQ(Line("setboard 4k3/8/8/8/8/8/8/Q3K3 w - - 102 90"), "");
    EXPECT_EQ(irreversibleAt, -102);
    EXPECT_TRUE(IsDrawn());
    EXPECT_EQ(Line("setboard 4k3/8/8/8/8/8/8/Q3K3 w - - 90 90"), "");
    EXPECT_FALSE(IsDrawn());
    Play({"a1a2", "e8d8", "a2a1"});
    EXPECT_TRUE(RepetitionCount() == 0) << "no entry before the history's start is read";
    Play({"d8e8", "a1a2", "e8d8", "a2a1", "d8e8", "a1a2", "e8d8", "a2a1", "d8e8"});
    EXPECT_TRUE(IsDrawn()) << "90 plies before and 12 since";
    // No counters: a fresh count, as for a new game; a flip of the side to
    // move starts the count afresh as well.
    EXPECT_EQ(Line("setboard 4k3/8/8/8/8/8/8/Q3K3 w - -"), "");
    EXPECT_EQ(irreversibleAt, 0);
    EXPECT_EQ(Line("setboard 4k3/8/8/8/8/8/8/Q3K3 w - - 50 1"), "");
    EXPECT_EQ(Line("black"), "");
    EXPECT_EQ(irreversibleAt, 0);
    // A refused set-up leaves no count behind for the next history.
    EXPECT_EQ(Line("setboard 4k3/8/8/8/8/8/8/4RK2 w - - 50 1"), ILLEGAL);
    EXPECT_EQ(Line("white"), "");
    EXPECT_EQ(irreversibleAt, 0);
}

TEST(HashSize, CappedAndReportedAsItIs) {
    const int saved = hashSize;
    for (long asked : {1L << 29, (1L << 30) - 1, 1L << 30, LONG_MAX}) {
        SetHashSize(asked);
        EXPECT_LE(hashSize, MAX_HASH_SIZE) << asked;
        EXPECT_LE(2.0 * sizeof(TransEntry) * hashSize, (double)sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGE_SIZE) / 2)
            << asked;
        const int capped = hashSize;
        SetHashSize(asked / 2);
        EXPECT_LE(hashSize, capped) << "never more for a smaller ask";
    }
    const int32_t flags = EngineFlags;
    EngineFlags = 0;
    SetHashSize(5000);
    testing::internal::CaptureStdout();
    AllocateHashTables();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Transposition table:  Entries=4K Size=160K\nPawn hash table: Entries=0K Size=32K\n");
    EngineFlags = flags;
    SetHashSize(saved);
    AllocateHashTables();
}

}  // namespace
