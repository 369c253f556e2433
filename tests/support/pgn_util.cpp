/*
 * Turns strings into input for the PGN scanner and the book reader, and reads results back from
 * the engine's globals. ScanFrom has to come before ReadNextGame, which resets the board and the
 * history but does not rewind the stream, so repeated calls can go through several games.
 * MoveTexts then lists the moves of the latest one.
 */
#include "tests/support/pgn_util.h"

#include "engine/position.h"
#include "records/pgn.h"

FILE *TextStream(const std::string &text) {
    FILE *f = tmpfile();
    if (!f) return nullptr;
    fwrite(text.data(), 1, text.size(), f);
    rewind(f);
    return f;
}

void ScanFrom(FILE *stream, int mode) {
    pgnInput = stream;
    pgnMode = mode;
    RestartPgnScanner();
}

int ReadNextGame() {
    NewGame();
    StartHistoryHere();
    return ReadPgnGame();
}

std::vector<std::string> MoveTexts() {
    std::vector<std::string> v;
    // gameCount is the index of the last move, -1 when there is none, hence the inclusive bound.
    for (int i = 0; i <= gameCount; i++) v.push_back(gameHistory[i].text);
    return v;
}

std::string OrNull(const char *text) { return text ? text : "(null)"; }

#include <fstream>
#include <sstream>

#include "book/book.h"
#include "engine/makemove.h"
#include "tests/support/test_util.h"

std::string ReadFileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFileBytes(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

namespace {
void PutBig(std::string &s, uint64_t v, int n) {
    // Highest byte first; bits above n bytes are dropped. 0x1234 with n = 2 gives 0x12, 0x34.
    for (int i = n - 1; i >= 0; i--) s += (char)((v >> (8 * i)) & 0xFF);
}
}  // namespace

std::string BookFileBytes(const std::vector<BookFixtureRecord> &records) {
    std::string s(reinterpret_cast<const char *>(BOOK_MAGIC), sizeof BOOK_MAGIC);
    PutBig(s, records.size(), 4);
    for (const BookFixtureRecord &r : records) {
        PutBig(s, r.wins, 2);
        PutBig(s, r.losses, 2);
        PutBig(s, r.draws, 2);
        PutBig(s, r.key, 8);
    }
    return s;
}

HashKey KeyAfter(const std::string &move) {
    MoveCode m = FindMove(move);
    if (!m) return 0;
    const int side = pos.sideToMove;
    ApplyMove(side, &m);
    // Read while the move stands on the board, because RetractMove puts the old position back.
    const HashKey key = positionKey;
    RetractMove(side ^ 1, &m);
    return key;
}
