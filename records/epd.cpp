// Positions from EPD and FEN text, and the check that a set-up position can be played.
#include "records/epd.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "records/numbers.h"
#include "engine/attacks.h"
#include "engine/evaluate.h"
#include "engine/position.h"

char epdBestMove[64];
char epdId[32];

namespace {

int KindFromFenLetter(char c, int &colour) {
    const char *w = strchr("PNBRQK", c);
    if (c && w) {
        colour = WHITE;
        return (int)(w - "PNBRQK") + PAWN;
    }
    const char *b = strchr("pnbrqk", c);
    if (c && b) {
        colour = BLACK;
        return (int)(b - "pnbrqk") + PAWN;
    }
    return EMPTY;
}

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Beyond these the counters are no chess: the fifty-move rule has long
// drawn the game, and no game runs to that move.
constexpr long MAX_HALFMOVE_CLOCK = 9999;
constexpr long MAX_MOVE_NUMBER = 99999;

void PutPiece(int colour, int kind, int s) {
    pos.pieces[colour][kind] |= bitMask[s];
    pos.allPieces90 |= bitMask[map90[s]];
    pos.allPieces45 |= bitMask[map45[s]];
    pos.allPieces315 |= bitMask[map315[s]];
    pos.material[colour] = (int16_t)(pos.material[colour] + (kind == KING ? 0 : PIECE_VALUE[kind]));
}

}  // namespace

int SetupFromEpd(const char *text) {
    memset(&pos, 0, sizeof pos);
    const char *p = text;
    // Exactly eight ranks of exactly eight squares: a short, long or
    // missing rank, an unknown letter or a 0 or 9 is no board.
    int rank = 7, file = 0;
    for (; *p && *p != ' '; p++) {
        const char c = *p;
        int colour = WHITE;
        if (c == '/') {
            if (file != 8 || rank == 0) return 1;
            rank--;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 8) return 1;
        } else if (int kind = KindFromFenLetter(c, colour)) {
            if (file > 7) return 1;
            PutPiece(colour, kind, 8 * rank + file);
            file++;
        } else {
            return 1;
        }
    }
    if (rank != 0 || file != 8 || *p != ' ') return 1;
    p++;

    for (int c = 0; c < 2; c++) {
        pos.pieceMaterial[c] = (int16_t)(pos.material[c] - 100 * PopCount(pos.pieces[c][PAWN]));
        // A side without a king gets its home square, so that every later use
        // of the square stays on the board; such a position is never playable.
        pos.kingSquare[c] = (int16_t)(pos.pieces[c][KING] ? FirstSquare(pos.pieces[c][KING]) : (c == WHITE ? E1 : E8));
    }
    RebuildOccupancy();
    RebuildPieceOn();
    RebuildMoveCounts();

    if (*p == 'w') pos.sideToMove = WHITE;
    else if (*p == 'b') pos.sideToMove = BLACK;
    else return 1;
    if (p[1] != ' ') return 1;
    p += 2;

    if (*p == '-' && p[1] == ' ') {
        p += 2;
    } else {
        for (; *p != ' '; p++) {
            switch (*p) {
                case 'K': pos.castleRights |= CASTLE_WK; break;
                case 'Q': pos.castleRights |= CASTLE_WQ; break;
                case 'k': pos.castleRights |= CASTLE_BK; break;
                case 'q': pos.castleRights |= CASTLE_BQ; break;
                default: return 1;
            }
        }
        p++;
    }

    if (*p == '-') {
        pos.epSquare = NO_SQUARE;
        p++;
    } else if (*p >= 'a' && *p <= 'h' && (p[1] == '3' || p[1] == '6')) {
        pos.epSquare = (int16_t)((*p - 'a') + 8 * (p[1] - '1'));
        p += 2;
    } else {
        return 1;
    }
    if (*p && !IsBlank(*p)) return 1;

    // FEN's two counters, when given, come as a pair of numbers; EPD gives
    // operations instead, whose names start with a letter. Nothing numbers
    // the moves of a set-up game yet, but the move number must be one.
    long halfmoves = 0, fullmoves = 1;
    const char *q = SkipBlanks(p);
    if (*q && !isalpha((unsigned char)*q)) {
        if (!ReadIntegerWord(q, 0, MAX_HALFMOVE_CLOCK, &halfmoves, &q)) return 1;
        if (!ReadIntegerWord(SkipBlanks(q), 0, MAX_MOVE_NUMBER, &fullmoves, &q)) return 1;
        p = q;
    }
    setupHalfmoveClock = (int)halfmoves;

    epdBestMove[0] = '\0';
    epdId[0] = '\0';
    if (const char *bm = strstr(p, "bm")) sscanf(bm, "bm %63[^;];", epdBestMove);
    if (const char *id = strstr(p, "id")) sscanf(id, "id %31[^;];", epdId);

    ComputeKeys();
    gamePhase = 8 - (pos.material[WHITE] + pos.material[BLACK]) / 1150;
    return 0;
}

int PositionIsLegal() {
    for (int c = 0; c < 2; c++)
        if (PopCount(pos.pieces[c][KING]) != 1) return 0;
    // A pawn on the first or last rank has no move that chess knows and no
    // square ahead that the evaluation could look at.
    const Bitboard backRanks = rankMask[0] | rankMask[7];
    if ((pos.pieces[WHITE][PAWN] | pos.pieces[BLACK][PAWN]) & backRanks) return 0;
    // No game gets more pieces of a kind than the initial ones plus the pawns
    // gone to promote; as no count is negative, this also holds a side to
    // eight pawns and sixteen men, so the material counts stay far from
    // their 16 bits.
    for (int c = 0; c < 2; c++) {
        const int pawns = PopCount(pos.pieces[c][PAWN]);
        int promoted = 0;
        for (int k = KNIGHT; k <= QUEEN; k++) {
            const int extra = PopCount(pos.pieces[c][k]) - (k == QUEEN ? 1 : 2);
            if (extra > 0) promoted += extra;
        }
        if (promoted > 8 - pawns) return 0;
    }
    const int s = pos.sideToMove;
    if (SquareAttacked(pos.kingSquare[s ^ 1], s)) return 0;
    // One move uncovers at most one line besides its own attack.
    if (PopCount(AttackersOf(pos.kingSquare[s], s ^ 1)) > 2) return 0;
    if (pos.epSquare != NO_SQUARE) {
        // The square must be the one a pawn of the other side has just passed
        // over: on the right rank for the side to move, and empty.
        if (RankOf(pos.epSquare) != (s == WHITE ? 5 : 2)) return 0;
        if (pos.allPieces & bitMask[pos.epSquare]) return 0;
        const int behind = s == WHITE ? pos.epSquare - 8 : pos.epSquare + 8;
        if (!(pos.pieces[s ^ 1][PAWN] & bitMask[behind])) return 0;
    }
    struct {
        int right, colour, king, rook;
    } const rules[4] = {{CASTLE_WK, WHITE, E1, H1}, {CASTLE_WQ, WHITE, E1, A1},
                        {CASTLE_BK, BLACK, E8, H8}, {CASTLE_BQ, BLACK, E8, A8}};
    for (const auto &r : rules) {
        if (!(pos.castleRights & r.right)) continue;
        if (!(pos.pieces[r.colour][KING] & bitMask[r.king]) || !(pos.pieces[r.colour][ROOK] & bitMask[r.rook]))
            return 0;
    }
    return 1;
}

void AppendFen(char *out, size_t size) {
    size_t n = strlen(out);
    auto put = [&](char c) {
        if (n + 1 < size) out[n++] = c, out[n] = 0;
    };
    for (int rank = 7; rank >= 0; rank--) {
        int empty = 0;
        for (int file = 0; file < 8; file++) {
            const int sq = 8 * rank + file;
            if (pieceOn[sq] == EMPTY) {
                empty++;
                continue;
            }
            if (empty) put((char)('0' + empty));
            empty = 0;
            put(ColourOn(sq) == WHITE ? PIECE_LETTERS[pieceOn[sq]] : PIECE_LETTERS_LOWER[pieceOn[sq]]);
        }
        if (empty) put((char)('0' + empty));
        if (rank) put('/');
    }
    put(' ');
    put(pos.sideToMove == WHITE ? 'w' : 'b');
    put(' ');
    const int rights = pos.castleRights;
    if (rights & CASTLE_WK) put('K');
    if (rights & CASTLE_WQ) put('Q');
    if (rights & CASTLE_BK) put('k');
    if (rights & CASTLE_BQ) put('q');
    if (!(rights & (CASTLE_WK | CASTLE_WQ | CASTLE_BK | CASTLE_BQ))) put('-');
    put(' ');
    const char *ep = pos.epSquare >= 0 && pos.epSquare < 64 ? squareName[pos.epSquare] : "-";
    for (const char *p = ep; *p; p++) put(*p);
}
