// quornchess's UCI front end: the same engine calls as the xboard commands,
// another wire. The search runs as for xboard (xboard mode keeps the engine
// quiet); the thinking lines come back through thinkingWriter as info lines.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/book.h"
#include "commands/dispatch.h"
#include "console/console.h"
#include "console/input.h"
#include "engine/flags.h"
#include "engine/hashtable.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/position.h"
#include "engine/search.h"
#include "records/epd.h"
#include "records/pgn_file.h"

namespace {

constexpr size_t LINE_SIZE = 1 << 16;
char line[LINE_SIZE];
// The last position command that was carried out whole, without its name.
char goodPosition[LINE_SIZE] = "startpos";
// A line that arrived after a search had ended on its own, while the engine
// waited for stop: handled once the best move is out.
char waiting[LINE_SIZE];
bool haveWaiting;
bool quitting;
// Set by stop or ponderhit while the search runs.
bool stopped, ponderHitSeen;

void Say(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char *format, ...) {
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    putchar('\n');
    fflush(stdout);
}

// The words of a line, split in place; at most `max`.
int Split(char *text, char **words, int max) {
    int n = 0;
    for (char *p = strtok(text, " \t"); p && n < max; p = strtok(nullptr, " \t")) words[n++] = p;
    return n;
}

bool Is(const char *word, const char *name) { return strcmp(word, name) == 0; }

// A whole non-negative decimal number of at most 18 digits, or -1.
long long Number(const char *word) {
    if (!word || !*word || strlen(word) > 18) return -1;
    char *end = nullptr;
    const long long n = strtoll(word, &end, 10);
    return (*end || n < 0) ? -1 : n;
}

int MateMoves(int score) { return score > 0 ? (32769 - score) / 2 : -((score + 32769) / 2); }

// A line built piece by piece, bounded by its buffer.
struct Text {
    char text[4096];
    size_t n;
};

void Add(Text &t, const char *format, ...) __attribute__((format(printf, 2, 3)));
void Add(Text &t, const char *format, ...) {
    if (t.n >= sizeof t.text) return;
    va_list args;
    va_start(args, format);
    const int w = vsnprintf(t.text + t.n, sizeof t.text - t.n, format, args);
    va_end(args);
    if (w > 0) t.n += (size_t)w;
}

void WriteInfo(const ThinkingReport &r) {
    Text t;
    t.text[0] = 0;
    t.n = 0;
    const long ms = (long)(r.seconds * 1000.0);
    Add(t, "info depth %d seldepth %d", r.depth, selectiveDepth > 1 ? selectiveDepth - 1 : r.depth);
    if (IsMateScore(r.score))
        Add(t, " score mate %d", MateMoves(r.score));
    else
        Add(t, " score cp %d", r.score);
    if (r.marker == '+') Add(t, " lowerbound");
    if (r.marker == '-') Add(t, " upperbound");
    Add(t, " time %ld nodes %ld nps %ld", ms, r.nodes, ms > 0 ? (long)(r.nodes * 1000.0 / ms) : 0L);
    if (r.pvLength > 0) Add(t, " pv");
    for (int i = 0; i < r.pvLength; i++) Add(t, " %s", MoveToCoordinates(r.pv[i]));
    Say("%s", t.text);
}

// A second into a search the interface hears which root move is searched.
void WriteCurrentMove(MoveCode move, int number) {
    if (ElapsedSince(searchStart) < 1.0) return;
    Say("info currmove %s currmovenumber %d", MoveToCoordinates(move), number);
}

// During a search: isready is answered at once, stop and ponderhit act at
// once, quit ends the search; anything else waits for its end.
LineVerdict LookDuringSearch(const char *text, bool) {
    char copy[64];
    snprintf(copy, sizeof copy, "%s", text);
    char *words[2];
    const int n = Split(copy, words, 2);
    if (n == 0) return LINE_TAKEN;
    if (Is(words[0], "isready")) {
        Say("readyok");
        return LINE_TAKEN;
    }
    if (Is(words[0], "stop")) {
        stopped = true;
        EngineFlags |= EF_TIMEOUT;
        return LINE_TAKEN;
    }
    if (Is(words[0], "ponderhit")) {
        ponderHitSeen = true;
        PonderHit();
        return LINE_TAKEN;
    }
    if (Is(words[0], "quit")) {
        stopped = true;
        EngineFlags |= EF_TIMEOUT;
        return LINE_LAST;
    }
    return LINE_KEPT;
}

void PollDuringSearch() {
    // Without input nothing can ever stop an infinite or ponder search.
    if (LookAtInput(LookDuringSearch) && !stopped) {
        stopped = true;
        EngineFlags |= EF_TIMEOUT;
    }
}

// Plays coordinate moves on the game. On failure `why` names the move.
bool PlayMoves(char **words, int n, char *why, size_t whySize) {
    for (int i = 0; i < n; i++) {
        const MoveEntry *e = ParseMove(words[i]);
        // Coordinates only: the text must be the move's own.
        if (!e || strcmp(MoveToCoordinates(e->move), words[i]) != 0) {
            snprintf(why, whySize, "illegal move %s", words[i]);
            return false;
        }
        MoveCode m = e->move;
        MoveToNotation(m, 1);
        if (!ApplyMove(pos.sideToMove, &m)) {
            snprintf(why, whySize, "game too long at %s", words[i]);
            return false;
        }
        snprintf(gameHistory[gameCount].text, sizeof gameHistory[gameCount].text, "%s", notationText);
        gameHistory[gameCount].thinkTime = 0;
    }
    return true;
}

// Sets up `text` (startpos or fen FIELDS, then moves ...) as the position.
// On failure `why` names the reason and the position is partly set.
bool SetUp(const char *text, char *why, size_t whySize) {
    static char copy[LINE_SIZE];
    snprintf(copy, sizeof copy, "%s", text);
    static char *words[LINE_SIZE / 2];
    const int n = Split(copy, words, (int)(sizeof words / sizeof words[0]));
    int i = 0;
    if (n > 0 && Is(words[0], "startpos")) {
        NewGame();
        StartHistoryHere();
        i = 1;
    } else if (n > 0 && Is(words[0], "fen")) {
        char fen[256] = "";
        size_t used = 0;
        for (i = 1; i < n && !Is(words[i], "moves"); i++) {
            const int w = snprintf(fen + used, sizeof fen - used, "%s%s", used ? " " : "", words[i]);
            if (w < 0 || (size_t)w >= sizeof fen - used) {
                snprintf(why, whySize, "FEN too long");
                return false;
            }
            used += (size_t)w;
        }
        NewGame();
        if (SetupFromEpd(fen) != 0 || !PositionIsLegal()) {
            snprintf(why, whySize, "not a playable position: %s", fen);
            return false;
        }
        StartHistoryHere();
    } else {
        snprintf(why, whySize, "position needs startpos or fen");
        return false;
    }
    if (i < n && !Is(words[i], "moves")) {
        snprintf(why, whySize, "unexpected %s", words[i]);
        return false;
    }
    return PlayMoves(words + i + 1, n - i - 1, why, whySize);
}

// The moves that `text` adds to the last good position, or null when it
// names another position. Interfaces send the whole game before every go;
// playing only its new moves keeps the table of the last search.
const char *AddedMoves(const char *text) {
    const size_t n = strlen(goodPosition);
    if (strncmp(text, goodPosition, n) != 0) return nullptr;
    const char *rest = text + n;
    if (!*rest) return rest;
    if (*rest != ' ') return nullptr;
    if (strstr(goodPosition, " moves")) return rest;
    rest += strspn(rest, " ");
    return strncmp(rest, "moves", 5) == 0 && (rest[5] == ' ' || rest[5] == 0) ? rest + 5 : nullptr;
}

void PositionCommand(const char *rest) {
    char why[320];
    if (const char *added = AddedMoves(rest)) {
        static char copy[LINE_SIZE];
        static char *words[LINE_SIZE / 2];
        snprintf(copy, sizeof copy, "%s", added);
        const int before = gameCount;
        if (PlayMoves(words, Split(copy, words, (int)(sizeof words / sizeof words[0])), why, sizeof why)) {
            snprintf(goodPosition, sizeof goodPosition, "%s", rest);
            return;
        }
        Say("info string %s", why);
        while (gameCount > before) RetractMove(pos.sideToMove, &gameHistory[gameCount].move);
        return;
    }
    if (SetUp(rest, why, sizeof why)) {
        snprintf(goodPosition, sizeof goodPosition, "%s", rest);
    } else {
        Say("info string %s", why);
        // The last good position, as it was: it was set up once already.
        SetUp(goodPosition, why, sizeof why);
    }
}

void SetOption(char *rest) {
    // setoption name NAME [value VALUE]; names may hold blanks.
    char *name = strstr(rest, "name ");
    if (!name) {
        Say("info string setoption needs a name");
        return;
    }
    name += 5;
    while (*name == ' ') name++;
    char *value = strstr(name, " value ");
    if (value) {
        *value = 0;
        value += 7;
        while (*value == ' ') value++;
    }
    for (char *end = name + strlen(name); end > name && end[-1] == ' ';) *--end = 0;
    if (Is(name, "Hash")) {
        const long long mb = value ? Number(value) : -1;
        if (mb < 1 || mb > 4096) {
            Say("info string Hash must be from 1 to 4096 megabytes");
            return;
        }
        SetHashSize(HashEntriesForMegabytes((long)mb));
        AllocateHashTables();
    } else if (Is(name, "Clear Hash")) {
        ClearTransTables();
        ClearPawnTables();
    } else if (Is(name, "OwnBook")) {
        // The book's own default mode, drawing by their results from the
        // two best moves (as it does once ratings are known): some variety,
        // and never a move the games have found bad.
        if (value && Is(value, "true")) {
            bookMode = 4;
            if (bookTopMoves < 1) bookTopMoves = 2;
        } else if (value && Is(value, "false")) {
            bookMode = 0;
        } else {
            Say("info string OwnBook is true or false");
        }
    } else if (Is(name, "Ponder")) {
        // The interface says when to ponder (go ponder); nothing to keep.
    } else {
        Say("info string unknown option %s", name);
    }
}

// Sends the one bestmove of a go, then puts the position back as the
// interface gave it (the engine played its move on the game).
void SendBestMove(int before, bool infinite) {
    char best[8] = "0000", ponder[8] = "";
    if (gameCount > before) {
        snprintf(best, sizeof best, "%s", MoveToCoordinates(gameHistory[gameCount].move));
        const MoveCode reply = ExpectedReply();
        if (reply) snprintf(ponder, sizeof ponder, "%s", MoveToCoordinates(reply));
        RetractMove(pos.sideToMove, &gameHistory[gameCount].move);
    } else {
        // An infinite search, or a ponder search that was stopped: its best
        // move, unplayed. After an infinite search the interface may play
        // it, and hears the reply expected to it as well.
        plyStart[2] = plyStart[1];
        GenerateLegalMoves(1);
        // Playing a move writes into its code: compare what names the move.
        for (const MoveEntry *e = plyStart[1]; e < plyStart[2]; e++) {
            if (MoveKey(e->move) != MoveKey(rootMove)) continue;
            MoveCode m = e->move;
            snprintf(best, sizeof best, "%s", MoveToCoordinates(m));
            if (infinite && ApplyMove(pos.sideToMove, &m)) {
                const MoveCode reply = ExpectedReply();
                if (reply) snprintf(ponder, sizeof ponder, "%s", MoveToCoordinates(reply));
                RetractMove(pos.sideToMove, &m);
            }
            break;
        }
    }
    if (ponder[0])
        Say("bestmove %s ponder %s", best, ponder);
    else
        Say("bestmove %s", best);
}

void GoCommand(char **words, int n) {
    const int side = pos.sideToMove;
    long long ms[2] = {-1, -1}, inc[2] = {0, 0};
    long long toGo = -1, moveTime = -1, depth = -1, nodes = -1;
    bool infinite = false, ponder = false;
    for (int i = 1; i < n; i++) {
        const char *w = words[i];
        const char *next = i + 1 < n ? words[i + 1] : nullptr;
        long long *target = Is(w, "wtime")       ? &ms[WHITE]
                            : Is(w, "btime")     ? &ms[BLACK]
                            : Is(w, "winc")      ? &inc[WHITE]
                            : Is(w, "binc")      ? &inc[BLACK]
                            : Is(w, "movestogo") ? &toGo
                            : Is(w, "movetime")  ? &moveTime
                            : Is(w, "depth")     ? &depth
                            : Is(w, "nodes")     ? &nodes
                                                 : nullptr;
        if (target) {
            const long long v = Number(next);
            if (v < 0) {
                Say("info string go %s needs a number", w);
                continue;
            }
            *target = v;
            i++;
        } else if (Is(w, "infinite")) {
            infinite = true;
        } else if (Is(w, "ponder")) {
            ponder = true;
        } else {
            Say("info string go: %s not understood", w);
        }
    }
    computerSide = side;
    searchDepth = depthLimit = 0;
    searchNodeLimit = 0;
    moveTimeLimit = 0;
    searchTime = 5.0f;
    EngineFlags &= ~(EF_TIME_CONTROL | EF_MANUAL | EF_ENDED);
    EngineFlags |= EF_POST;
    if (ms[side] >= 0) {
        EngineFlags |= EF_TIME_CONTROL;
        for (int c = 0; c < 2; c++)
            if (ms[c] >= 0) timeLeft[c] = (float)(ms[c] / 1000.0);
        tcIncrement = (float)(inc[side] / 1000.0);
        suddenDeath = toGo <= 0;
        movesToGo[side] = toGo > 0 ? (int)(toGo > 10000 ? 10000 : toGo) : SuddenDeathMoves(timeLeft[side]);
        tcMoves = movesToGo[side];
        tcMinutes = 0;
    }
    if (moveTime >= 0) {
        EngineFlags &= ~EF_TIME_CONTROL;
        // The clock checks fall every thousand nodes or so, and the answer
        // still has to cross the pipe: the same reserve as on a clock.
        searchTime = moveTimeLimit = ClockCap((float)(moveTime / 1000.0));
    }
    if (depth > 0) {
        const int d = depth > MAX_ITERATION_DEPTH ? MAX_ITERATION_DEPTH : (int)depth;
        // Alone, a depth is the whole limit; with a clock, the clock still holds.
        if ((EngineFlags & EF_TIME_CONTROL) || moveTime >= 0)
            depthLimit = d;
        else
            searchDepth = d;
    }
    if (nodes > 0) searchNodeLimit = (int32_t)(nodes > 0x7fffffff ? 0x7fffffff : nodes);
    if (infinite || (nodes > 0 && ms[side] < 0 && moveTime < 0)) searchTime = 1e9f;
    stopped = ponderHitSeen = false;
    const int before = gameCount;
    if (ponder)
        Ponder();
    else if (infinite)
        Analyze();
    else
        Iterate();
    // The interface waits for stop (or ponderhit) before it reads a best
    // move after go infinite or go ponder, even when the search ended itself.
    if ((infinite || ponder) && !stopped && !ponderHitSeen) {
        while (ReadInputLine(line, sizeof line)) {
            char *p = line + strspn(line, " \t");
            if (!strncmp(p, "isready", 7)) {
                Say("readyok");
                continue;
            }
            if (!strncmp(p, "stop", 4) || !strncmp(p, "ponderhit", 9)) break;
            snprintf(waiting, sizeof waiting, "%s", line);
            haveWaiting = true;
            break;
        }
    }
    SendBestMove(before, infinite);
    searchNodeLimit = 0;
    moveTimeLimit = 0;
    depthLimit = 0;
}

void Handle(char *text) {
    char copy[LINE_SIZE];
    snprintf(copy, sizeof copy, "%s", text);
    char *words[64];
    const int n = Split(copy, words, 64);
    if (n == 0) return;
    const char *w = words[0];
    if (Is(w, "uci")) {
        Say("id name %s %s", ENGINE_NAME, ENGINE_VERSION);
        Say("id author the Quorn Chess developers");
        Say("option name Hash type spin default %ld min 1 max 4096",
            (long)((DESKTOP_HASH_ENTRIES * 2 * (long)sizeof(TransEntry)) >> 20));
        Say("option name Clear Hash type button");
        Say("option name Ponder type check default false");
        Say("option name OwnBook type check default false");
        Say("uciok");
    } else if (Is(w, "isready")) {
        Say("readyok");
    } else if (Is(w, "ucinewgame")) {
        NewGame();
        StartHistoryHere();
        snprintf(goodPosition, sizeof goodPosition, "startpos");
    } else if (Is(w, "position")) {
        const char *rest = text + strspn(text, " \t") + strlen("position");
        PositionCommand(rest + strspn(rest, " \t"));
    } else if (Is(w, "go")) {
        static char *goWords[LINE_SIZE / 2];
        static char goCopy[LINE_SIZE];
        snprintf(goCopy, sizeof goCopy, "%s", text);
        GoCommand(goWords, Split(goCopy, goWords, (int)(sizeof goWords / sizeof goWords[0])));
    } else if (Is(w, "setoption")) {
        SetOption(text);
    } else if (Is(w, "quit")) {
        quitting = true;
    } else if (Is(w, "stop") || Is(w, "ponderhit") || Is(w, "debug") || Is(w, "register")) {
        // Nothing runs: nothing to stop. debug and register change nothing here.
    } else {
        char shown[128];
        snprintf(shown, sizeof shown, "%s", text);
        Say("info string unknown command: %s", shown);
    }
}

}  // namespace

int UciLoop() {
    // A loop started again (a second session on a new input) begins afresh.
    quitting = haveWaiting = false;
    EngineFlags |= EF_XBOARD;
    EngineFlags &= ~(EF_HARD | EF_MANUAL);
    bookMode = 0;
    hostInputPoll = PollDuringSearch;
    thinkingWriter = WriteInfo;
    rootMoveWriter = WriteCurrentMove;
    NewGame();
    StartHistoryHere();
    char first[] = "uci";
    Handle(first);
    while (!quitting) {
        if (haveWaiting) {
            haveWaiting = false;
            snprintf(line, sizeof line, "%s", waiting);
        } else if (!ReadInputLine(line, sizeof line)) {
            break;
        }
        Handle(line);
    }
    return 0;
}
