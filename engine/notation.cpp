// Moves as text. The parser accepts what people type and what PGN files hold;
// every printer writes into a static buffer, so callers copy what they keep.
#include "engine/notation.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/display.h"
#include "engine/flags.h"
#include "engine/attacks.h"
#include "engine/makemove.h"
#include "engine/movegen.h"

char notationText[8];

namespace {

// Longest cleaned text any accepted form can have ("O-O-O", "e7e8q"); a longer
// one is refused without looking at it.
constexpr int CLEAN_SIZE = 16;

inline bool IsFileLetter(char c) { return c >= 'a' && c <= 'h'; }
inline bool IsRankDigit(char c) { return c >= '1' && c <= '8'; }
inline int SquareOf(char file, char rank) { return (rank - '1') * 8 + (file - 'a'); }
inline bool Occupied(int sq) { return (pos.allPieces & bitMask[sq]) != 0; }
inline bool OwnPieceOn(int sq, int kind) { return (pos.pieces[pos.sideToMove][kind] & bitMask[sq]) != 0; }

// The first entry of the ply-1 list with these squares whose promotion letter
// (blank for none) is promo.
MoveEntry *Lookup(int from, int to, char promo) {
    for (MoveEntry *m = plyStart[1]; m < plyStart[2]; m++)
        if (MoveFrom(m->move) == from && MoveTo(m->move) == to && PIECE_LETTERS[MovePromotion(m->move)] == promo)
            return m;
    return nullptr;
}

inline char PromotionLetter(char c) { return (char)toupper((unsigned char)c); }

// Where the parser's diagnostics go: a person at the console reads them, an
// interface in xboard mode reads only protocol lines, so there they go to an
// open log file or nowhere.
FILE *DiagnosticStream() {
    if (!(EngineFlags & EF_XBOARD)) return stdout;
    return (logFile && logFile != stdout) ? logFile : nullptr;
}

void ReportAmbiguity(const char *text, const char *clean) {
    FILE *out = DiagnosticStream();
    if (!out) return;
    fprintf(out, "Ambiguous move: %s %s\n", text, clean);
    WriteBoard();
}

// Drops the capture, check and promotion marks and the blanks; then a final
// mate sign and any PGN annotation ("!", "?", "!?") after the move. Returns 0
// when the text does not fit: no accepted form is that long.
int CleanText(const char *text, char *out) {
    int n = 0;
    for (const char *c = text; *c; c++) {
        if (*c == 'x' || *c == '+' || *c == '=' || isspace((unsigned char)*c)) continue;
        if (n + 1 >= CLEAN_SIZE) return 0;
        out[n++] = *c;
    }
    out[n] = 0;
    while (n > 0 && (out[n - 1] == '!' || out[n - 1] == '?')) out[--n] = 0;
    if (n > 0 && (out[n - 1] == '#' || out[n - 1] == '+' || out[n - 1] == '=')) out[--n] = 0;
    return 1;
}

// clean is one of the six castling texts.
MoveEntry *ParseCastling(const char *clean) {
    const bool kingSide = !strcmp(clean, "O-O") || !strcmp(clean, "o-o") || !strcmp(clean, "0-0");
    const int home = pos.sideToMove == WHITE ? E1 : E8;
    const int to = home + (kingSide ? 2 : -2);
    // Only the castling itself: a rook on the king's home square may have a
    // move to the same destination.
    for (MoveEntry *m = plyStart[1]; m < plyStart[2]; m++)
        if ((m->move & MOVE_CASTLE) && MoveFrom(m->move) == home && MoveTo(m->move) == to) return m;
    return nullptr;
}

MoveEntry *ParsePieceMove(const char *text, const char *clean, int len) {
    const int kind = PieceKindFromLetter(clean[0]);
    if (kind == EMPTY || len < 2) return nullptr;
    const int s = pos.sideToMove;
    const int victim = PieceKindFromLetter(clean[1]);
    MoveEntry *found = nullptr;
    int matches = 0;
    if (victim != EMPTY) {
        // The piece-takes-piece form: NB for a knight taking a bishop.
        if (len == 3 && PieceKindFromLetter(clean[2]) == EMPTY) return nullptr;
        if (len > 3) return nullptr;
        const char promo = len == 3 ? PromotionLetter(clean[2]) : ' ';
        FILE *out = DiagnosticStream();
        for (Bitboard own = pos.pieces[s][kind]; own;) {
            const int from = PopFirst(own);
            for (Bitboard enemy = pos.pieces[s ^ 1][victim]; enemy;) {
                const int to = PopFirst(enemy);
                MoveEntry *m = Lookup(from, to, promo);
                if (out) fprintf(out, "Trying %s: %s", MoveToCoordinates(MakeMoveCode(from, to)), m ? "Y  " : "N  ");
                if (m) {
                    if (!found) found = m;
                    matches++;
                }
            }
        }
    } else {
        int to;
        Bitboard origins = pos.pieces[s][kind];
        if (len == 3 && IsFileLetter(clean[1]) && IsRankDigit(clean[2])) {
            to = SquareOf(clean[1], clean[2]);
        } else if (len == 4 && IsFileLetter(clean[1]) && IsFileLetter(clean[2]) && IsRankDigit(clean[3])) {
            to = SquareOf(clean[2], clean[3]);
            origins &= fileMask[clean[1] - 'a'];
        } else if (len == 4 && IsRankDigit(clean[1]) && IsFileLetter(clean[2]) && IsRankDigit(clean[3])) {
            to = SquareOf(clean[2], clean[3]);
            origins &= rankMask[clean[1] - '1'];
        } else {
            // Ng1f3 among them: a full origin square is not a form for pieces.
            return nullptr;
        }
        while (origins) {
            MoveEntry *m = Lookup(PopFirst(origins), to, ' ');
            if (m) {
                if (!found) found = m;
                matches++;
            }
        }
    }
    if (matches > 1) {
        ReportAmbiguity(text, clean);
        return nullptr;
    }
    return found;
}

MoveEntry *ParsePawnOrCoordinates(const char *text, const char *clean, int len) {
    const int s = pos.sideToMove;
    const int back = s == WHITE ? -8 : 8;  // one square towards the mover's own side
    if (len < 2) return nullptr;
    if (IsRankDigit(clean[1])) {
        if (len >= 4 && IsFileLetter(clean[2]) && IsRankDigit(clean[3])) {
            if (len > 5) return nullptr;
            return Lookup(SquareOf(clean[0], clean[1]), SquareOf(clean[2], clean[3]),
                          len == 5 ? PromotionLetter(clean[4]) : ' ');
        }
        // A pawn step: e4, e8Q.
        if (len > 3) return nullptr;
        const int to = SquareOf(clean[0], clean[1]);
        const char promo = len == 3 ? PromotionLetter(clean[2]) : ' ';
        const int one = to + back, two = to + 2 * back;
        // Square 0 is no origin for this form; a pawn set up on a1 still
        // moves by coordinates.
        if (one > 0 && one < 64 && OwnPieceOn(one, PAWN)) return Lookup(one, to, promo);
        if (two > 0 && two < 64 && OwnPieceOn(two, PAWN)) return Lookup(two, to, promo);
        return nullptr;
    }
    if (!IsFileLetter(clean[1])) return nullptr;
    if (len >= 3 && IsRankDigit(clean[2])) {
        // A pawn capture with its destination: ed5 (exd5), ed8Q.
        if (len > 4) return nullptr;
        const int to = SquareOf(clean[1], clean[2]);
        const int fromRank = RankOf(to) + (s == WHITE ? -1 : 1);
        if (fromRank < 0 || fromRank > 7) return nullptr;
        const int from = fromRank * 8 + (clean[0] - 'a');
        // Without this a bishop or queen on that square would be taken for the pawn.
        if (!OwnPieceOn(from, PAWN)) return nullptr;
        return Lookup(from, to, len == 4 ? PromotionLetter(clean[3]) : ' ');
    }
    // A pawn capture by files only: ed, edQ.
    if (len > 3) return nullptr;
    const int fromFile = clean[0] - 'a', toFile = clean[1] - 'a';
    // Only a neighbouring file can be reached by a capture; "ea" must not be read as "ed".
    if (toFile != fromFile - 1 && toFile != fromFile + 1) return nullptr;
    int step;
    if (s == WHITE)
        step = toFile < fromFile ? 7 : 9;
    else
        step = toFile < fromFile ? -9 : -7;
    int destination = NO_SQUARE, count = 0;
    for (Bitboard pawns = pos.pieces[s][PAWN] & fileMask[fromFile]; pawns;) {
        const int to = PopFirst(pawns) + step;
        if (to < 0 || to > 63) continue;
        if ((pos.sidePieces[s ^ 1] & bitMask[to]) || to == pos.epSquare) {
            if (count == 0) destination = to;
            count++;
        }
    }
    if (count == 0) return nullptr;
    if (count > 1) {
        ReportAmbiguity(text, clean);
        return nullptr;
    }
    return Lookup(destination - step, destination, len == 3 ? PromotionLetter(clean[2]) : ' ');
}

}  // namespace

int PieceKindFromLetter(char c) {
    switch (c) {
        case 'B': return BISHOP;  // "b" is a file
        case 'K':
        case 'k': return KING;
        case 'N':
        case 'n': return KNIGHT;
        case 'P':
        case 'p': return PAWN;
        case 'Q':
        case 'q': return QUEEN;
        case 'R':
        case 'r': return ROOK;
        default: return EMPTY;
    }
}

MoveEntry *ParseMove(const char *text) {
    plyStart[2] = plyStart[1];
    GenerateAllMoves(1);
    RemoveIllegalMoves(1);

    char clean[CLEAN_SIZE];
    if (!text || !CleanText(text, clean)) return nullptr;
    const int len = (int)strlen(clean);
    if (len == 0) return nullptr;

    if (!strcmp(clean, "O-O") || !strcmp(clean, "o-o") || !strcmp(clean, "0-0") || !strcmp(clean, "O-O-O") ||
        !strcmp(clean, "o-o-o") || !strcmp(clean, "0-0-0"))
        return ParseCastling(clean);
    if (!IsFileLetter(clean[0])) return ParsePieceMove(text, clean, len);
    return ParsePawnOrCoordinates(text, clean, len);
}

void MoveToNotation(MoveCode m, int p) {
    char text[16];
    int n = 0;
    const int from = MoveFrom(m), to = MoveTo(m);
    const int s = pos.sideToMove;
    if (m & MOVE_CASTLE) {
        snprintf(notationText, sizeof notationText, "%s", (to == G1 || to == G8) ? "O-O" : "O-O-O");
        return;
    }
    const int kind = pieceOn[from];
    const bool capture = Occupied(to);
    if (kind == PAWN) {
        if (capture || (m & MOVE_EP) || to == pos.epSquare) {
            text[n++] = FILE_LETTERS[FileOf(from)];
            text[n++] = 'x';
        }
        text[n++] = squareName[to][0];
        text[n++] = squareName[to][1];
        if (MovePromotion(m)) {
            text[n++] = '=';
            text[n++] = PIECE_LETTERS[MovePromotion(m)];
        }
    } else {
        text[n++] = PIECE_LETTERS[kind];
        // Every rival decides, not only the first: with three pieces able to
        // reach the square, one rival may share the file and another the rank.
        bool rival = false, sameFile = false, sameRank = false;
        if (PopCount(pos.pieces[s][kind]) >= 2 && p >= 0 && p + 1 < MAX_PLY) {
            for (MoveEntry *e = plyStart[p]; e < plyStart[p + 1]; e++) {
                const int f = MoveFrom(e->move);
                if (f == from || MoveTo(e->move) != to || pieceOn[f] != kind) continue;
                rival = true;
                sameFile |= FileOf(f) == FileOf(from);
                sameRank |= RankOf(f) == RankOf(from);
            }
        }
        if (rival) {
            if (!sameFile) {
                text[n++] = FILE_LETTERS[FileOf(from)];
            } else if (!sameRank) {
                text[n++] = RANK_DIGITS[RankOf(from)];
            } else {
                text[n++] = FILE_LETTERS[FileOf(from)];
                text[n++] = RANK_DIGITS[RankOf(from)];
            }
        }
        if (capture) text[n++] = 'x';
        text[n++] = squareName[to][0];
        text[n++] = squareName[to][1];
    }
    // The sign needs two scratch plies above p for the reply list.
    MoveCode played = m;
    if (p >= 0 && p + 2 < MAX_PLY && ApplyMove(s, &played)) {
        if (SquareAttacked(pos.kingSquare[s ^ 1], s)) {
            plyStart[p + 2] = plyStart[p + 1];
            GenerateEvasions(p + 1);
            const int replies = PlyMoveCount(p + 1);
            text[n++] = replies == 0 ? '#' : '+';
            generatedCount -= replies;
        }
        RetractMove(s ^ 1, &played);
    }
    text[n] = 0;
    snprintf(notationText, sizeof notationText, "%.7s", text);
}

const char *MoveToCoordinates(MoveCode m) {
    static char text[8];
    const int promo = MovePromotion(m);
    const char *letters = (EngineFlags & EF_XBOARD) ? PIECE_LETTERS_LOWER : PIECE_LETTERS;
    if (promo)
        snprintf(text, sizeof text, "%s%s%c", squareName[MoveFrom(m)], squareName[MoveTo(m)], letters[promo]);
    else
        snprintf(text, sizeof text, "%s%s", squareName[MoveFrom(m)], squareName[MoveTo(m)]);
    return text;
}

const char *MoveToLongText(MoveCode m) {
    static char text[16];
    int n = snprintf(text, sizeof text, "%s%s", squareName[MoveFrom(m)], squareName[MoveTo(m)]);
    if (MoveCaptured(m)) n += snprintf(text + n, sizeof text - n, " x%c", PIECE_LETTERS[MoveCaptured(m)]);
    if (MovePromotion(m)) snprintf(text + n, sizeof text - n, " ^%c", PIECE_LETTERS[MovePromotion(m)]);
    return text;
}

int IsMoveValid(MoveCode m) {
    const int f = MoveFrom(m), t = MoveTo(m);
    const int k = pieceOn[f];
    const int s = pos.sideToMove, o = s ^ 1;
    const Bitboard own = pos.sidePieces[s];
    if (k == EMPTY || !(own & bitMask[f]) || (own & bitMask[t])) return 0;
    if ((MovePromotion(m) || (m & MOVE_EP)) && k != PAWN) return 0;
    if ((m & MOVE_EP) && t != pos.epSquare) return 0;
    if ((m & MOVE_CASTLE) && k != KING) return 0;

    switch (k) {
        case PAWN: {
            Bitboard enemy = pos.sidePieces[o];
            if ((m & MOVE_EP) && pos.epSquare != NO_SQUARE) enemy |= bitMask[pos.epSquare];
            if (stepTargets[PAWN_KIND_BY_COLOUR[s]][f] & enemy & bitMask[t]) return 1;
            const int ahead = s == WHITE ? 8 : -8;
            if (t == f + ahead && !Occupied(t)) return 1;
            const int homeRank = s == WHITE ? 1 : 6;
            if (t == f + 2 * ahead && RankOf(f) == homeRank && !Occupied(f + ahead) && !Occupied(t)) return 1;
            return 0;
        }
        case KING: {
            // A king step never carries the castling flag, and a two-file king
            // move is only ever a castling: ApplyMove moves the rook by the flag.
            if (!(m & MOVE_CASTLE)) return (stepTargets[KING][f] & bitMask[t]) ? 1 : 0;
            const int home = s == WHITE ? E1 : E8;
            if (f != home) return 0;
            int crossed;
            if (t == home + 2) {
                if (!(pos.castleRights & (s == WHITE ? CASTLE_WK : CASTLE_BK))) return 0;
                if (Occupied(home + 1) || Occupied(home + 2)) return 0;
                crossed = home + 1;
            } else if (t == home - 2) {
                if (!(pos.castleRights & (s == WHITE ? CASTLE_WQ : CASTLE_BQ))) return 0;
                if (Occupied(home - 1) || Occupied(home - 2) || Occupied(home - 3)) return 0;
                crossed = home - 1;
            } else {
                return 0;
            }
            return (SquareAttacked(home, o) || SquareAttacked(crossed, o)) ? 0 : 1;
        }
        default:
            if (!(stepTargets[k][f] & bitMask[t])) return 0;
            if (IS_SLIDER[k] && (lineBetween[f][t] & bitClear[t] & pos.allPieces)) return 0;
            return 1;
    }
}
