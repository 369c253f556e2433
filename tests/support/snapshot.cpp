/*
 * Copies the engine's global board state and compares two such copies field by field. A test takes
 * one snapshot before a move and one after retracting it; SnapshotDifference then names what was
 * not restored. Nothing here changes the engine's state.
 */
#include "tests/support/snapshot.h"

#include <cstring>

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

// The order decides which name is reported: a piece left behind changes pieces and allPieces
// alike, and comes out as "pieces". The names are literals, so the caller frees nothing.
const char *SnapshotDifference(const Snapshot &a, const Snapshot &b) {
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
    // Arrays of int have no padding, so equal bytes mean equal values.
    if (memcmp(a.pieceOn, b.pieceOn, sizeof a.pieceOn)) return "pieceOn";
    if (memcmp(a.moveCountOn, b.moveCountOn, sizeof a.moveCountOn)) return "moveCountOn";
    // By this point the boards and counters above agree, so "positionKey" means that the key went
    // wrong while the position itself was restored.
    if (a.positionKey != b.positionKey) return "positionKey";
    if (a.pawnKey != b.pawnKey) return "pawnKey";
    if (a.gameCount != b.gameCount) return "gameCount";
    if (a.irreversibleAt != b.irreversibleAt) return "irreversibleAt";
    return nullptr;
}
