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
    for (int i = 0; i <= gameCount; i++) v.push_back(gameHistory[i].text);
    return v;
}

std::string OrNull(const char *text) { return text ? text : "(null)"; }
