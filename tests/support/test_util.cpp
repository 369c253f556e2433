#include "test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "records/epd.h"

namespace {

class EngineEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { InitEngine(); }
};

// Registered before main runs so that every test sees built tables.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace

void SetPosition(const std::string &fen) {
    ASSERT_EQ(SetupFromEpd(fen.c_str()), 0) << fen;
    ASSERT_EQ(PositionIsLegal(), 1) << fen;
    StartHistoryHere();
    // Every ply's list starts empty at the bottom of the stack, so a test may
    // build a list at any ply without the plies below it.
    for (MoveEntry *&start : plyStart) start = moveStack;
}

void SetPositionUnchecked(const std::string &fen) {
    ASSERT_EQ(SetupFromEpd(fen.c_str()), 0) << fen;
    StartHistoryHere();
    // Every ply's list starts empty at the bottom of the stack, so a test may
    // build a list at any ply without the plies below it.
    for (MoveEntry *&start : plyStart) start = moveStack;
}

std::vector<MoveCode> Generated(void (*generator)(int), int ply) {
    plyStart[ply + 1] = plyStart[ply];
    generator(ply);
    std::vector<MoveCode> v;
    for (MoveEntry *m = plyStart[ply]; m < plyStart[ply + 1]; m++) v.push_back(m->move);
    return v;
}

std::vector<MoveCode> LegalMoves() {
    plyStart[0] = moveStack;
    GenerateLegalMoves(0);
    std::vector<MoveCode> v;
    for (MoveEntry *m = plyStart[0]; m < plyStart[1]; m++) v.push_back(m->move);
    return v;
}

std::string Coordinates(MoveCode m) {
    std::string s = std::string(squareName[MoveFrom(m)]) + squareName[MoveTo(m)];
    if (MovePromotion(m)) s += PIECE_LETTERS_LOWER[MovePromotion(m)];
    return s;
}

std::vector<std::string> CoordinateList(const std::vector<MoveCode> &moves) {
    std::vector<std::string> v;
    for (MoveCode m : moves) v.push_back(Coordinates(m));
    return v;
}

MoveCode FindMove(const std::string &coordinates) {
    for (MoveCode m : LegalMoves())
        if (Coordinates(m) == coordinates) return m;
    return 0;
}

void Play(const std::vector<std::string> &moves) {
    for (const std::string &text : moves) {
        MoveCode m = FindMove(text);
        ASSERT_NE(m, 0) << "not legal: " << text;
        ASSERT_EQ(ApplyMove(pos.sideToMove, &m), 1);
    }
}

Bitboard Squares(const std::vector<int> &squares) {
    Bitboard b = 0;
    for (int s : squares) b |= bitMask[s];
    return b;
}

Snapshot TakeSnapshot() {
    Snapshot s;
    memset(&s, 0, sizeof s);
    s.position = pos;
    memcpy(s.pieceOn, pieceOn, sizeof pieceOn);
    memcpy(s.moveCountOn, moveCountOn, sizeof moveCountOn);
    s.positionKey = positionKey;
    s.pawnKey = pawnKey;
    s.gameCount = gameCount;
    s.irreversibleAt = irreversibleAt;
    s.captureCount[0] = captureCount[0];
    s.captureCount[1] = captureCount[1];
    return s;
}

std::string Difference(const Snapshot &a, const Snapshot &b) {
    const Position &p = a.position, &q = b.position;
    for (int c = 0; c < 2; c++) {
        for (int k = 0; k < 7; k++)
            if (p.pieces[c][k] != q.pieces[c][k]) return "pieces";
        if (p.sidePieces[c] != q.sidePieces[c]) return "sidePieces";
        if (p.material[c] != q.material[c]) return "material";
        if (p.pieceMaterial[c] != q.pieceMaterial[c]) return "pieceMaterial";
        if (p.castled[c] != q.castled[c]) return "castled";
        if (p.kingSquare[c] != q.kingSquare[c]) return "kingSquare";
        if (a.captureCount[c] != b.captureCount[c]) return "captureCount";
    }
    if (p.allPieces != q.allPieces) return "allPieces";
    if (p.allPieces90 != q.allPieces90) return "allPieces90";
    if (p.allPieces45 != q.allPieces45) return "allPieces45";
    if (p.allPieces315 != q.allPieces315) return "allPieces315";
    if (p.epSquare != q.epSquare) return "epSquare";
    if (p.castleRights != q.castleRights) return "castleRights";
    if (p.sideToMove != q.sideToMove) return "sideToMove";
    if (memcmp(a.pieceOn, b.pieceOn, sizeof a.pieceOn)) return "pieceOn";
    if (memcmp(a.moveCountOn, b.moveCountOn, sizeof a.moveCountOn)) return "moveCountOn";
    if (a.positionKey != b.positionKey) return "positionKey";
    if (a.pawnKey != b.pawnKey) return "pawnKey";
    if (a.gameCount != b.gameCount) return "gameCount";
    if (a.irreversibleAt != b.irreversibleAt) return "irreversibleAt";
    return "";
}

std::vector<PerftCase> ReadPerftFile(const std::string &path) {
    std::vector<PerftCase> cases;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t semi = line.find(';');
        if (semi == std::string::npos) continue;
        PerftCase c;
        c.fen = line.substr(0, semi);
        std::istringstream rest(line.substr(semi));
        std::string token;
        while (rest >> token) {
            if (token.size() >= 2 && token[0] == 'D') {
                const int depth = atoi(token.c_str() + 1);
                unsigned long long n = 0;
                rest >> n;
                if (depth >= 1 && depth < 20) {
                    if ((int)c.counts.size() <= depth) c.counts.resize(depth + 1, 0);
                    c.counts[depth] = n;
                }
            }
        }
        cases.push_back(c);
    }
    return cases;
}

std::string FixturePath(const std::string &name) { return std::string(QUORN_SOURCE_DIR) + "/tests/fixtures/" + name; }
