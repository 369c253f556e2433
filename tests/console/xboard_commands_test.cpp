// The commands of an xboard session, run through parse_input as the
// interface sends them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/hashtable.h"
#include "engine/host.h"
#include "engine/position.h"
#include "engine/search.h"
#include "tests/support/test_util.h"

namespace {

// The commands work on the engine's global variables inside the test process, so the fixture gives
// every test a fresh game and known flags and afterwards clears the clock settings and limits a
// test may have left.
class XboardCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        savedFlags = EngineFlags;
        NewGame();
        StartHistoryHere();
        // Set after NewGame, so that each test starts with exactly these three flags. Tests of the
        // console wording clear EF_XBOARD themselves.
        EngineFlags = EF_XBOARD | EF_USE_HASH | EF_USE_NULL;
    }
    void TearDown() override {
        EngineFlags = savedFlags;
        // The time control and the limits are zeroed before NewGame, so that the game left for the
        // next test does not start from this test's control.
        tcMoves = tcIncrement = suddenDeath = 0;
        tcMinutes = 0;
        depthLimit = 0;
        timeLeft[0] = timeLeft[1] = 0;
        movesToGo[0] = movesToGo[1] = 0;
        NewGame();
        StartHistoryHere();
    }
    // Runs one line and returns what it printed.
    static std::string Run(const char *line, int *result = nullptr) {
        // parse_input takes its line from the global inputstr; a longer line is cut to fit that
        // buffer.
        snprintf(inputstr, sizeof inputstr, "%s", line);
        testing::internal::CaptureStdout();
        const int r = parse_input();
        if (result) *result = r;
        return testing::internal::GetCapturedStdout();
    }
    int32_t savedFlags = 0;
};

TEST_F(XboardCommands, IgnoredCommandsChangeNothing) {
    for (const char *line : {"?", "accepted setboard", "rejected usermove", "computer", "random", "draw",
                             "variant normal", "result 1-0 {White mates}"}) {
        const Snapshot before = TakeSnapshot();
        const int32_t flags = EngineFlags;
        // Starts at 1, so that the 0 expected below can only come from parse_input.
        int r = 1;
        EXPECT_EQ(Run(line, &r), "") << line;
        EXPECT_EQ(r, 0) << line;
        EXPECT_EQ(EngineFlags, flags) << line;
        EXPECT_EQ(Difference(before, TakeSnapshot()), "") << line;
    }
}

TEST_F(XboardCommands, ProtocolReplies) {
    EXPECT_EQ(Run("ping 17"), "pong 17\n");
    EXPECT_EQ(Run("protover 2"),
              "feature setboard=1 analyze=1 ping=1 draw=0 sigint=0 variants=\"normal\" myname=\"Quorn Chess 5.07\" "
              "memory=1 done=1\n");
    EngineFlags &= ~EF_XBOARD;
    EXPECT_EQ(Run("protover 2"), "");
}

TEST_F(XboardCommands, Switches) {
    // Without an argument the command only reports the current state, which SetUp has switched on.
    EXPECT_EQ(Run("hash"), "Hashing on\n");
    EXPECT_EQ(Run("hash off"), "Hashing off\n");
    EXPECT_FALSE(EngineFlags & EF_USE_HASH);
    EXPECT_EQ(Run("hash On"), "Hashing off\n") << "only the exact word";
    EXPECT_EQ(Run("hash on"), "Hashing on\n");
    EXPECT_EQ(Run("null off"), "Null moves off\n");
    EXPECT_FALSE(EngineFlags & EF_USE_NULL);
    EXPECT_EQ(Run("null on"), "Null moves on\n");
    Run("post");
    EXPECT_TRUE(EngineFlags & EF_POST);
    Run("nopost");
    EXPECT_FALSE(EngineFlags & EF_POST);
    Run("hard");
    EXPECT_TRUE(EngineFlags & EF_HARD);
    Run("easy");
    EXPECT_FALSE(EngineFlags & EF_HARD);
    Run("force");
    EXPECT_TRUE(EngineFlags & EF_MANUAL);
    // force has just set this flag; clearing it makes the next check prove that manual sets it
    // too.
    EngineFlags &= ~EF_MANUAL;
    Run("manual");
    EXPECT_TRUE(EngineFlags & EF_MANUAL);
    Run("quit");
    EXPECT_TRUE(EngineFlags & EF_QUIT);
    EXPECT_EQ(Run("depth 6"), "Search to a depth of 6\n");
    EXPECT_EQ(searchDepth, 6);
    // A missing number counts as depth 0.
    EXPECT_EQ(Run("depth"), "Search to a depth of 0\n");
    // Depths the deepening cannot stop at are brought into its range.
    EXPECT_EQ(Run("depth -5"), "Search to a depth of 0\n");
    EXPECT_EQ(Run("depth 999"), "Search to a depth of 40\n");
    EXPECT_EQ(Run("depth 40"), "Search to a depth of 40\n");
}

TEST_F(XboardCommands, HashSize) {
    // The table size outlives the test, so it is kept here and put back at the end.
    const int saved = hashSize;
    char expected[64];
    snprintf(expected, sizeof expected, "Current HashSize is %d slots\n", hashSize);
    EXPECT_EQ(Run("hashsize"), expected);
    EXPECT_EQ(Run("hashsize 5000"), "");
    // The size is rounded down to a power of two: 5000 gives 4096, as 8192 would be more than was
    // asked for.
    EXPECT_EQ(hashSize, 4096);
    // A trailing letter, an overflowing number, a second word and no number at all are each
    // refused, and the size of 4096 set above stays.
    for (const char *bad : {"hashsize 12x", "hashsize 99999999999999999999999", "hashsize 10 20", "hashsize x"}) {
        EXPECT_EQ(Run(bad), "Hashsize out of Range or Invalid\n") << bad;
        EXPECT_EQ(hashSize, 4096);
    }
    SetHashSize(saved);
    AllocateHashTables();
}

TEST_F(XboardCommands, TimeControls) {
    // Zero moves means sudden death: the engine then plans for 35 moves, and the 5 minutes become
    // 300 seconds on the clock.
    EXPECT_EQ(Run("level 0 5 0"), "TCMove = 35\n");
    EXPECT_EQ(tcMoves, 35);
    EXPECT_EQ(suddenDeath, 1);
    EXPECT_EQ(movesToGo[WHITE], 35);
    EXPECT_EQ(movesToGo[BLACK], 35);
    EXPECT_FLOAT_EQ(timeLeft[WHITE], 300.0f);
    EXPECT_TRUE(EngineFlags & EF_TIME_CONTROL);
    EXPECT_EQ(searchDepth, 0);

    // 77 is a marker no control here would give. A level with zero base minutes must leave it
    // alone, while the search time becomes half the increment: 12 seconds give 6.
    timeLeft[WHITE] = timeLeft[BLACK] = 77.0f;
    EXPECT_EQ(Run("level 40 0 12"), "Fischer increment of 12 seconds\n");
    EXPECT_FLOAT_EQ(searchTime, 6.0f);
    EXPECT_FLOAT_EQ(timeLeft[WHITE], 77.0f) << "the clocks stay";
    EXPECT_EQ(suddenDeath, 0);

    EngineFlags &= ~EF_XBOARD;
    // After three half-moves Black is to move and one full move has been played, so 39 of the 40
    // moves remain.
    Play({"e2e4", "e7e5", "g1f3"});
    EXPECT_EQ(Run("level 40 2 3"), "Time Control: 39 moves in 120.00 secs\nFischer increment of 3 seconds\n");
    EXPECT_EQ(movesToGo[BLACK], 39);

    // The seconds as the product gives them, not as a float clock holds them.
    EXPECT_EQ(Run("level 40 0.00575 0"), "Time Control: 39 moves in 0.35 secs\nFischer increment of 0 seconds\n");

    // The decimal factors give the nearest float, exactly.
    struct {
        const char *line;
        float searchTime;
    } const stCases[] = {{"st 10", 9.0f}, {"st 3", 2.7f}, {"st 7", 6.3f}};
    // st allows nine tenths of the seconds given, so 10 becomes 9.0 and 7 becomes 6.3, and it
    // switches the time control off.
    for (const auto &c : stCases) {
        Run(c.line);
        EXPECT_EQ(searchTime, c.searchTime) << c.line;
        EXPECT_FALSE(EngineFlags & EF_TIME_CONTROL);
    }
    EXPECT_EQ(Run("st"), "");
    // The 7 was left by st 7, the last case of the loop above.
    EXPECT_EQ(tcIncrement, 7) << "unchanged when left out";

    // The engine's clock, in hundredths of a second.
    computerSide = WHITE;
    // The value is divided by 100, so 6000 is 60 seconds. A negative clock is accepted as it is,
    // and a missing number reads as 0.
    struct {
        const char *line;
        float white;
    } const timeCases[] = {{"time 6000", 60.0f}, {"time 5", 0.05f}, {"time 10", 0.1f}, {"time -50", -0.5f},
                           {"time", 0.0f}};
    for (const auto &c : timeCases) {
        Run(c.line);
        EXPECT_EQ(timeLeft[WHITE], c.white) << c.line;
    }
}

// time is the engine's clock and otim the opponent's, whenever they come:
// before go (which may give the engine the other colour), between moves,
// after white and black.
TEST_F(XboardCommands, TimeAndOtimLandOnTheEnginesAndTheOpponentsClock) {
    // Each script begins with new, so the cases do not depend on one another. In the last one go
    // comes between the two clock commands, and both must still end on the right side.
    struct {
        std::vector<const char *> lines;
        int engine;
    } const cases[] = {
        {{"new", "time 1000", "otim 2000", "go"}, WHITE},
        {{"new", "force", "e2e4", "time 1000", "otim 2000", "go"}, BLACK},
        {{"new", "e2e4", "time 1000", "otim 2000"}, BLACK},
        {{"new", "force", "time 1000", "otim 2000", "white"}, BLACK},
        {{"new", "force", "time 1000", "otim 2000", "black"}, WHITE},
        {{"new", "force", "e2e4", "e7e5", "time 1000", "go", "otim 2000"}, WHITE},
    };
    for (const auto &c : cases) {
        std::string script;
        for (const char *line : c.lines) {
            Run(line);
            script += std::string(line) + "; ";
        }
        // The engine's colour is checked first, because the two clock checks below are indexed by
        // it. 1000 hundredths are 10 seconds, and engine ^ 1 is the other colour.
        EXPECT_EQ(computerSide, c.engine) << script;
        EXPECT_FLOAT_EQ(timeLeft[c.engine], 10.0f) << script;
        EXPECT_FLOAT_EQ(timeLeft[c.engine ^ 1], 20.0f) << script;
    }
}

// new starts both clocks at the start of the control, whatever the last game
// left on them, and takes the depth limit away.
TEST_F(XboardCommands, NewPutsTheClocksBackAndTheDepthLimitAway) {
    Run("level 40 5 0");
    Run("sd 7");
    EXPECT_EQ(depthLimit, 7);
    // Values as a game in progress might leave them, even a negative move count; new must replace
    // them with the 300 seconds and 40 moves of the level above.
    timeLeft[WHITE] = 3.0f;
    timeLeft[BLACK] = 0.5f;
    movesToGo[WHITE] = 2;
    movesToGo[BLACK] = -4;
    Run("new");
    for (int c = 0; c < 2; c++) {
        EXPECT_FLOAT_EQ(timeLeft[c], 300.0f);
        EXPECT_EQ(movesToGo[c], 40);
    }
    EXPECT_EQ(depthLimit, 0);
    EXPECT_TRUE(EngineFlags & EF_TIME_CONTROL);
}

// sd limits the depth and keeps the clock; a word that is no depth changes
// nothing.
TEST_F(XboardCommands, SdLimitsTheDepthAndKeepsTheClock) {
    Run("level 40 5 0");
    EXPECT_EQ(Run("sd 5"), "");
    EXPECT_EQ(depthLimit, 5);
    // Unlike depth, which sets searchDepth, sd leaves it at 0 and works through depthLimit alone,
    // so the clock stays in force.
    EXPECT_EQ(searchDepth, 0);
    EXPECT_TRUE(EngineFlags & EF_TIME_CONTROL);
    // Too large a depth is brought down to the maximum, whereas a negative one or a word is
    // refused with an error. 0 removes the limit.
    EXPECT_EQ(Run("sd 99"), "");
    EXPECT_EQ(depthLimit, MAX_ITERATION_DEPTH);
    EXPECT_EQ(Run("sd x"), "Error (bad number): sd x\n");
    EXPECT_EQ(Run("sd -1"), "Error (bad number): sd -1\n");
    EXPECT_EQ(depthLimit, MAX_ITERATION_DEPTH);
    Run("sd 0");
    EXPECT_EQ(depthLimit, 0);
    depthLimit = 0;
}

// memory gives megabytes for all tables: the largest pair that fits.
TEST_F(XboardCommands, MemorySizesTheTables) {
    const int saved = hashSize;
    // Table sizes are powers of two, so 64 megabytes give no more than 40: doubling to 1 << 21
    // entries in each of the two tables would leave 16 bytes an entry, too few. With 80 megabytes
    // there are 20, which is enough.
    struct {
        const char *line;
        int entries;
    } const cases[] = {{"memory 1", 16384}, {"memory 40", 1 << 20}, {"memory 64", 1 << 20}, {"memory 80", 1 << 21}};
    for (const auto &c : cases) {
        EXPECT_EQ(Run(c.line), "") << c.line;
        EXPECT_EQ(hashSize, c.entries) << c.line;
        // Skips the seven characters of "memory " to read the megabytes, and the shift by 20 turns
        // them into bytes. The 2 counts both tables.
        EXPECT_LE(2LL * hashSize * (long long)sizeof(TransEntry), atoll(c.line + 7) << 20) << c.line;
    }
    EXPECT_EQ(Run("memory lots"), "Error (bad number): memory lots\n");
    // The refused line leaves the size from the last case above.
    EXPECT_EQ(hashSize, 1 << 21);
    SetHashSize(saved);
    AllocateHashTables();
}

TEST_F(XboardCommands, WhiteAndBlackNameTheSideToMove) {
    Play({"e2e4"});
    // Black is to move after e2e4, so white really changes the side. The engine takes the other
    // colour, the game record is emptied and the en passant square is dropped.
    Run("white");
    EXPECT_EQ(pos.sideToMove, WHITE);
    EXPECT_EQ(computerSide, BLACK);
    EXPECT_EQ(gameCount, -1);
    EXPECT_EQ(pos.epSquare, NO_SQUARE);
    EXPECT_EQ(CheckPosition(), nullptr) << "the key follows the side to move";
    // The emptied history has to begin from the new key, since changing the side to move changed
    // it.
    EXPECT_EQ(gameHistory[0].keyBefore, positionKey);
    Run("black");
    EXPECT_EQ(pos.sideToMove, BLACK);
    EXPECT_EQ(computerSide, WHITE);
    EXPECT_EQ(CheckPosition(), nullptr);
    // Black is already to move here, so this shows that the command clears these three flags even
    // when the side does not change.
    EngineFlags |= EF_THINK | EF_MANUAL | EF_TIMEOUT;
    Run("black");
    EXPECT_EQ(EngineFlags & (EF_THINK | EF_MANUAL | EF_TIMEOUT), 0);
    EXPECT_EQ(pos.sideToMove, BLACK);
}

TEST_F(XboardCommands, Setboard) {
    Play({"e2e4"});
    // Set by hand as if the game were over; a position that is accepted must clear it.
    EngineFlags |= EF_ENDED;
    EXPECT_EQ(Run("setboard 4k3/8/8/8/8/8/4P3/4K3 b - - 0 1"), "");
    EXPECT_EQ(pos.sideToMove, BLACK);
    // One pawn counts 100, and the king adds nothing to the material.
    EXPECT_EQ(pos.material[WHITE], 100);
    EXPECT_EQ(gameCount, -1);
    EXPECT_FALSE(EngineFlags & EF_ENDED);
    // Text that is no position leaves the game as it was.
    const Snapshot before = TakeSnapshot();
    EXPECT_EQ(Run("setboard 4k3/8/8/8 w"), "tellusererror Illegal position\n");
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
    EngineFlags &= ~EF_XBOARD;
    // All eight ranks are there but Black has no king, so the position is refused. Outside xboard
    // mode the message is worded for a person.
    EXPECT_EQ(Run("setboard 8/8/8/8/8/8/8/4K3 w - - 0 1"), "Board is wrong!\n");
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
}

}  // namespace
