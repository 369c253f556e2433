// Arbitrary bytes as a PGN file, loaded as the pgnload command and the
// handheld's menu load it, over a game in progress. A load that gives no game
// must leave that game exactly as it was (position, moves, their texts and
// comments, the header); any load leaves a position the engine can play.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/dispatch.h"
#include "engine/engine.h"
#include "engine/flags.h"
#include "engine/position.h"
#include "fuzz/scratch_dir.h"
#include "records/pgn.h"
#include "records/pgn_file.h"
#include "tests/support/snapshot.h"

namespace {

void Fail(const char *what) {
    fprintf(stderr, "pgn load fuzz: %s\n", what);
    abort();
}

// The game's record beyond the position: move texts, comments, header.
std::string RecordText() {
    std::string s;
    for (int i = 0; i <= gameCount; i++) {
        s += gameHistory[i].text;
        s += '|';
        if (gameHistory[i].comment) s += gameHistory[i].comment;
        s += '\n';
    }
    const char *fields[] = {pgnHeader.event, pgnHeader.white, pgnHeader.gameComment, pgnHeader.otherTags};
    for (const char *f : fields) s += f ? f : "(null)", s += '\n';
    return s;
}

void Line(const char *text) {
    snprintf(inputstr, sizeof inputstr, "%s", text);
    parse_input();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    InitEngine();
    if (!freopen("/dev/null", "w", stdout)) return 0;
    scratch::EnterScratchDirectory("pgnload");
    return 0;
}

// A game in progress with a comment and a tag of its own, so that a failed
// load has something to lose.
void GameInProgress(const uint8_t *data) {
    EngineFlags = EF_XBOARD | EF_USE_HASH | EF_USE_NULL;
    Line("new");
    Line("force");
    Line("e2e4");
    Line("c7c5");
    if (data[0] & 1) Line("g1f3");
    free(gameHistory[gameCount].comment);
    gameHistory[gameCount].comment = strdup("{kept}");
    free(pgnHeader.event);
    pgnHeader.event = strdup("Game in progress");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    FILE *f = fopen("game.pgn", "wb");
    if (!f) abort();
    fwrite(data + 1, 1, size - 1, f);
    fclose(f);

    // The command's way first, then the menu's on the same game: the two
    // must leave the same game.
    GameInProgress(data);
    Line("pgnload game.pgn");
    const Snapshot byCommand = TakeSnapshot();
    const std::string commandRecord = RecordText();

    GameInProgress(data);
    const Snapshot before = TakeSnapshot();
    const std::string record = RecordText();
    const int result = LoadPgnGame("game.pgn");
    if (result < -1 || result > 1) Fail("result out of range");
    if (SnapshotDifference(byCommand, TakeSnapshot()) || RecordText() != commandRecord)
        Fail("the command and the menu loaded different games");
    if (result < 0) {
        if (SnapshotDifference(before, TakeSnapshot())) Fail("a failed load changed the position");
        if (RecordText() != record) Fail("a failed load changed the game record");
    }
    if (const char *problem = CheckPosition()) Fail(problem);
    if (gameCount < -1 || gameCount >= HISTORY_SIZE) Fail("game count out of range");
    for (int i = 0; i <= gameCount; i++)
        if (!gameHistory[i].text[0]) Fail("a played move without its text");
    return 0;
}
